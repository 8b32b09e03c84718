// Runs a program to its end, as a script would, and keeps what it printed.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace kestravon::test {

struct Execution {
  int code = -1;  // exit code, or -signal
  std::string sortie;
  std::string erreurs;
};

// Runs `programme` with `arguments` in folder `dossier`, with the test's
// environment changed by `environnement` (an empty value removes a variable).
Execution executer(const std::string& programme, const std::vector<std::string>& arguments, const std::string& dossier,
                   const std::map<std::string, std::string>& environnement = {});

}  // namespace kestravon::test
