#pragma once
// The host's configuration, fixed when the program is built.

#include "shell/types.hpp"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tallyra {

struct WindowConfig {
    std::string label;
    std::string title;
    LogicalSize inner_size;
    LogicalSize min_inner_size;
    bool decorations = true;
    bool shadow = true;
    bool visible = true;
    bool centered = true;
    bool resizable = true;
    std::array<std::uint8_t, 4> background_rgba{};
    std::span<const std::uint8_t> icon_rgba; // icon_side × icon_side pixels, 4 bytes each
    int icon_side = 0;
};

struct PageConfig {
    std::string scheme; // served from the embedded files only
    std::string host;
    std::string entry; // the document loaded into the main window
    [[nodiscard]] std::string origin() const { return scheme + "://" + host; }
};

// Knobs set only by the test build of the program (never by the shipped one).
struct TestOptions {
    std::vector<std::string> extra_user_scripts; // injected after the bridge, at document start
    bool hold_page_requests = false;             // never answer a page request
    std::chrono::milliseconds page_delay{0};     // answer page requests this long after start
    bool console_to_stdout = false;
    bool check_loop_thread = false; // abort when GTK is used off the event-loop thread
    std::string corrupt_page_file;  // served with one byte changed ("/app.js")
    std::string save_dialog_answer; // a path the save dialog takes at once, or "cancel"
    // Called with a moment's name at each step of start-up (when set).
    std::function<void(std::string_view moment)> timeline;
};

struct ShellConfig {
    std::string identifier;
    std::string product_name;
    std::string version;
    WindowConfig main_window;
    PageConfig page;
    std::vector<std::string_view> granted_window_operations;
    TestOptions test;
};

} // namespace tallyra
