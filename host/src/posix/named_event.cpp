/*
 * Keeps a manual-reset event in a file of Shared's size, which each holder maps shared, with a
 * robust process-shared mutex and condition guarding the set flag. open() counts holders with
 * flock. The opener whose exclusive lock succeeds zeroes and sets up the state, then drops to a
 * shared lock, and later openers block on their shared lock until then. Every operation takes the
 * mutex through lock(), waiting at most kLockPatience.
 */
#include "posix/named_event.hpp"

#include "posix/descriptor.hpp"

#include <cstdint>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>

namespace tallyra::posix {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// magic is written only after the mutex and condition are set up, and is_set is nonzero once the
// event is set.
struct NamedEvent::Shared {
    std::uint64_t magic;
    pthread_mutex_t mutex;
    pthread_cond_t changed;
    std::uint32_t is_set;
};

namespace {

constexpr std::uint64_t kMagic = 0x7461'6c6c'7972'6101; // marks layout 1 of the shared state
// A holder that stopped inside the lock is handled by the robust mutex; a
// lock still taken after this long means the shared state is broken.
constexpr std::chrono::seconds kLockPatience{2};

Error system_failure(const std::string& what) {
    return {ErrorCode::failed, what + ": " + last_error_text()};
}

Error held_by_other(const fs::path& file) {
    return {ErrorCode::failed, file.string() + " is held by something that is not the event"};
}

// pthread_mutex_timedlock measures its deadline against the realtime clock, so the deadline is now
// plus two seconds on that clock. EOWNERDEAD means a holder died with the mutex taken; the caller
// then holds it, and marking it consistent keeps it usable.
bool lock(pthread_mutex_t* mutex) {
    timespec deadline{};
    clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_sec += kLockPatience.count();
    const int result = pthread_mutex_timedlock(mutex, &deadline);
    if (result == EOWNERDEAD) {
        return pthread_mutex_consistent(mutex) == 0;
    }
    return result == 0;
}

// Zeroing first makes is_set start at 0. magic is stamped even when an init call failed, so open()
// must still refuse a false result.
bool set_up(NamedEvent::Shared* shared) {
    std::memset(static_cast<void*>(shared), 0, sizeof(*shared));
    pthread_mutexattr_t mutex_attributes{};
    pthread_condattr_t condition_attributes{};
    const bool ok =
        pthread_mutexattr_init(&mutex_attributes) == 0 &&
        pthread_mutexattr_setpshared(&mutex_attributes, PTHREAD_PROCESS_SHARED) == 0 &&
        pthread_mutexattr_setrobust(&mutex_attributes, PTHREAD_MUTEX_ROBUST) == 0 &&
        pthread_mutex_init(&shared->mutex, &mutex_attributes) == 0 &&
        pthread_condattr_init(&condition_attributes) == 0 &&
        pthread_condattr_setpshared(&condition_attributes, PTHREAD_PROCESS_SHARED) == 0 &&
        pthread_cond_init(&shared->changed, &condition_attributes) == 0;
    pthread_mutexattr_destroy(&mutex_attributes);
    pthread_condattr_destroy(&condition_attributes);
    shared->magic = kMagic;
    return ok;
}

NamedEvent::Shared* map(int descriptor) {
    void* memory = mmap(nullptr, sizeof(NamedEvent::Shared), PROT_READ | PROT_WRITE, MAP_SHARED,
                        descriptor, 0);
    return memory == MAP_FAILED ? nullptr : static_cast<NamedEvent::Shared*>(memory);
}

} // namespace

Result<std::unique_ptr<NamedEvent>> NamedEvent::open(const fs::path& file, Open how) {
    // O_NOFOLLOW makes a symbolic link at the name fail with ELOOP, and O_NONBLOCK keeps a FIFO
    // there from stalling the open before fstat rejects it.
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
    // Alone with the file: no one holds the event, so it starts afresh.
    const bool fresh = flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fresh) {
        if (how == Open::existing_only) {
            return Error{ErrorCode::unknown, "no process holds " + file.string()};
        }
        // Sizing happens under the exclusive lock, so no joiner checks the size or maps the file
        // early.
        if (ftruncate(fd, sizeof(Shared)) != 0) {
            return system_failure("cannot size " + file.string());
        }
    } else if (errno != EWOULDBLOCK || flock(fd, LOCK_SH) != 0) {
        return system_failure("cannot lock " + file.string());
    } else if (fstat(fd, &status) != 0 || status.st_size != sizeof(Shared)) {
        return held_by_other(file);
    }
    Shared* shared = map(fd);
    if (shared == nullptr) {
        return system_failure("cannot map " + file.string());
    }
    // A fresh opener drops to a shared lock only after set-up succeeds. A joiner tells a set-up
    // file from a foreign one by its magic.
    const bool usable = fresh ? set_up(shared) && flock(fd, LOCK_SH) == 0 : shared->magic == kMagic;
    if (!usable) {
        munmap(shared, sizeof(Shared));
        return held_by_other(file);
    }
    // From here the event owns the descriptor, and with it the lock that counts it as a holder.
    return std::unique_ptr<NamedEvent>(new NamedEvent(descriptor.release(), shared));
}

NamedEvent::~NamedEvent() {
    munmap(shared_, sizeof(Shared));
    ::close(descriptor_);
}

bool NamedEvent::set() {
    if (!lock(&shared_->mutex)) {
        return false;
    }
    shared_->is_set = 1;
    pthread_cond_broadcast(&shared_->changed);
    pthread_mutex_unlock(&shared_->mutex);
    return true;
}

bool NamedEvent::is_set() {
    if (!lock(&shared_->mutex)) {
        return false;
    }
    const bool set = shared_->is_set != 0;
    pthread_mutex_unlock(&shared_->mutex);
    return set;
}

bool NamedEvent::wait() {
    if (!lock(&shared_->mutex)) {
        return false;
    }
    // Both conditions are rechecked after each wake-up, so spurious wake-ups and broadcasts meant
    // for others lead back to waiting. A dead owner's mutex is marked consistent and the loop goes
    // on.
    while (shared_->is_set == 0 && !interrupted_) {
        const int result = pthread_cond_wait(&shared_->changed, &shared_->mutex);
        if (result == EOWNERDEAD) {
            pthread_mutex_consistent(&shared_->mutex);
        } else if (result != 0) {
            return false; // the mutex is not held after a failed wait
        }
    }
    const bool set = shared_->is_set != 0;
    pthread_mutex_unlock(&shared_->mutex);
    return set;
}

// Wakes the waiters of every process; the others wait on, as the event is
// still not set.
void NamedEvent::interrupt() {
    if (!lock(&shared_->mutex)) {
        return;
    }
    // Because the flag is set under the mutex, a waiter either sees it at its check or is already
    // inside pthread_cond_wait and gets the broadcast.
    interrupted_ = true;
    pthread_cond_broadcast(&shared_->changed);
    pthread_mutex_unlock(&shared_->mutex);
}

bool NamedEvent::wait_until_unheld(const fs::path& file, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (true) {
        const Descriptor probe(
            ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
        // A missing file or a won exclusive lock both mean no holder, and closing the probe each
        // round drops any lock it won. With 120 ms, it probes at about 0, 50, 100 and 150 ms, then
        // gives up.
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
