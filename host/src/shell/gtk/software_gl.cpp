#include "shell/gtk/software_gl.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tallyra::gtk {

namespace {

// GTK's own GL, and the EGL drivers WebKit asks GLVND for.
constexpr const char* kGtkGl = "GDK_GL";
constexpr const char* kEglVendors = "__EGL_VENDOR_LIBRARY_FILENAMES";
constexpr std::array kVariables = {kGtkGl, kEglVendors};

} // namespace

bool has_gpu_render_node() {
    std::error_code error;
    return std::ranges::any_of(std::filesystem::directory_iterator("/dev/dri", error),
                               [](const std::filesystem::directory_entry& entry) {
                                   return entry.path().filename().string().starts_with("renderD");
                               });
}

// NOLINTBEGIN(concurrency-mt-unsafe): called while the process has one thread
bool hide_gl_drivers() {
    const bool users_own = std::ranges::any_of(
        kVariables, [](const char* name) { return std::getenv(name) != nullptr; });
    if (users_own || has_gpu_render_node()) {
        return false;
    }
    setenv(kGtkGl, "disable", 1);
    setenv(kEglVendors, "/dev/null", 1); // no vendor: WebKit goes without GL here
    return true;
}
// NOLINTEND(concurrency-mt-unsafe)

// Other threads run by now, but removing the two variables that were added
// last moves no other entry of the environment under their feet.
void unhide_gl_drivers() {
    for (const char* name : kVariables) {
        unsetenv(name); // NOLINT(concurrency-mt-unsafe): see above
    }
}

} // namespace tallyra::gtk
