/*
 * Hands a sentence to the screen reader as a UI Automation notification. ansage_zustellen fetches
 * the window's tuia_ansage, made on first use, and its sagen() raises the event if a client
 * listens. The event needs a provider as its source; tquelle is that source, made once and kept
 * for later sentences.
 */
#include "ansage_windows.h"
#include "ansage_zustellung.h"

#include <QString>
#include <QWidget>
#include <atomic>
#include <oleauto.h>

namespace {

using thost = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);
using thoeren = BOOL(WINAPI*)();
using tmelden = HRESULT(WINAPI*)(IRawElementProviderSimple*, int, int, BSTR, BSTR);

FARPROC uia_funktion(const char* name) {
    // A library already in the process is used as it is. One loaded here is never freed, so the
    // functions found in it stay valid.
    HMODULE uia = GetModuleHandleW(L"uiautomationcore.dll");
    if (!uia)
        uia = LoadLibraryW(L"uiautomationcore.dll");
    return uia ? GetProcAddress(uia, name) : nullptr;
}

template <typename F> F uia_funktion_als(const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(uia_funktion(name)));
}

// The smallest provider a notification can come from: no properties and no
// patterns of its own, everything else taken from the window it lives on
// (Qt's provider for the window stays the one clients navigate).
class tquelle final : public IRawElementProviderSimple {
  public:
    explicit tquelle(HWND fenster) : fenster_(fenster) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ziel) override {
        if (!ziel)
            return E_INVALIDARG;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IRawElementProviderSimple)) {
            *ziel = static_cast<IRawElementProviderSimple*>(this);
            // COM's rule: a pointer handed out carries its own reference, which the receiver
            // releases.
            AddRef();
            return S_OK;
        }
        *ziel = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++zaehler_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The result of the decrement is kept, because after it another thread may drop the last
        // reference and delete the object; zaehler_ must not be read again.
        const ULONG rest = --zaehler_;
        if (rest == 0)
            delete this;
        return rest;
    }

    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* wert) override {
        if (!wert)
            return E_INVALIDARG;
        *wert = static_cast<ProviderOptions>(ProviderOptions_ServerSideProvider |
                                             ProviderOptions_UseComThreading);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID, IUnknown** wert) override {
        if (!wert)
            return E_INVALIDARG;
        *wert = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID, VARIANT* wert) override {
        if (!wert)
            return E_INVALIDARG;
        // An empty VARIANT with S_OK says that this provider does not supply the property.
        VariantInit(wert);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE
    get_HostRawElementProvider(IRawElementProviderSimple** wert) override {
        if (!wert)
            return E_INVALIDARG;
        *wert = nullptr;
        static const auto host = uia_funktion_als<thost>("UiaHostProviderFromHwnd");
        return host ? host(fenster_, wert) : S_OK;
    }

  private:
    // Private, so that the object can only go through Release().
    ~tquelle() = default;
    HWND fenster_;
    // The first reference belongs to tuia_ansage. If a client holds another, the count is 2, and
    // the Release() in ~tuia_ansage leaves 1: the object outlives the window's helper until the
    // client lets go.
    std::atomic<ULONG> zaehler_{1};
};

} // namespace

tuia_ansage::tuia_ansage(QWidget* fenster) : QObject(fenster), fenster_(fenster) {
    if (const auto f = uia_funktion_als<thoeren>("UiaClientsAreListening"))
        hoeren = f;
    if (const auto f = uia_funktion_als<tmelden>("UiaRaiseNotificationEvent"))
        melden = f;
}

tuia_ansage::~tuia_ansage() {
    if (quelle_)
        quelle_->Release();
}

void tuia_ansage::sagen(const QString& text) {
    // Both functions are tested before the call, since calling an empty std::function throws.
    if (!melden || !hoeren || !hoeren())
        return;
    if (!quelle_)
        quelle_ = new tquelle(reinterpret_cast<HWND>(fenster_->window()->winId()));
    // QString's size() counts UTF-16 units, which is the length SysAllocStringLen expects.
    BSTR satz = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.utf16()),
                                  static_cast<UINT>(text.size()));
    BSTR kennung = SysAllocString(L"Kalkulon.Ansage");
    melden(quelle_, uia_art_erledigt, uia_alle_nacheinander, satz, kennung);
    // The caller keeps ownership of both strings, so they are freed whatever the call returned.
    SysFreeString(kennung);
    SysFreeString(satz);
}

tuia_ansage* uia_ansage(QWidget* fenster) {
    // Direct children only, so that a helper belonging to a nested widget is not taken for this
    // one's.
    if (auto* da = fenster->findChild<tuia_ansage*>(QString(), Qt::FindDirectChildrenOnly))
        return da;
    return new tuia_ansage(fenster);
}

void ansage_zustellen(QWidget* fenster, const QString& text) {
    uia_ansage(fenster)->sagen(text);
}
