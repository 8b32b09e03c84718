// The world the page's tests run on, in both engines (WebKitGTK's window
// tests and Chromium's host): three Steam games, Portal 2 with its cover on
// the PC, one game added by hand, and C:\Jeux\Nouveau\nouveau.exe to add.
#pragma once

#include "tests/monde.hpp"

namespace kestravon::test {

void ecrire_monde_de_la_page(const Monde& monde);

}  // namespace kestravon::test
