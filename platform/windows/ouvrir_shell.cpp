// The Windows shell's open action: what a double-click in Explorer does.
#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include "platform/platform.hpp"
#include "platform/windows/utf16.hpp"
#include "platform/windows/win32.hpp"

namespace kestravon::platform {

namespace {

// ShellExecuteW's own codes (32 and below) as Win32 errors, for when it
// leaves no last error.
DWORD erreur_shell(INT_PTR code) {
  switch (code) {
    case 0:
      return ERROR_OUTOFMEMORY;
    case SE_ERR_SHARE:
      return ERROR_SHARING_VIOLATION;
    case SE_ERR_ASSOCINCOMPLETE:
    case SE_ERR_NOASSOC:
      return ERROR_NO_ASSOCIATION;
    case SE_ERR_DDETIMEOUT:
    case SE_ERR_DDEFAIL:
    case SE_ERR_DDEBUSY:
      return ERROR_DDE_FAIL;
    case SE_ERR_DLLNOTFOUND:
      return ERROR_DLL_NOT_FOUND;
    default:
      return static_cast<DWORD>(code);  // the others are Win32 codes already
  }
}

}  // namespace

void ouvrir(std::string_view chemin) {
  // The path as given, only turned into UTF-16: the shell reads it as a
  // double-click would.
  const auto large = en_utf16(chemin);
  if (!large || large->empty()) echouer("ShellExecuteW", chemin, ERROR_FILE_NOT_FOUND);
  // The shell may use COM for some file types; this thread may have it already.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  SetLastError(ERROR_SUCCESS);
  const auto code =
      reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, nullptr, large->c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  const DWORD derniere = GetLastError();
  if (SUCCEEDED(com)) CoUninitialize();
  if (code > 32) return;
  echouer("ShellExecuteW", chemin, derniere != ERROR_SUCCESS ? derniere : erreur_shell(code));
}

}  // namespace kestravon::platform
