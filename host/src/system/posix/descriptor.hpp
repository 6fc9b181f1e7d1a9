/*
 * Closes an owned descriptor once: a move leaves the source at -1, so only one owner ever closes
 * it.
 */
#pragma once
// Ownership of a file descriptor, and the text of the last system error.

#include <cerrno>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace tallyra::posix {

class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        // Without this check, self-assignment would close the descriptor and then keep its number.
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }

    [[nodiscard]] int get() const { return fd_; }
    [[nodiscard]] bool valid() const { return fd_ >= 0; }
    // The caller then owns the descriptor; this object no longer closes it.
    int release() { return std::exchange(fd_, -1); }
    void reset() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

private:
    int fd_ = -1;
};

// Reads errno when called, so call it right after the failing call, before anything else can
// change errno.
inline std::string last_error_text() {
    return std::generic_category().message(errno);
}

} // namespace tallyra::posix
