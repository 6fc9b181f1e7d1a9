#include "shell/gtk/window_chrome.hpp"

#include "shell/gtk/geometry.hpp"
#include "shell/gtk/gobject_ptr.hpp"

#include <algorithm>

namespace tallyra::gtk {

namespace {

// Our window draws its own title bar and frame; the theme's solid frame for
// desktops without a compositor and its rounded title-bar corners would show
// around the page, so only the shadow is kept.
constexpr const char* kWindowCss = R"css(
window.tallyra { background-color: %s; }
window.tallyra decoration { border-radius: 0; }
window.tallyra.solid-csd { margin: 0; padding: 0; border: none; box-shadow: none; }
window.tallyra.solid-csd decoration {
  margin: 0; padding: 0; border: none; box-shadow: none; background: none;
}
)css";

void style_window(GtkWindow* window, const GdkRGBA& background) {
    const GCharPtr colour(gdk_rgba_to_string(&background));
    const GCharPtr css(g_strdup_printf(kWindowCss, colour.get()));
    const GObjectPtr<GtkCssProvider> provider(gtk_css_provider_new());
    gtk_css_provider_load_from_data(provider.get(), css.get(), -1, nullptr);
    GtkStyleContext* style = gtk_widget_get_style_context(GTK_WIDGET(window));
    gtk_style_context_add_class(style, "tallyra");
    gtk_style_context_add_provider_for_screen(gtk_widget_get_screen(GTK_WIDGET(window)),
                                              GTK_STYLE_PROVIDER(provider.get()),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

void set_icon(GtkWindow* window, const WindowConfig& config) {
    const int side = config.icon_side;
    const auto pixels = static_cast<std::size_t>(std::max(side, 0));
    if (side <= 0 || config.icon_rgba.size() != pixels * pixels * 4) {
        return;
    }
    const GObjectPtr<GdkPixbuf> icon(gdk_pixbuf_new_from_data(config.icon_rgba.data(),
                                                              GDK_COLORSPACE_RGB, TRUE, 8, side,
                                                              side, side * 4, nullptr, nullptr));
    gtk_window_set_icon(window, icon.get());
}

// Without system decorations: a title-bar widget that is never shown makes
// GTK draw the window itself, which gives it the desktop's shadow and resize
// edges where a compositor runs, and nothing at all where none does.
void remove_decorations(GtkWindow* window, bool keep_shadow) {
    if (keep_shadow) {
        gtk_window_set_titlebar(window, gtk_event_box_new());
    } else {
        gtk_window_set_decorated(window, FALSE);
    }
}

} // namespace

GdkRGBA to_rgba(const std::array<std::uint8_t, 4>& rgba) {
    constexpr double kMax = 255.0;
    return {rgba[0] / kMax, rgba[1] / kMax, rgba[2] / kMax, rgba[3] / kMax};
}

void dress_window(GtkWindow* window, const WindowConfig& config, const GdkRGBA& background) {
    gtk_window_set_title(window, config.title.c_str());
    gtk_window_set_default_size(window, logical(config.inner_size.width),
                                logical(config.inner_size.height));
    gtk_window_set_resizable(window, config.resizable ? TRUE : FALSE);
    if (config.centered) {
        gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    }
    if (!config.decorations) {
        remove_decorations(window, config.shadow);
    }
    style_window(window, background);
    set_icon(window, config);
}

} // namespace tallyra::gtk
