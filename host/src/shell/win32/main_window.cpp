/*
 * Creates the application's top-level window: registers the class, sizes the window from the
 * system DPI and centres it, strips the caption through WM_NCCALCSIZE while keeping resize borders
 * and the DWM shadow, and starts a fallback timer. procedure routes messages from WM_NCCREATE on
 * to the instance stored in the window's user data. show is the one place the window first becomes
 * visible, whether the timer or a caller gets there first.
 */
#include "shell/win32/main_window.hpp"

#include <dwmapi.h>
#include <stdexcept>

namespace tallyra::win32 {

namespace {

constexpr COLORREF kBackground = RGB(5, 7, 10);
constexpr int kLogicalSide = 700;
constexpr UINT_PTR kFallbackShowTimer = 1;
constexpr UINT kFallbackShowMs = 1500;
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;

int scaled(int logical, UINT dpi) {
    // Converts logical pixels at 96 DPI to physical ones, e.g. 700 at 144 DPI gives MulDiv(700,
    // 144, 96) = 1050.
    return MulDiv(logical, static_cast<int>(dpi), 96);
}

// The frame Windows would draw around a client area, caption excluded: the
// window keeps it as invisible resize borders.
RECT frame(UINT dpi) {
    RECT rect{0, 0, 0, 0};
    // Growing an empty rectangle by the frame leaves left and top negative and right and bottom
    // positive.
    AdjustWindowRectExForDpi(&rect, kStyle & ~WS_CAPTION, FALSE, 0, dpi);
    return rect;
}

// Outer rectangle of a client area of `width` x `height` physical pixels,
// centred in the work area of the primary monitor.
RECT centred(int width, int height, UINT dpi) {
    const RECT borders = frame(dpi);
    const int outer_width = width + borders.right - borders.left;
    // Only the bottom border adds height, since WM_NCCALCSIZE leaves the top edge inside the
    // client area; the sides add right minus left, e.g. 8 - (-8) = 16 if each side border is 8
    // pixels.
    const int outer_height = height + borders.bottom;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    // E.g. a work area from 0 to 1920 and an outer width of 1066 put left at (1920 - 1066) / 2 =
    // 427.
    const int left = work.left + (work.right - work.left - outer_width) / 2;
    const int top = work.top + (work.bottom - work.top - outer_height) / 2;
    return RECT{left, top, left + outer_width, top + outer_height};
}

void register_class(HINSTANCE module, WNDPROC procedure, HBRUSH background) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = module;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = background;
    window_class.lpszClassName = MainWindow::kClassName;
    // Resource 1: the application icon; its 16 x 16 image for the caption.
    window_class.hIcon = static_cast<HICON>(
        LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    window_class.hIconSm = static_cast<HICON>(
        LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    RegisterClassExW(&window_class);
}

} // namespace

MainWindow::MainWindow() : background_(CreateSolidBrush(kBackground)) {
    const HINSTANCE module = GetModuleHandleW(nullptr);
    register_class(module, procedure, background_);
    const UINT dpi = GetDpiForSystem();
    const RECT outer = centred(scaled(kLogicalSide, dpi), scaled(kLogicalSide, dpi), dpi);
    // `this` travels in lpCreateParams so procedure can bind the instance at WM_NCCREATE, before
    // WM_NCCALCSIZE and the later creation messages reach handle_message.
    window_ = CreateWindowExW(0, kClassName, L"Tallyra", kStyle, outer.left, outer.top,
                              outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                              module, this);
    if (window_ == nullptr) {
        // The constructor throws, so the destructor never runs and the brush has to be freed here.
        DeleteObject(background_);
        throw std::runtime_error("the window cannot be created");
    }
    // Rounded corners on Windows 11 (DWMWA_WINDOW_CORNER_PREFERENCE, ROUND);
    // older systems refuse, which is fine.
    const DWORD round = 2;
    DwmSetWindowAttribute(window_, 33, &round, sizeof(round));
    // A one-pixel sheet of frame keeps the system shadow without a caption.
    const MARGINS margins{0, 0, 1, 0};
    DwmExtendFrameIntoClientArea(window_, &margins);
    // SWP_FRAMECHANGED sends WM_NCCALCSIZE again, so the frame is recomputed after the DWM changes
    // above.
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // If nothing calls show within kFallbackShowMs, WM_TIMER shows the window anyway.
    SetTimer(window_, kFallbackShowTimer, kFallbackShowMs, nullptr);
}

MainWindow::~MainWindow() {
    if (window_ != nullptr) {
        // Clearing the user data first sends the messages of DestroyWindow, WM_DESTROY included,
        // to DefWindowProcW, so handle_message neither touches this object nor posts WM_QUIT.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    DeleteObject(background_);
}

void MainWindow::show() {
    // shown_ makes repeat calls, and the timer after a show, do nothing.
    if (shown_) {
        return;
    }
    shown_ = true;
    KillTimer(window_, kFallbackShowTimer);
    ShowWindow(window_, SW_SHOWNORMAL);
    SetForegroundWindow(window_);
}

void MainWindow::bring_forward() {
    if (IsIconic(window_)) {
        ShowWindow(window_, SW_RESTORE);
    }
    show();
    // show returns early once shown, so SW_SHOW, the foreground request and the focus are repeated
    // here for a window already shown before.
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    SetFocus(window_);
}

LRESULT CALLBACK MainWindow::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    // Messages before WM_NCCREATE, and all after the destructor cleared the pointer, go to
    // DefWindowProcW.
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self != nullptr ? self->handle_message(window, message, wparam, lparam)
                           : DefWindowProcW(window, message, wparam, lparam);
}

LRESULT MainWindow::handle_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_NCCALCSIZE:
        if (wparam == TRUE) {
            // The whole window but its side and bottom borders is client
            // area: no caption, resize borders kept.
            auto* rect = &reinterpret_cast<NCCALCSIZE_PARAMS*>(lparam)->rgrc[0];
            const RECT borders = frame(GetDpiForWindow(window));
            // borders.left is negative, so subtracting it moves the left edge inward; top is
            // untouched, giving the client area the caption's place.
            rect->left -= borders.left;
            rect->right -= borders.right;
            rect->bottom -= borders.bottom;
            return 0;
        }
        break;
    case WM_GETMINMAXINFO: {
        const UINT dpi = GetDpiForWindow(window);
        const RECT borders = frame(dpi);
        auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
        // The minimum outer size adds the same borders centred adds, so the client area never goes
        // below minimum_logical_ scaled to the window's current DPI.
        info->ptMinTrackSize.x = scaled(minimum_logical_.cx, dpi) + borders.right - borders.left;
        info->ptMinTrackSize.y = scaled(minimum_logical_.cy, dpi) + borders.bottom;
        return 0;
    }
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lparam);
        // Takes the rectangle Windows suggests for the new DPI, position and size alike.
        SetWindowPos(window, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_TIMER:
        if (wparam == kFallbackShowTimer) {
            show();
            return 0;
        }
        break;
    case WM_DESTROY:
        // Cleared so the destructor does not destroy the window a second time; closing the window
        // ends the message loop through PostQuitMessage.
        window_ = nullptr;
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

} // namespace tallyra::win32
