#include "tests/processus.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace kestravon::test {

Enfant::Enfant(const std::string& programme, const std::vector<std::string>& arguments, const std::string& dossier,
               const std::map<std::string, std::string>& environnement) {
  int sortie[2], erreurs[2];
  if (pipe2(sortie, O_CLOEXEC) != 0 || pipe2(erreurs, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");

  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string variable = *e;
    if (!environnement.contains(variable.substr(0, variable.find('=')))) env.push_back(variable);
  }
  for (const auto& [nom, valeur] : environnement) {
    if (!valeur.empty()) env.push_back(nom + "=" + valeur);
  }
  std::vector<char*> argv{const_cast<char*>(programme.c_str())};
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(sortie[1], 1);
    dup2(erreurs[1], 2);
    if (chdir(dossier.c_str()) != 0) _exit(126);
    execve(programme.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  close(sortie[1]);
  close(erreurs[1]);
  sortie_ = sortie[0];
  erreurs_ = erreurs[0];
}

Enfant::~Enfant() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    attendre();
  }
}

void Enfant::tuer(int signal) {
  if (pid_ > 0) kill(pid_, signal);
}

Execution Enfant::attendre() {
  Execution resultat;
  pollfd fds[2] = {{sortie_, POLLIN, 0}, {erreurs_, POLLIN, 0}};
  std::string* cibles[2] = {&resultat.sortie, &resultat.erreurs};
  int ouverts = 2;
  while (ouverts > 0) {
    if (poll(fds, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char tampon[4096];
      const ssize_t n = read(fds[i].fd, tampon, sizeof tampon);
      if (n > 0) {
        cibles[i]->append(tampon, static_cast<std::size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --ouverts;
      }
    }
  }
  int statut = 0;
  waitpid(pid_, &statut, 0);
  pid_ = -1;
  resultat.code = WIFEXITED(statut) ? WEXITSTATUS(statut) : -WTERMSIG(statut);
  return resultat;
}

Execution executer(const std::string& programme, const std::vector<std::string>& arguments, const std::string& dossier,
                   const std::map<std::string, std::string>& environnement) {
  return Enfant(programme, arguments, dossier, environnement).attendre();
}

}  // namespace kestravon::test
