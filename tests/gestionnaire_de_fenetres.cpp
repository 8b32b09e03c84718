/*
 * Ties an Openbox process to an object: the constructor spawns it and waits for full-screen
 * support, the destructor sends it SIGTERM.
 */
#include "tests/gestionnaire_de_fenetres.hpp"

#include <sys/wait.h>

#include <csignal>

#include <gtest/gtest.h>

#include "tests/boucle.hpp"

// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include <gdk/gdkx.h>

namespace kestravon::test {

GestionnaireDeFenetres::GestionnaireDeFenetres() {
  const char* argv[] = {"openbox", "--sm-disable", nullptr};
  GError* erreur = nullptr;
  if (!g_spawn_async(nullptr, const_cast<char**>(argv), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &pid_,
                     &erreur)) {
    ADD_FAILURE() << "openbox: " << erreur->message;
    g_error_free(erreur);
    pid_ = 0;
    return;
  }
  // Spawning returns before Openbox is ready, so wait until the screen advertises full screen.
  EXPECT_TRUE(attendre([] {
    return gdk_x11_screen_supports_net_wm_hint(gdk_screen_get_default(),
                                               gdk_atom_intern_static_string("_NET_WM_STATE_FULLSCREEN"));
  })) << "Openbox did not come";
}

GestionnaireDeFenetres::~GestionnaireDeFenetres() {
  // After a failed spawn pid_ is 0, and kill(0) would signal the tests' own process group.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  g_spawn_close_pid(pid_);
}

}  // namespace kestravon::test
