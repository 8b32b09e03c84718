// What the page tells the player of the program's own rules, which differ
// by system: given by the window (window.kestravon.systeme), never
// restated in the page.
#pragma once

#include <string>

namespace kestravon {

// JSON text: {"windows": bool, "programmes": [".exe", …] (what Windows starts
// as a program), "steam": {"cle": the registry key in full, "valeur": its
// value's name, "prefixe_wine": […], "registre_wine": "…", "natif":
// [{"chemin", "paquet"}, …]} (where Steam is looked for; the last three
// empty under Windows). `windows`: the page is the Windows window's; else
// this system's own places are given.
std::string systeme_de_la_page(bool windows);

}  // namespace kestravon
