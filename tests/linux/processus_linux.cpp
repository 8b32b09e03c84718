// Child processes on Linux: fork and exec, output read through pipes.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "tests/processus.hpp"

// Starts a program with its own arguments, folder and environment, then collects what it writes,
// its exit code and its peak memory. The constructor forks and keeps the read ends of two pipes;
// attendre() drains them to the end, then reaps the child. A pid of -1 marks a child already
// reaped, so the destructor kills and waits only when attendre() has not done so.
extern char** environ;

namespace kestravon::test {

struct Enfant::Processus {
  pid_t pid = -1;
  int sortie = -1;
  int erreurs = -1;
};

// A name without a slash becomes a path beside the running executable: "outil" run from
// /b/tests/essai gives "/b/tests/outil".
std::string a_cote_du_test(const std::string& programme) {
  if (programme.find('/') != std::string::npos) return programme;
  std::string exe(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size());
  if (n <= 0) throw std::runtime_error("readlink /proc/self/exe failed");
  exe.resize(static_cast<std::size_t>(n));
  return exe.substr(0, exe.rfind('/') + 1) + programme;
}

Enfant::Enfant(const std::string& nom_du_programme, const std::vector<std::string>& arguments,
               const std::string& dossier, const std::map<std::string, std::string>& environnement) {
  const std::string programme = a_cote_du_test(nom_du_programme);
  int sortie[2], erreurs[2];
  if (pipe2(sortie, O_CLOEXEC) != 0 || pipe2(erreurs, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");

  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string variable = *e;
    if (!environnement.contains(variable.substr(0, variable.find('=')))) env.push_back(variable);
  }
  // An empty value removes a variable: {"HOME", ""} drops the inherited HOME in the loop above and
  // adds nothing here.
  for (const auto& [nom, valeur] : environnement) {
    if (!valeur.empty()) env.push_back(nom + "=" + valeur);
  }
  std::vector<char*> argv{const_cast<char*>(programme.c_str())};
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  processus_ = std::make_unique<Processus>();
  processus_->pid = fork();
  if (processus_->pid < 0) throw std::runtime_error("fork failed");
  if (processus_->pid == 0) {
    // The copies on 1 and 2 lack close-on-exec, so they survive execve while the pipes' own
    // descriptors close.
    dup2(sortie[1], 1);
    dup2(erreurs[1], 2);
    if (chdir(dossier.c_str()) != 0) _exit(126);
    execve(programme.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  // While the parent holds a write end, read never returns 0 and attendre() would not finish.
  close(sortie[1]);
  close(erreurs[1]);
  processus_->sortie = sortie[0];
  processus_->erreurs = erreurs[0];
}

Enfant::~Enfant() {
  if (processus_->pid > 0) {
    tuer();
    attendre();
  }
}

void Enfant::tuer() {
  if (processus_->pid > 0) kill(processus_->pid, SIGKILL);
}

Execution Enfant::attendre() {
  Execution resultat;
  pollfd fds[2] = {{processus_->sortie, POLLIN, 0}, {processus_->erreurs, POLLIN, 0}};
  std::string* cibles[2] = {&resultat.sortie, &resultat.erreurs};
  int ouverts = 2;
  while (ouverts > 0) {
    // Both pipes are watched together: a child blocked on one full pipe would never close the
    // other.
    if (poll(fds, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char tampon[4096];
      const ssize_t n = read(fds[i].fd, tampon, sizeof tampon);
      if (n > 0) {
        cibles[i]->append(tampon, static_cast<std::size_t>(n));
      } else {
        close(fds[i].fd);
        // poll skips a negative descriptor, so the other pipe is still served.
        fds[i].fd = -1;
        --ouverts;
      }
    }
  }
  int statut = 0;
  rusage usage{};
  wait4(processus_->pid, &statut, 0, &usage);
  processus_->pid = -1;
  resultat.memoire_max_ko = usage.ru_maxrss;
  // Exit code 3 gives 3; death by SIGKILL (9) gives -9.
  resultat.code = WIFEXITED(statut) ? WEXITSTATUS(statut) : -WTERMSIG(statut);
  return resultat;
}

Execution executer(const std::string& programme, const std::vector<std::string>& arguments, const std::string& dossier,
                   const std::map<std::string, std::string>& environnement) {
  return Enfant(programme, arguments, dossier, environnement).attendre();
}

}  // namespace kestravon::test
