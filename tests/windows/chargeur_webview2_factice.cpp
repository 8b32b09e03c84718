// Stands in for WebView2Loader.dll beside the window's tests: the launcher
// finds it where it looks for the real one, and its two calls go to the
// functions the test hands over, which answer with the test's fakes.
#include <windows.h>

namespace {

using Creer = HRESULT(STDAPICALLTYPE*)(PCWSTR, PCWSTR, void*, void*);
using Version = HRESULT(STDAPICALLTYPE*)(PCWSTR, LPWSTR*);

Creer creer = nullptr;
Version version = nullptr;

}  // namespace

extern "C" {

// The test hands its functions over; the other two are the loader's own.
__declspec(dllexport) void kestravon_brancher(Creer c, Version v);
__declspec(dllexport) HRESULT STDAPICALLTYPE CreateCoreWebView2EnvironmentWithOptions(PCWSTR, PCWSTR, void*, void*);
__declspec(dllexport) HRESULT STDAPICALLTYPE GetAvailableCoreWebView2BrowserVersionString(PCWSTR, LPWSTR*);

void kestravon_brancher(Creer c, Version v) {
  creer = c;
  version = v;
}

HRESULT STDAPICALLTYPE CreateCoreWebView2EnvironmentWithOptions(PCWSTR navigateur, PCWSTR donnees, void* options,
                                                                void* fin) {
  return creer ? creer(navigateur, donnees, options, fin) : E_FAIL;
}

HRESULT STDAPICALLTYPE GetAvailableCoreWebView2BrowserVersionString(PCWSTR navigateur, LPWSTR* texte) {
  return version ? version(navigateur, texte) : E_FAIL;
}

}  // extern "C"
