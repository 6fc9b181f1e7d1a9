#pragma once
// One running instance per user. The first start holds a lock file in the
// user's private runtime folder and listens on an owner-only Unix socket
// beside it; a later start finds the lock taken, connects to the socket and
// ends. An instance whose loop has ended stops listening; a start meanwhile
// waits for its lock instead of handing over to it. The connection itself is the whole hand-over:
// nothing it carries is read, so a peer can ask for no more than bringing the window forward. A
// crashed instance leaves its socket file behind but not its lock, so the
// next start takes over.

#include "shell/result.hpp"
#include "system/instance_guard.hpp"
#include "system/posix/descriptor.hpp"

#include <filesystem>
#include <memory>

namespace tallyra::posix {

class InstanceGuard final : public system::InstanceGuard {
public:
    // The guard, or nullptr when another instance holds it and has been
    // handed the start. When the holder of the lock takes no hand-over (it
    // is ending), the start waits for the lock and becomes the instance. An
    // error when the folder cannot host a guard, or when the holder neither
    // answers nor ends within 10 s.
    static Result<std::unique_ptr<InstanceGuard>> claim(const std::filesystem::path& folder);

    // The listening socket (non-blocking), to watch for hand-overs; -1 once
    // it stopped listening.
    [[nodiscard]] int listening_descriptor() const { return socket_.get(); }
    // Accepts the waiting connections; how many came from this same user.
    int take_hand_overs();
    // Closes and removes the socket; the lock stays held until the guard goes.
    void stop_listening() override;

private:
    InstanceGuard(Descriptor lock, Descriptor socket, std::filesystem::path socket_path)
        : lock_(std::move(lock)), socket_(std::move(socket)), socket_path_(std::move(socket_path)) {
    }

    Descriptor lock_; // held for the life of the guard
    Descriptor socket_;
    std::filesystem::path socket_path_;
};

} // namespace tallyra::posix
