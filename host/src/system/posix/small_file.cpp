/*
 * Reads and writes small files whole with POSIX calls. Reading caps the size and refuses anything
 * but a regular file. Writing goes to a temporary file beside the target, which is synced and
 * renamed over it, so readers see the old text or the new.
 */
#include "system/small_file.hpp"

#include "system/posix/descriptor.hpp"

#include <fcntl.h>
#include <sys/stat.h>

namespace tallyra::system {

namespace fs = std::filesystem;

std::optional<std::string> read_small_file(const fs::path& path, std::size_t limit) {
    // O_NOFOLLOW refuses a link and O_NONBLOCK keeps open from waiting on a FIFO; the fstat below
    // then rejects anything that is not a regular file.
    const posix::Descriptor file(
        ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (!file.valid() || fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::size_t>(status.st_size) > limit) {
        return std::nullopt;
    }
    // One byte more than the limit is read, so a file that grew past `limit` after fstat shows as
    // length > limit; for limit 10 the buffer holds 11 bytes.
    std::string text(limit + 1, '\0');
    std::size_t length = 0;
    while (length < text.size()) {
        const ssize_t got = ::read(file.get(), text.data() + length, text.size() - length);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        length += static_cast<std::size_t>(got);
    }
    if (length > limit) {
        return std::nullopt; // grew while being read
    }
    text.resize(length);
    return text;
}

namespace {

// Loops over short writes and retries on EINTR; a write of zero bytes counts as failure, so the
// loop cannot spin.
bool write_whole(int descriptor, std::string_view text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t put = ::write(descriptor, text.data() + written, text.size() - written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(put);
    }
    return true;
}

} // namespace

bool write_atomically(const fs::path& path, std::string_view text) {
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    // mkostemp replaces the six X's with a unique suffix and creates the file in the target's own
    // folder, so the rename stays on one file system.
    std::string temporary = path.string() + ".XXXXXX";
    posix::Descriptor file(mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.valid()) {
        return false;
    }
    const bool complete = write_whole(file.get(), text) && fsync(file.get()) == 0;
    // Closed before renaming or unlinking; on any failure the temporary is removed so nothing is
    // left beside the target.
    file.reset();
    if (!complete) {
        unlink(temporary.c_str());
        return false;
    }
    if (rename(temporary.c_str(), path.c_str()) == 0) {
        return true;
    }
    // An empty folder in the file's place gives way; anything else stays.
    if (errno != EISDIR || rmdir(path.c_str()) != 0 ||
        rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace tallyra::system
