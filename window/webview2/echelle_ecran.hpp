// The screen's scale. The per-monitor functions of Windows 10 1607 and later
// are looked up when the program runs, not imported: on an older Windows the
// program still starts, at the system's one scale, and can say what it lacks.
#pragma once

#include <windows.h>

#include "window/placement.hpp"

namespace kestravon {

UINT dpi_du_systeme();
UINT dpi_de_la_fenetre(HWND fenetre);
// The frame's widths around the client area of a window of `style` at `dpi`.
Bords bords_du_cadre(DWORD style, UINT dpi);

}  // namespace kestravon
