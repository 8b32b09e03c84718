// The Win32 window around the view, under Wine, with a stand-in
// WebView2Loader.dll beside this test (tests/windows/chargeur_webview2_factice.cpp)
// that hands the window the fakes of tests/windows/faux_webview2.hpp: what the
// window passes on to the view (focus, visibility, moves, its close), the
// links it opens, and what it does when the engine fails or is too old.
#include "window/webview2/fenetre_webview2.hpp"

#include <deque>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/windows/utf16.hpp"
#include "tests/monde.hpp"
#include "tests/windows/faux_webview2.hpp"
#include "tests/windows/sous_wine.hpp"
#include "window/webview2/message_indisponible.hpp"

namespace kestravon {
namespace {

using essai::FauxControleur;
using essai::FauxControleurAncien;

// The runtime as the fakes stand for it: each environment it makes gives
// the window a new controller (or an old runtime's, with `ancien`). It
// answers at once, where the runtime answers later: by then the window is
// shown and has the keyboard in both cases.
class FauxMoteur : public essai::FauxEnvironnement {
 public:
  bool ancien = false;
  int environnements = 0;
  std::deque<FauxControleur> controleurs;
  FauxControleurAncien controleur_ancien;

  HRESULT STDMETHODCALLTYPE
  CreateCoreWebView2Controller(HWND parent, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* fin) override {
    if (ancien) return fin->Invoke(S_OK, &controleur_ancien);
    FauxControleur& controleur = controleurs.emplace_back();
    controleur.parent = parent;
    return fin->Invoke(S_OK, &controleur);
  }
};

// The engine the stand-in loader answers with, for the test running.
FauxMoteur* moteur_en_service = nullptr;

HRESULT STDAPICALLTYPE creer_environnement(PCWSTR, PCWSTR, void*, void* fin) {
  ++moteur_en_service->environnements;
  return static_cast<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler*>(fin)->Invoke(S_OK, moteur_en_service);
}

HRESULT STDAPICALLTYPE version_du_moteur(PCWSTR, LPWSTR* texte) { return essai::donner_texte(L"86.0.616.0", texte); }

// The window's queue, run until it is empty, as its loop would; the quit
// a closed window posts is dropped, for the next test's window.
void vider_la_file() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

std::string texte_du_message(HWND fenetre) {
  const HWND message = FindWindowExW(fenetre, nullptr, L"EDIT", nullptr);
  if (!message) return {};
  std::wstring texte(static_cast<size_t>(GetWindowTextLengthW(message)) + 1, L'\0');
  texte.resize(static_cast<size_t>(GetWindowTextW(message, texte.data(), static_cast<int>(texte.size()))));
  std::erase(texte, L'\r');
  return platform::en_utf8(texte).value_or("");
}

// The prefix's program for https addresses, for the test's length. Wine's
// shell reads it in the classes root only (not in the user's classes).
class NavigateurDuPrefixe {
 public:
  explicit NavigateurDuPrefixe(const std::wstring& commande) {
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, L"https\\shell\\open\\command", 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &cle_, nullptr) != ERROR_SUCCESS)
      throw std::runtime_error("clé du navigateur impossible à créer");
    DWORD octets = 0;
    if (RegQueryValueExW(cle_, nullptr, nullptr, nullptr, nullptr, &octets) == ERROR_SUCCESS) {
      avant_.emplace(octets / sizeof(wchar_t) + 1, L'\0');
      RegQueryValueExW(cle_, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(avant_->data()), &octets);
      avant_->resize(wcslen(avant_->c_str()));
    }
    ecrire(commande);
  }
  ~NavigateurDuPrefixe() {
    if (avant_)
      ecrire(*avant_);
    else
      RegDeleteValueW(cle_, nullptr);
    RegCloseKey(cle_);
  }
  NavigateurDuPrefixe(const NavigateurDuPrefixe&) = delete;
  NavigateurDuPrefixe& operator=(const NavigateurDuPrefixe&) = delete;

 private:
  void ecrire(const std::wstring& commande) {
    RegSetValueExW(cle_, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(commande.c_str()),
                   static_cast<DWORD>((commande.size() + 1) * sizeof(wchar_t)));
  }

  HKEY cle_ = nullptr;
  std::optional<std::wstring> avant_;
};

class FenetreWebView2Test : public testing::Test {
 protected:
  void SetUp() override {
    std::wstring programme(MAX_PATH, L'\0');
    programme.resize(GetModuleFileNameW(nullptr, programme.data(), MAX_PATH));
    const HMODULE chargeur =
        LoadLibraryW((programme.substr(0, programme.find_last_of(L'\\')) + L"\\WebView2Loader.dll").c_str());
    ASSERT_TRUE(chargeur) << "le chargeur factice manque à côté du test";
    using Brancher = void (*)(decltype(&creer_environnement), decltype(&version_du_moteur));
    const auto brancher =
        reinterpret_cast<Brancher>(reinterpret_cast<void (*)()>(GetProcAddress(chargeur, "kestravon_brancher")));
    ASSERT_TRUE(brancher) << "ce WebView2Loader.dll n'est pas le factice";
    brancher(creer_environnement, version_du_moteur);
    moteur_en_service = &moteur_;
  }

  void TearDown() override {
    fenetre_.reset();
    vider_la_file();
    moteur_en_service = nullptr;
  }

  HWND ouvrir() {
    fenetre_.emplace(options_du_lanceur(R"(C:\KESTRAVON\ui\index.html)"), api_);
    vider_la_file();
    return fenetre_->impl().fenetre;
  }

  // The browser process of the view `n` ends, as the runtime reports it:
  // the view fails, then (when the runtime can tell) its environment says
  // that all the engine's processes are gone, and only then is its data
  // folder free for a new one.
  void arreter_le_moteur(std::size_t n) {
    essai::FausseDefaillance defaillance(COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED);
    auto& vue = moteur_.controleurs.at(n).vue;
    const int environnements = moteur_.environnements;
    EXPECT_EQ(vue.sur_defaillance->Invoke(&vue, &defaillance), S_OK);
    vider_la_file();
    const auto fin = std::exchange(moteur_.sur_fin_du_moteur, {});
    if (!fin) return;  // a runtime that cannot tell
    EXPECT_EQ(moteur_.environnements, environnements) << "a new engine before the old one's processes ended";
    EXPECT_EQ(fin->Invoke(&moteur_, nullptr), S_OK);
    vider_la_file();
  }

  test::Monde monde_;
  const LauncherAPI api_{};
  FauxMoteur moteur_;  // outlives the window, which holds its objects
  std::optional<Fenetre> fenetre_;
};

TEST_F(FenetreWebView2Test, LaPageALeClavierDesLOuvertureEtApresChaqueActivation) {
  const HWND fenetre = ouvrir();
  ASSERT_EQ(moteur_.controleurs.size(), 1u);
  FauxControleur& vue = moteur_.controleurs[0];
  EXPECT_EQ(vue.parent, fenetre);
  EXPECT_EQ(vue.focus, 1);

  // Another window takes the keyboard, then the launcher is activated again (Alt+Tab).
  const HWND autre = CreateWindowExW(0, L"STATIC", L"autre", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                     nullptr, nullptr, nullptr);
  SetActiveWindow(autre);
  vider_la_file();
  ASSERT_EQ(GetFocus(), autre);
  SetActiveWindow(fenetre);
  vider_la_file();
  EXPECT_EQ(vue.focus, 2);
  DestroyWindow(autre);
}

TEST_F(FenetreWebView2Test, LaVueSuitLaFenetreReduiteRestaureeEtDeplacee) {
  const HWND fenetre = ouvrir();
  ASSERT_EQ(moteur_.controleurs.size(), 1u);
  FauxControleur& vue = moteur_.controleurs[0];
  ASSERT_TRUE(vue.bornes);
  RECT zone{};
  GetClientRect(fenetre, &zone);
  EXPECT_TRUE(EqualRect(&*vue.bornes, &zone));

  vue.visibilites.clear();
  ShowWindow(fenetre, SW_MINIMIZE);
  vider_la_file();
  ShowWindow(fenetre, SW_RESTORE);
  vider_la_file();
  ASSERT_GE(vue.visibilites.size(), 2u);
  EXPECT_EQ(vue.visibilites.front(), FALSE);
  EXPECT_EQ(vue.visibilites.back(), TRUE);

  const int avant = vue.deplacements;
  RECT cadre{};
  GetWindowRect(fenetre, &cadre);
  SetWindowPos(fenetre, nullptr, cadre.left + 40, cadre.top + 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  vider_la_file();
  EXPECT_GT(vue.deplacements, avant);
}

// The page's full screen (F11, the couch view): the window loses its frame
// and covers its monitor, the view with it; leaving, it is back where it was.
TEST_F(FenetreWebView2Test, LePleinEcranDeLaPageCouvreLEcranPuisRendLaFenetre) {
  const HWND fenetre = ouvrir();
  ASSERT_EQ(moteur_.controleurs.size(), 1u);
  auto& vue = moteur_.controleurs[0].vue;
  ASSERT_TRUE(vue.sur_plein_ecran);
  const auto basculer = [&](BOOL plein) {
    vue.contient_plein_ecran = plein;
    EXPECT_EQ(vue.sur_plein_ecran->Invoke(&vue, nullptr), S_OK);
    vider_la_file();
  };
  RECT avant{};
  GetWindowRect(fenetre, &avant);

  basculer(TRUE);
  MONITORINFO ecran{};
  ecran.cbSize = sizeof ecran;
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(fenetre, MONITOR_DEFAULTTONEAREST), &ecran));
  RECT cadre{};
  GetWindowRect(fenetre, &cadre);
  EXPECT_TRUE(EqualRect(&cadre, &ecran.rcMonitor));
  EXPECT_EQ(GetWindowLongW(fenetre, GWL_STYLE) & WS_CAPTION, 0);
  ASSERT_TRUE(moteur_.controleurs[0].bornes);
  RECT zone{};
  GetClientRect(fenetre, &zone);
  EXPECT_TRUE(EqualRect(&*moteur_.controleurs[0].bornes, &zone));
  EXPECT_EQ(zone.right - zone.left, ecran.rcMonitor.right - ecran.rcMonitor.left);

  basculer(FALSE);
  GetWindowRect(fenetre, &cadre);
  EXPECT_TRUE(EqualRect(&cadre, &avant));
  EXPECT_EQ(GetWindowLongW(fenetre, GWL_STYLE) & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
}

TEST_F(FenetreWebView2Test, LaVueSeFermeAvantLaFenetreQuiLaTient) {
  const HWND fenetre = ouvrir();
  ASSERT_EQ(moteur_.controleurs.size(), 1u);
  SendMessageW(fenetre, WM_CLOSE, 0, 0);  // the close button's message
  EXPECT_EQ(moteur_.controleurs[0].fermee_fenetre_debout, true);
  EXPECT_FALSE(IsWindow(fenetre));
  fenetre_->demarrer();  // returns at once: the window is gone
}

TEST_F(FenetreWebView2Test, UnLienSuiviSOuvreDepuisLaBoucleDeLaFenetre) {
  // The browser for https addresses, in this prefix: a program that notes its starts.
  const std::string dossier = monde_.racine() + "\\navigateur";
  std::filesystem::create_directories(test::chemin_fs(dossier));
  std::filesystem::copy_file(test::chemin_fs(test::sous_wine(KESTRAVON_ENREGISTREUR)),
                             test::chemin_fs(dossier + "\\navigateur.exe"));
  const NavigateurDuPrefixe navigateur(L"\"" + *platform::en_utf16(dossier) + L"\\navigateur.exe\" \"%1\"");

  const HWND fenetre = ouvrir();
  ASSERT_EQ(moteur_.controleurs.size(), 1u);
  auto& vue = moteur_.controleurs[0].vue;
  essai::FausseNouvelleFenetre lien(L"https://example.org/", TRUE);
  EXPECT_EQ(vue.sur_nouvelle_fenetre->Invoke(&vue, &lien), S_OK);
  // Not opened from inside the engine's event: handed to the window's loop.
  MSG tache;
  EXPECT_TRUE(PeekMessageW(&tache, fenetre, WM_APP, 0xBFFF, PM_NOREMOVE));
  const std::string journal = dossier + "\\lancements.txt";
  EXPECT_FALSE(std::filesystem::exists(test::chemin_fs(journal)));
  vider_la_file();
  EXPECT_TRUE(test::attendre([&] { return std::filesystem::exists(test::chemin_fs(journal)); }))
      << "le navigateur n'a pas été lancé";
}

TEST_F(FenetreWebView2Test, LeMoteurArreteRedemarreDeuxFoisPuisLaFenetreLeDit) {
  const HWND fenetre = ouvrir();
  ASSERT_EQ(moteur_.controleurs.size(), 1u);
  for (std::size_t n = 0; n < 2; ++n) {
    // From the second engine on, a runtime that cannot tell: started again at once.
    moteur_.sans_suivi_de_fin = true;
    arreter_le_moteur(n);
    EXPECT_EQ(moteur_.controleurs[n].fermee_fenetre_debout, true);
    ASSERT_EQ(moteur_.controleurs.size(), n + 2) << "pas de nouvelle vue après l'arrêt " << n + 1;
    EXPECT_EQ(moteur_.environnements, static_cast<int>(n) + 2);
    EXPECT_EQ(moteur_.controleurs.back().vue.adresse, L"https://kestravon.example/index.html");
    EXPECT_TRUE(texte_du_message(fenetre).empty());
  }
  arreter_le_moteur(2);
  EXPECT_EQ(moteur_.controleurs.size(), 3u);
  EXPECT_EQ(moteur_.controleurs[2].fermee_fenetre_debout, true);
  EXPECT_EQ(texte_du_message(fenetre), message_moteur_arrete());
  EXPECT_TRUE(FindWindowExW(fenetre, nullptr, L"BUTTON", L"Ouvrir la page de téléchargement"));
}

// The page that asked for full screen goes with its engine: the window gets
// its frame and place back, and the new page starts in it.
TEST_F(FenetreWebView2Test, UnMoteurArreteRendLaFenetreQueLaPageAvaitEnPleinEcran) {
  const HWND fenetre = ouvrir();
  ASSERT_EQ(moteur_.controleurs.size(), 1u);
  RECT avant{};
  GetWindowRect(fenetre, &avant);
  auto& vue = moteur_.controleurs[0].vue;
  vue.contient_plein_ecran = TRUE;
  ASSERT_EQ(vue.sur_plein_ecran->Invoke(&vue, nullptr), S_OK);
  vider_la_file();
  ASSERT_EQ(GetWindowLongW(fenetre, GWL_STYLE) & WS_CAPTION, 0);

  arreter_le_moteur(0);
  RECT apres{};
  GetWindowRect(fenetre, &apres);
  EXPECT_TRUE(EqualRect(&apres, &avant));
  EXPECT_EQ(GetWindowLongW(fenetre, GWL_STYLE) & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(moteur_.controleurs.size(), 2u);
}

// A zip unpacked too deep: the engine could not serve the page's folder, and
// the window says so, without blaming the runtime or starting it.
TEST_F(FenetreWebView2Test, UnDossierTropProfondEstDitTelQuel) {
  std::string dossier = R"(C:\Téléchargements)";
  while (dossier.size() < MAX_PATH + 10) dossier += R"(\KESTRAVON-0.1.0-windows-x64)";
  fenetre_.emplace(options_du_lanceur(dossier + R"(\ui\index.html)"), api_);
  vider_la_file();
  const HWND fenetre = fenetre_->impl().fenetre;
  EXPECT_EQ(moteur_.environnements, 0);
  EXPECT_EQ(texte_du_message(fenetre), message_dossier_trop_long(dossier + R"(\ui)", MAX_PATH - 1));
  EXPECT_FALSE(FindWindowExW(fenetre, nullptr, L"BUTTON", nullptr));
}

TEST_F(FenetreWebView2Test, UnMoteurTropAncienEstDitAvecSaVersion) {
  moteur_.ancien = true;
  const HWND fenetre = ouvrir();
  EXPECT_EQ(moteur_.controleur_ancien.fermee_fenetre_debout, true);
  EXPECT_EQ(texte_du_message(fenetre), message_webview2_indisponible(E_NOINTERFACE, "86.0.616.0"));
  const HWND bouton = FindWindowExW(fenetre, nullptr, L"BUTTON", L"Ouvrir la page de téléchargement");
  ASSERT_TRUE(bouton);
  EXPECT_EQ(GetFocus(), bouton);  // Entrée opens the page

  // Moved to a screen at 150 %: the text and the button grow with it.
  RECT place{};
  GetWindowRect(fenetre, &place);
  SendMessageW(fenetre, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&place));
  const HWND message = FindWindowExW(fenetre, nullptr, L"EDIT", nullptr);
  for (const HWND controle : {message, bouton}) {
    LOGFONTW police{};
    ASSERT_TRUE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(controle, WM_GETFONT, 0, 0)), sizeof police, &police));
    EXPECT_EQ(police.lfHeight, -MulDiv(12, 144, 72));  // 12 points at 144 dpi
  }
}

}  // namespace
}  // namespace kestravon
