#include "app/exit_signal.hpp"

namespace tallyra {

// The named event and its "installer-exit" thread arrive with the installer
// hand-over; start-up already calls this first, where its failure is fatal.
Status setup_exit_signal(Shell& /*shell*/) {
    return {};
}

} // namespace tallyra
