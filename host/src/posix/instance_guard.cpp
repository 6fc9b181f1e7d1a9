/*
 * Keeps one running instance per runtime folder. claim takes an exclusive flock on instance.lock
 * and, while holding it, listens on instance.socket. A later start that finds the lock held
 * connects to that socket once and gets an empty pointer back. The running instance calls
 * take_hand_overs to count those connections. The lock and the listening socket live on in the
 * returned guard.
 */
#include "posix/instance_guard.hpp"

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

// The running instance may have taken its lock and not be listening yet.
constexpr auto kConnectPatience = std::chrono::seconds(2);
constexpr int kBacklog = 8;

Error failure(const std::string& what) {
    return {ErrorCode::failed, what + ": " + last_error_text()};
}

std::optional<sockaddr_un> socket_address(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path plus its terminating null must fit in sun_path; the memcpy copies that null too.
    if (path.native().size() >= sizeof(address.sun_path)) {
        return std::nullopt;
    }
    std::memcpy(static_cast<void*>(address.sun_path), path.c_str(), path.native().size() + 1);
    return address;
}

// Connects once, which is the whole message, and lets go.
void hand_over(const sockaddr_un& address) {
    const auto deadline = std::chrono::steady_clock::now() + kConnectPatience;
    // Retries every 20 ms while the error means the socket is absent, refusing or full; any other
    // error, or a failed socket call, gives up silently.
    while (std::chrono::steady_clock::now() < deadline) {
        const Descriptor peer(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (!peer.valid()) {
            return;
        }
        if (connect(peer.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) ==
            0) {
            return;
        }
        if (errno != ENOENT && errno != ECONNREFUSED && errno != EAGAIN) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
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
    // A held lock (EWOULDBLOCK) means another instance is running: this start hands over and
    // returns a null guard as a success, not an error.
    if (flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) {
            return failure("cannot lock " + lock_path.string());
        }
        hand_over(*address);
        return std::unique_ptr<InstanceGuard>();
    }
    unlink(address->sun_path); // left by an instance that ended without cleaning up
    Descriptor listener(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    // The socket file is limited to its owner before listen begins; any failed step fails the
    // whole claim.
    if (!listener.valid() ||
        bind(listener.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0 ||
        chmod(address->sun_path, S_IRUSR | S_IWUSR) != 0 || listen(listener.get(), kBacklog) != 0) {
        return failure("cannot listen for later starts");
    }
    return std::unique_ptr<InstanceGuard>(new InstanceGuard(std::move(lock), std::move(listener)));
}

int InstanceGuard::take_hand_overs() {
    int count = 0;
    while (true) {
        // The listener is non-blocking, so accept4 fails once no connection is waiting, and that
        // ends the loop.
        const Descriptor peer(accept4(socket_.get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (!peer.valid()) {
            return count; // none left waiting
        }
        ucred credentials{};
        socklen_t size = sizeof(credentials);
        // Only connections from the same effective user are counted; others are accepted and
        // closed without counting.
        if (getsockopt(peer.get(), SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
            credentials.uid == geteuid()) {
            ++count;
        }
    }
}

} // namespace tallyra::posix
