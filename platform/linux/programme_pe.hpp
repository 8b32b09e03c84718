// What the first bytes of a Windows program say of it: whether it is one,
// and for which processor. Wine refuses a file that is none at once, and a
// 64-bit-only Wine cannot run a 32-bit program: the launcher says so rather
// than report a start that never happens.
#pragma once

#include <string_view>

namespace kestravon::platform {

enum class ProgrammePe {
  pas_un_programme,  // no "MZ": Windows answers "not a valid Win32 application"
  x86_32,            // a PE image for i386
  autre,             // 64-bit, another processor, or not known from these bytes: Wine decides
};

// The kind of program whose file starts with `debut` (as much of the file's
// start as was read; 4 KiB hold the headers of any real program).
ProgrammePe lire_programme_pe(std::string_view debut);

}  // namespace kestravon::platform
