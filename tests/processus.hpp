// Runs programs as a script would, and keeps what they printed.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace kestravon::test {

struct Execution {
  int code = -1;  // exit code, or -signal
  std::string sortie;
  std::string erreurs;
};

// A child process started in folder `dossier`, with the test's environment
// changed by `environnement` (an empty value removes a variable).
class Enfant {
 public:
  Enfant(const std::string& programme, const std::vector<std::string>& arguments, const std::string& dossier,
         const std::map<std::string, std::string>& environnement = {});
  ~Enfant();
  Enfant(const Enfant&) = delete;
  Enfant& operator=(const Enfant&) = delete;

  void tuer(int signal);
  // Reads its output to the end and waits for it.
  Execution attendre();

 private:
  pid_t pid_ = -1;
  int sortie_ = -1;
  int erreurs_ = -1;
};

// Runs the program to its end.
Execution executer(const std::string& programme, const std::vector<std::string>& arguments, const std::string& dossier,
                   const std::map<std::string, std::string>& environnement = {});

}  // namespace kestravon::test
