/*
 * Gives each test its own folder under the system temporary folder and removes it, with everything
 * in it, when the object ends. The folder cannot be copied or moved, so only one object ever
 * removes it. The fixture's `operator/` builds paths inside it. write_file and read_file move raw
 * bytes, and write_file creates the missing parent folders first.
 */
#pragma once
// A private folder for one test, removed with everything in it.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <stdlib.h>
#include <string>

namespace tallyra::testing {

class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the trailing XXXXXX in place, so the string must be writable, which
        // `data()` on a non-const std::string allows.
        std::string pattern = (std::filesystem::temp_directory_path() / "tallyra-unit-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error_code overload keeps the destructor from throwing, and a failed removal is left
        // behind without notice.
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    TempFolder(TempFolder&&) = delete;
    TempFolder& operator=(TempFolder&&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] std::filesystem::path operator/(const std::string& name) const {
        return path_ / name;
    }

private:
    std::filesystem::path path_;
};

// Creating the parent folders first lets tests write nested paths such as
// config/nl.orvo.tallyra/window.json in one call. The temporary stream flushes and closes at the
// end of the statement.
inline void write_file(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file leaves the stream unopened, so this returns an empty string rather than
    // failing.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace tallyra::testing
