#pragma once
// What the real-program tests see of the X display: windows as they are
// mapped, their pixels, title, decorations and geometry. X types stay in
// x11_session.cpp (its headers define macros such as None and Status).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tallyra::testing {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0xRRGGBB, row by row

    // How many pixels differ from the colour.
    [[nodiscard]] std::size_t count_other_than(std::uint32_t rgb) const;
    void save_ppm(const std::filesystem::path& path) const;
};

struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class X11Session {
public:
    // Connects to $DISPLAY and starts watching for windows being mapped.
    X11Session();
    ~X11Session();
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;
    X11Session(X11Session&&) = delete;
    X11Session& operator=(X11Session&&) = delete;

    // The first top-level window titled `title` mapped since the session
    // started (or since the last call), or none within the timeout.
    std::optional<unsigned long> wait_for_map(const std::string& title,
                                              std::chrono::milliseconds timeout);
    // What the screen shows where the window stands (it must lie on the screen).
    Image grab(unsigned long window);
    std::string title(unsigned long window);
    // The decorations field of _MOTIF_WM_HINTS, when the window sets it.
    std::optional<long> motif_decorations(unsigned long window);
    Geometry geometry(unsigned long window);
    // Asks the window to close, as a window manager's close button does.
    void request_close(unsigned long window);
    // Moves a top-level window, as a window manager does when it is dragged.
    void move(unsigned long window, int x, int y);
    // A plain window over the whole screen, raised and given the focus.
    unsigned long cover_screen();
    // Whether the keyboard focus is in the window or one of its children.
    bool has_focus(unsigned long window);
    // Whether the window is stacked above the other (both on the root).
    bool is_above(unsigned long window, unsigned long other);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace tallyra::testing
