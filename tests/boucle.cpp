/*
 * Waits by polling a condition between non-blocking turns of GLib's default main context, until a
 * steady-clock deadline.
 */
#include "tests/boucle.hpp"

#include <glib.h>

#include <chrono>

namespace kestravon::test {

bool attendre(const std::function<bool()>& condition, double secondes) {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::duration<double>(secondes);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > limite) return false;
    g_main_context_iteration(nullptr, FALSE);
    // Sleeps only when no event is ready, so waiting neither spins nor delays pending work.
    if (!g_main_context_pending(nullptr)) g_usleep(300);
  }
  return true;
}

void tourner(double millisecondes) {
  attendre([] { return false; }, millisecondes / 1000);
}

}  // namespace kestravon::test
