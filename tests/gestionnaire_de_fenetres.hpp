// A window manager on the tests' display, for as long as it lives: what only
// a window manager gives (full screen) is given as a desktop's would. The
// other window tests run without one.
#pragma once

#include <glib.h>

namespace kestravon::test {

class GestionnaireDeFenetres {
 public:
  // Starts Openbox and waits until it manages the display's windows.
  GestionnaireDeFenetres();
  ~GestionnaireDeFenetres();
  GestionnaireDeFenetres(const GestionnaireDeFenetres&) = delete;
  GestionnaireDeFenetres& operator=(const GestionnaireDeFenetres&) = delete;

 private:
  GPid pid_ = 0;
};

}  // namespace kestravon::test
