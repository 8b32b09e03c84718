// Full screen for a Win32 window, as the page asks it through the engine:
// no frame, the whole monitor it is on; then back to where and how it was.
#pragma once

#include <windows.h>

namespace kestravon {

struct PleinEcran {
  bool actif = false;
  WINDOWPLACEMENT avant{};  // the window before it
};

// Does nothing when the window already is as asked.
void mettre_en_plein_ecran(HWND fenetre, bool plein, PleinEcran& etat);

}  // namespace kestravon
