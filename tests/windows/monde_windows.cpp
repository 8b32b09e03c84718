// Test worlds on Windows: drives C: and D: are folders of the world, and a
// registry key of the user's stands in for HKEY_LOCAL_MACHINE.
#include <windows.h>

#include <atomic>
#include <cctype>
#include <random>
#include <stdexcept>

#include "platform/windows/utf16.hpp"
#include "tests/monde.hpp"

namespace kestravon::test {

namespace fs = std::filesystem;

namespace {

// The path spells out WOW6432Node, the 32-bit half of the registry, so a 64-bit process reaches
// the key without asking for another registry view.
constexpr const wchar_t* kCleSteam = L"SOFTWARE\\WOW6432Node\\Valve\\Steam";
// Parent, under HKEY_CURRENT_USER, of the keys that MondeActif makes, one uniquely named subkey
// per instance.
constexpr const wchar_t* kCleDesTests = L"Software\\kestravon-tests";

// Set while a world's registry stands in for HKEY_LOCAL_MACHINE.
std::atomic<bool> g_hklm_remplace = false;

// Bad UTF-8 throws instead of being replaced, so a test cannot go on with a path other than the
// one it wrote.
std::wstring large(std::string_view texte) {
  auto resultat = platform::en_utf16(texte);
  if (!resultat) throw std::runtime_error("not UTF-8: " + std::string(texte));
  return *resultat;
}

std::string etroit(std::wstring_view texte) {
  auto resultat = platform::en_utf8(texte);
  if (!resultat) throw std::runtime_error("not UTF-16 text");
  return *resultat;
}

// The process id separates test programs running at once, the counter separates names within one
// program, and the random part separates them from leftovers of an earlier process that had the
// same id. For example "kestravon-monde-" may give "kestravon-monde-4120-1-58213".
std::string nom_unique(std::string_view debut) {
  static std::atomic<int> compteur = 0;
  std::random_device alea;
  return std::string(debut) + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++compteur) + "-" +
         std::to_string(alea() % 100000);
}

}  // namespace

Monde::Monde() {
  wchar_t temp[MAX_PATH + 1];
  // On success the length leaves out the terminator and the path ends in a backslash, so a name
  // can be appended directly. A value above MAX_PATH would be the size needed, with no path
  // written.
  const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
  if (n == 0 || n > MAX_PATH) throw std::runtime_error("GetTempPathW failed");
  // CreateDirectoryW fails on an existing folder, so success means this world alone made it. A
  // taken name draws another one; other errors end the loop with an exception.
  for (;;) {
    racine_ = etroit(std::wstring_view(temp, n)) + nom_unique("kestravon-monde-");
    if (CreateDirectoryW(large(racine_).c_str(), nullptr)) break;
    if (GetLastError() != ERROR_ALREADY_EXISTS) throw std::runtime_error("cannot create " + racine_);
  }
  for (const char* dossier : {"\\c", "\\d", "\\travail"}) fs::create_directories(chemin_fs(racine_ + dossier));
}

Monde::~Monde() {
  std::error_code ignore;
  // The "\\?\" form: the tests make paths longer than the plain form allows.
  fs::remove_all(chemin_fs("\\\\?\\" + racine_), ignore);
  // Set only when this world wrote to the real HKEY_LOCAL_MACHINE. Steam's key goes first because
  // a key with subkeys cannot be deleted by this call.
  if (steam_pour_les_enfants_) {
    RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kCleSteam, 0, 0);
    RegDeleteKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\WOW6432Node\\Valve", 0, 0);  // only when left empty
  }
}

std::string Monde::drive_c() const { return racine_ + "\\c"; }
std::string Monde::travail() const { return racine_ + "\\travail"; }

// Rewrites each drive prefix into a folder of the world and copies the rest. With racine_ "T:\m",
// "C:/jeu" becomes "T:/m/c/jeu": the prefix gives "T:/m/c", the colon is skipped, and "/jeu" is
// copied as it stands.
std::string Monde::situer(std::string_view texte) const {
  std::string resultat;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    // Setting bit 0x20 lowers an ASCII letter, so "C:" and "c:" lead to the same folder.
    const char lettre = static_cast<char>(texte[i] | 0x20);
    // A letter that follows another letter or digit is not a drive: the "c:/" in "abc:/x" stays
    // unchanged.
    const bool debut = i == 0 || !std::isalnum(static_cast<unsigned char>(texte[i - 1]));
    if (debut && (lettre == 'c' || lettre == 'd') && i + 2 < texte.size() && texte[i + 1] == ':' &&
        (texte[i + 2] == '\\' || texte[i + 2] == '/')) {
      // In the separator the text uses: "/", "\", or "\\" (JSON text).
      const std::string_view separateur = texte.substr(i + 2, 2) == "\\\\" ? "\\\\" : texte.substr(i + 2, 1);
      for (char c : racine_ + "\\" + lettre) c == '\\' ? resultat += separateur : resultat += c;
      ++i;
      continue;
    }
    resultat += texte[i];
  }
  return resultat;
}

std::string Monde::natif(std::string_view chemin) const { return std::string(chemin); }

std::map<std::string, std::string> Monde::environnement() const { return {}; }

// An empty result means installer_steam may be tried; otherwise the text is the reason to skip.
std::optional<std::string> Monde::steam_impossible_pour_les_enfants() const {
  if (g_hklm_remplace || steam_pour_les_enfants_) return std::nullopt;
  HKEY cle;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kCleSteam, 0, KEY_READ, &cle) == ERROR_SUCCESS) {
    RegCloseKey(cle);
    return "this machine has Steam's registry key, which tests never overwrite";
  }
  // Asking for the right to create subkeys tests the permission without creating anything. Errors
  // other than a refusal are left for installer_steam to report.
  const LSTATUS etat = RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE", 0, KEY_CREATE_SUB_KEY, &cle);
  if (etat == ERROR_ACCESS_DENIED)
    return "child processes read Steam's key in HKEY_LOCAL_MACHINE, which only an administrator may write: run the "
           "tests from an elevated prompt";
  if (etat == ERROR_SUCCESS) RegCloseKey(cle);
  return std::nullopt;
}

void Monde::installer_steam(std::string_view install_path) const {
  HKEY cle;
  DWORD disposition = 0;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kCleSteam, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &cle, &disposition) !=
      ERROR_SUCCESS) {
    throw std::runtime_error("cannot create Steam's registry key");
  }
  // The disposition tells a key just created from one already there. An existing key is accepted
  // only under the override, or when this world made it in an earlier call.
  if (!g_hklm_remplace && disposition == REG_OPENED_EXISTING_KEY && !steam_pour_les_enfants_) {
    RegCloseKey(cle);
    // The machine's own Steam key: never overwritten by a test.
    throw std::runtime_error("this machine has Steam's registry key: tests for child processes cannot run here");
  }
  const std::wstring valeur = large(install_path);
  // REG_SZ data is sized in bytes, terminator included: "C:\Steam" has 8 characters, so (8 + 1) *
  // 2 = 18 bytes.
  const LSTATUS etat = RegSetValueExW(cle, L"InstallPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(valeur.c_str()),
                                      static_cast<DWORD>((valeur.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(cle);
  if (etat != ERROR_SUCCESS) throw std::runtime_error("cannot write InstallPath");
  if (!g_hklm_remplace) steam_pour_les_enfants_ = true;
}

// Going through UTF-16 matters: a path built from a narrow string would be read in the system's
// code page, not as UTF-8.
fs::path chemin_fs(const std::string& chemin) { return large(chemin); }

// Names come in the order the directory iterator yields them, deliberately unsorted here.
std::vector<std::string> ordre_du_systeme(const std::string& dossier) {
  std::vector<std::string> noms;
  for (const auto& entree : fs::directory_iterator(chemin_fs(dossier))) {
    noms.push_back(etroit(entree.path().filename().wstring()));
  }
  return noms;
}

MondeActif::MondeActif(const Monde&) {
  a_restaurer_ = nom_unique("");
  const std::wstring chemin = std::wstring(kCleDesTests) + L"\\" + large(a_restaurer_);
  HKEY cle;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, chemin.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &cle, nullptr) !=
      ERROR_SUCCESS) {
    throw std::runtime_error("cannot create the world's registry key");
  }
  // The override holds for this process only. Child processes still see the real
  // HKEY_LOCAL_MACHINE, hence the two cases in installer_steam.
  const LSTATUS etat = RegOverridePredefKey(HKEY_LOCAL_MACHINE, cle);
  RegCloseKey(cle);  // the override holds its own reference
  if (etat != ERROR_SUCCESS) throw std::runtime_error("RegOverridePredefKey failed");
  g_hklm_remplace = true;
}

MondeActif::~MondeActif() {
  RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
  g_hklm_remplace = false;
  const std::wstring chemin = std::wstring(kCleDesTests) + L"\\" + large(a_restaurer_);
  RegDeleteTreeW(HKEY_CURRENT_USER, chemin.c_str());
  RegDeleteKeyW(HKEY_CURRENT_USER, kCleDesTests);  // when no other world is left in it
}

}  // namespace kestravon::test
