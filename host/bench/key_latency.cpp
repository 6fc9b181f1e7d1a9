// Key-to-display probe for the typing benchmark: types real key events into
// a window through the X server (XTest) and watches a region of that window
// (XDamage, then the pixels) for every change of what it shows. Times are
// wall-clock milliseconds, so that they line up with timestamps taken inside
// the page (performance.timeOrigin + performance.now()).
//
//   key-latency-probe calibrate WINDOW X Y W H KEY...
//       one key at a time, each once the region has settled: prints
//       {"states":[HASH, ...]}, the region's look after each key
//   key-latency-probe measure WINDOW X Y W H INTERVAL_MS KEY...
//       the keys at a steady pace: prints {"sent":[T, ...],"changes":[[T,HASH], ...]}
//
// KEY is an X keysym name (1, KP_Add, Escape …).

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Wall-clock milliseconds since the Unix epoch, with fractions. Only reported times use it;
// deadlines and waits use the steady Clock, which a change of the system time cannot move.
double wall_ms() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A rectangle in the window's coordinates: the watched region, as given on the command line.
struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Half-open overlap test. With x 10 and width 20 the region covers columns 10 to 29, so a
    // damage rectangle starting at x 30 does not meet it while one starting at 29 does; rectangles
    // that only touch edges never count.
    [[nodiscard]] bool meets(const XRectangle& area) const {
        return area.x < x + width && x < area.x + area.width && area.y < y + height &&
               y < area.y + area.height;
    }
};

// One seen change of the region: when it was seen (wall_ms) and the hash of the region's pixels
// from then on.
struct Change {
    double at = 0;
    std::uint64_t hash = 0;
};

// Damage events say when something was drawn in the window, and a hash of the region's pixels
// decides whether its look really changed, so redrawing the same pixels records nothing. It owns
// the X damage object for its whole life, hence no copies or moves.
class Watcher {
public:
    Watcher(Display* display, ::Window window, Area region)
        : display_(display), window_(window), region_(region) {
        int error_base = 0;
        // damage_base_ is kept because DamageNotify events arrive numbered from this base.
        if (XDamageQueryExtension(display_, &damage_base_, &error_base) == 0) {
            throw std::runtime_error("the X server has no DAMAGE extension");
        }
        // Raw rectangles report every drawing as it happens, with no need to acknowledge earlier
        // damage before more is reported.
        damage_ = XDamageCreate(display_, window_, XDamageReportRawRectangles);
        // Has the server create the damage object before the first picture is taken, so drawing
        // after that picture gets reported.
        XSync(display_, False);
        // The starting look; a change is recorded only when a later hash differs from it.
        last_ = grab();
    }
    ~Watcher() { XDamageDestroy(display_, damage_); }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;
    Watcher(Watcher&&) = delete;
    Watcher& operator=(Watcher&&) = delete;

    // The hash of the latest look seen, whether or not it was recorded during this pump.
    [[nodiscard]] std::uint64_t current() const { return last_; }

    // Handles X events until the deadline; every change of the region's
    // pixels is recorded as it is seen.
    void pump(Clock::time_point deadline) {
        // Runs at least once, so even with a deadline already passed, queued events are drained
        // and a due look is taken.
        do {
            bool touched = false;
            while (XPending(display_) > 0) {
                XEvent event{};
                XNextEvent(display_, &event);
                if (event.type == damage_base_ + XDamageNotify) {
                    const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
                    // Damage outside the region is drained but triggers no look.
                    touched = touched || region_.meets(notify.area);
                }
            }
            // A slow look now and then, should a drawing path report no damage.
            if (touched || Clock::now() >= next_look_) {
                look();
            }
            const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                break;
            }
            pollfd watch{ConnectionNumber(display_), POLLIN, 0};
            // Waits for X events for at most 20 ms so the periodic look stays on time. The added
            // millisecond keeps a rounded-down wait from waking just short of the deadline: 5.7 ms
            // left becomes 5, then 6.
            poll(&watch, 1, static_cast<int>(std::min<long>(left.count() + 1, 20)));
        } while (Clock::now() < deadline);
    }

    // Mutable, so callers count the recorded changes and clear them.
    std::vector<Change>& changes() { return changes_; }

private:
    void look() {
        // Moving the next timed look 20 ms ahead after every look keeps the timer from repeating
        // damage-driven looks.
        next_look_ = Clock::now() + milliseconds(20);
        const std::uint64_t hash = grab();
        if (hash != last_) {
            last_ = hash;
            // The time is taken after the pixels were read, so it marks when the change was seen,
            // not when it was drawn.
            changes_.push_back({wall_ms(), hash});
        }
    }

    [[nodiscard]] std::uint64_t grab() const {
        // Reads only the region, in the server's pixel layout; throws when it cannot be read, such
        // as when the region reaches outside the window.
        XImage* image =
            XGetImage(display_, window_, region_.x, region_.y, static_cast<unsigned>(region_.width),
                      static_cast<unsigned>(region_.height), AllPlanes, ZPixmap);
        if (image == nullptr) {
            throw std::runtime_error("cannot read the window's pixels");
        }
        // FNV-1a over the pixels
        std::uint64_t hash = 1469598103934665603ULL;
        for (int row = 0; row < image->height; ++row) {
            const auto* line = reinterpret_cast<const unsigned char*>(image->data) +
                               static_cast<std::ptrdiff_t>(row) * image->bytes_per_line;
            // Only each row's pixel bytes are hashed, not its padding up to bytes_per_line: at
            // width 100 and 32 bits per pixel that is 400 bytes a row, whatever the stride.
            for (int i = 0; i < image->width * image->bits_per_pixel / 8; ++i) {
                hash = (hash ^ line[i]) * 1099511628211ULL;
            }
        }
        XDestroyImage(image);
        return hash;
    }

    Display* display_;
    ::Window window_;
    Area region_;
    int damage_base_ = 0;
    Damage damage_ = 0;
    std::uint64_t last_ = 0;
    Clock::time_point next_look_ = Clock::now();
    std::vector<Change> changes_;
};

// A press, then a release, injected as the server's own input; the flush sends both at once
// instead of leaving them in Xlib's buffer.
void type_key(Display* display, KeyCode code) {
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

std::vector<KeyCode> key_codes(Display* display, int argc, char** argv, int first) {
    std::vector<KeyCode> codes;
    for (int i = first; i < argc; ++i) {
        const KeySym symbol = XStringToKeysym(argv[i]);
        // An unknown keysym name gives NoSymbol, and a keysym that no key of the current keyboard
        // map produces gives keycode 0; either ends the run.
        const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
        if (code == 0) {
            throw std::runtime_error(std::string("unknown key ") + argv[i]);
        }
        codes.push_back(code);
    }
    return codes;
}

std::string hex(std::uint64_t hash) {
    // 16 hex digits and the terminating null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Waits until the region has held still for a while (at most 10 s): what
// earlier keys set going has ended.
void settle(Watcher& watcher) {
    constexpr auto kStill = milliseconds(300);
    const auto give_up = Clock::now() + milliseconds(10000);
    // Pumps 300 ms windows until one passes with no new change, or until 10 s are up.
    while (Clock::now() < give_up) {
        const std::size_t seen = watcher.changes().size();
        watcher.pump(Clock::now() + kStill);
        if (watcher.changes().size() == seen) {
            break;
        }
    }
    // Dropped so that what follows counts only the changes caused by its own keys.
    watcher.changes().clear();
}

// After each key, the region's look once it has held still for a while.
void calibrate(Display* display, Watcher& watcher, const std::vector<KeyCode>& keys) {
    constexpr auto kStill = milliseconds(200);
    settle(watcher);
    std::printf("{\"states\":[");
    for (std::size_t k = 0; k < keys.size(); ++k) {
        // Changes are not cleared between keys; each key compares against the count taken before
        // it.
        const std::size_t seen = watcher.changes().size();
        type_key(display, keys[k]);
        const auto give_up = Clock::now() + milliseconds(3000);
        while (Clock::now() < give_up) {
            watcher.pump(Clock::now() + kStill);
            const auto& changes = watcher.changes();
            // A key is done once it caused a change and the latest change is at least 200 ms old.
            // Both sides are milliseconds, so kStill.count() compares directly with the wall_ms
            // difference. With no change at all, the key is given up after 3 s.
            if (changes.size() > seen && wall_ms() - changes.back().at >= kStill.count()) {
                break;
            }
        }
        const bool changed = watcher.changes().size() > seen;
        // Only the look reached after the key is printed, not any in between; a key that changed
        // nothing prints null.
        std::printf("%s%s", k == 0 ? "" : ",",
                    changed ? ("\"" + hex(watcher.current()) + "\"").c_str() : "null");
    }
    std::printf("]}\n");
}

void measure(Display* display, Watcher& watcher, const std::vector<KeyCode>& keys,
             milliseconds interval) {
    constexpr auto kAfter = milliseconds(1500);
    settle(watcher);
    std::vector<double> sent;
    // The first key goes out 20 ms from now and key k at start + k × interval: with 50 ms, at 20,
    // 70 and 120 ms. Pumping up to each send time keeps changes recorded between keys.
    const auto start = Clock::now() + milliseconds(20);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        watcher.pump(start + interval * static_cast<long>(k));
        // Taken just before the key goes out, on the same wall clock as the changes.
        sent.push_back(wall_ms());
        type_key(display, keys[k]);
    }
    // The 1.5 s after the last key catch changes that come late.
    watcher.pump(Clock::now() + kAfter);
    std::printf("{\"sent\":[");
    for (std::size_t k = 0; k < sent.size(); ++k) {
        std::printf("%s%.3f", k == 0 ? "" : ",", sent[k]);
    }
    std::printf("],\"changes\":[");
    const auto& changes = watcher.changes();
    for (std::size_t i = 0; i < changes.size(); ++i) {
        std::printf("%s[%.3f,\"%s\"]", i == 0 ? "" : ",", changes[i].at,
                    hex(changes[i].hash).c_str());
    }
    std::printf("]}\n");
}

int usage() {
    std::fprintf(stderr, "usage: key-latency-probe calibrate WINDOW X Y W H KEY...\n"
                         "       key-latency-probe measure WINDOW X Y W H INTERVAL_MS KEY...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Needs at least the mode, the window, four region numbers and one more argument.
    if (argc < 8) {
        return usage();
    }
    const std::string mode = argv[1];
    const bool measuring = mode == "measure";
    if (!measuring && mode != "calibrate") {
        return usage();
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "key-latency-probe: no X display\n");
        return 1;
    }
    try {
        // Base 0 accepts decimal and 0x-prefixed hexadecimal window ids.
        const auto window = static_cast<::Window>(std::strtoul(argv[2], nullptr, 0));
        const Area region{std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                          std::atoi(argv[6])};
        int event_base = 0;
        int error_base = 0;
        int major = 0;
        int minor = 0;
        if (XTestQueryExtension(display, &event_base, &error_base, &major, &minor) == 0) {
            throw std::runtime_error("the X server has no XTEST extension");
        }
        // Gives the window the focus, so the typed keys go to it; XSync has the server act on it
        // before the watcher takes its first picture.
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        XSync(display, False);
        // Declared inside the try, so it is destroyed and its damage object freed before
        // XCloseDisplay on either path.
        Watcher watcher(display, window, region);
        if (measuring) {
            // measure reads its interval at argv[7] and its keys from argv[8]; calibrate's keys
            // start at argv[7].
            const milliseconds interval(std::atoi(argv[7]));
            measure(display, watcher, key_codes(display, argc, argv, 8), interval);
        } else {
            calibrate(display, watcher, key_codes(display, argc, argv, 7));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "key-latency-probe: %s\n", error.what());
        XCloseDisplay(display);
        return 1;
    }
    XCloseDisplay(display);
    return 0;
}
