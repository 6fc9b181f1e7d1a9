#pragma once
// COM objects for the web view's completion and event handlers, made from a
// function. Every handler interface has one Invoke; its parameters are read
// off the interface, so one template serves them all on either toolchain.

#include <atomic>
#include <functional>
#include <utility>
#include <windows.h>
#include <wrl/client.h>

namespace tallyra::win32 {

template <typename Interface, typename Method = decltype(&Interface::Invoke)> class ComCallback;

template <typename Interface, typename... Args>
class ComCallback<Interface, HRESULT (STDMETHODCALLTYPE Interface::*)(Args...)> final
    : public Interface {
public:
    ComCallback(const IID& iid, std::function<HRESULT(Args...)> function)
        : iid_(iid), function_(std::move(function)) {}
    virtual ~ComCallback() = default;
    ComCallback(const ComCallback&) = delete;
    ComCallback& operator=(const ComCallback&) = delete;
    ComCallback(ComCallback&&) = delete;
    ComCallback& operator=(ComCallback&&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, iid_)) {
            *object = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }
    // A handler never lets an exception into the web view.
    HRESULT STDMETHODCALLTYPE Invoke(Args... args) override {
        try {
            return function_(args...);
        } catch (...) {
            return E_FAIL;
        }
    }

private:
    IID iid_;
    std::function<HRESULT(Args...)> function_;
    std::atomic<ULONG> references_{1};
};

// A handler of `Interface` (its IID given, as mingw-w64 has no __uuidof for
// the SDK's interfaces) that runs `function`.
template <typename Interface, typename Function>
Microsoft::WRL::ComPtr<Interface> callback(const IID& iid, Function function) {
    Microsoft::WRL::ComPtr<Interface> handler;
    handler.Attach(new ComCallback<Interface>(iid, std::move(function)));
    return handler;
}

// `from` as `Interface`, or null when the installed runtime is too old for it.
template <typename Interface>
Microsoft::WRL::ComPtr<Interface> query(IUnknown* from, const IID& iid) {
    Microsoft::WRL::ComPtr<Interface> result;
    if (from != nullptr) {
        from->QueryInterface(iid, reinterpret_cast<void**>(result.GetAddressOf()));
    }
    return result;
}

} // namespace tallyra::win32
