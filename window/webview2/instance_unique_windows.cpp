#include "window/webview2/instance_unique_windows.hpp"

#include <chrono>
#include <thread>

namespace kestravon {

namespace {

// Per session: another user's launcher, in a session of their own, is theirs.
constexpr wchar_t kNom[] = L"Local\\fr.kestravon.Kestravon";

}  // namespace

InstanceUnique::InstanceUnique() : mutex_(CreateMutexW(nullptr, FALSE, kNom)) {
  tenue_ = !mutex_ || GetLastError() != ERROR_ALREADY_EXISTS;
}

InstanceUnique::~InstanceUnique() {
  if (mutex_) CloseHandle(mutex_);
}

bool InstanceUnique::montrer_l_autre(const wchar_t* classe) {
  using namespace std::chrono_literals;
  // The other launcher may still be making its window.
  for (const auto limite = std::chrono::steady_clock::now() + 3s;; std::this_thread::sleep_for(100ms)) {
    if (const HWND fenetre = FindWindowW(classe, nullptr)) {
      if (IsIconic(fenetre)) ShowWindow(fenetre, SW_RESTORE);
      // Allowed: the user has just started this program, which may hand the foreground on.
      SetForegroundWindow(fenetre);
      return true;
    }
    if (std::chrono::steady_clock::now() >= limite) return false;
  }
}

}  // namespace kestravon
