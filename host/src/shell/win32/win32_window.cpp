/*
 * Wraps one top-level Win32 window drawn without a caption, whose client area a page view fills
 * once attached. The static procedure finds the object through GWLP_USERDATA, which is stored at
 * WM_NCCREATE. It passes messages to handle_message, which keeps the view's bounds, visibility and
 * focus in step and emits window events. Zoom and theme are remembered, so a view attached later
 * still receives them. Keys pressed before the page takes them are held by keys_ and replayed as a
 * script. Sizes given in logical units are scaled from 96 DPI to the window's current DPI.
 */
#include "shell/win32/win32_window.hpp"

#include "shell/win32/desktop_theme.hpp"
#include "shell/win32/monitors.hpp"
#include "shell/win32/wide_text.hpp"
#include "system/win32/error_text.hpp"

#include <algorithm>
#include <cmath>
#include <dwmapi.h>
#include <stdexcept>
#include <utility>

namespace tallyra::win32 {

namespace {

constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
constexpr int kCornerPreference = 33; // DWMWA_WINDOW_CORNER_PREFERENCE
constexpr DWORD kRoundCorners = 2;    // DWMWCP_ROUND

// Converts a logical length to pixels, rounded. For example, 800 at 144 DPI gives lround(800 * 144
// / 96) = 1200.
int scaled(double logical, UINT dpi) {
    return static_cast<int>(std::lround(logical * dpi / 96));
}

// The frame Windows would draw around a client area, caption excluded: the
// window keeps it as invisible resize borders.
RECT frame(UINT dpi) {
    RECT rect{0, 0, 0, 0};
    // Only the edges of the result matter. Left and top come out zero or negative, and right and
    // bottom positive: the border widths around an empty client area at that DPI.
    AdjustWindowRectExForDpi(&rect, kStyle & ~WS_CAPTION, FALSE, 0, dpi);
    return rect;
}

Status failed(const char* what) {
    return Error{ErrorCode::failed, std::string(what) + ": " + error_text(GetLastError())};
}

Status done_if(BOOL result, const char* what) {
    return result != FALSE ? Status() : failed(what);
}

// Runs for every window made. A repeated RegisterClassExW of the same class name fails and is
// ignored, so the first registration stays.
void register_class(HINSTANCE module, WNDPROC procedure, HBRUSH background) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = module;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = background;
    window_class.lpszClassName = Win32Window::kClassName;
    // Resource 1: the application icon; its 16 x 16 image for the title.
    window_class.hIcon = static_cast<HICON>(
        LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    window_class.hIconSm = static_cast<HICON>(
        LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    RegisterClassExW(&window_class);
}

Modifiers held_modifiers() {
    // The high bit of GetKeyState is set while the key is down as of the message being handled.
    const auto down = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
    return {down(VK_CONTROL), down(VK_MENU), down(VK_SHIFT)};
}

} // namespace

Win32Window::Win32Window(const WindowConfig& config, std::function<void()> on_destroyed)
    : Window(config.label),
      background_(CreateSolidBrush(
          RGB(config.background_rgba[0], config.background_rgba[1], config.background_rgba[2]))),
      minimum_logical_(config.min_inner_size),
      keys_([this](std::vector<PageKey> keys) { hand_keys_to_page(keys); }),
      on_destroyed_(std::move(on_destroyed)) {
    const HINSTANCE module = GetModuleHandleW(nullptr);
    register_class(module, procedure, background_);
    const std::wstring title = to_wide(config.title);
    // The object pointer goes in as the create parameter. This lets procedure store it at
    // WM_NCCREATE, so messages sent during CreateWindowExW already reach handle_message.
    window_ = CreateWindowExW(0, kClassName, title.c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, module, this);
    if (window_ == nullptr) {
        // The brush is the only resource held at this point, so it is freed before throwing.
        DeleteObject(background_);
        throw std::runtime_error("the window cannot be created: " + error_text(GetLastError()));
    }
    // Older systems refuse rounded corners, which is fine.
    DwmSetWindowAttribute(window_, kCornerPreference, &kRoundCorners, sizeof(kRoundCorners));
    // A one-pixel sheet of frame keeps the system shadow without a caption.
    const MARGINS margins{0, 0, 1, 0};
    DwmExtendFrameIntoClientArea(window_, &margins);
    (void)set_inner_size_logical_impl(config.inner_size);
    if (config.centered) {
        (void)center_impl();
    }
}

Win32Window::~Win32Window() {
    // The view goes first. GWLP_USERDATA is cleared before DestroyWindow, so WM_DESTROY reaches
    // DefWindowProcW instead of handle_message. Destroying this way emits no destroyed event and
    // does not run on_destroyed_.
    view_.reset();
    if (window_ != nullptr) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    DeleteObject(background_);
}

// Applies the zoom and any theme set before the view existed, then gives the view the current
// client rectangle.
void Win32Window::attach(std::unique_ptr<PageView> view) {
    view_ = std::move(view);
    view_->set_zoom(zoom_);
    if (theme_) {
        view_->set_theme(*theme_);
    }
    lay_out_view();
}

// Unlike the destructor, this goes through handle_message's WM_DESTROY, so the destroyed event is
// emitted and on_destroyed_ runs.
void Win32Window::destroy() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
}

UINT Win32Window::dpi() const {
    return GetDpiForWindow(window_);
}

RECT Win32Window::outer_for_client(int width, int height) const {
    const RECT borders = frame(dpi());
    // The top border is left out because WM_NCCALCSIZE makes it client area. For example, with
    // borders of left -8, right 8 and bottom 8, an 800 x 600 client needs an outer size of 816 x
    // 608.
    return RECT{0, 0, width + borders.right - borders.left, height + borders.bottom};
}

void Win32Window::lay_out_view() {
    if (view_) {
        RECT client{};
        GetClientRect(window_, &client);
        view_->set_bounds(client);
    }
}

// --- queries ---------------------------------------------------------------

std::optional<bool> Win32Window::is_maximized_impl() const {
    return IsZoomed(window_) != FALSE;
}

std::optional<bool> Win32Window::is_minimized_impl() const {
    return IsIconic(window_) != FALSE;
}

// The window keeps no fullscreen state, so the answer is fixed.
std::optional<bool> Win32Window::is_fullscreen_impl() const {
    return false;
}

std::optional<bool> Win32Window::is_focused_impl() const {
    return GetForegroundWindow() == window_;
}

std::optional<bool> Win32Window::is_visible_impl() const {
    return IsWindowVisible(window_) != FALSE;
}

// No caption or system frame is drawn, so the window always counts as undecorated.
std::optional<bool> Win32Window::is_decorated_impl() const {
    return false;
}

std::optional<bool> Win32Window::is_resizable_impl() const {
    return (GetWindowLongPtrW(window_, GWL_STYLE) & WS_THICKFRAME) != 0;
}

std::optional<bool> Win32Window::is_always_on_top_impl() const {
    return (GetWindowLongPtrW(window_, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

std::optional<std::string> Win32Window::title_impl() const {
    // The extra character leaves room for the terminating null that GetWindowTextW writes. The
    // resize then keeps only the characters it reports as copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window_)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window_, text.data(), static_cast<int>(text.size()))));
    return to_utf8(text);
}

std::optional<Theme> Win32Window::theme_impl() const {
    // Without a theme of its own, the window reports the desktop's theme.
    return theme_.value_or(desktop_theme());
}

std::optional<double> Win32Window::scale_factor_impl() const {
    return static_cast<double>(dpi()) / 96;
}

std::optional<Point> Win32Window::inner_position_impl() const {
    POINT origin{0, 0};
    if (ClientToScreen(window_, &origin) == FALSE) {
        return std::nullopt;
    }
    return Point{origin.x, origin.y};
}

std::optional<Point> Win32Window::outer_position_impl() const {
    RECT outer{};
    if (GetWindowRect(window_, &outer) == FALSE) {
        return std::nullopt;
    }
    return Point{outer.left, outer.top};
}

std::optional<Size> Win32Window::inner_size_impl() const {
    RECT client{};
    if (GetClientRect(window_, &client) == FALSE) {
        return std::nullopt;
    }
    // A client rectangle starts at 0,0, so right and bottom are its width and height.
    return Size{static_cast<std::uint32_t>(client.right),
                static_cast<std::uint32_t>(client.bottom)};
}

std::optional<Size> Win32Window::outer_size_impl() const {
    RECT outer{};
    if (GetWindowRect(window_, &outer) == FALSE) {
        return std::nullopt;
    }
    return Size{static_cast<std::uint32_t>(outer.right - outer.left),
                static_cast<std::uint32_t>(outer.bottom - outer.top)};
}

std::optional<Monitor> Win32Window::current_monitor_impl() const {
    return describe_monitor(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST));
}

std::optional<Monitor> Win32Window::primary_monitor_impl() const {
    return describe_monitor(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
}

std::optional<std::vector<Monitor>> Win32Window::monitors_impl() const {
    return all_monitors();
}

std::uintptr_t Win32Window::native_handle_impl() const {
    return reinterpret_cast<std::uintptr_t>(window_);
}

// --- changes ---------------------------------------------------------------

Status Win32Window::set_inner_size_impl(Size size) {
    const RECT outer =
        outer_for_client(static_cast<int>(size.width), static_cast<int>(size.height));
    // SetWindowPos takes the outer size, so the requested client size is converted to it first.
    return done_if(SetWindowPos(window_, nullptr, 0, 0, outer.right, outer.bottom,
                                SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE),
                   "the window cannot be resized");
}

Status Win32Window::set_inner_size_logical_impl(LogicalSize size) {
    const UINT scale = dpi();
    return set_inner_size_impl({static_cast<std::uint32_t>(scaled(size.width, scale)),
                                static_cast<std::uint32_t>(scaled(size.height, scale))});
}

// A window smaller than the new minimum grows to it at once.
Status Win32Window::set_min_inner_size_logical_impl(LogicalSize size) {
    // The minimum is stored in logical units. WM_GETMINMAXINFO scales it by the DPI of the moment,
    // so the limit follows DPI changes.
    minimum_logical_ = size;
    const auto current = inner_size_impl();
    const UINT scale = dpi();
    const auto width = static_cast<std::uint32_t>(scaled(size.width, scale));
    const auto height = static_cast<std::uint32_t>(scaled(size.height, scale));
    // A maximized window is left alone. For example, at 96 DPI a 700 x 500 window given a minimum
    // of 800 x 400 becomes 800 x 500; each side grows only as far as needed.
    if (current && IsZoomed(window_) == FALSE &&
        (current->width < width || current->height < height)) {
        return set_inner_size_impl(
            {std::max(current->width, width), std::max(current->height, height)});
    }
    return {};
}

Status Win32Window::set_outer_position_impl(Point position) {
    return done_if(SetWindowPos(window_, nullptr, position.x, position.y, 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE),
                   "the window cannot be moved");
}

// In the work area of the monitor the window is on.
Status Win32Window::center_impl() {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    RECT outer{};
    if (GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor) == FALSE ||
        GetWindowRect(window_, &outer) == FALSE) {
        return failed("the window cannot be centred");
    }
    const RECT& work = monitor.rcWork;
    const long width = outer.right - outer.left;
    const long height = outer.bottom - outer.top;
    // For example, a work area from 0 to 1920 and a window 1000 wide give a left edge of 0 + (1920
    // - 1000) / 2 = 460. The top is found the same way.
    return set_outer_position_impl(
        {static_cast<std::int32_t>(work.left + (work.right - work.left - width) / 2),
         static_cast<std::int32_t>(work.top + (work.bottom - work.top - height) / 2)});
}

Status Win32Window::maximize_impl() {
    ShowWindow(window_, SW_MAXIMIZE);
    return {};
}

Status Win32Window::unmaximize_impl() {
    // Only a maximized window is restored; a minimized or normal one keeps its state.
    if (IsZoomed(window_) != FALSE) {
        ShowWindow(window_, SW_RESTORE);
    }
    return {};
}

Status Win32Window::minimize_impl() {
    ShowWindow(window_, SW_MINIMIZE);
    return {};
}

Status Win32Window::unminimize_impl() {
    if (IsIconic(window_) != FALSE) {
        ShowWindow(window_, SW_RESTORE);
    }
    return {};
}

Status Win32Window::show_impl() {
    // A window that is already visible is neither shown again nor brought forward.
    if (IsWindowVisible(window_) == FALSE) {
        ShowWindow(window_, SW_SHOWNORMAL);
        SetForegroundWindow(window_);
    }
    return {};
}

Status Win32Window::set_focus_impl() {
    SetForegroundWindow(window_);
    SetFocus(window_);
    return {};
}

Status Win32Window::close_impl() {
    // WM_CLOSE is posted rather than sent, so handle_message announces the close and destroys the
    // window after this call returns.
    PostMessageW(window_, WM_CLOSE, 0, 0);
    return {};
}

Status Win32Window::set_always_on_top_impl(bool on) {
    return done_if(SetWindowPos(window_, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                                SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE),
                   "the window cannot change its layer");
}

Status Win32Window::set_theme_impl(Theme theme) {
    theme_ = theme;
    // The theme is kept even when the view refuses it, so a view attached later still receives it.
    if (view_ && !view_->set_theme(theme)) {
        return Error{ErrorCode::failed, "the web view cannot follow a theme of its own"};
    }
    return {};
}

// The page asks while its mouse button is down on a drag region: the
// system's move loop takes over from there.
Status Win32Window::start_dragging_impl() {
    // Any mouse capture is released first. Then SC_MOVE combined with HTCAPTION starts the system
    // move loop, as if a caption had been dragged.
    ReleaseCapture();
    return done_if(PostMessageW(window_, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0),
                   "the window cannot be dragged");
}

Status Win32Window::set_webview_zoom_impl(double factor) {
    // The zoom is kept even when refused and is passed on to a view attached later.
    zoom_ = factor;
    if (view_ && !view_->set_zoom(factor)) {
        return Error{ErrorCode::failed, "the web view refused the zoom factor"};
    }
    return {};
}

void Win32Window::send_to_page_impl(const nlohmann::json& message) {
    // Messages sent before a view is attached are dropped.
    if (view_) {
        view_->send(message);
    }
}

void Win32Window::hand_keys_to_page(const std::vector<PageKey>& keys) {
    if (!view_) {
        return;
    }
    // Held keys are replayed inside the page as a script. Focus then moves to the view only if the
    // window itself still has it.
    if (!keys.empty()) {
        view_->run_script(replay_script(keys));
    }
    if (GetFocus() == window_) {
        view_->focus();
    }
}

// --- messages --------------------------------------------------------------

bool Win32Window::on_key(UINT message, WPARAM wparam) {
    // The system keeps Alt+F4 and the window menu.
    if (message == WM_SYSKEYDOWN && (wparam == VK_F4 || wparam == VK_SPACE)) {
        return false;
    }
    // Without a view, every key goes to default handling. With one, keys_ decides whether to take
    // the key, and a taken key is not passed on.
    return view_ && keys_.take(message, wparam, held_modifiers());
}

LRESULT CALLBACK Win32Window::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // WM_NCCREATE is the first message carrying the create parameter. Messages before it find no
    // pointer and reach DefWindowProcW.
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // WM_NCDESTROY is the last message, so the pointer is cleared there and nothing later reaches
    // this object.
    if (self == nullptr || message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return DefWindowProcW(window, message, wparam, lparam);
    }
    try {
        return self->handle_message(message, wparam, lparam);
    } catch (...) { // NOLINT(bugprone-empty-catch): nothing may unwind into the system
        return DefWindowProcW(window, message, wparam, lparam);
    }
}

LRESULT Win32Window::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_NCCALCSIZE:
        if (wparam == TRUE) {
            // The whole window but its side and bottom borders is client
            // area: no caption, resize borders kept. Maximized, the top
            // border would lie off the screen too.
            auto* rect = &reinterpret_cast<NCCALCSIZE_PARAMS*>(lparam)->rgrc[0];
            const RECT borders = frame(dpi());
            // rgrc[0] arrives as the proposed window rectangle. Moving left, right and bottom
            // inward by the border widths turns the rest, including the top edge, into client
            // area. With borders of -8, 8 and 8, left grows by 8 while right and bottom shrink by
            // 8.
            rect->left -= borders.left;
            rect->right -= borders.right;
            rect->bottom -= borders.bottom;
            if (IsZoomed(window_) != FALSE) {
                rect->top += borders.bottom;
            }
            return 0;
        }
        break;
    case WM_GETMINMAXINFO: {
        // The logical minimum is scaled to the current DPI and converted to an outer size, so
        // dragging can never make the client area smaller than it.
        const RECT minimum = outer_for_client(scaled(minimum_logical_.width, dpi()),
                                              scaled(minimum_logical_.height, dpi()));
        auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
        info->ptMinTrackSize = POINT{minimum.right, minimum.bottom};
        return 0;
    }
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lparam);
        // The window takes the system's suggested rectangle. HIWORD of wparam is the new DPI, so
        // 144 gives a scale of 144 / 96 = 1.5.
        SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        emit(WindowEvent::scale_changed(static_cast<double>(HIWORD(wparam)) / 96));
        return 0;
    }
    case WM_MOVE:
        // Moves are not reported while the window is minimized.
        if (const auto position = inner_position_impl(); position && IsIconic(window_) == FALSE) {
            emit(WindowEvent::moved(*position));
        }
        break;
    case WM_SIZE:
        // The view follows the client area and is hidden while minimized. Resized events carry the
        // new client width and height from lparam, and none is emitted on minimize.
        lay_out_view();
        if (view_) {
            view_->set_visible(wparam != SIZE_MINIMIZED);
        }
        if (wparam != SIZE_MINIMIZED) {
            emit(WindowEvent::resized(Size{LOWORD(lparam), HIWORD(lparam)}));
        }
        break;
    case WM_SETFOCUS:
        // Until the page takes keys the window keeps them (held_keys).
        if (view_ && keys_.released()) {
            view_->focus();
        }
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
        if (on_key(message, wparam)) {
            return 0;
        }
        break;
    case WM_CLOSE:
        // The close request is only announced, and the window is destroyed in every case.
        emit(WindowEvent::close_requested());
        DestroyWindow(window_);
        return 0;
    case WM_DESTROY:
        // The view goes before the destroyed event. window_ is cleared so the destructor does not
        // destroy the window again, and on_destroyed_ runs last.
        view_.reset();
        emit(WindowEvent::destroyed());
        window_ = nullptr;
        if (on_destroyed_) {
            on_destroyed_();
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wparam, lparam);
}

} // namespace tallyra::win32
