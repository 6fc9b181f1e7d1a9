#include "system/posix/instance_guard.hpp"

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>

namespace tallyra::posix {

namespace fs = std::filesystem;

namespace {

// How long a later start tries to reach the running instance or to take its
// place: an instance may have its lock and not listen yet, or have stopped
// listening and not yet ended.
constexpr auto kPatience = std::chrono::seconds(10);
constexpr auto kRetry = std::chrono::milliseconds(20);
constexpr int kBacklog = 8;

Error failure(const std::string& what) {
    return {ErrorCode::failed, what + ": " + last_error_text()};
}

std::optional<sockaddr_un> socket_address(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.native().size() >= sizeof(address.sun_path)) {
        return std::nullopt;
    }
    std::memcpy(static_cast<void*>(address.sun_path), path.c_str(), path.native().size() + 1);
    return address;
}

enum class Reached { handed_over, no_one, failed };

// Connects once, which is the whole message, and lets go.
Reached hand_over(const sockaddr_un& address) {
    const Descriptor peer(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!peer.valid()) {
        return Reached::failed;
    }
    if (connect(peer.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
        return Reached::handed_over;
    }
    return errno == ENOENT || errno == ECONNREFUSED || errno == EAGAIN ? Reached::no_one
                                                                       : Reached::failed;
}

// Hands the start over to the instance holding the lock, or takes the lock
// once that instance is gone: true when this start holds the lock now.
Result<bool> hand_over_or_take(int lock, const sockaddr_un& address) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        if (flock(lock, LOCK_EX | LOCK_NB) == 0) {
            return true;
        }
        if (errno != EWOULDBLOCK) {
            return failure("cannot lock the instance lock");
        }
        switch (hand_over(address)) {
        case Reached::handed_over:
            return false;
        case Reached::failed:
            return failure("cannot reach the running instance");
        case Reached::no_one:
            break;
        }
        std::this_thread::sleep_for(kRetry);
    }
    return Error{ErrorCode::failed, "the running instance neither answers nor ends"};
}

} // namespace

Result<std::unique_ptr<InstanceGuard>> InstanceGuard::claim(const fs::path& folder) {
    const fs::path lock_path = folder / "instance.lock";
    const auto address = socket_address(folder / "instance.socket");
    if (!address) {
        return Error{ErrorCode::failed, "the runtime folder's path is too long for a socket"};
    }
    Descriptor lock(::open(lock_path.c_str(),
                           O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK,
                           S_IRUSR | S_IWUSR));
    if (!lock.valid()) {
        return failure("cannot open " + lock_path.string());
    }
    const auto taken = hand_over_or_take(lock.get(), *address);
    if (!taken.ok()) {
        return taken.error();
    }
    if (!taken.value()) {
        return std::unique_ptr<InstanceGuard>(); // handed over to the running instance
    }
    unlink(address->sun_path); // left by an instance that ended without cleaning up
    Descriptor listener(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!listener.valid() ||
        bind(listener.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0 ||
        chmod(address->sun_path, S_IRUSR | S_IWUSR) != 0 || listen(listener.get(), kBacklog) != 0) {
        return failure("cannot listen for later starts");
    }
    return std::unique_ptr<InstanceGuard>(
        new InstanceGuard(std::move(lock), std::move(listener), (folder / "instance.socket")));
}

void InstanceGuard::stop_listening() {
    if (socket_.valid()) {
        socket_.reset();
        unlink(socket_path_.c_str());
    }
}

int InstanceGuard::take_hand_overs() {
    int count = 0;
    while (true) {
        const Descriptor peer(accept4(socket_.get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (!peer.valid()) {
            return count; // none left waiting
        }
        ucred credentials{};
        socklen_t size = sizeof(credentials);
        if (getsockopt(peer.get(), SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
            credentials.uid == geteuid()) {
            ++count;
        }
    }
}

} // namespace tallyra::posix
