// Child processes on Windows: CreateProcessW with a command line quoted as
// the C runtime splits it, output read through pipes.
#include <windows.h>
// psapi.h needs windows.h first.
#include <psapi.h>

#include <stdexcept>
#include <thread>

#include "platform/windows/utf16.hpp"
#include "tests/processus.hpp"

namespace kestravon::test {

namespace {

std::wstring large(const std::string& texte) {
  auto resultat = platform::en_utf16(texte);
  if (!resultat) throw std::runtime_error("not UTF-8: " + texte);
  return *resultat;
}

// One argument as CommandLineToArgvW and the C runtime read it back.
void ajouter_argument(std::wstring& ligne, const std::wstring& argument) {
  // The separator depends on the line being non-empty, so the program's name, added first, gets no
  // leading space.
  if (!ligne.empty()) ligne += L' ';
  // Without blanks or quotes, backslashes are read literally and need no care. An empty argument
  // must take the quoted path, or it would vanish from the line.
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    ligne += argument;
    return;
  }
  ligne += L'"';
  // Length of the pending run of backslashes. They are written only once the next character is
  // known, since that decides whether they are doubled: one backslash and a quote come out as
  // three backslashes and a quote.
  std::size_t barres = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++barres;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped.
    ligne.append(c == L'"' ? 2 * barres + 1 : barres, L'\\');
    barres = 0;
    ligne += c;
  }
  ligne.append(2 * barres, L'\\');  // before the closing quote
  ligne += L'"';
}

// The current environment with `changements` applied, as CreateProcessW takes it.
std::wstring bloc_d_environnement(const std::map<std::string, std::string>& changements) {
  std::map<std::wstring, std::wstring> variables;  // Windows keeps them sorted
  wchar_t* bloc = GetEnvironmentStringsW();
  // The block is a run of zero-terminated strings closed by an empty one, which stops the loop.
  for (const wchar_t* v = bloc; *v; v += wcslen(v) + 1) {
    const std::wstring variable = v;
    // Searching from index 1 splits "=C:=C:\x" into the name "=C:" and the value "C:\x".
    const std::size_t egal = variable.find(L'=', 1);  // "=C:=C:\..." entries start with '='
    variables[variable.substr(0, egal)] = egal == std::wstring::npos ? L"" : variable.substr(egal + 1);
  }
  FreeEnvironmentStringsW(bloc);
  for (const auto& [nom, valeur] : changements) {
    // An empty value removes the variable from the child's environment rather than setting it to
    // nothing.
    if (valeur.empty()) {
      variables.erase(large(nom));
    } else {
      variables[large(nom)] = large(valeur);
    }
  }
  std::wstring resultat;
  for (const auto& [nom, valeur] : variables) resultat += nom + L"=" + valeur + L'\0';
  // The extra zero after the last variable's own terminator ends the block.
  return resultat + L'\0';
}

}  // namespace

// A name with a separator is used as given; a bare one is looked up in the folder of the running
// test program.
std::string a_cote_du_test(const std::string& programme) {
  if (programme.find_first_of("\\/") != std::string::npos) return programme;
  std::wstring exe(32768, L'\0');
  exe.resize(GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size())));
  // The + 1 keeps the trailing backslash, so the name can be appended directly.
  const auto dossier = platform::en_utf8(exe.substr(0, exe.find_last_of(L'\\') + 1));
  if (!dossier) throw std::runtime_error("the tests' folder is not UTF-16 text");
  return *dossier + programme;
}

struct Enfant::Processus {
  // A null hProcess means the child has been collected; tuer and the destructor then leave it
  // alone.
  PROCESS_INFORMATION info{};
  HANDLE sortie = nullptr;
  HANDLE erreurs = nullptr;
};

Enfant::Enfant(const std::string& programme, const std::vector<std::string>& arguments, const std::string& dossier,
               const std::map<std::string, std::string>& environnement) {
  const std::wstring chemin = large(a_cote_du_test(programme));
  std::wstring ligne;
  ajouter_argument(ligne, chemin);
  for (const auto& a : arguments) ajouter_argument(ligne, large(a));
  std::wstring env = bloc_d_environnement(environnement);

  SECURITY_ATTRIBUTES heritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE lecture[2], ecriture[2];
  for (int i = 0; i < 2; ++i) {
    if (!CreatePipe(&lecture[i], &ecriture[i], &heritable, 0)) throw std::runtime_error("CreatePipe failed");
    // Both ends are created inheritable, but only the write ends are meant for the child, so the
    // read ends are taken out of inheritance.
    SetHandleInformation(lecture[i], HANDLE_FLAG_INHERIT, 0);
  }
  STARTUPINFOW demarrage{};
  demarrage.cb = sizeof demarrage;
  demarrage.dwFlags = STARTF_USESTDHANDLES;
  demarrage.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  demarrage.hStdOutput = ecriture[0];
  demarrage.hStdError = ecriture[1];
  processus_ = std::make_unique<Processus>();
  // Wine has been seen to refuse a start now and then while another prefix
  // boots beside it: a few tries before the test fails.
  BOOL cree = FALSE;
  for (int essai = 0; essai < 3 && !cree; ++essai) {
    if (essai > 0) Sleep(200);
    // CreateProcessW may write into the command line, so it gets the string's own mutable buffer.
    cree = CreateProcessW(chemin.c_str(), ligne.data(), nullptr, nullptr, TRUE,
                          CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, env.data(), large(dossier).c_str(), &demarrage,
                          &processus_->info);
  }
  // Read before the CloseHandle calls, which could replace the last error.
  const DWORD erreur = cree ? ERROR_SUCCESS : GetLastError();
  // The parent must drop its copies of the write ends: while one is open, ReadFile in attendre
  // sees no end of file and would block.
  CloseHandle(ecriture[0]);
  CloseHandle(ecriture[1]);
  processus_->sortie = lecture[0];
  processus_->erreurs = lecture[1];
  // A constructor that throws gets no destructor call, so the read ends are closed here.
  if (!cree) {
    CloseHandle(lecture[0]);
    CloseHandle(lecture[1]);
    throw std::runtime_error("CreateProcessW failed (error " + std::to_string(erreur) + "): " + programme);
  }
}

Enfant::~Enfant() {
  if (processus_->info.hProcess) {
    tuer();
    attendre();
  }
}

void Enfant::tuer() {
  // 137 becomes the exit code that attendre reports, unless the process had already ended by
  // itself.
  if (processus_->info.hProcess) TerminateProcess(processus_->info.hProcess, 137);
}

// To be called once per child: it closes the pipes and the process handles.
Execution Enfant::attendre() {
  Execution resultat;
  auto lire = [](HANDLE tuyau, std::string& cible) {
    char tampon[4096];
    DWORD n = 0;
    while (ReadFile(tuyau, tampon, sizeof tampon, &n, nullptr) && n > 0) cible.append(tampon, n);
    CloseHandle(tuyau);
  };
  // Both pipes are drained at once. Read one after the other, a child filling the second pipe
  // would block while the parent waits on the first.
  std::thread erreurs(lire, processus_->erreurs, std::ref(resultat.erreurs));
  lire(processus_->sortie, resultat.sortie);
  erreurs.join();
  // Closed pipes do not prove that the process has ended, and the exit code is final only after
  // this wait.
  WaitForSingleObject(processus_->info.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(processus_->info.hProcess, &code);
  resultat.code = static_cast<int>(code);
  PROCESS_MEMORY_COUNTERS memoire{};
  // The counters stay readable after the exit because the handle is still open. The peak is in
  // bytes, hence the division: 3145728 gives 3072.
  if (GetProcessMemoryInfo(processus_->info.hProcess, &memoire, sizeof memoire))
    resultat.memoire_max_ko = static_cast<long>(memoire.PeakWorkingSetSize / 1024);
  CloseHandle(processus_->info.hProcess);
  CloseHandle(processus_->info.hThread);
  // Marks the child as collected, so the destructor neither kills nor waits again.
  processus_->info = {};
  return resultat;
}

Execution executer(const std::string& programme, const std::vector<std::string>& arguments, const std::string& dossier,
                   const std::map<std::string, std::string>& environnement) {
  // The temporary lives until the end of the full expression, so attendre has finished before its
  // destructor runs.
  return Enfant(programme, arguments, dossier, environnement).attendre();
}

}  // namespace kestravon::test
