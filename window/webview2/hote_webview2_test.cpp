// The WebView2 glue driven through the SDK's own interfaces, with stand-ins
// for the runtime's objects (tests/windows/faux_webview2.hpp): what the view
// is given before it shows anything, which messages reach the bridge, and
// where navigation may go.
#include "window/webview2/hote_webview2.hpp"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/fichiers_steam.hpp"
#include "tests/monde.hpp"
#include "tests/windows/faux_webview2.hpp"

namespace kestravon {
namespace {

using essai::FausseNavigation;
using essai::FausseNouvelleFenetre;
using essai::FauxControleur;
using essai::FauxMessage;

// The resource host name and the configured page "index.html" joined: the address the host must
// navigate to, and the source given to messages that should be accepted.
constexpr const wchar_t* kPage = L"https://kestravon.example/index.html";

// A bridge call as the page's JSON text. The reply carries the same id, which is how the tests
// tell which call was answered.
std::wstring appel(int id) {
  return LR"({"kestravon":"appel","id":)" + std::to_wstring(id) + LR"(,"operation":"scanner_jeux_pc","arguments":[]})";
}

// The reply to appel(id) while monde_ has nothing installed. It is compared as text, so the key
// order and the lack of spaces count.
std::wstring reponse_vide(int id) {
  return LR"({"kestravon":"reponse","id":)" + std::to_wstring(id) + LR"(,"resultat":[]})";
}

class HoteWebView2Test : public testing::Test {
 protected:
  void SetUp() override {
    ConfigurationHote configuration;
    configuration.dossier = LR"(C:\Programmes\KESTRAVON\ui)";
    configuration.page = L"index.html";
    configuration.fond = {255, 0x0f, 0x10, 0x15};
    configuration.zoom = 1.25;
    configuration.ouvrir_navigateur = [this](const std::wstring& adresse) { navigateur_.push_back(adresse); };
    configuration.garder_zoom = [this](double zoom) { zooms_gardes_.push_back(zoom); };
    configuration.moteur_arrete = [this] { ++moteur_arrete_; };
    configuration.plein_ecran = [this](bool plein) { plein_ecran_.push_back(plein); };
    configuration.sur_le_fil_ui = [this](std::function<void()> tache) {
      if (retenue_) retenue_();
      {
        std::lock_guard verrou(verrou_);
        taches_.push_back(std::move(tache));
      }
      reveil_.notify_one();
      return true;
    };
    hote_ = std::make_unique<HoteWebView2>(std::move(configuration), pont_);
    ASSERT_EQ(hote_->installer(&controleur_), S_OK);
  }

  // Runs the next task posted to the UI thread; false if none came in time.
  bool executer_une_tache() {
    std::unique_lock verrou(verrou_);
    // The predicate covers a task queued before the wait began as well as spurious wake-ups. The
    // limit turns a reply that never comes into a failed test instead of a hang.
    if (!reveil_.wait_for(verrou, std::chrono::seconds(10), [this] { return !taches_.empty(); })) return false;
    auto tache = std::move(taches_.front());
    taches_.pop_front();
    // The task runs unlocked: were it to post another one, sur_le_fil_ui would lock this
    // non-recursive mutex a second time on the same thread.
    verrou.unlock();
    tache();
    return true;
  }

  // Calls the handler directly, so it has returned by the time this does; the bridge's reply comes
  // later, as a task. The message lives just for the length of the call.
  HRESULT envoyer(FauxMessage message) { return controleur_.vue.sur_message->Invoke(&controleur_.vue, &message); }

  // The engine's processes fail one after the other; the view's journal after
  // the start page's navigation.
  std::vector<std::string> apres_defaillances(std::initializer_list<COREWEBVIEW2_PROCESS_FAILED_KIND> genres) {
    // Marks the journal's end so that earlier entries are left out. After SetUp it holds five; one
    // reload makes six, and the range from index 5 is that reload alone.
    const std::size_t debut = controleur_.journal.size();
    for (const auto genre : genres) {
      essai::FausseDefaillance defaillance(genre);
      EXPECT_EQ(controleur_.vue.sur_defaillance->Invoke(&controleur_.vue, &defaillance), S_OK);
    }
    return {controleur_.journal.begin() + static_cast<std::ptrdiff_t>(debut), controleur_.journal.end()};
  }

  // Run by the worker as it hands a reply to the UI thread: a test can hold it there.
  std::function<void()> retenue_;
  int moteur_arrete_ = 0;
  std::vector<bool> plein_ecran_;

  // Guards taches_, which the bridge's side fills while the test thread waits on reveil_.
  std::mutex verrou_;
  std::condition_variable reveil_;
  std::deque<std::function<void()>> taches_;
  std::vector<std::wstring> navigateur_;
  std::vector<double> zooms_gardes_;

  // Declaration order matters from here on: actif_ is built from monde_, pont_ from api_.
  // Destruction runs backwards, so hote_ goes first, while the bridge and the controller it was
  // given still exist, and the queue and its lock outlive them all.
  test::Monde monde_;
  test::MondeActif actif_{monde_};
  const LauncherAPI api_{};
  Pont pont_{api_};
  FauxControleur controleur_;
  std::unique_ptr<HoteWebView2> hote_;
};

// The journal is compared whole, so an extra step, a missing one or a swapped pair fails.
TEST_F(HoteWebView2Test, LaVueEstPreteAvantSaPremiereNavigation) {
  // The background and the origin first: a page shown before them would
  // flash white or load from nowhere.
  EXPECT_EQ(controleur_.journal, (std::vector<std::string>{"fond", "zoom", "mappage", "script", "navigation"}));
  EXPECT_EQ(controleur_.zoom, 1.25);
  ASSERT_TRUE(controleur_.fond);
  // COREWEBVIEW2_COLOR has no equality operator, hence the channels as integers, alpha first as in
  // the structure.
  EXPECT_EQ((std::vector<int>{controleur_.fond->A, controleur_.fond->R, controleur_.fond->G, controleur_.fond->B}),
            (std::vector<int>{255, 0x0f, 0x10, 0x15}));

  const auto& vue = controleur_.vue;
  EXPECT_EQ(vue.hote, L"kestravon.example");
  EXPECT_EQ(vue.dossier, LR"(C:\Programmes\KESTRAVON\ui)");
  // DENY keeps pages of other origins from loading the mapped folder's files.
  EXPECT_EQ(vue.acces, COREWEBVIEW2_HOST_RESOURCE_ACCESS_KIND_DENY);
  EXPECT_EQ(vue.adresse, kPage);
  EXPECT_NE(vue.script.find(L"window.chrome.webview"), std::wstring::npos);
  // The quotes are part of the search: the operation must appear in the script as a string, not
  // merely inside some longer name.
  EXPECT_NE(vue.script.find(L"\"scanner_jeux_pc\""), std::wstring::npos);
  EXPECT_TRUE(vue.sur_message && vue.sur_navigation && vue.sur_navigation_cadre && vue.sur_nouvelle_fenetre);
}

TEST_F(HoteWebView2Test, LesReglagesDUneVisionneuseDePagesLocales) {
  // The maps are compared whole: a setting missing from either side fails, not just one with the
  // wrong value. A setting added to the host therefore needs its line here.
  const std::map<std::string, BOOL> attendus = {
      {"IsScriptEnabled", TRUE},
      {"IsWebMessageEnabled", TRUE},
      {"AreDefaultScriptDialogsEnabled", TRUE},  // the page's confirm()
      {"IsZoomControlEnabled", TRUE},            // Ctrl + wheel and Ctrl + plus / minus
      {"AreHostObjectsAllowed", FALSE},
      {"AreDevToolsEnabled", FALSE},
      {"AreDefaultContextMenusEnabled", FALSE},
      {"IsStatusBarEnabled", FALSE},
      {"AreBrowserAcceleratorKeysEnabled", FALSE},
      {"IsPasswordAutosaveEnabled", FALSE},
      {"IsGeneralAutofillEnabled", FALSE},
  };
  EXPECT_EQ(controleur_.vue.reglages.valeurs, attendus);
}

TEST_F(HoteWebView2Test, LeZoomGardeEstRameneAuPalierLePlusProche) {
  struct Cas {
    double garde;
    double applique;
  };
  // 1.1 is a step already; 1.3 lies 0.05 from 1.25 and goes there; 9.0 and -1.0 stop at the
  // highest and lowest steps. NaN has no nearest step, as ordering comparisons with it are false,
  // and falls back to 1.0.
  const Cas cas[] = {{1.1, 1.1}, {1.3, 1.25}, {9.0, 2.0}, {-1.0, 0.5}, {std::nan(""), 1.0}};
  for (const auto& [garde, applique] : cas) {
    FauxControleur controleur;
    // The callbacks stay empty here. Calling an empty std::function throws, so installing a view
    // must not depend on them.
    ConfigurationHote configuration;
    configuration.zoom = garde;
    HoteWebView2 hote(std::move(configuration), pont_);
    ASSERT_EQ(hote.installer(&controleur), S_OK);
    EXPECT_EQ(controleur.zoom, applique) << garde;
  }
}

TEST_F(HoteWebView2Test, ChaqueZoomChoisiEstGardePourLeDemarrageSuivant) {
  // The view's own zoom control (Ctrl + wheel, plus, minus) changed it.
  controleur_.zoom = 1.5;
  ASSERT_TRUE(controleur_.sur_zoom);
  // The event's arguments are null: the new factor has to be read from the controller itself.
  EXPECT_EQ(controleur_.sur_zoom->Invoke(&controleur_, nullptr), S_OK);
  // Exactly one value: the 1.25 applied during SetUp was not reported as a choice of the user.
  EXPECT_EQ(zooms_gardes_, std::vector<double>{1.5});
}

TEST(ZoomAuClavier, CtrlPlusMoinsEtZeroSurLesTouchesEtLePaveNumerique) {
  struct Cas {
    const char* nom;
    UINT touche;
    wchar_t caractere;
    bool ctrl, alt;
    // Empty when the key is no zoom gesture and must be left alone.
    std::optional<GesteZoom> attendu;
  };
  // Neither the key code nor the character is enough alone. The French minus is key '6' with
  // character '-', while '6' with '6' is nothing, so the character decides there. The French 0 key
  // gives 'à', so there the key code decides.
  const Cas cas[] = {
      {"= (+ avec Maj), clavier américain", VK_OEM_PLUS, L'=', true, false, GesteZoom::agrandir},
      {"+ du clavier allemand", VK_OEM_PLUS, L'+', true, false, GesteZoom::agrandir},
      {"+ du pavé numérique", VK_ADD, L'+', true, false, GesteZoom::agrandir},
      {"- du clavier américain", VK_OEM_MINUS, L'-', true, false, GesteZoom::reduire},
      {"- du clavier français, sur le 6", '6', L'-', true, false, GesteZoom::reduire},
      {"- du pavé numérique", VK_SUBTRACT, L'-', true, false, GesteZoom::reduire},
      {"0", '0', L'0', true, false, GesteZoom::retablir},
      {"0 du clavier français (à)", '0', L'\u00e0', true, false, GesteZoom::retablir},
      {"0 du pavé numérique", VK_NUMPAD0, L'0', true, false, GesteZoom::retablir},
      {"sans Ctrl", VK_ADD, L'+', false, false, std::nullopt},
      {"AltGr (Ctrl + Alt)", VK_OEM_PLUS, L'=', true, true, std::nullopt},
      {"Ctrl + F : une touche du navigateur, qui reste coupée", 'F', L'f', true, false, std::nullopt},
      {"Ctrl + 6 d'un clavier où le 6 est un 6", '6', L'6', true, false, std::nullopt},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(geste_zoom_du_clavier(c.touche, c.caractere, c.ctrl, c.alt), c.attendu) << c.nom;
  }
}

// The browser's own accelerator keys are switched off, so Ctrl with plus, minus or 0 works through
// the host's key handler.
TEST_F(HoteWebView2Test, LesTouchesDeZoomZoomentEtRienDAutre) {
  ASSERT_TRUE(controleur_.sur_touche);
  controleur_.zoom = 1.0;
  // Ctrl held, as this thread's keyboard state says.
  BYTE clavier[256] = {};
  // The high bit of a key's byte means that it is down.
  clavier[VK_CONTROL] = 0x80;
  // Sets the calling thread's table only, which is enough because the handler is invoked on this
  // same thread.
  ASSERT_TRUE(SetKeyboardState(clavier));

  essai::FausseTouche plus(COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN, VK_ADD);
  ASSERT_EQ(controleur_.sur_touche->Invoke(&controleur_, &plus), S_OK);
  EXPECT_EQ(controleur_.zoom, 1.1);
  // Marked as handled, so that the engine does not act on the same key as well.
  EXPECT_EQ(plus.traitee, TRUE);

  // Released, an F5 or the key's release: the zoom stays, the key goes on.
  essai::FausseTouche relachee(COREWEBVIEW2_KEY_EVENT_KIND_KEY_UP, VK_ADD);
  essai::FausseTouche f5(COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN, VK_F5);
  for (essai::FausseTouche* touche : {&relachee, &f5}) {
    ASSERT_EQ(controleur_.sur_touche->Invoke(&controleur_, touche), S_OK);
    EXPECT_EQ(controleur_.zoom, 1.1);
    EXPECT_FALSE(touche->traitee);
  }

  essai::FausseTouche zero(COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN, VK_NUMPAD0);
  ASSERT_EQ(controleur_.sur_touche->Invoke(&controleur_, &zero), S_OK);
  EXPECT_EQ(controleur_.zoom, 1.0);

  // With Ctrl up, the minus key is ordinary typing. This also leaves the thread's keyboard state
  // clear for the tests that follow.
  clavier[VK_CONTROL] = 0;
  SetKeyboardState(clavier);
  essai::FausseTouche moins(COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN, VK_SUBTRACT);
  ASSERT_EQ(controleur_.sur_touche->Invoke(&controleur_, &moins), S_OK);
  EXPECT_EQ(controleur_.zoom, 1.0);
  EXPECT_FALSE(moins.traitee);
}

TEST_F(HoteWebView2Test, UnMoteurQuiTombeEstRelanceSelonCeQuiEstTombe) {
  ASSERT_TRUE(controleur_.vue.sur_defaillance);
  using R = std::vector<std::string>;
  // The page's renderer gone: the page again.
  EXPECT_EQ(apres_defaillances({COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED}), R{"rechargement"});
  // Said to be unresponsive: busy, twice, and the page is left as it is; hung
  // for good, a third time in a row, and it is loaded again.
  const auto sans_reponse = COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE;
  EXPECT_EQ(apres_defaillances({sans_reponse, sans_reponse}), R{});
  EXPECT_EQ(apres_defaillances({sans_reponse}), R{"rechargement"});
  EXPECT_EQ(apres_defaillances({sans_reponse}), R{});
  // A helper the engine starts again itself: nothing to do.
  EXPECT_EQ(apres_defaillances({COREWEBVIEW2_PROCESS_FAILED_KIND_GPU_PROCESS_EXITED,
                                COREWEBVIEW2_PROCESS_FAILED_KIND_UTILITY_PROCESS_EXITED}),
            R{});
  EXPECT_EQ(moteur_arrete_, 0);
  // The browser process gone: the window's to start again, not a reload.
  EXPECT_EQ(apres_defaillances({COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED}), R{});
  EXPECT_EQ(moteur_arrete_, 1);
}

// The page's full screen (the couch view) goes to the window, both ways.
TEST_F(HoteWebView2Test, LePleinEcranDeLaPageVaALaFenetre) {
  auto& vue = controleur_.vue;
  ASSERT_TRUE(vue.sur_plein_ecran);
  for (const BOOL plein : {TRUE, FALSE}) {
    // Set before the call: the event carries no arguments, so the handler has to ask the view
    // whether it holds a full-screen element.
    vue.contient_plein_ecran = plein;
    EXPECT_EQ(vue.sur_plein_ecran->Invoke(&vue, nullptr), S_OK);
  }
  EXPECT_EQ(plein_ecran_, (std::vector<bool>{true, false}));
}

TEST_F(HoteWebView2Test, UnePageQuiTueSonRenduNEstPasRechargeeSansFin) {
  const auto k = COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED;
  // Five failures within moments give three reloads; the fourth and fifth add nothing to the
  // journal. The host decides this from the times kept in rechargements_.
  EXPECT_EQ(apres_defaillances({k, k, k, k, k}), (std::vector<std::string>(3, "rechargement")));
}

TEST_F(HoteWebView2Test, UnAppelDeLaPageEstReponduDepuisLeFilDeLaFenetre) {
  ASSERT_EQ(envoyer(FauxMessage(kPage, appel(3))), S_OK);
  // A page with a query or a fragment is still the launcher's.
  ASSERT_EQ(envoyer(FauxMessage(L"https://kestravon.example/jeu.html?id=4#mods", appel(4))), S_OK);

  // One task carries one reply: after the first, reply 4 must not be in the view yet, and after
  // the second both are there in call order.
  ASSERT_TRUE(executer_une_tache());
  // The view is touched from the UI thread's task only.
  EXPECT_EQ(controleur_.vue.messages_postes, std::vector<std::wstring>{reponse_vide(3)});
  ASSERT_TRUE(executer_une_tache());
  EXPECT_EQ(controleur_.vue.messages_postes, (std::vector<std::wstring>{reponse_vide(3), reponse_vide(4)}));
}

// The view goes to another page: the calls of the page it left that have
// not run are dropped, and the new page's are answered.
TEST_F(HoteWebView2Test, UnePageQuitteeNAttendPlusSesAppels) {
  std::promise<void> au_travail, relacher;
  std::once_flag une_fois;
  const auto relache = relacher.get_future().share();
  retenue_ = [&, relache] {
    std::call_once(une_fois, [&] { au_travail.set_value(); });
    relache.wait();
  };
  ASSERT_EQ(envoyer(FauxMessage(kPage, appel(1))), S_OK);
  au_travail.get_future().wait();  // the worker holds call 1's reply
  ASSERT_EQ(envoyer(FauxMessage(kPage, appel(2))), S_OK);
  FausseNavigation navigation(L"https://kestravon.example/jeu.html?id=7", FALSE);
  ASSERT_EQ(controleur_.vue.sur_navigation->Invoke(&controleur_.vue, &navigation), S_OK);
  ASSERT_EQ(envoyer(FauxMessage(L"https://kestravon.example/jeu.html?id=7", appel(3))), S_OK);
  relacher.set_value();
  ASSERT_TRUE(executer_une_tache());
  ASSERT_TRUE(executer_une_tache());
  EXPECT_EQ(controleur_.vue.messages_postes, (std::vector<std::wstring>{reponse_vide(1), reponse_vide(3)}));
  retenue_ = nullptr;  // every call is answered: the worker calls it no more
}

TEST_F(HoteWebView2Test, SeulsLesTextesDeLaPageDuLanceurSontDesAppels) {
  struct Cas {
    const wchar_t* source;
    std::optional<std::wstring> texte;
  };
  const Cas ignores[] = {
      {L"https://evil.example/index.html", appel(1)},
      {L"https://kestravon.example.evil.test/index.html", appel(1)},
      {L"http://kestravon.example/index.html", appel(1)},
      {L"file:///C:/Programmes/KESTRAVON/ui/index.html", appel(1)},
      {L"about:blank", appel(1)},
      {L"", appel(1)},
      {L"https://kestravon.example/%2e%2e/index.html", appel(1)},
      // Posted as an object, not as the page's JSON text.
      {kPage, std::nullopt},
  };
  for (const auto& [source, texte] : ignores) {
    // An ignored message is still answered with S_OK: refusing it is not an error of the handler.
    EXPECT_EQ(envoyer(FauxMessage(source, texte)), S_OK) << source;
  }
  // The bridge answers in arrival order: had any of those reached it, its
  // reply would come before this one's.
  ASSERT_EQ(envoyer(FauxMessage(kPage, appel(99))), S_OK);
  ASSERT_TRUE(executer_une_tache());
  EXPECT_EQ(controleur_.vue.messages_postes, std::vector<std::wstring>{reponse_vide(99)});
}

TEST_F(HoteWebView2Test, UneReponseArriveeApresLaFenetreNeVaNullePart) {
  ASSERT_EQ(envoyer(FauxMessage(kPage, appel(1))), S_OK);
  // The call may still be with the bridge or its reply may already be queued; either way the
  // outcome must be the same.
  hote_.reset();
  // The task still arrives and runs, so it must find out by itself that the host is gone. The fake
  // view is still alive, which lets the next line show that it received nothing.
  ASSERT_TRUE(executer_une_tache());
  EXPECT_TRUE(controleur_.vue.messages_postes.empty());
}

TEST_F(HoteWebView2Test, LaNavigationResteDansLesPagesDuLanceur) {
  struct Cas {
    const wchar_t* uri;
    BOOL geste;
    bool annulee;
    bool au_navigateur;
  };
  // Three outcomes: the launcher's pages load in the view, an http(s) link followed by a gesture
  // is cancelled and handed to the browser, and the rest is cancelled and goes nowhere. An address
  // on the launcher's host that climbs with ".." belongs to the last group, gesture or not being
  // beside the point.
  const Cas cas[] = {
      {kPage, FALSE, false, false},
      {L"https://kestravon.example/jeu.html?id=7", TRUE, false, false},
      // A web link the user followed opens in the browser, never in the view.
      {L"https://store.example/app/10", TRUE, true, true},
      {L"http://store.example/", TRUE, true, true},
      // Without the user's gesture, a page cannot open the browser.
      {L"https://store.example/app/10", FALSE, true, false},
      {L"file:///C:/Windows/win.ini", TRUE, true, false},
      {L"https://kestravon.example/../../Windows/win.ini", TRUE, true, false},
      {L"javascript:alert(1)", TRUE, true, false},
      {L"data:text/html,<p>x</p>", TRUE, true, false},
  };
  // Frames follow the same rules as the page itself, so one table serves both handlers.
  for (const auto* gestionnaire : {&controleur_.vue.sur_navigation, &controleur_.vue.sur_navigation_cadre}) {
    for (const auto& [uri, geste, annulee, au_navigateur] : cas) {
      navigateur_.clear();
      FausseNavigation navigation(uri, geste);
      EXPECT_EQ((*gestionnaire)->Invoke(&controleur_.vue, &navigation), S_OK);
      // A handler that lets a navigation through may leave the cancel flag untouched, which counts
      // as not cancelled.
      EXPECT_EQ(navigation.annulee.value_or(FALSE), annulee ? TRUE : FALSE) << uri;
      EXPECT_EQ(navigateur_, au_navigateur ? std::vector<std::wstring>{uri} : std::vector<std::wstring>{}) << uri;
    }
  }
}

TEST_F(HoteWebView2Test, AucuneNouvelleFenetre) {
  struct Cas {
    const wchar_t* uri;
    BOOL geste;
    bool au_navigateur;
  };
  // The launcher's own page gets no second window either, and it is not sent to the browser.
  const Cas cas[] = {
      {L"https://store.example/app/10", TRUE, true},
      {L"https://store.example/app/10", FALSE, false},
      {kPage, TRUE, false},
      {L"about:blank", TRUE, false},
  };
  for (const auto& [uri, geste, au_navigateur] : cas) {
    navigateur_.clear();
    FausseNouvelleFenetre demande(uri, geste);
    EXPECT_EQ(controleur_.vue.sur_nouvelle_fenetre->Invoke(&controleur_.vue, &demande), S_OK);
    // Unlike the cancel flag above, this one must have been set. Handled with no window supplied
    // is what makes the engine open none; left unset, it would open its own.
    EXPECT_EQ(demande.traitee, std::optional<BOOL>(TRUE)) << uri;
    EXPECT_FALSE(demande.fenetre_fournie) << uri;
    EXPECT_EQ(navigateur_, au_navigateur ? std::vector<std::wstring>{uri} : std::vector<std::wstring>{}) << uri;
  }
}

// The PC's covers come from Steam's folders, found by app id, under a host
// of their own that the launcher answers for: nothing there reaches the
// network, and no address names a file.
TEST_F(HoteWebView2Test, LesCouverturesDuPcNeViennentQueDeSteam) {
  monde_.installer_steam(monde_.situer(R"(C:\Steam)"));
  const std::string portal = test::octets_jpeg(600, 900, "portal");
  test::Monde::ecrire(monde_.drive_c() + "/Steam/appcache/librarycache/620/library_600x900.jpg", portal);
  test::Monde::ecrire(monde_.drive_c() + "/Steam/config/loginusers.vdf", "secret");
  auto& vue = controleur_.vue;
  EXPECT_EQ(vue.filtres, (std::vector<std::pair<std::wstring, COREWEBVIEW2_WEB_RESOURCE_CONTEXT>>{
                             {L"https://couvertures.kestravon.example/*", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL}}));
  EXPECT_NE(vue.script.find(L"couvertures: 'https://couvertures.kestravon.example/steam/'"), std::wstring::npos);

  struct Cas {
    const wchar_t* uri;
    int statut;
    std::string contenu;
  } const cas[] = {
      {L"https://couvertures.kestravon.example/steam/620", 200, portal},
      {L"https://couvertures.kestravon.example/steam/440", 404, ""},
      {L"https://couvertures.kestravon.example/steam/..%5C..%5Cconfig%5Cloginusers.vdf", 404, ""},
      {L"https://couvertures.kestravon.example/steam/620?x", 404, ""},
      {L"https://couvertures.kestravon.example/index.html", 404, ""},
  };
  for (const auto& c : cas) {
    essai::FausseRequeteDeRessource demande(c.uri);
    EXPECT_EQ(vue.sur_ressource->Invoke(&vue, &demande), S_OK) << c.uri;
    // A cover's address is answered later, once the image is read off the
    // UI thread; any other address at once.
    const bool couverture = c.uri == std::wstring_view(L"https://couvertures.kestravon.example/steam/620") ||
                            c.uri == std::wstring_view(L"https://couvertures.kestravon.example/steam/440");
    EXPECT_EQ(demande.reportee, couverture) << c.uri;
    if (couverture) {
      EXPECT_FALSE(demande.reponse) << c.uri;
      ASSERT_TRUE(executer_une_tache()) << c.uri;
      EXPECT_TRUE(demande.report_termine) << c.uri;
    }
    ASSERT_TRUE(demande.reponse) << c.uri;
    EXPECT_EQ(demande.reponse->statut, c.statut) << c.uri;
    EXPECT_EQ(demande.reponse->contenu, c.contenu) << c.uri;
    if (c.statut == 200) {
      EXPECT_EQ(demande.reponse->entetes, L"Content-Type: image/jpeg\r\nX-Content-Type-Options: nosniff");
    }
  }
  // The window closed while an image is read: the read ends, and its answer
  // finds no host to deliver to.
  essai::FausseRequeteDeRessource tardive(L"https://couvertures.kestravon.example/steam/620");
  EXPECT_EQ(vue.sur_ressource->Invoke(&vue, &tardive), S_OK);
  hote_.reset();
  ASSERT_TRUE(executer_une_tache());
  EXPECT_FALSE(tardive.reponse);
  EXPECT_FALSE(tardive.report_termine);
}

}  // namespace
}  // namespace kestravon
