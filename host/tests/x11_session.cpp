/*
 * Drives one X display connection for tests. The connection opens in the constructor and watches
 * the root window's children, so wait_for_map can catch top-level windows as they are mapped. The
 * queries (title, hints, geometry, focus, stacking) read properties or the window tree over the
 * same connection. grab reads pixels from the root at the window's position. request_close, move
 * and cover_screen send requests and flush them. The hidden State keeps the X types out of the
 * header. Image counts pixels and writes a binary PPM.
 */
#include "x11_session.hpp"

#include <array>
#include <fstream>
#include <poll.h>
#include <stdexcept>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tallyra::testing {

// Compares whole 0xRRGGBB values. On an all-white image, count_other_than(0xffffff) gives 0.
std::size_t Image::count_other_than(std::uint32_t rgb) const {
    std::size_t count = 0;
    for (const std::uint32_t pixel : pixels) {
        count += pixel != rgb ? 1 : 0;
    }
    return count;
}

// A P6 header followed by three bytes per pixel, red first. The char casts keep the low 8 bits of
// each shift, so 0x123456 is written as 0x12 0x34 0x56. Write failures go unreported.
void Image::save_ppm(const std::filesystem::path& path) const {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << ' ' << height << "\n255\n";
    for (const std::uint32_t pixel : pixels) {
        const std::array<char, 3> rgb = {static_cast<char>(pixel >> 16),
                                         static_cast<char>(pixel >> 8), static_cast<char>(pixel)};
        out.write(rgb.data(), rgb.size());
    }
}

struct X11Session::State {
    Display* display = nullptr;
    ::Window root = 0;
};

// SubstructureNotifyMask on the root delivers MapNotify for its children, the top-level windows.
// XSync makes the selection take effect at the server before the constructor returns, so a window
// mapped afterwards is not missed.
X11Session::X11Session() : state_(std::make_unique<State>()) {
    state_->display = XOpenDisplay(nullptr);
    if (state_->display == nullptr) {
        throw std::runtime_error("cannot open the X display (is DISPLAY set?)");
    }
    state_->root = DefaultRootWindow(state_->display);
    XSelectInput(state_->display, state_->root, SubstructureNotifyMask);
    XSync(state_->display, False);
}

X11Session::~X11Session() {
    XCloseDisplay(state_->display);
}

// Events taken from the queue and not matched are dropped, including maps of other windows.
// Override-redirect windows such as menus are skipped. The title is read when the map arrives, so
// a window titled only later does not match. The deadline is fixed once, so wake-ups never extend
// it.
std::optional<unsigned long> X11Session::wait_for_map(const std::string& wanted,
                                                      std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + timeout;
    Display* display = state_->display;
    while (true) {
        while (XPending(display) > 0) {
            XEvent event{};
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect &&
                title(event.xmap.window) == wanted) {
                return event.xmap.window;
            }
        }
        // duration_cast truncates, so with 0.4 ms left this gives 0 and the wait ends instead of
        // polling with a zero timeout.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd watch{ConnectionNumber(display), POLLIN, 0};
        // poll only waits for input on the connection's socket; its result is ignored because the
        // loop rechecks XPending.
        poll(&watch, 1, static_cast<int>(left.count()));
    }
}

// Read from the screen, as a person sees it: reading the window itself
// leaves out the web view's child window, which has a depth of its own.
Image X11Session::grab(unsigned long window) {
    // The window's position in root coordinates picks the rectangle of the root to read.
    const Geometry area = geometry(window);
    XImage* image = XGetImage(state_->display, state_->root, area.x, area.y, area.width,
                              area.height, AllPlanes, ZPixmap);
    if (image == nullptr) {
        throw std::runtime_error("cannot read the window's pixels");
    }
    Image result{area.width, area.height, {}};
    result.pixels.reserve(static_cast<std::size_t>(area.width) * area.height);
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            result.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xffffff));
        }
    }
    XDestroyImage(image);
    return result;
}

// Reads only _NET_WM_NAME of type UTF8_STRING, at most 1024 32-bit units. count is then a number
// of bytes. When there is no data, the result is empty, just like an empty title.
std::string X11Session::title(unsigned long window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom utf8 = XInternAtom(state_->display, "UTF8_STRING", False);
    const Atom net_name = XInternAtom(state_->display, "_NET_WM_NAME", False);
    std::string text;
    if (XGetWindowProperty(state_->display, window, net_name, 0, 1024, False, utf8, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        text.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return text;
}

// Data in 32-bit format comes back from Xlib as an array of long, hence the cast. Field 0 holds
// the flags, and bit 1 says that field 2 holds the decorations.
std::optional<long> X11Session::motif_decorations(unsigned long window) {
    constexpr long kDecorationsFlag = 1L << 1;
    const Atom hints = XInternAtom(state_->display, "_MOTIF_WM_HINTS", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(state_->display, window, hints, 0, 5, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) != Success ||
        data == nullptr) {
        return std::nullopt;
    }
    const auto* fields = reinterpret_cast<const long*>(data);
    std::optional<long> decorations;
    // With flags 2 and decorations 0, this returns 0. With flags 0, it returns nullopt.
    if (count >= 3 && (fields[0] & kDecorationsFlag) != 0) {
        decorations = fields[2];
    }
    XFree(data);
    return decorations;
}

// The size comes from the attributes. The position comes from translating the window's origin to
// root coordinates, because the attributes' x and y are relative to the parent.
Geometry X11Session::geometry(unsigned long window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(state_->display, window, &attributes);
    int x = 0;
    int y = 0;
    ::Window child = 0;
    XTranslateCoordinates(state_->display, window, state_->root, 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

// The WM_PROTOCOLS message carrying WM_DELETE_WINDOW goes straight to the window with an empty
// event mask, so only the window's own client receives it. Format 32 because data.l holds an atom
// and a time.
void X11Session::request_close(unsigned long window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(state_->display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] =
        static_cast<long>(XInternAtom(state_->display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(state_->display, window, False, NoEventMask, &event);
    XFlush(state_->display);
}

void X11Session::move(unsigned long window, int x, int y) {
    XMoveWindow(state_->display, window, x, y);
    // Requests wait in Xlib's buffer; the flush sends the move now rather than at the next call
    // that happens to flush.
    XFlush(state_->display);
}

unsigned long X11Session::cover_screen() {
    Display* display = state_->display;
    const int screen = DefaultScreen(display);
    const ::Window cover =
        XCreateSimpleWindow(display, state_->root, 0, 0, DisplayWidth(display, screen),
                            DisplayHeight(display, screen), 0, 0, WhitePixel(display, screen));
    // Mapping and syncing first matters: setting the focus on a window that is not yet viewable
    // fails. The second sync makes the focus change take effect before returning.
    XMapRaised(display, cover);
    XSync(display, False);
    XSetInputFocus(display, cover, RevertToParent, CurrentTime);
    XSync(display, False);
    return cover;
}

// Walks up from the focus window through its parents. The walk stops at the root, at PointerRoot
// or at 0 (no focus), each giving false.
bool X11Session::has_focus(unsigned long window) {
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(state_->display, &focus, &revert);
    while (focus != 0 && focus != PointerRoot && focus != state_->root) {
        if (focus == window) {
            return true;
        }
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(state_->display, focus, &root, &parent, &children, &count) == 0) {
            return false;
        }
        if (children != nullptr) {
            XFree(children);
        }
        focus = parent;
    }
    return false;
}

bool X11Session::is_above(unsigned long window, unsigned long other) {
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    // XQueryTree lists the root's children bottom to top, so a higher index means higher in the
    // stack. A window inside a window manager's frame is not a child of the root and gives false.
    if (XQueryTree(state_->display, state_->root, &root, &parent, &children, &count) == 0) {
        return false;
    }
    // Bottom first.
    int window_at = -1;
    int other_at = -1;
    for (unsigned int i = 0; i < count; ++i) {
        window_at = children[i] == window ? static_cast<int>(i) : window_at;
        other_at = children[i] == other ? static_cast<int>(i) : other_at;
    }
    if (children != nullptr) {
        XFree(children);
    }
    return window_at >= 0 && other_at >= 0 && window_at > other_at;
}

} // namespace tallyra::testing
