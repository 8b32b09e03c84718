// The 32/64-bit mark that games put in the names of their builds' files and
// folders ("Game_x64.exe", "x64\Game.exe", "Binaries\Win64", "game.x86_64"),
// so that the walk can tell a 32-bit program from its 64-bit twin.
#pragma once

#include <string>
#include <string_view>

namespace kestravon {

struct NomSansMarque {
  std::string tronc;  // the name in lower case (ASCII), its marks taken out; empty for "x64", "Win32", ...
  int bits = 0;       // 32 or 64 when the name holds such a mark, else 0
};

// Marks: x86_64, x86-64, amd64, win64, x64, 64bit, 64b, 64 and win32, x86,
// i386, i686, 32bit, 32b, 32, as a word of their own (between separators
// "-", "_", " ", "." or the name's ends; a number mark may also follow
// letters: "bin64", "Game32"), with the separator before them. A 64-bit
// mark wins over a 32-bit one.
NomSansMarque sans_marque_d_architecture(std::string_view nom);

}  // namespace kestravon
