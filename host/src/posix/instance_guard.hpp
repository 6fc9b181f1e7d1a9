#pragma once
// One running instance per user. The first start holds a lock file in the
// user's private runtime folder and listens on an owner-only Unix socket
// beside it; a later start finds the lock taken, connects to the socket and
// ends. The connection itself is the whole hand-over: nothing it carries is
// read, so a peer can ask for no more than bringing the window forward. A
// crashed instance leaves its socket file behind but not its lock, so the
// next start takes over.

#include "posix/descriptor.hpp"
#include "shell/result.hpp"

#include <filesystem>
#include <memory>

namespace tallyra::posix {

class InstanceGuard {
public:
    // The guard, or nullptr when another instance holds it and has been
    // handed the start; an error when the folder cannot host a guard.
    static Result<std::unique_ptr<InstanceGuard>> claim(const std::filesystem::path& folder);

    // The listening socket (non-blocking), to watch for hand-overs.
    [[nodiscard]] int listening_descriptor() const { return socket_.get(); }
    // Accepts the waiting connections; how many came from this same user.
    int take_hand_overs();

private:
    InstanceGuard(Descriptor lock, Descriptor socket)
        : lock_(std::move(lock)), socket_(std::move(socket)) {}

    Descriptor lock_; // held for the life of the process
    Descriptor socket_;
};

} // namespace tallyra::posix
