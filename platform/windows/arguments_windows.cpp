// The command line as the user typed it: main's argv is in the ANSI code
// page, which cannot hold every name.
#include <windows.h>

#include <shellapi.h>

#include "platform/platform.hpp"
#include "platform/windows/utf16.hpp"

namespace kestravon::platform {

std::vector<std::string> arguments_du_programme(int argc, char** argv) {
  int nombre = 0;
  wchar_t** larges = CommandLineToArgvW(GetCommandLineW(), &nombre);
  std::vector<std::string> arguments;
  if (!larges) {
    arguments.assign(argv, argv + argc);  // the narrow form is better than none
    return arguments;
  }
  for (int i = 0; i < nombre; ++i) arguments.push_back(en_utf8_avec_remplacement(larges[i]));
  LocalFree(larges);
  return arguments;
}

}  // namespace kestravon::platform
