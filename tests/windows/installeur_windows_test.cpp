// The Windows installer as a user runs it, silently (/S), in a Wine prefix of
// its own that nothing else touches: what it puts where, its shortcut, its
// entry in Settings › Apps, the launcher started through that shortcut, an
// upgrade, and an uninstall that keeps the user's list.
#include <windows.h>
// After windows.h:
#include <objidl.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/windows/utf16.hpp"
#include "tests/processus.hpp"
#include "tests/windows/sous_wine.hpp"

namespace kestravon {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kCleDesinstallation[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\KESTRAVON";
// NSIS's exit code when the script stops the installer.
constexpr int kArretParLeScript = 2;

fs::path chemin_sous_wine(const std::string& chemin) { return fs::path(*platform::en_utf16(test::sous_wine(chemin))); }

std::string etroit(const fs::path& chemin) { return platform::en_utf8(chemin.native()).value_or(""); }

fs::path dossier_connu(REFKNOWNFOLDERID dossier) {
  PWSTR chemin = nullptr;
  if (FAILED(SHGetKnownFolderPath(dossier, 0, nullptr, &chemin))) return {};
  fs::path resultat(chemin);
  CoTaskMemFree(chemin);
  return resultat;
}

// Where a per-user install puts things, and where the user's list lives.
struct Emplacements {
  fs::path programmes = dossier_connu(FOLDERID_LocalAppData) / L"Programs" / L"KESTRAVON";
  fs::path donnees = dossier_connu(FOLDERID_LocalAppData) / L"KESTRAVON";
  fs::path raccourci = dossier_connu(FOLDERID_Programs) / L"KESTRAVON.lnk";
  fs::path raccourci_bureau = dossier_connu(FOLDERID_Desktop) / L"KESTRAVON.lnk";
};

std::optional<std::wstring> valeur_texte(const wchar_t* nom) {
  DWORD taille = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, kCleDesinstallation, nom, RRF_RT_REG_SZ, nullptr, nullptr, &taille) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::wstring valeur(taille / sizeof(wchar_t), L'\0');
  if (RegGetValueW(HKEY_CURRENT_USER, kCleDesinstallation, nom, RRF_RT_REG_SZ, nullptr, valeur.data(), &taille) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  valeur.resize(taille / sizeof(wchar_t) - 1);
  return valeur;
}

std::optional<DWORD> valeur_nombre(const wchar_t* nom) {
  DWORD valeur = 0;
  DWORD taille = sizeof valeur;
  if (RegGetValueW(HKEY_CURRENT_USER, kCleDesinstallation, nom, RRF_RT_REG_DWORD, nullptr, &valeur, &taille) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return valeur;
}

bool cle_presente() {
  HKEY cle = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kCleDesinstallation, 0, KEY_READ, &cle) != ERROR_SUCCESS) return false;
  RegCloseKey(cle);
  return true;
}

// What the shell reads from a .lnk file.
struct Raccourci {
  std::wstring cible, dossier_de_travail, icone, description;
};

std::optional<Raccourci> lire_raccourci(const fs::path& lnk) {
  IShellLinkW* lien = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&lien)))) {
    return std::nullopt;
  }
  std::optional<Raccourci> resultat;
  IPersistFile* fichier = nullptr;
  if (SUCCEEDED(lien->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&fichier)))) {
    if (SUCCEEDED(fichier->Load(lnk.c_str(), STGM_READ))) {
      wchar_t texte[MAX_PATH * 2] = {};
      Raccourci r;
      if (SUCCEEDED(lien->GetPath(texte, MAX_PATH * 2, nullptr, SLGP_RAWPATH))) r.cible = texte;
      if (SUCCEEDED(lien->GetWorkingDirectory(texte, MAX_PATH * 2))) r.dossier_de_travail = texte;
      int index = 0;
      if (SUCCEEDED(lien->GetIconLocation(texte, MAX_PATH * 2, &index))) r.icone = texte;
      if (SUCCEEDED(lien->GetDescription(texte, MAX_PATH * 2))) r.description = texte;
      resultat = r;
    }
    fichier->Release();
  }
  lien->Release();
  return resultat;
}

std::string contenu(const fs::path& fichier) {
  std::ifstream entree(fichier, std::ios::binary);
  return {std::istreambuf_iterator<char>(entree), {}};
}

// Every file under `dossier`, as paths relative to it.
std::vector<fs::path> fichiers_sous(const fs::path& dossier) {
  std::vector<fs::path> fichiers;
  for (const auto& entree : fs::recursive_directory_iterator(dossier)) {
    if (entree.is_regular_file()) fichiers.push_back(fs::relative(entree.path(), dossier));
  }
  std::sort(fichiers.begin(), fichiers.end());
  return fichiers;
}

using test::attendre, test::fenetre_du_lanceur;

class InstalleurWindows : public testing::Test {
 protected:
  static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }

  void SetUp() override { ASSERT_EQ(installer(), 0) << "l'installeur a échoué"; }

  // Each test leaves the prefix as it found it: nothing installed, no list.
  void TearDown() override {
    if (cle_presente()) desinstaller();
    fs::remove(ici_.donnees / L"jeux_perso.json");
    fs::remove_all(jeu_.parent_path());
  }

  static int installer() { return test::executer(etroit(chemin_sous_wine(KESTRAVON_INSTALLEUR)), {"/S"}, "C:\\").code; }

  // As Settings › Apps does, silently: the uninstall is over when the
  // uninstaller returns, but for the uninstaller's own file, which goes
  // with the folder once it has exited.
  void desinstaller() {
    const auto commande = valeur_texte(L"QuietUninstallString");
    ASSERT_TRUE(commande);
    const std::wstring attendue = L"\"" + (ici_.programmes / L"desinstaller.exe").native() + L"\" /S";
    ASSERT_EQ(*commande, attendue);
    const auto execution =
        test::executer(etroit(ici_.programmes / L"desinstaller.exe"), {"/S"}, etroit(ici_.donnees.root_path()));
    ASSERT_EQ(execution.code, 0);
    EXPECT_FALSE(cle_presente()) << "returned before the uninstall was done";
    EXPECT_FALSE(fs::exists(ici_.programmes / L"kestravon.exe")) << "returned before the uninstall was done";
    ASSERT_TRUE(attendre([&] { return !fs::exists(ici_.programmes); }, std::chrono::seconds(60)))
        << "le dossier du programme reste";
  }

  // A game added from the shortcut's working folder, as the launcher would.
  void ajouter_un_jeu(const Raccourci& raccourci) {
    fs::create_directories(jeu_.parent_path());
    std::ofstream(jeu_) << "MZ";
    const fs::path cli = fs::path(raccourci.cible).parent_path() / L"kestravon-cli.exe";
    const auto ajout =
        test::executer(etroit(cli), {"add", "Épopée", etroit(jeu_)}, etroit(raccourci.dossier_de_travail));
    ASSERT_EQ(ajout.code, 0) << ajout.erreurs;
    ASSERT_NE(ajout.sortie.find("\"nom\":\"Épopée\""), std::string::npos) << ajout.sortie;
  }

  const Emplacements ici_;
  const fs::path jeu_ = fs::temp_directory_path() / L"Épopée" / L"epopee.exe";
};

TEST_F(InstalleurWindows, InstalleLesFichiersDeLArchiveEtSonDesinstalleur) {
  // The same stripped programs and page as the zip, byte for byte, plus the
  // uninstaller and NSIS's, which it runs.
  const fs::path archive = chemin_sous_wine(KESTRAVON_ARCHIVE);
  std::vector<fs::path> attendus = fichiers_sous(archive);
  attendus.push_back(L"desinstaller.exe");
  attendus.push_back(L"desinstaller-nsis.exe");
  std::sort(attendus.begin(), attendus.end());
  ASSERT_EQ(fichiers_sous(ici_.programmes), attendus);
  for (const fs::path& fichier : fichiers_sous(archive)) {
    EXPECT_TRUE(contenu(ici_.programmes / fichier) == contenu(archive / fichier)) << etroit(fichier) << " diffère";
  }
  EXPECT_TRUE(fs::is_directory(ici_.donnees));
  // The desktop shortcut is offered, not chosen.
  EXPECT_FALSE(fs::exists(ici_.raccourci_bureau));
}

TEST_F(InstalleurWindows, LeRaccourciDuMenuDemarreDansLeDossierDeDonnees) {
  const auto raccourci = lire_raccourci(ici_.raccourci);
  ASSERT_TRUE(raccourci) << "pas de raccourci dans le menu Démarrer : " << etroit(ici_.raccourci);
  EXPECT_EQ(raccourci->cible, (ici_.programmes / L"kestravon.exe").native());
  EXPECT_EQ(raccourci->dossier_de_travail, ici_.donnees.native());
  EXPECT_EQ(raccourci->icone, (ici_.programmes / L"kestravon.exe").native());
  EXPECT_FALSE(raccourci->description.empty());
}

TEST_F(InstalleurWindows, ParaitDansLesApplicationsDesParametres) {
  const std::wstring dossier = ici_.programmes.native();
  const struct {
    const wchar_t* nom;
    std::wstring valeur;
  } textes[] = {
      {L"DisplayName", L"KESTRAVON"},
      {L"DisplayVersion", L"" KESTRAVON_VERSION},
      {L"Publisher", L"Les développeurs de KESTRAVON"},
      {L"DisplayIcon", dossier + L"\\kestravon.exe,0"},
      {L"InstallLocation", dossier},
      {L"UninstallString", L"\"" + dossier + L"\\desinstaller.exe\""},
      {L"QuietUninstallString", L"\"" + dossier + L"\\desinstaller.exe\" /S"},
  };
  for (const auto& [nom, valeur] : textes) {
    EXPECT_EQ(valeur_texte(nom).value_or(L"(absente)"), valeur) << etroit(nom);
  }
  EXPECT_EQ(valeur_nombre(L"NoModify"), 1u);
  EXPECT_EQ(valeur_nombre(L"NoRepair"), 1u);
  // The folder's size in KiB, as the list of apps shows it.
  std::uintmax_t octets = 0;
  for (const fs::path& fichier : fichiers_sous(ici_.programmes)) octets += fs::file_size(ici_.programmes / fichier);
  const auto taille = valeur_nombre(L"EstimatedSize");
  ASSERT_TRUE(taille);
  EXPECT_NEAR(static_cast<double>(*taille), static_cast<double>(octets) / 1024, 2.0);
}

TEST_F(InstalleurWindows, LeLanceurDuRaccourciGardeSaListeDansLeDossierDeDonnees) {
  // Opened as a click on the Start menu entry opens it: the shell reads the
  // shortcut. Wine has no WebView2 runtime, so the window says so.
  SHELLEXECUTEINFOW ouverture{};
  ouverture.cbSize = sizeof ouverture;
  ouverture.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  ouverture.lpFile = ici_.raccourci.c_str();
  ouverture.nShow = SW_SHOWNORMAL;
  ASSERT_TRUE(ShellExecuteExW(&ouverture)) << GetLastError();
  HWND fenetre = nullptr;
  EXPECT_TRUE(attendre([&] { return (fenetre = fenetre_du_lanceur()) && IsWindowVisible(fenetre); }))
      << "pas de fenêtre « KESTRAVON »";

  // While it is open, neither the installer nor the uninstaller, run as
  // Settings › Apps runs it or in its folder as an upgrade does, touches its
  // files, and each says so in its exit code.
  const auto installes = fichiers_sous(ici_.programmes);
  EXPECT_EQ(installer(), kArretParLeScript);
  const fs::path desinstalleur = ici_.programmes / L"desinstaller.exe";
  const std::vector<std::string> appels[] = {{"/S"}, {"/S", "_?=" + etroit(ici_.programmes)}};
  for (const auto& arguments : appels) {
    EXPECT_EQ(test::executer(etroit(desinstalleur), arguments, "C:\\").code, kArretParLeScript) << arguments.back();
  }
  EXPECT_EQ(fichiers_sous(ici_.programmes), installes);
  EXPECT_TRUE(cle_presente());

  if (fenetre) PostMessageW(fenetre, WM_CLOSE, 0, 0);
  EXPECT_TRUE(attendre([] { return !fenetre_du_lanceur(); })) << "la fenêtre ne se ferme pas";
  if (ouverture.hProcess) {
    EXPECT_EQ(WaitForSingleObject(ouverture.hProcess, 30000), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(ouverture.hProcess, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(ouverture.hProcess);
  }

  const auto raccourci = lire_raccourci(ici_.raccourci);
  ASSERT_TRUE(raccourci);
  ajouter_un_jeu(*raccourci);
  EXPECT_NE(contenu(ici_.donnees / L"jeux_perso.json").find("Épopée"), std::string::npos);
  EXPECT_FALSE(fs::exists(ici_.programmes / L"jeux_perso.json"));
}

TEST_F(InstalleurWindows, UneMiseAJourGardeLesDonnees) {
  const auto raccourci = lire_raccourci(ici_.raccourci);
  ASSERT_TRUE(raccourci);
  ajouter_un_jeu(*raccourci);
  const std::string liste = contenu(ici_.donnees / L"jeux_perso.json");
  const auto fichiers = fichiers_sous(ici_.programmes);

  // Installed again over itself, as a newer version would be.
  ASSERT_EQ(installer(), 0);
  EXPECT_EQ(contenu(ici_.donnees / L"jeux_perso.json"), liste);
  EXPECT_EQ(fichiers_sous(ici_.programmes), fichiers);
  EXPECT_TRUE(fs::exists(ici_.raccourci));
  EXPECT_EQ(valeur_texte(L"InstallLocation"), ici_.programmes.native());
}

// The player's desktop shortcut survives an upgrade, as an upgrade with no
// desktop shortcut makes none (the first test).
TEST_F(InstalleurWindows, UneMiseAJourGardeLeRaccourciDuBureau) {
  fs::create_directories(ici_.raccourci_bureau.parent_path());
  fs::copy_file(ici_.raccourci, ici_.raccourci_bureau, fs::copy_options::overwrite_existing);
  ASSERT_EQ(installer(), 0);
  const auto bureau = lire_raccourci(ici_.raccourci_bureau);
  ASSERT_TRUE(bureau) << "the upgrade removed the desktop shortcut";
  EXPECT_EQ(bureau->cible, (ici_.programmes / L"kestravon.exe").native());
  EXPECT_EQ(bureau->dossier_de_travail, ici_.donnees.native());
}

// Installed over a newer version: refused in silence (exit code 2), nothing touched.
TEST_F(InstalleurWindows, UneVersionPlusAncienneNeRemplacePasEnSilence) {
  HKEY cle = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kCleDesinstallation, 0, KEY_SET_VALUE, &cle), ERROR_SUCCESS);
  const std::wstring recente = L"99.0.0";
  RegSetValueExW(cle, L"DisplayVersion", 0, REG_SZ, reinterpret_cast<const BYTE*>(recente.c_str()),
                 static_cast<DWORD>((recente.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(cle);
  const auto fichiers = fichiers_sous(ici_.programmes);

  EXPECT_EQ(installer(), 2);
  EXPECT_EQ(valeur_texte(L"DisplayVersion"), recente);
  EXPECT_EQ(fichiers_sous(ici_.programmes), fichiers);
}

TEST_F(InstalleurWindows, LaDesinstallationRetireToutSaufLesDonnees) {
  const auto raccourci = lire_raccourci(ici_.raccourci);
  ASSERT_TRUE(raccourci);
  ajouter_un_jeu(*raccourci);
  const std::string liste = contenu(ici_.donnees / L"jeux_perso.json");

  desinstaller();
  EXPECT_FALSE(fs::exists(ici_.programmes));
  EXPECT_FALSE(fs::exists(ici_.raccourci));
  EXPECT_FALSE(fs::exists(ici_.raccourci_bureau));
  EXPECT_FALSE(cle_presente());
  EXPECT_EQ(contenu(ici_.donnees / L"jeux_perso.json"), liste);
}

}  // namespace
}  // namespace kestravon
