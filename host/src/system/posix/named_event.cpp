#include "system/posix/named_event.hpp"

#include "system/posix/descriptor.hpp"

#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <linux/futex.h>
#include <new>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace tallyra::posix {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct NamedEvent::Shared {
    std::uint64_t magic;
    std::atomic<std::uint32_t> is_set;
    // Raised by every set and interruption; waiters sleep while it keeps the
    // value they saw before they looked at the state, so no wake-up is lost.
    std::atomic<std::uint32_t> wakeups;
};

namespace {

static_assert(std::atomic<std::uint32_t>::is_always_lock_free);
constexpr std::uint64_t kMagic = 0x7461'6c6c'7972'6102; // marks layout 2 of the shared state

Error system_failure(const std::string& what) {
    return {ErrorCode::failed, what + ": " + last_error_text()};
}

Error held_by_other(const fs::path& file) {
    return {ErrorCode::failed, file.string() + " is held by something that is not the event"};
}

std::uint32_t* futex_word(std::atomic<std::uint32_t>& word) {
    return reinterpret_cast<std::uint32_t*>(&word);
}

void wake_all(std::atomic<std::uint32_t>& word) {
    syscall(SYS_futex, futex_word(word), FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

// Sleeps while the word still holds `seen`, or until a wake-up or signal.
void sleep_while(std::atomic<std::uint32_t>& word, std::uint32_t seen) {
    syscall(SYS_futex, futex_word(word), FUTEX_WAIT, seen, nullptr, nullptr, 0);
}

NamedEvent::Shared* map(int descriptor) {
    void* memory = mmap(nullptr, sizeof(NamedEvent::Shared), PROT_READ | PROT_WRITE, MAP_SHARED,
                        descriptor, 0);
    return memory == MAP_FAILED ? nullptr : static_cast<NamedEvent::Shared*>(memory);
}

// Under the exclusive lock: no one else holds the event, so it starts afresh.
bool set_up(int descriptor) {
    if (ftruncate(descriptor, 0) != 0 || ftruncate(descriptor, sizeof(NamedEvent::Shared)) != 0) {
        return false;
    }
    NamedEvent::Shared* shared = map(descriptor);
    if (shared == nullptr) {
        return false;
    }
    new (shared) NamedEvent::Shared{kMagic, 0, 0};
    munmap(shared, sizeof(NamedEvent::Shared));
    return true;
}

// Takes a shared lock on a set-up event. Whoever finds no other holder wins
// the exclusive lock and sets the event up; while another process has it
// exclusively (setting it up, or only looking whether anyone holds it), this
// one tries again instead of queueing for the shared lock, so it never reads
// a state that no holder kept. With `create` false, winning the exclusive
// lock means no process holds the event.
Result<bool> hold(int descriptor, bool create) {
    while (true) {
        if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            if (!create) {
                return Error{ErrorCode::unknown, "no process holds the event"};
            }
            if (!set_up(descriptor)) {
                return Error{ErrorCode::failed, "cannot set the event up: " + last_error_text()};
            }
            // Converting the lock lets others in between; they find it set up.
            if (flock(descriptor, LOCK_SH) != 0) {
                return Error{ErrorCode::failed, "cannot lock the event: " + last_error_text()};
            }
            return true;
        }
        if (errno != EWOULDBLOCK) {
            return Error{ErrorCode::failed, "cannot lock the event: " + last_error_text()};
        }
        if (flock(descriptor, LOCK_SH | LOCK_NB) == 0) {
            return false; // held by others, who set it up
        }
        if (errno != EWOULDBLOCK) {
            return Error{ErrorCode::failed, "cannot lock the event: " + last_error_text()};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

Result<std::unique_ptr<NamedEvent>> NamedEvent::open(const fs::path& file, Open how) {
    int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    if (how == Open::or_create) {
        flags |= O_CREAT;
    }
    Descriptor descriptor(::open(file.c_str(), flags, S_IRUSR | S_IWUSR));
    if (!descriptor.valid()) {
        if (errno == ENOENT && how == Open::existing_only) {
            return Error{ErrorCode::unknown, "no event at " + file.string()};
        }
        return errno == ELOOP ? held_by_other(file)
                              : system_failure("cannot open " + file.string());
    }
    const int fd = descriptor.get();
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid()) {
        return held_by_other(file);
    }
    const auto held = hold(fd, how == Open::or_create);
    if (!held.ok()) {
        if (held.error().code == ErrorCode::unknown) {
            return Error{ErrorCode::unknown, "no process holds " + file.string()};
        }
        return Error{held.error().code, file.string() + ": " + held.error().message};
    }
    if (fstat(fd, &status) != 0 || status.st_size != sizeof(Shared)) {
        return held_by_other(file);
    }
    Shared* shared = map(fd);
    if (shared == nullptr) {
        return system_failure("cannot map " + file.string());
    }
    if (shared->magic != kMagic) {
        munmap(shared, sizeof(Shared));
        return held_by_other(file);
    }
    return std::unique_ptr<NamedEvent>(new NamedEvent(descriptor.release(), shared));
}

NamedEvent::~NamedEvent() {
    munmap(shared_, sizeof(Shared));
    ::close(descriptor_);
}

bool NamedEvent::set() {
    shared_->is_set.store(1);
    shared_->wakeups.fetch_add(1);
    wake_all(shared_->wakeups);
    return true;
}

bool NamedEvent::is_set() {
    return shared_->is_set.load() != 0;
}

bool NamedEvent::wait() {
    while (true) {
        const std::uint32_t seen = shared_->wakeups.load();
        if (shared_->is_set.load() != 0) {
            return true;
        }
        if (interrupted_) {
            return false;
        }
        sleep_while(shared_->wakeups, seen);
    }
}

// Wakes the waiters of every process; the others find the event still not
// set and sleep again. Nothing here can block.
void NamedEvent::interrupt() {
    interrupted_ = true;
    shared_->wakeups.fetch_add(1);
    wake_all(shared_->wakeups);
}

bool NamedEvent::wait_until_unheld(const fs::path& file, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (true) {
        const Descriptor probe(
            ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
        if (!probe.valid() || flock(probe.get(), LOCK_EX | LOCK_NB) == 0) {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

} // namespace tallyra::posix

namespace tallyra::system {

Result<std::unique_ptr<ExitEvent>> open_exit_event(const std::filesystem::path& session_folder) {
    auto opened = posix::NamedEvent::open(session_folder / posix::kExitEventFile);
    if (!opened.ok()) {
        return opened.error();
    }
    return std::unique_ptr<ExitEvent>(std::move(opened.value()));
}

} // namespace tallyra::system
