/*
 * Checks for a WebView2 runtime by loading WebView2Loader.dll and asking it for the available
 * browser version. Each failure becomes a message for the person rather than an exception.
 */
#include "shell/win32/webview_runtime.hpp"

#include "system/win32/error_text.hpp"

#include <windows.h>

namespace tallyra::win32 {

namespace {

constexpr const char* kWhere =
    "the Microsoft Edge WebView2 Runtime is needed; it is part of Windows 11 and "
    "can be installed from https://developer.microsoft.com/microsoft-edge/webview2/";

} // namespace

std::optional<std::string> missing_webview_runtime() {
    // LOAD_LIBRARY_SEARCH_APPLICATION_DIR searches only the program's own folder, so a copy
    // elsewhere on the path is never loaded.
    const HMODULE loader =
        LoadLibraryExW(L"WebView2Loader.dll", nullptr, LOAD_LIBRARY_SEARCH_APPLICATION_DIR);
    if (loader == nullptr) {
        return "WebView2Loader.dll cannot be loaded (" + error_text(GetLastError()) + ")";
    }
    using VersionOf = HRESULT(STDAPICALLTYPE*)(PCWSTR, LPWSTR*);
    const auto version_of = reinterpret_cast<VersionOf>(reinterpret_cast<void*>(
        GetProcAddress(loader, "GetAvailableCoreWebView2BrowserVersionString")));
    if (version_of == nullptr) {
        return std::string("WebView2Loader.dll is damaged");
    }
    LPWSTR version = nullptr;
    const HRESULT result = version_of(nullptr, &version);
    const bool available = SUCCEEDED(result) && version != nullptr;
    // CoTaskMemFree accepts null, so the string is freed whether or not the call filled it.
    CoTaskMemFree(version);
    if (!available) {
        return std::string(kWhere);
    }
    return std::nullopt;
}

} // namespace tallyra::win32
