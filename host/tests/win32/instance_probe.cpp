// instance-probe.exe: claims the single-instance guard as the program does.
// Exit status: 0 when it handed the start over to a running instance; as the
// instance, 10 once a later start has handed over to it; 1 on an error.

#include "system/win32/instance_guard.hpp"

#include <iostream>

int main() {
    int hand_overs = 0;
    auto guard = tallyra::win32::InstanceGuard::claim([&hand_overs] {
        ++hand_overs;
        PostQuitMessage(0);
    });
    if (!guard.ok()) {
        std::cerr << "instance-probe: " << guard.error().message << '\n';
        return 1;
    }
    if (!guard.value()) {
        return 0;
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return hand_overs == 1 ? 10 : 1;
}
