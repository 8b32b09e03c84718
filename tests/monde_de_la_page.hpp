// The world the page's tests run on, in both engines (WebKitGTK's window
// tests and Chromium's host): three Steam games, Portal 2 with its cover on
// the PC, one game added by hand, and C:\Jeux\Nouveau\nouveau.exe to add.
#pragma once

#include "tests/monde.hpp"

namespace kestravon::test {

// A banner the page can show without the network: a picture in the record itself.
inline constexpr const char* kBanniereSansReseau =
    "data:image/svg+xml,%3Csvg xmlns='http://www.w3.org/2000/svg' width='600' height='900'%3E"
    "%3Crect width='600' height='900' fill='%23a04'/%3E%3C/svg%3E";

void ecrire_monde_de_la_page(const Monde& monde);

}  // namespace kestravon::test
