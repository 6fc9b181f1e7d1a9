#include "app/config.hpp"

#include "app/identity.hpp"

namespace tallyra {

namespace {

WindowConfig main_window() {
    WindowConfig window;
    window.label = std::string(kMainWindowLabel);
    window.title = "Tallyra";
    window.inner_size = {700, 700};
    window.min_inner_size = {700, 700}; // the page adapts it per mode
    window.decorations = false;         // the page draws its own title bar
    window.shadow = true;
    window.visible = false; // the page shows it when ready; a fallback after 1.5 s
    window.centered = true;
    window.resizable = true;
    window.background_rgba = {5, 7, 10, 255}; // #05070A until the page paints
    window.icon_rgba = window_icon_rgba();
    window.icon_side = kWindowIconSide;
    return window;
}

} // namespace

ShellConfig host_config() {
    ShellConfig config;
    config.identifier = std::string(kIdentifier);
    config.product_name = "Tallyra";
    config.version = TALLYRA_VERSION; // the project's, from the build
    config.main_window = main_window();
#ifdef _WIN32
    // WebView2 hands requests of http(s) origins alone to the host; a
    // .localhost name never leaves the machine.
    config.page = {"https", "tallyra.localhost", "index.html"};
#else
    config.page = {"tallyra", "localhost", "index.html"};
#endif
    // What the page may ask of its window; everything else (setting the
    // position, hiding, plain maximizing, ...) is refused.
    config.granted_window_operations = {
        // queries
        "current_monitor", "inner_position", "inner_size", "is_always_on_top", "is_decorated",
        "is_focused", "is_fullscreen", "is_maximized", "is_minimized", "is_resizable", "is_visible",
        "monitors", "outer_position", "outer_size", "primary_monitor", "scale_factor", "theme",
        "title",
        // changes
        "close", "minimize", "set_always_on_top", "set_focus", "set_min_size", "set_size",
        "set_theme", "set_zoom", "show", "start_dragging", "toggle_maximize", "unmaximize"};
    return config;
}

CommandSettings command_settings() {
    return {TALLYRA_MAKER_ADDRESS, TALLYRA_LANGUAGE_FILE};
}

} // namespace tallyra
