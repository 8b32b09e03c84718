// Runs programs as a script would, and keeps what they printed. Used by the
// tests and the benchmarks alike: no GoogleTest here.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kestravon::test {

struct Execution {
  int code = -1;  // exit code, or -signal on Linux
  std::string sortie;
  std::string erreurs;
  long memoire_max_ko = 0;  // the child's peak resident memory
};

// A child process started in folder `dossier`, with the test's environment
// changed by `environnement` (an empty value removes a variable). A program
// named without a folder is the one beside the test's own.
class Enfant {
 public:
  Enfant(const std::string& programme, const std::vector<std::string>& arguments, const std::string& dossier,
         const std::map<std::string, std::string>& environnement = {});
  ~Enfant();
  Enfant(const Enfant&) = delete;
  Enfant& operator=(const Enfant&) = delete;

  // Ends it at once, as a crash or a power cut would.
  void tuer();
  // Reads its output to the end and waits for it.
  Execution attendre();

 private:
  struct Processus;
  std::unique_ptr<Processus> processus_;
};

// `programme` as given when it names a folder, else the program of that
// name beside the test's own.
std::string a_cote_du_test(const std::string& programme);

// Runs the program to its end.
Execution executer(const std::string& programme, const std::vector<std::string>& arguments, const std::string& dossier,
                   const std::map<std::string, std::string>& environnement = {});

}  // namespace kestravon::test
