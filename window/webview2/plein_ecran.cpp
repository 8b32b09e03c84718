#include "window/webview2/plein_ecran.hpp"

namespace kestravon {

void mettre_en_plein_ecran(HWND fenetre, bool plein, PleinEcran& etat) {
  if (plein == etat.actif) return;
  const LONG style = GetWindowLongW(fenetre, GWL_STYLE);
  if (plein) {
    MONITORINFO ecran{};
    ecran.cbSize = sizeof ecran;
    etat.avant.length = sizeof etat.avant;
    if (!GetWindowPlacement(fenetre, &etat.avant) ||
        !GetMonitorInfoW(MonitorFromWindow(fenetre, MONITOR_DEFAULTTONEAREST), &ecran))
      return;
    // The monitor's whole area, taskbar included, over the window's frame.
    SetWindowLongW(fenetre, GWL_STYLE, style & ~WS_OVERLAPPEDWINDOW);
    const RECT& r = ecran.rcMonitor;
    SetWindowPos(fenetre, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  } else {
    // Maximised before stays maximised; its normal place is kept for later.
    SetWindowLongW(fenetre, GWL_STYLE, style | WS_OVERLAPPEDWINDOW);
    SetWindowPlacement(fenetre, &etat.avant);
    SetWindowPos(fenetre, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  }
  etat.actif = plein;
}

}  // namespace kestravon
