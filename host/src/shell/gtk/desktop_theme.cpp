/*
 * State lives in one function-local ColourScheme. follow_desktop_colour_scheme reads the GNOME
 * setting at once and mirrors it. It then fetches the session bus asynchronously, subscribes to
 * the portal's SettingChanged, and asks the portal for its current value. Every later answer or
 * change updates the state and mirrors it again into GTK's prefer-dark flag.
 */
#include "shell/gtk/desktop_theme.hpp"

#include "shell/gtk/compat.hpp"
#include "shell/gtk/gobject_ptr.hpp"

#include <optional>
#include <string_view>

namespace tallyra::gtk {

namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kPortalSettings = "org.freedesktop.portal.Settings";
constexpr const char* kAppearance = "org.freedesktop.appearance";
constexpr const char* kColourScheme = "color-scheme";
constexpr const char* kInterfaceSchema = "org.gnome.desktop.interface";

struct ColourScheme {
    bool portal_answered = false;   // the portal's word, when it has one, wins
    std::optional<Theme> portal;    // 1: prefer dark, 2: prefer light, 0: none
    std::optional<Theme> settings;  // 'prefer-dark', 'prefer-light', 'default'
    GSettings* interface = nullptr; // kept for its change signal
    GDBusConnection* bus = nullptr;
};

// Built on first use and kept for the program's life.
ColourScheme& scheme() {
    static ColourScheme state;
    return state;
}

// Once the portal has answered, settings no longer count. For example, portal code 0 with
// 'prefer-dark' in settings gives none, and desktop_theme() then returns light.
std::optional<Theme> preference() {
    return scheme().portal_answered ? scheme().portal : scheme().settings;
}

// A stated preference goes into GTK's flag; without one, GTK keeps its own.
void mirror() {
    if (const auto theme = preference()) {
        g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme",
                     *theme == Theme::dark ? TRUE : FALSE, nullptr);
    }
}

std::optional<Theme> from_portal(GVariant* value) {
    // Taking a reference lets the loop unref each layer alike, leaving the caller's reference
    // alone. v(v(u 1)) unwraps twice to 1, which is dark; any other type or code gives none.
    GVariant* inner = g_variant_ref(value);
    // Older portals wrap the value once more.
    while (g_variant_is_of_type(inner, G_VARIANT_TYPE_VARIANT) != FALSE) {
        GVariant* unwrapped = g_variant_get_variant(inner);
        g_variant_unref(inner);
        inner = unwrapped;
    }
    std::optional<Theme> theme;
    if (g_variant_is_of_type(inner, G_VARIANT_TYPE_UINT32) != FALSE) {
        const guint32 code = g_variant_get_uint32(inner);
        if (code == 1) {
            theme = Theme::dark;
        } else if (code == 2) {
            theme = Theme::light;
        }
    }
    g_variant_unref(inner);
    return theme;
}

void read_settings() {
    GSettings* settings = scheme().interface;
    // The string is newly allocated. When it is null, the empty text falls through to none.
    const GCharPtr value(g_settings_get_string(settings, kColourScheme));
    const std::string_view text(value ? value.get() : "");
    scheme().settings = text == "prefer-dark"    ? std::optional(Theme::dark)
                        : text == "prefer-light" ? std::optional(Theme::light)
                                                 : std::nullopt;
}

void on_settings_changed(GSettings* /*settings*/, gchar* /*key*/, gpointer /*data*/) {
    read_settings();
    mirror();
}

void follow_settings() {
    // Looking the schema and key up first means GSettings is only created for ones that are
    // installed.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema = source != nullptr
                                  ? g_settings_schema_source_lookup(source, kInterfaceSchema, TRUE)
                                  : nullptr;
    if (schema == nullptr) {
        return;
    }
    if (g_settings_schema_has_key(schema, kColourScheme) != FALSE) {
        // Kept in the state so the object, and the signal connected to it, live on.
        scheme().interface = g_settings_new_full(schema, nullptr, nullptr);
        g_signal_connect(scheme().interface, "changed::color-scheme",
                         G_CALLBACK(on_settings_changed), nullptr);
        read_settings();
    }
    g_settings_schema_unref(schema);
}

void on_portal_answer(GObject* bus, GAsyncResult* result, gpointer /*data*/) {
    GVariant* answer = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, nullptr);
    if (answer == nullptr) {
        return; // no portal, or one without appearance settings
    }
    GVariant* value = nullptr;
    // "(v)" yields a new reference, released just below.
    g_variant_get(answer, "(v)", &value);
    scheme().portal_answered = true;
    scheme().portal = from_portal(value);
    g_variant_unref(value);
    g_variant_unref(answer);
    mirror();
}

void on_portal_changed(GDBusConnection* /*bus*/, const gchar* /*sender*/, const gchar* /*path*/,
                       const gchar* /*interface*/, const gchar* /*signal*/, GVariant* parameters,
                       gpointer /*data*/) {
    const gchar* area = nullptr;
    const gchar* key = nullptr;
    GVariant* value = nullptr;
    // The strings are borrowed from parameters. value is a new reference, released for every
    // signal, matching or not.
    g_variant_get(parameters, "(&s&sv)", &area, &key, &value);
    // The subscription already filters on the appearance namespace as arg0, but the key still has
    // to be checked.
    if (g_strcmp0(area, kAppearance) == 0 && g_strcmp0(key, kColourScheme) == 0) {
        scheme().portal_answered = true;
        scheme().portal = from_portal(value);
        mirror();
    }
    g_variant_unref(value);
}

void on_bus(GObject* /*source*/, GAsyncResult* result, gpointer /*data*/) {
    GDBusConnection* bus = g_bus_get_finish(result, nullptr);
    if (bus == nullptr) {
        return;
    }
    // The reference is kept in the state, so the connection and its subscription stay alive.
    scheme().bus = bus;
    // Subscribing before the Read call means a change made while Read is in flight still arrives.
    g_dbus_connection_signal_subscribe(bus, kPortal, kPortalSettings, "SettingChanged", kPortalPath,
                                       kAppearance, G_DBUS_SIGNAL_FLAGS_NONE, on_portal_changed,
                                       nullptr, nullptr);
    g_dbus_connection_call(bus, kPortal, kPortalPath, kPortalSettings, "Read",
                           g_variant_new("(ss)", kAppearance, kColourScheme), G_VARIANT_TYPE("(v)"),
                           G_DBUS_CALL_FLAGS_NONE, -1, nullptr, on_portal_answer, nullptr);
}

} // namespace

void follow_desktop_colour_scheme() {
    // Settings are read first, so the flag follows them until the portal answers.
    follow_settings();
    mirror();
    g_bus_get(G_BUS_TYPE_SESSION, nullptr, on_bus, nullptr);
}

Theme desktop_theme() {
    // The fallback is light whenever neither source states a preference.
    return preference().value_or(Theme::light);
}

} // namespace tallyra::gtk
