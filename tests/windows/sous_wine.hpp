// What the Windows tests that drive installed programs under Wine share.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include <windows.h>

namespace kestravon::test {

// A path of the build machine as Wine's programs see it: its Z: drive is
// the root of the machine's files.
inline std::string sous_wine(std::string chemin) {
  for (char& c : chemin) {
    if (c == '/') c = '\\';
  }
  return "Z:" + chemin;
}

// Waits for `condition`, polling, up to `delai`; true when it held.
template <typename F>
bool attendre(F condition, std::chrono::seconds delai = std::chrono::seconds(30)) {
  const auto fin = std::chrono::steady_clock::now() + delai;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > fin) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The launcher's main window, showing its page or why it cannot.
inline HWND fenetre_du_lanceur() { return FindWindowW(L"KestravonFenetre", L"KESTRAVON"); }

}  // namespace kestravon::test
