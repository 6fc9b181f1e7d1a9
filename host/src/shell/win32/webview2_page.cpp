/*
 * Hosts the page in WebView2 inside the Win32 window. create_web_view gets the environment factory
 * and the per-user data folder, creates the environment and, in its completion, the controller
 * over the window; each asynchronous step reports a failure to handlers.failed and stops there.
 * Once the controller exists, a WebView2Page is handed to the window and started. It applies
 * settings, answers the page's origin from embedded files, enforces the navigation, window,
 * download and permission policy, routes web messages to handlers.message, reloads a crashed
 * renderer, and navigates only after every injected script was accepted.
 */
#include "shell/win32/webview2_page.hpp"

#include "assets/csp.hpp"
#include "assets/embedded.hpp"
#include "assets/page_files.hpp"
#include "bridge/page_origin.hpp"
#include "bridge/page_policy.hpp"
#include "shell/json_text.hpp"
#include "shell/page_restarts.hpp"
#include "shell/win32/com_callback.hpp"
#include "shell/win32/wide_text.hpp"
#include "system/win32/error_text.hpp"
#include "system/win32/known_folders.hpp"

#include <WebView2.h>
#include <memory>
#include <shlwapi.h>
#include <utility>

using Microsoft::WRL::ComPtr;

namespace tallyra::win32 {

namespace {

std::string failure(const char* what, HRESULT result) {
    // The HRESULT's bits go to error_text as a DWORD, giving e.g. "the web view cannot be created:
    // " followed by the system's text.
    return std::string(what) + ": " + error_text(static_cast<DWORD>(result));
}

// The path of an address on the page's origin: after the authority, up to
// the query or fragment.
std::string request_path(std::string_view uri) {
    const auto authority = uri.find("://");
    // Without "://" the search starts at 0, so the whole text up to any query or fragment is the
    // path.
    const auto start = authority == std::string_view::npos ? 0 : uri.find('/', authority + 3);
    if (start == std::string_view::npos) {
        return "/";
    }
    const std::string_view rest = uri.substr(start);
    return std::string(rest.substr(0, rest.find_first_of("?#")));
}

std::wstring response_headers(const assets::PageResponse& response) {
    std::string headers = "Content-Type: " + std::string(response.content_type) +
                          "\r\nX-Content-Type-Options: nosniff";
    // Every response forbids content-type sniffing; only HTML documents carry the content security
    // policy.
    if (response.is_html) {
        headers += "\r\nContent-Security-Policy: " + assets::page_content_security_policy();
    }
    return to_wide(headers);
}

class WebView2Page final : public PageView {
public:
    WebView2Page(Win32Window& window, const ShellConfig& config, WebViewHandlers handlers,
                 ComPtr<ICoreWebView2Environment> environment,
                 ComPtr<ICoreWebView2Controller> controller);
    // Closing the controller ends the web view when the window drops the page.
    ~WebView2Page() override { controller_->Close(); }
    WebView2Page(const WebView2Page&) = delete;
    WebView2Page& operator=(const WebView2Page&) = delete;
    WebView2Page(WebView2Page&&) = delete;
    WebView2Page& operator=(WebView2Page&&) = delete;

    // Settings, policies and channels; then the page is loaded.
    void start();

    void set_bounds(const RECT& client) override { controller_->put_Bounds(client); }
    void set_visible(bool visible) override { controller_->put_IsVisible(visible ? TRUE : FALSE); }
    bool set_zoom(double factor) override { return SUCCEEDED(controller_->put_ZoomFactor(factor)); }
    bool set_theme(Theme theme) override;
    void focus() override { controller_->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC); }
    void run_script(const std::string& source) override {
        view_->ExecuteScript(to_wide(source).c_str(), nullptr);
    }
    void send(const nlohmann::json& message) override {
        view_->PostWebMessageAsJson(to_wide(json_text(message)).c_str());
    }

private:
    void apply_settings();
    void serve_page();
    void keep_on_page();
    void take_messages();
    void restart_crashed_page();
    void inject_scripts_then_load();
    [[nodiscard]] bool on_page(const std::string& uri) const {
        return bridge::is_page_origin(uri.c_str(), config_.page);
    }

    Win32Window& window_;
    const ShellConfig& config_;
    WebViewHandlers handlers_;
    ComPtr<ICoreWebView2Environment> environment_;
    ComPtr<ICoreWebView2Controller> controller_;
    ComPtr<ICoreWebView2> view_;
    PageRestarts restarts_;
};

WebView2Page::WebView2Page(Win32Window& window, const ShellConfig& config, WebViewHandlers handlers,
                           ComPtr<ICoreWebView2Environment> environment,
                           ComPtr<ICoreWebView2Controller> controller)
    : window_(window), config_(config), handlers_(std::move(handlers)),
      environment_(std::move(environment)), controller_(std::move(controller)) {
    controller_->get_CoreWebView2(view_.GetAddressOf());
    // #05070A behind the page until it paints, as the window's own.
    if (const auto controller2 =
            query<ICoreWebView2Controller2>(controller_.Get(), IID_ICoreWebView2Controller2)) {
        const auto& rgba = config_.main_window.background_rgba;
        // COREWEBVIEW2_COLOR is alpha first: fully opaque, then red, green and blue from the
        // configured RGBA; runtimes without ICoreWebView2Controller2 keep their default
        // background.
        controller2->put_DefaultBackgroundColor(COREWEBVIEW2_COLOR{255, rgba[0], rgba[1], rgba[2]});
    }
}

void WebView2Page::start() {
    // Every event handler is registered before inject_scripts_then_load, the only place that
    // navigates, so the first document's requests, navigation and messages already reach them.
    apply_settings();
    serve_page();
    keep_on_page();
    take_messages();
    restart_crashed_page();
    inject_scripts_then_load();
}

// A calculator, not a browser: no browser keys, zoom keys, status bar,
// autofill, swipe navigation or developer tools.
void WebView2Page::apply_settings() {
    ComPtr<ICoreWebView2Settings> settings;
    view_->get_Settings(settings.GetAddressOf());
    settings->put_AreDevToolsEnabled(FALSE);
    settings->put_IsStatusBarEnabled(FALSE);
    settings->put_IsZoomControlEnabled(FALSE);
    // Default script dialogs stay on, so alert and confirm still show.
    settings->put_AreDefaultScriptDialogsEnabled(TRUE);
    // Each newer settings interface is queried and skipped when the installed runtime lacks it, so
    // the remaining settings still apply.
    if (const auto s3 = query<ICoreWebView2Settings3>(settings.Get(), IID_ICoreWebView2Settings3)) {
        s3->put_AreBrowserAcceleratorKeysEnabled(FALSE);
    }
    if (const auto s4 = query<ICoreWebView2Settings4>(settings.Get(), IID_ICoreWebView2Settings4)) {
        s4->put_IsGeneralAutofillEnabled(FALSE);
        s4->put_IsPasswordAutosaveEnabled(FALSE);
    }
    if (const auto s5 = query<ICoreWebView2Settings5>(settings.Get(), IID_ICoreWebView2Settings5)) {
        s5->put_IsPinchZoomEnabled(FALSE);
    }
    if (const auto s6 = query<ICoreWebView2Settings6>(settings.Get(), IID_ICoreWebView2Settings6)) {
        s6->put_IsSwipeNavigationEnabled(FALSE);
    }
}

// Every request on the page's origin is answered from the embedded files;
// what is not one of them is not found.
void WebView2Page::serve_page() {
    const std::wstring filter = to_wide(config_.page.origin() + "/*");
    // The filter sends every request under the page's origin, of every resource type, to the
    // handler below.
    view_->AddWebResourceRequestedFilter(filter.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
    EventRegistrationToken token{};
    view_->add_WebResourceRequested(
        callback<ICoreWebView2WebResourceRequestedEventHandler>(
            IID_ICoreWebView2WebResourceRequestedEventHandler,
            [this](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) {
                ComPtr<ICoreWebView2WebResourceRequest> request;
                args->get_Request(request.GetAddressOf());
                LPWSTR address = nullptr;
                request->get_Uri(&address);
                const std::string uri = take_co_text(address);
                const auto response =
                    on_page(uri) ? assets::respond_to(request_path(uri)) : std::nullopt;
                ComPtr<ICoreWebView2WebResourceResponse> answer;
                if (response) {
                    ComPtr<IStream> body;
                    // Attach takes over the reference SHCreateMemStream returns, so the ComPtr
                    // releases the stream.
                    body.Attach(
                        SHCreateMemStream(reinterpret_cast<const BYTE*>(response->body.data()),
                                          static_cast<UINT>(response->body.size())));
                    environment_->CreateWebResourceResponse(body.Get(), 200, L"OK",
                                                            response_headers(*response).c_str(),
                                                            answer.GetAddressOf());
                } else {
                    environment_->CreateWebResourceResponse(nullptr, 404, L"Not Found", L"",
                                                            answer.GetAddressOf());
                }
                return args->put_Response(answer.Get());
            })
            .Get(),
        &token);
}

// The page policy of every backend: its own origin only, no other window,
// no download, of the permissions only reading the clipboard.
void WebView2Page::keep_on_page() {
    EventRegistrationToken token{};
    view_->add_NavigationStarting(
        callback<ICoreWebView2NavigationStartingEventHandler>(
            IID_ICoreWebView2NavigationStartingEventHandler,
            [this](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
                LPWSTR address = nullptr;
                args->get_Uri(&address);
                const std::string uri = take_co_text(address);
                const bridge::Navigation navigation{bridge::Navigation::Kind::navigation,
                                                    uri.c_str(), true};
                if (bridge::decide_navigation(navigation, config_.page) ==
                    bridge::Decision::refuse) {
                    // A refused navigation is cancelled before it starts and is not reported to
                    // the window as a load.
                    return args->put_Cancel(TRUE);
                }
                // Tells the window a load began; NavigationCompleted pairs it with load_finished.
                window_.load_started();
                return S_OK;
            })
            .Get(),
        &token);
    view_->add_NavigationCompleted(
        callback<ICoreWebView2NavigationCompletedEventHandler>(
            IID_ICoreWebView2NavigationCompletedEventHandler,
            [this](ICoreWebView2*, ICoreWebView2NavigationCompletedEventArgs*) {
                // Runs whether the navigation succeeded or not, as the arguments are not read.
                window_.load_finished();
                return S_OK;
            })
            .Get(),
        &token);
    view_->add_NewWindowRequested(
        callback<ICoreWebView2NewWindowRequestedEventHandler>(
            IID_ICoreWebView2NewWindowRequestedEventHandler,
            [](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) {
                return args->put_Handled(TRUE); // handled by opening nothing
            })
            .Get(),
        &token);
    if (const auto view4 = query<ICoreWebView2_4>(view_.Get(), IID_ICoreWebView2_4)) {
        view4->add_DownloadStarting(
            callback<ICoreWebView2DownloadStartingEventHandler>(
                IID_ICoreWebView2DownloadStartingEventHandler,
                [](ICoreWebView2*, ICoreWebView2DownloadStartingEventArgs* args) {
                    // Handled keeps the download UI hidden; Cancel stops the download itself.
                    args->put_Handled(TRUE);
                    return args->put_Cancel(TRUE);
                })
                .Get(),
            &token);
    }
    view_->add_PermissionRequested(
        callback<ICoreWebView2PermissionRequestedEventHandler>(
            IID_ICoreWebView2PermissionRequestedEventHandler,
            [this](ICoreWebView2*, ICoreWebView2PermissionRequestedEventArgs* args) {
                COREWEBVIEW2_PERMISSION_KIND kind{};
                args->get_PermissionKind(&kind);
                LPWSTR address = nullptr;
                args->get_Uri(&address);
                const std::string uri = take_co_text(address);
                // Only clipboard reading is told apart; every other kind goes to grant_permission
                // as other, and whatever it does not grant is denied.
                const auto permission = kind == COREWEBVIEW2_PERMISSION_KIND_CLIPBOARD_READ
                                            ? bridge::Permission::clipboard_read
                                            : bridge::Permission::other;
                const bool granted =
                    bridge::grant_permission(permission, uri.c_str(), config_.page);
                return args->put_State(granted ? COREWEBVIEW2_PERMISSION_STATE_ALLOW
                                               : COREWEBVIEW2_PERMISSION_STATE_DENY);
            })
            .Get(),
        &token);
}

// The sender is the document that posted the message, judged by the
// portable rule in the shell; the one reply goes back as a web message.
void WebView2Page::take_messages() {
    EventRegistrationToken token{};
    view_->add_WebMessageReceived(
        callback<ICoreWebView2WebMessageReceivedEventHandler>(
            IID_ICoreWebView2WebMessageReceivedEventHandler,
            [this](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* args) {
                LPWSTR source = nullptr;
                args->get_Source(&source);
                const std::string sender = take_co_text(source);
                LPWSTR json = nullptr;
                args->get_WebMessageAsJson(&json);
                const std::string message = take_co_text(json);
                // The reply callback holds its own reference to the view, so it can still post
                // after this handler returns.
                ComPtr<ICoreWebView2> view = view_;
                handlers_.message(window_, sender.c_str(), message,
                                  [view](const nlohmann::json& reply) {
                                      view->PostWebMessageAsJson(to_wide(json_text(reply)).c_str());
                                  });
                return S_OK;
            })
            .Get(),
        &token);
}

// A crashed page comes back with its state from local storage, within the
// restart budget; a page that keeps crashing is left be.
void WebView2Page::restart_crashed_page() {
    EventRegistrationToken token{};
    view_->add_ProcessFailed(
        callback<ICoreWebView2ProcessFailedEventHandler>(
            IID_ICoreWebView2ProcessFailedEventHandler,
            [this](ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs* args) {
                COREWEBVIEW2_PROCESS_FAILED_KIND kind{};
                args->get_ProcessFailedKind(&kind);
                // A renderer that exited or stopped responding counts as the page ending; failure
                // kinds other than these and the browser process are ignored.
                const bool page_ended =
                    kind == COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED ||
                    kind == COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE;
                if (kind == COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED) {
                    handlers_.failed("the web view's browser process ended");
                } else if (page_ended && restarts_.restart_after(PageRestarts::End::crashed)) {
                    view_->Reload();
                }
                return S_OK;
            })
            .Get(),
        &token);
}

// The bridge first, then the test build's scripts; the page loads once all
// are in place for its first document.
void WebView2Page::inject_scripts_then_load() {
    // The bridge is always first, so the list and the counter below are never empty.
    std::vector<std::string> scripts{std::string(assets::embedded_bridge_script())};
    scripts.insert(scripts.end(), config_.test.extra_user_scripts.begin(),
                   config_.test.extra_user_scripts.end());
    // Shared by every completion handler; e.g. the bridge and two test scripts start it at 3, and
    // the third success navigates.
    auto left = std::make_shared<std::size_t>(scripts.size());
    const std::wstring page = to_wide(config_.page.origin() + "/" + config_.page.entry);
    for (const std::string& source : scripts) {
        view_->AddScriptToExecuteOnDocumentCreated(
            to_wide(source).c_str(),
            callback<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler>(
                IID_ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler,
                [this, left, page](HRESULT result, LPCWSTR) {
                    // A failed script is reported and never counts down, so the page is not
                    // loaded.
                    if (FAILED(result)) {
                        handlers_.failed(failure("the bridge cannot be injected", result));
                    } else if (--*left == 0) {
                        view_->Navigate(page.c_str());
                    }
                    return S_OK;
                })
                .Get());
    }
}

bool WebView2Page::set_theme(Theme theme) {
    const auto view13 = query<ICoreWebView2_13>(view_.Get(), IID_ICoreWebView2_13);
    ComPtr<ICoreWebView2Profile> profile;
    // Without ICoreWebView2_13 or its profile the theme cannot be set, and false is returned.
    if (!view13 || FAILED(view13->get_Profile(profile.GetAddressOf()))) {
        return false;
    }
    return SUCCEEDED(profile->put_PreferredColorScheme(
        theme == Theme::light ? COREWEBVIEW2_PREFERRED_COLOR_SCHEME_LIGHT
                              : COREWEBVIEW2_PREFERRED_COLOR_SCHEME_DARK));
}

using CreateEnvironment =
    HRESULT(STDAPICALLTYPE*)(PCWSTR, PCWSTR, ICoreWebView2EnvironmentOptions*,
                             ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler*);

// Visual Studio links the SDK's static loader; mingw-w64 loads the loader
// DLL shipped beside the program.
CreateEnvironment environment_factory() {
#ifdef _MSC_VER
    return &CreateCoreWebView2EnvironmentWithOptions;
#else
    const HMODULE loader =
        LoadLibraryExW(L"WebView2Loader.dll", nullptr, LOAD_LIBRARY_SEARCH_APPLICATION_DIR);
    // nullptr when the loader DLL or its export is missing, which create_web_view reports.
    return loader == nullptr
               ? nullptr
               : reinterpret_cast<CreateEnvironment>(reinterpret_cast<void*>(
                     GetProcAddress(loader, "CreateCoreWebView2EnvironmentWithOptions")));
#endif
}

// The web view's profile lives with this machine's data of the user, never
// beside the program (Program Files is not the user's to write).
std::optional<std::wstring> user_data_folder(const std::string& identifier) {
    const auto local = local_app_data();
    if (!local) {
        return std::nullopt;
    }
    // E.g. <local app data>/<identifier>/WebView2.
    return (*local / identifier / "WebView2").wstring();
}

void make_controller(Win32Window& window, const ShellConfig& config, WebViewHandlers handlers,
                     ComPtr<ICoreWebView2Environment> environment) {
    ICoreWebView2Environment* raw = environment.Get();
    const HRESULT started = raw->CreateCoreWebView2Controller(
        window.handle(),
        callback<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
            IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
            [&window, &config, handlers, environment](HRESULT result,
                                                      ICoreWebView2Controller* controller) {
                // A success code with no controller counts as a failure too.
                if (FAILED(result) || controller == nullptr) {
                    handlers.failed(failure("the web view cannot be created", result));
                    return S_OK;
                }
                auto page =
                    std::make_unique<WebView2Page>(window, config, handlers, environment,
                                                   ComPtr<ICoreWebView2Controller>(controller));
                // The reference is taken before the unique_ptr moves into the window, which owns
                // the page from then on.
                WebView2Page& started_page = *page;
                window.attach(std::move(page));
                // start runs after attach, so the window already holds the page when its handlers
                // fire.
                started_page.start();
                return S_OK;
            })
            .Get());
    // A call refused at once never runs its callback, so it is reported here.
    if (FAILED(started)) {
        handlers.failed(failure("the web view cannot be created", started));
    }
}

} // namespace

void create_web_view(Win32Window& window, const ShellConfig& config, WebViewHandlers handlers) {
    const CreateEnvironment create = environment_factory();
    const auto folder = user_data_folder(config.identifier);
    // Nothing can go on without both the factory and the data folder; when both are missing, the
    // loader is the one reported.
    if (create == nullptr || !folder) {
        handlers.failed(create == nullptr ? "WebView2Loader.dll cannot be loaded"
                                          : "the local application-data folder is unknown");
        return;
    }
    const HRESULT started = create(
        nullptr, folder->c_str(), nullptr,
        callback<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(
            IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
            [&window, &config, handlers](HRESULT result, ICoreWebView2Environment* environment) {
                if (FAILED(result) || environment == nullptr) {
                    handlers.failed(
                        failure("the web view's environment cannot be created", result));
                    return S_OK;
                }
                make_controller(window, config, handlers,
                                ComPtr<ICoreWebView2Environment>(environment));
                return S_OK;
            })
            .Get());
    if (FAILED(started)) {
        handlers.failed(failure("the web view's environment cannot be created", started));
    }
}

} // namespace tallyra::win32
