// The real kestravon.exe, installed from its zip, started from another
// working folder on a machine without the WebView2 runtime (Wine has none):
// its window shows at its size and colour from the first frame, says what
// to install, and the program ends normally when the window is closed.
#include <windows.h>
// After windows.h:
#include <shellapi.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/windows/utf16.hpp"
#include "tests/monde.hpp"
#include "tests/processus.hpp"
#include "tests/windows/sous_wine.hpp"

namespace kestravon {
namespace {

using Horloge = std::chrono::steady_clock;

constexpr COLORREF kFond = RGB(0x0f, 0x10, 0x15);

// Where the archive's test unzipped it.
std::string dossier_archive() { return test::sous_wine(KESTRAVON_ARCHIVE); }

using test::attendre, test::fenetre_du_lanceur;

// An edit control of another process keeps its text to itself: asked by
// message, not by GetWindowTextW.
std::string texte_du_message(HWND fenetre) {
  const HWND message = FindWindowExW(fenetre, nullptr, L"EDIT", nullptr);
  if (!message) return {};
  std::wstring texte(static_cast<size_t>(SendMessageW(message, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
  texte.resize(
      static_cast<size_t>(SendMessageW(message, WM_GETTEXT, texte.size(), reinterpret_cast<LPARAM>(texte.data()))));
  return platform::en_utf8(texte).value_or("");
}

// A pixel of the window's client area as the screen shows it.
COLORREF pixel(HWND fenetre, int x, int y) {
  POINT point{x, y};
  ClientToScreen(fenetre, &point);
  const HDC ecran = GetDC(nullptr);
  const COLORREF couleur = GetPixel(ecran, point.x, point.y);
  ReleaseDC(nullptr, ecran);
  return couleur;
}

// The client area as a BMP file in the build's artefacts, for a person to look at.
void capturer(HWND fenetre, const std::string& nom) {
  RECT zone{};
  GetClientRect(fenetre, &zone);
  POINT origine{0, 0};
  ClientToScreen(fenetre, &origine);
  const int largeur = zone.right, hauteur = zone.bottom;
  BITMAPINFOHEADER entete{};
  entete.biSize = sizeof entete;
  entete.biWidth = largeur;
  entete.biHeight = hauteur;
  entete.biPlanes = 1;
  entete.biBitCount = 32;
  entete.biCompression = BI_RGB;
  std::vector<char> pixels(static_cast<size_t>(largeur) * hauteur * 4);
  const HDC ecran = GetDC(nullptr);
  const HDC memoire = CreateCompatibleDC(ecran);
  const HBITMAP image = CreateCompatibleBitmap(ecran, largeur, hauteur);
  const HGDIOBJ avant = SelectObject(memoire, image);
  BitBlt(memoire, 0, 0, largeur, hauteur, ecran, origine.x, origine.y, SRCCOPY);
  SelectObject(memoire, avant);
  GetDIBits(memoire, image, 0, hauteur, pixels.data(), reinterpret_cast<BITMAPINFO*>(&entete), DIB_RGB_COLORS);
  DeleteObject(image);
  DeleteDC(memoire);
  ReleaseDC(nullptr, ecran);
  // Opaque: some viewers read the fourth byte as transparency.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = static_cast<char>(0xff);

  const std::string dossier = test::sous_wine(KESTRAVON_ARTEFACTS);
  std::filesystem::create_directories(test::chemin_fs(dossier));
  BITMAPFILEHEADER fichier{};
  fichier.bfType = 0x4d42;  // "BM"
  fichier.bfOffBits = sizeof fichier + sizeof entete;
  fichier.bfSize = fichier.bfOffBits + static_cast<DWORD>(pixels.size());
  std::ofstream sortie(test::chemin_fs(dossier + "\\" + nom), std::ios::binary);
  sortie.write(reinterpret_cast<const char*>(&fichier), sizeof fichier);
  sortie.write(reinterpret_cast<const char*>(&entete), sizeof entete);
  sortie.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
}

// The desktop's browser, for the test's length: the recording program,
// which writes down that it was asked to open an address.
class NavigateurEnregistreur {
 public:
  explicit NavigateurEnregistreur(const std::string& programme) {
    wchar_t ancien[1024];
    DWORD taille = sizeof ancien;
    if (RegGetValueW(HKEY_CLASSES_ROOT, kCle, nullptr, RRF_RT_REG_SZ, nullptr, ancien, &taille) == ERROR_SUCCESS) {
      ancien_ = ancien;
    }
    ecrire(L"\"" + *platform::en_utf16(programme) + L"\" \"%1\"");
  }
  ~NavigateurEnregistreur() {
    if (ancien_) ecrire(*ancien_);
  }
  NavigateurEnregistreur(const NavigateurEnregistreur&) = delete;
  NavigateurEnregistreur& operator=(const NavigateurEnregistreur&) = delete;

 private:
  static constexpr const wchar_t* kCle = L"https\\shell\\open\\command";
  static void ecrire(const std::wstring& commande) {
    RegSetKeyValueW(HKEY_CLASSES_ROOT, kCle, nullptr, REG_SZ, commande.c_str(),
                    static_cast<DWORD>((commande.size() + 1) * sizeof(wchar_t)));
  }
  std::optional<std::wstring> ancien_;
};

class FenetreWindowsTest : public testing::Test {
 protected:
  // Starts `programme` from the world's working folder, waits for its window
  // and its message; prints how long each took.
  HWND demarrer(const std::string& programme) {
    const auto debut = Horloge::now();
    enfant_.emplace(programme, std::vector<std::string>{}, monde_.travail(), monde_.environnement());
    HWND fenetre = nullptr;
    EXPECT_TRUE(attendre([&] { return (fenetre = fenetre_du_lanceur()) && IsWindowVisible(fenetre); }))
        << "pas de fenêtre « KESTRAVON »";
    const auto visible = Horloge::now();
    EXPECT_TRUE(attendre([&] { return !texte_du_message(fenetre).empty(); })) << "pas de message";
    const auto message = Horloge::now();
    using std::chrono::duration_cast, std::chrono::milliseconds;
    std::printf("fenêtre visible après %lld ms, message après %lld ms\n",
                static_cast<long long>(duration_cast<milliseconds>(visible - debut).count()),
                static_cast<long long>(duration_cast<milliseconds>(message - debut).count()));
    return fenetre;
  }

  // Closes the window as its close button does; the program's exit code.
  int fermer(HWND fenetre) {
    PostMessageW(fenetre, WM_CLOSE, 0, 0);
    return enfant_->attendre().code;
  }

  test::Monde monde_;
  std::optional<test::Enfant> enfant_;
};

TEST_F(FenetreWindowsTest, SansLeMoteurLaFenetreDitQuoiInstaller) {
  const HWND fenetre = demarrer(dossier_archive() + "\\kestravon.exe");
  ASSERT_TRUE(fenetre);

  RECT zone{};
  GetClientRect(fenetre, &zone);
  EXPECT_EQ(zone.right - zone.left, 1280);
  EXPECT_EQ(zone.bottom - zone.top, 720);
  // The page's background, not a white or system-grey window; away from the text.
  EXPECT_TRUE(attendre([&] { return pixel(fenetre, 8, 8) == kFond && pixel(fenetre, 1270, 710) == kFond; }))
      << std::hex << pixel(fenetre, 8, 8);

  const std::string message = texte_du_message(fenetre);
  EXPECT_NE(message.find("le moteur Microsoft Edge WebView2 n'est pas installé"), std::string::npos) << message;
  EXPECT_NE(message.find("https://developer.microsoft.com/microsoft-edge/webview2/"), std::string::npos) << message;
  // The address can be selected and copied, and a button opens it.
  const HWND texte = FindWindowExW(fenetre, nullptr, L"EDIT", nullptr);
  EXPECT_TRUE(GetWindowLongW(texte, GWL_STYLE) & ES_READONLY);
  const HWND bouton = FindWindowExW(fenetre, nullptr, L"BUTTON", L"Ouvrir la page de téléchargement");
  EXPECT_TRUE(bouton && IsWindowVisible(bouton));
  capturer(fenetre, "fenetre_windows_sans_moteur.bmp");

  // A dialog's keys: Tab goes from the button to the text and back, and
  // Entrée on the button opens the page with the desktop's browser.
  const std::string navigateur = monde_.racine() + "\\navigateur";
  std::filesystem::create_directories(test::chemin_fs(navigateur));
  std::filesystem::copy_file(test::chemin_fs(test::sous_wine(KESTRAVON_ENREGISTREUR)),
                             test::chemin_fs(navigateur + "\\navigateur.exe"));
  const NavigateurEnregistreur ouvertures(navigateur + "\\navigateur.exe");
  const auto focus = [&] {
    GUITHREADINFO fil{};
    fil.cbSize = sizeof fil;
    GetGUIThreadInfo(GetWindowThreadProcessId(fenetre, nullptr), &fil);
    return fil.hwndFocus;
  };
  const auto touche = [&](WPARAM code) { PostMessageW(focus(), WM_KEYDOWN, code, 1); };
  EXPECT_TRUE(attendre([&] { return focus() == bouton; }));
  touche(VK_TAB);
  EXPECT_TRUE(attendre([&] { return focus() == texte; })) << "Tab did not reach the text";
  touche(VK_TAB);
  EXPECT_TRUE(attendre([&] { return focus() == bouton; })) << "Tab did not come back to the button";
  touche(VK_RETURN);
  const std::string journal = navigateur + "\\lancements.txt";
  EXPECT_TRUE(attendre([&] {
    std::error_code absent;
    return std::filesystem::exists(test::chemin_fs(journal), absent) && test::Monde::lire(journal).ends_with("|1\n");
  })) << "Entrée did not open the page";

  EXPECT_EQ(fermer(fenetre), 0);
  EXPECT_FALSE(fenetre_du_lanceur());
}

// The prefix's display scale, read by each program as it starts, for the
// test's length.
class EchelleDuPrefixe {
 public:
  explicit EchelleDuPrefixe(DWORD dpi) { ecrire(dpi); }
  ~EchelleDuPrefixe() { ecrire(96); }
  EchelleDuPrefixe(const EchelleDuPrefixe&) = delete;
  EchelleDuPrefixe& operator=(const EchelleDuPrefixe&) = delete;

 private:
  static void ecrire(DWORD dpi) {
    RegSetKeyValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", REG_DWORD, &dpi, sizeof dpi);
  }
};

TEST_F(FenetreWindowsTest, A150PourCentLaFenetreTientDansLEcran) {
  // 1280x720 at 144 dpi is the whole 1920x1080 display, before the frame and the taskbar.
  const EchelleDuPrefixe echelle(144);
  const HWND fenetre = demarrer(dossier_archive() + "\\kestravon.exe");
  ASSERT_TRUE(fenetre);

  MONITORINFO ecran{};
  ecran.cbSize = sizeof ecran;
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(fenetre, MONITOR_DEFAULTTOPRIMARY), &ecran));
  RECT cadre{}, zone{};
  GetWindowRect(fenetre, &cadre);
  GetClientRect(fenetre, &zone);
  EXPECT_GE(cadre.left, ecran.rcWork.left);
  EXPECT_GE(cadre.top, ecran.rcWork.top);
  EXPECT_LE(cadre.right, ecran.rcWork.right);
  EXPECT_LE(cadre.bottom, ecran.rcWork.bottom);
  // Centred, at the scale (larger than at 96 dpi), in the page's shape.
  EXPECT_NEAR(cadre.left - ecran.rcWork.left, ecran.rcWork.right - cadre.right, 1);
  EXPECT_GT(zone.right, 1280);
  EXPECT_NEAR(zone.right * 9.0 / 16.0, zone.bottom, 1.0);
  capturer(fenetre, "fenetre_windows_150.bmp");

  EXPECT_EQ(fermer(fenetre), 0);
}

TEST_F(FenetreWindowsTest, SansLeChargeurLaFenetreDitDeReinstaller) {
  // The program alone, as a user who copied only kestravon.exe would have it.
  const std::string dossier = monde_.racine() + "\\seul";
  std::filesystem::create_directories(test::chemin_fs(dossier));
  std::filesystem::copy_file(test::chemin_fs(dossier_archive() + "\\kestravon.exe"),
                             test::chemin_fs(dossier + "\\kestravon.exe"));
  const HWND fenetre = demarrer(dossier + "\\kestravon.exe");
  ASSERT_TRUE(fenetre);

  const std::string message = texte_du_message(fenetre);
  EXPECT_NE(message.find("le fichier WebView2Loader.dll manque"), std::string::npos) << message;
  EXPECT_NE(message.find("Réinstallez KESTRAVON, par son installeur ou depuis son archive"), std::string::npos)
      << message;
  // Nothing to download: the fix is in the program's own folder.
  EXPECT_FALSE(FindWindowExW(fenetre, nullptr, L"BUTTON", nullptr));

  EXPECT_EQ(fermer(fenetre), 0);
}

// One launcher per user, whose page keeps the player's data: started again,
// it brings the first window back (restored when minimised) and ends; when
// the launcher that runs shows no window, it says so.
TEST_F(FenetreWindowsTest, UnSeulLanceurParUtilisateur) {
  const std::string programme = dossier_archive() + "\\kestravon.exe";
  const HWND fenetre = demarrer(programme);
  ASSERT_TRUE(fenetre);
  ShowWindow(fenetre, SW_MINIMIZE);
  ASSERT_TRUE(attendre([&] { return IsIconic(fenetre) != FALSE; }));
  const auto second = test::executer(programme, {}, monde_.travail(), monde_.environnement());
  EXPECT_EQ(second.code, 0) << second.erreurs;
  EXPECT_TRUE(attendre([&] { return IsIconic(fenetre) == FALSE; })) << "the first window stayed minimised";
  EXPECT_EQ(fermer(fenetre), 0);

  // The session's launcher, as this test holds its place, shows no window.
  const HANDLE tenu = CreateMutexW(nullptr, FALSE, L"Local\\fr.kestravon.Kestravon");
  ASSERT_TRUE(tenu);
  test::Enfant muet(programme, {}, monde_.travail(), monde_.environnement());
  HWND boite = nullptr;
  EXPECT_TRUE(attendre([&] { return (boite = FindWindowW(L"#32770", L"KESTRAVON")) != nullptr; })) << "no message box";
  if (boite) PostMessageW(boite, WM_COMMAND, IDOK, 0);
  const auto refus = muet.attendre();
  CloseHandle(tenu);
  EXPECT_EQ(refus.code, 1);
  EXPECT_NE(refus.erreurs.find("KESTRAVON est déjà ouvert, mais sa fenêtre ne répond pas."), std::string::npos)
      << refus.erreurs;
  EXPECT_FALSE(fenetre_du_lanceur());
}

TEST(ArchiveWindows, LaCliInstalleeScanneDepuisUnAutreDossier) {
  const test::Monde monde;
  const auto scan =
      test::executer(dossier_archive() + "\\kestravon-cli.exe", {"scan"}, monde.travail(), monde.environnement());
  EXPECT_EQ(scan.code, 0) << scan.erreurs;
  EXPECT_EQ(scan.sortie.substr(0, 1), "[") << scan.sortie;
}

// A console shows both streams as written, whatever its code page: a French
// console's is 850, where UTF-8 bytes would read "Ã©".
// (Wine's consoles need a display: these tests have one.)
TEST(ArchiveWindows, UneConsoleMontreLesDeuxFluxDeLaCliTelsQuEcrits) {
  const test::Monde monde;
  FreeConsole();
  ASSERT_TRUE(AllocConsole());
  SetConsoleOutputCP(850);
  SECURITY_ATTRIBUTES heritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE ecran = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   &heritable, OPEN_EXISTING, 0, nullptr);
  DWORD mode = 0;
  ASSERT_TRUE(GetConsoleMode(ecran, &mode)) << "no working console";

  const auto dans_la_console = [&](const std::vector<std::string>& arguments) {
    std::wstring ligne = L"kestravon-cli.exe";
    for (const std::string& argument : arguments) ligne += L" \"" + *platform::en_utf16(argument) + L"\"";
    STARTUPINFOW demarrage{};
    demarrage.cb = sizeof demarrage;
    demarrage.dwFlags = STARTF_USESTDHANDLES;
    demarrage.hStdInput = nullptr;
    demarrage.hStdOutput = ecran;
    demarrage.hStdError = ecran;
    PROCESS_INFORMATION info{};
    const std::wstring programme = *platform::en_utf16(dossier_archive() + "\\kestravon-cli.exe");
    const std::wstring dossier = *platform::en_utf16(monde.travail());
    EXPECT_TRUE(CreateProcessW(programme.c_str(), ligne.data(), nullptr, nullptr, TRUE, 0, nullptr, dossier.c_str(),
                               &demarrage, &info));
    WaitForSingleObject(info.hProcess, 30000);
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return code;
  };
  EXPECT_EQ(dans_la_console({}), 2u);  // the help, on stderr
  const std::string jeu = monde.situer(R"(C:\Jeux\Épopée\jeu.exe)");
  test::Monde::ecrire(jeu, "MZ");
  EXPECT_EQ(dans_la_console({"add", "Épopée héroïque", jeu}), 0u);  // the added record, on stdout

  CONSOLE_SCREEN_BUFFER_INFO tampon{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(ecran, &tampon));
  std::wstring ecrit(static_cast<std::size_t>(tampon.dwSize.X) * tampon.dwSize.Y, L' ');
  DWORD lus = 0;
  ASSERT_TRUE(ReadConsoleOutputCharacterW(ecran, ecrit.data(), static_cast<DWORD>(ecrit.size()), COORD{0, 0}, &lus));
  ecrit.resize(lus);
  CloseHandle(ecran);
  FreeConsole();
  const std::string texte = platform::en_utf8(ecrit).value_or("");
  EXPECT_NE(texte.find("ajoute un jeu à jeux_perso.json"), std::string::npos) << texte;
  EXPECT_NE(texte.find("\"nom\":\"Épopée héroïque\""), std::string::npos) << texte;
}

// What Explorer, the taskbar and the loader read in each program itself.
TEST(ArchiveWindows, ChaqueProgrammePorteSaVersionSonIconeEtSonManifeste) {
  struct Cas {
    const char* programme;
    const char* description;
    std::vector<const char*> manifeste;
  };
  const std::vector<Cas> cas = {
      {"kestravon.exe",
       "KESTRAVON, lanceur de jeux",
       {"PerMonitorV2", "<activeCodePage", ">UTF-8<", "Microsoft.Windows.Common-Controls",
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", "asInvoker"}},
      // Its arguments and the paths it is given reach it as UTF-8, in any console's code page.
      {"kestravon-cli.exe",
       "KESTRAVON, lanceur de jeux en ligne de commande",
       {"<activeCodePage", ">UTF-8<", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", "asInvoker"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.programme);
    const std::wstring programme = *platform::en_utf16(dossier_archive() + "\\" + c.programme);

    DWORD inutile = 0;
    std::vector<char> version(GetFileVersionInfoSizeW(programme.c_str(), &inutile));
    ASSERT_FALSE(version.empty());
    ASSERT_TRUE(GetFileVersionInfoW(programme.c_str(), 0, static_cast<DWORD>(version.size()), version.data()));
    const auto valeur = [&](const wchar_t* nom) {
      wchar_t* texte = nullptr;
      UINT longueur = 0;
      const std::wstring chemin = std::wstring(L"\\StringFileInfo\\040C04B0\\") + nom;
      if (!VerQueryValueW(version.data(), chemin.c_str(), reinterpret_cast<void**>(&texte), &longueur))
        return std::string();
      return platform::en_utf8(std::wstring_view(texte, longueur ? longueur - 1 : 0)).value_or("");
    };
    EXPECT_EQ(valeur(L"ProductName"), "KESTRAVON");
    EXPECT_EQ(valeur(L"ProductVersion"), KESTRAVON_VERSION);
    EXPECT_EQ(valeur(L"CompanyName"), "Les développeurs de KESTRAVON");
    EXPECT_EQ(valeur(L"FileDescription"), c.description);
    EXPECT_EQ(valeur(L"OriginalFilename"), c.programme);

    EXPECT_GE(ExtractIconExW(programme.c_str(), -1, nullptr, nullptr, 0), 1u);

    const HMODULE image =
        LoadLibraryExW(programme.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_TRUE(image);
    const HRSRC ressource = FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    ASSERT_TRUE(ressource);
    const std::string manifeste(static_cast<const char*>(LockResource(LoadResource(image, ressource))),
                                SizeofResource(image, ressource));
    FreeLibrary(image);
    for (const char* attendu : c.manifeste) EXPECT_NE(manifeste.find(attendu), std::string::npos) << attendu;
  }
}

}  // namespace
}  // namespace kestravon
