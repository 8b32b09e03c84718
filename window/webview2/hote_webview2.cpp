#include "window/webview2/hote_webview2.hpp"

#include <shlwapi.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/windows/utf16.hpp"
#include "window/couvertures_du_pc.hpp"
#include "window/politique_navigation.hpp"
#include "window/script_api.hpp"
#include "window/systeme_de_la_page.hpp"
#include "window/zoom.hpp"

namespace kestravon {

namespace {

using platform::en_utf16;
using platform::en_utf8;

// A text an interface gives through an out parameter, as UTF-8.
template <typename F>
std::optional<std::string> lire_texte(F lire) {
  com::TexteCom texte;
  if (FAILED(lire(texte.adresse()))) return std::nullopt;
  return en_utf8(texte.get());
}

// Where a navigation or a new window the view asks for goes, by the one
// rule of every backend.
template <typename I>
Navigation ou_va(const std::optional<std::string>& uri, I* args, bool page_du_lanceur,
                 std::string_view hote_ressources) {
  BOOL geste = FALSE;
  const bool par_le_joueur = SUCCEEDED(args->get_IsUserInitiated(&geste)) && geste;
  return uri ? decider_navigation(*uri, page_du_lanceur, par_le_joueur, hote_ressources) : Navigation::refuser;
}

}  // namespace

// A cover request the engine waits for, while its image is read.
struct CouvertureEnAttente {
  com::Ref<ICoreWebView2WebResourceRequestedEventArgs> demande;
  com::Ref<ICoreWebView2Deferral> report;
  com::Ref<ICoreWebView2Environment> environnement;
};

struct HoteWebView2::Etat {
  // Touched on the UI thread only, and released there with the host.
  com::Ref<ICoreWebView2> vue;
  std::unordered_map<std::uint64_t, CouvertureEnAttente> couvertures;
  std::uint64_t derniere_couverture = 0;
};

namespace {

// The response to a cover request: the image, or "not found" (the page
// then shows the record's banner).
HRESULT repondre_couverture(const CouvertureEnAttente& attente, const std::optional<ImageLocale>& image) {
  com::Ref<IStream> flux;
  if (image && image->octets.size() <= UINT_MAX) {
    flux = com::Ref<IStream>::prendre(SHCreateMemStream(reinterpret_cast<const BYTE*>(image->octets.data()),
                                                        static_cast<UINT>(image->octets.size())));
  }
  const std::wstring entetes =
      flux ? L"Content-Type: " + en_utf16(image->type).value_or(L"") + L"\r\nX-Content-Type-Options: nosniff" : L"";
  com::Ref<ICoreWebView2WebResourceResponse> reponse;
  if (HRESULT h = attente.environnement->CreateWebResourceResponse(
          flux.get(), flux ? 200 : 404, flux ? L"OK" : L"Not Found", entetes.c_str(), reponse.adresse());
      FAILED(h))
    return h;
  return attente.demande->put_Response(reponse.get());
}

}  // namespace

std::optional<GesteZoom> geste_zoom_du_clavier(UINT touche, wchar_t caractere, bool ctrl, bool alt) {
  if (!ctrl || alt) return std::nullopt;
  if (touche == VK_ADD || caractere == L'+' || caractere == L'=') return GesteZoom::agrandir;
  if (touche == VK_SUBTRACT || caractere == L'-') return GesteZoom::reduire;
  if (touche == '0' || touche == VK_NUMPAD0) return GesteZoom::retablir;
  return std::nullopt;
}

HoteWebView2::HoteWebView2(ConfigurationHote configuration, Pont& pont)
    : configuration_(std::move(configuration)),
      pont_(pont),
      hote_(kHoteRessources),
      dossier_uri_("https://" + hote_ + "/"),
      couvertures_uri_("https://" + std::string(kHoteCouvertures) + "/steam/"),
      etat_(std::make_shared<Etat>()) {}

HoteWebView2::~HoteWebView2() = default;

std::wstring HoteWebView2::adresse_de_depart() const {
  return L"https://" + *en_utf16(kHoteRessources) + L"/" + configuration_.page;
}

HRESULT HoteWebView2::installer(ICoreWebView2Controller* controleur) {
  if (!controleur) return E_POINTER;
  // The page's own colour until it paints, never white.
  const auto controleur2 = com::Ref<ICoreWebView2Controller>::partager(controleur)
                               .demander<ICoreWebView2Controller2>(IID_ICoreWebView2Controller2);
  if (!controleur2) return E_NOINTERFACE;
  if (HRESULT h = controleur2->put_DefaultBackgroundColor(configuration_.fond); FAILED(h)) return h;
  // The zoom of the last run; Ctrl + wheel (the view's own zoom control) and
  // Ctrl + plus, minus and 0 change it, and each change is kept for the next
  // start.
  if (HRESULT h = controleur->put_ZoomFactor(zoom_valide(configuration_.zoom)); FAILED(h)) return h;
  auto zoom =
      com::gestionnaire<ICoreWebView2ZoomFactorChangedEventHandler, IID_ICoreWebView2ZoomFactorChangedEventHandler>(
          [this](ICoreWebView2Controller* source, IUnknown*) -> HRESULT {
            double facteur = 0;
            if (source && configuration_.garder_zoom && SUCCEEDED(source->get_ZoomFactor(&facteur))) {
              configuration_.garder_zoom(facteur);
            }
            return S_OK;
          });
  EventRegistrationToken jeton{};
  if (HRESULT h = controleur->add_ZoomFactorChanged(zoom.get(), &jeton); FAILED(h)) return h;
  // The browser's own keys are off, and its zoom keys with them: the same
  // steps as the GTK window's, on the same keys.
  auto touches = com::gestionnaire<ICoreWebView2AcceleratorKeyPressedEventHandler,
                                   IID_ICoreWebView2AcceleratorKeyPressedEventHandler>(
      [](ICoreWebView2Controller* source, ICoreWebView2AcceleratorKeyPressedEventArgs* touche) -> HRESULT {
        COREWEBVIEW2_KEY_EVENT_KIND genre{};
        UINT code = 0;
        if (!source || !touche || FAILED(touche->get_KeyEventKind(&genre)) ||
            genre != COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN || FAILED(touche->get_VirtualKey(&code))) {
          return S_OK;
        }
        const auto caractere = static_cast<wchar_t>(MapVirtualKeyW(code, MAPVK_VK_TO_CHAR) & 0xFFFF);
        const auto geste =
            geste_zoom_du_clavier(code, caractere, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0);
        double actuel = kZoomParDefaut;
        if (!geste || FAILED(source->get_ZoomFactor(&actuel))) return S_OK;
        source->put_ZoomFactor(zoom_apres(actuel, *geste));
        return touche->put_Handled(TRUE);
      });
  if (HRESULT h = controleur->add_AcceleratorKeyPressed(touches.get(), &jeton); FAILED(h)) return h;

  com::Ref<ICoreWebView2> vue;
  if (HRESULT h = controleur->get_CoreWebView2(vue.adresse()); FAILED(h)) return h;
  if (!vue) return E_POINTER;
  if (HRESULT h = regler(vue.get()); FAILED(h)) return h;
  if (HRESULT h = brancher(vue.get()); FAILED(h)) return h;
  etat_->vue = vue;
  return vue->Navigate(adresse_de_depart().c_str());
}

// A viewer of the launcher's own pages: no developer tools, browser menus,
// status bar or browser keys (reload, find, print...), no form data kept.
HRESULT HoteWebView2::regler(ICoreWebView2* vue) {
  com::Ref<ICoreWebView2Settings> reglages;
  if (HRESULT h = vue->get_Settings(reglages.adresse()); FAILED(h)) return h;
  if (!reglages) return E_POINTER;
  for (HRESULT h : {reglages->put_IsScriptEnabled(TRUE), reglages->put_IsWebMessageEnabled(TRUE),
                    reglages->put_AreDefaultScriptDialogsEnabled(TRUE), reglages->put_AreHostObjectsAllowed(FALSE),
                    reglages->put_AreDevToolsEnabled(FALSE), reglages->put_AreDefaultContextMenusEnabled(FALSE),
                    reglages->put_IsStatusBarEnabled(FALSE), reglages->put_IsZoomControlEnabled(TRUE)}) {
    if (FAILED(h)) return h;
  }
  const auto reglages3 = reglages.demander<ICoreWebView2Settings3>(IID_ICoreWebView2Settings3);
  if (!reglages3) return E_NOINTERFACE;
  if (HRESULT h = reglages3->put_AreBrowserAcceleratorKeysEnabled(FALSE); FAILED(h)) return h;
  // Autofill arrived later in the runtime: off where there is one.
  if (const auto reglages4 = reglages.demander<ICoreWebView2Settings4>(IID_ICoreWebView2Settings4)) {
    reglages4->put_IsPasswordAutosaveEnabled(FALSE);
    reglages4->put_IsGeneralAutofillEnabled(FALSE);
  }

  // The resource folder as an origin of its own; no other origin may read it.
  const auto vue3 = com::Ref<ICoreWebView2>::partager(vue).demander<ICoreWebView2_3>(IID_ICoreWebView2_3);
  if (!vue3) return E_NOINTERFACE;
  return vue3->SetVirtualHostNameToFolderMapping(en_utf16(kHoteRessources)->c_str(), configuration_.dossier.c_str(),
                                                 COREWEBVIEW2_HOST_RESOURCE_ACCESS_KIND_DENY);
}

HRESULT HoteWebView2::brancher(ICoreWebView2* vue) {
  const auto script =
      en_utf16(script_api(noms_des_operations_js(), couvertures_uri_, systeme_de_la_page(true), kTransportWebView2));
  if (HRESULT h = vue->AddScriptToExecuteOnDocumentCreated(script->c_str(), nullptr); FAILED(h)) return h;

  EventRegistrationToken jeton{};
  const std::weak_ptr<Etat> etat = etat_;

  // A call from the launcher's own page goes to the bridge; its reply is
  // made on the worker and posted to the page from the UI thread.
  auto message =
      com::gestionnaire<ICoreWebView2WebMessageReceivedEventHandler, IID_ICoreWebView2WebMessageReceivedEventHandler>(
          [this, etat](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* args) -> HRESULT {
            if (!args) return S_OK;
            const auto source = lire_texte([&](LPWSTR* t) { return args->get_Source(t); });
            if (!source || !est_dans_les_ressources(*source, dossier_uri_)) return S_OK;
            const auto requete = lire_texte([&](LPWSTR* t) { return args->TryGetWebMessageAsString(t); });
            if (!requete) return S_OK;  // not a text: not one of the page's calls
            auto poster = configuration_.sur_le_fil_ui;
            pont_.recevoir(*requete, [etat, poster, requete = *requete](ReponsePont reponse) {
              auto json = std::make_shared<std::wstring>(
                  en_utf16(message_de_reponse(requete, reponse)).value_or(std::wstring()));
              poster([etat, json] {
                if (const auto vivant = etat.lock(); vivant && vivant->vue && !json->empty()) {
                  vivant->vue->PostWebMessageAsJson(json->c_str());
                }
              });
            });
            return S_OK;
          });
  if (HRESULT h = vue->add_WebMessageReceived(message.get(), &jeton); FAILED(h)) return h;

  // Only the launcher's pages show, in the view and in any frame; a web
  // link the user followed goes to the default browser.
  // True when the navigation goes on, to a page of the launcher.
  const auto autoriser = [this](ICoreWebView2NavigationStartingEventArgs* args) {
    if (!args) return false;
    const auto uri = lire_texte([&](LPWSTR* t) { return args->get_Uri(t); });
    const Navigation decision = ou_va(uri, args, uri && est_dans_les_ressources(*uri, dossier_uri_), hote_);
    if (decision == Navigation::montrer) return true;
    args->put_Cancel(TRUE);
    if (decision == Navigation::navigateur) configuration_.ouvrir_navigateur(en_utf16(*uri).value_or(std::wstring()));
    return false;
  };
  // The view leaves its page (for the engine's cache too): the bridge no
  // longer waits on the calls that page made.
  auto navigation =
      com::gestionnaire<ICoreWebView2NavigationStartingEventHandler, IID_ICoreWebView2NavigationStartingEventHandler>(
          [this, autoriser](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) -> HRESULT {
            if (autoriser(args)) pont_.page_changee();
            return S_OK;
          });
  auto navigation_de_cadre =
      com::gestionnaire<ICoreWebView2NavigationStartingEventHandler, IID_ICoreWebView2NavigationStartingEventHandler>(
          [autoriser](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) -> HRESULT {
            autoriser(args);
            return S_OK;
          });
  if (HRESULT h = vue->add_NavigationStarting(navigation.get(), &jeton); FAILED(h)) return h;
  if (HRESULT h = vue->add_FrameNavigationStarting(navigation_de_cadre.get(), &jeton); FAILED(h)) return h;

  // No second window, ever; a web link opened by the user goes to the browser.
  auto fenetre =
      com::gestionnaire<ICoreWebView2NewWindowRequestedEventHandler, IID_ICoreWebView2NewWindowRequestedEventHandler>(
          [this](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) -> HRESULT {
            if (!args) return S_OK;
            args->put_Handled(TRUE);
            const auto uri = lire_texte([&](LPWSTR* t) { return args->get_Uri(t); });
            if (ou_va(uri, args, false, hote_) == Navigation::navigateur) {
              configuration_.ouvrir_navigateur(en_utf16(*uri).value_or(std::wstring()));
            }
            return S_OK;
          });
  if (HRESULT h = vue->add_NewWindowRequested(fenetre.get(), &jeton); FAILED(h)) return h;

  // The PC's covers: every request to their host is answered here, with the
  // image or "not found", and none goes to the network.
  const std::wstring filtre = L"https://" + *en_utf16(kHoteCouvertures) + L"/*";
  if (HRESULT h = vue->AddWebResourceRequestedFilter(filtre.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL); FAILED(h))
    return h;
  // Each image is read off the UI thread; the engine waits for it through
  // the request's deferral, and the response is made back on the UI thread.
  auto couverture = com::gestionnaire<ICoreWebView2WebResourceRequestedEventHandler,
                                      IID_ICoreWebView2WebResourceRequestedEventHandler>(
      [this, etat](ICoreWebView2* source, ICoreWebView2WebResourceRequestedEventArgs* args) -> HRESULT {
        com::Ref<ICoreWebView2WebResourceRequest> requete;
        if (!source || !args || FAILED(args->get_Request(requete.adresse())) || !requete) return S_OK;
        const auto vue2 = com::Ref<ICoreWebView2>::partager(source).demander<ICoreWebView2_2>(IID_ICoreWebView2_2);
        CouvertureEnAttente attente{com::Ref<ICoreWebView2WebResourceRequestedEventArgs>::partager(args), {}, {}};
        if (!vue2 || FAILED(vue2->get_Environment(attente.environnement.adresse())) || !attente.environnement)
          return S_OK;
        const auto uri = lire_texte([&](LPWSTR* t) { return requete->get_Uri(t); });
        const auto app_id = uri ? couverture_demandee(*uri, couvertures_uri_) : std::nullopt;
        if (!app_id) return repondre_couverture(attente, std::nullopt);
        if (FAILED(args->GetDeferral(attente.report.adresse())) || !attente.report)
          return repondre_couverture(attente, std::nullopt);
        const std::uint64_t numero = ++etat_->derniere_couverture;
        etat_->couvertures.emplace(numero, std::move(attente));
        auto poster = configuration_.sur_le_fil_ui;
        couvertures_.demander(*app_id, [etat, poster, numero](std::optional<ImageLocale> image) {
          auto lue = std::make_shared<std::optional<ImageLocale>>(std::move(image));
          poster([etat, numero, lue] {
            const auto vivant = etat.lock();
            if (!vivant) return;
            const auto attente = vivant->couvertures.find(numero);
            if (attente == vivant->couvertures.end()) return;
            repondre_couverture(attente->second, *lue);
            attente->second.report->Complete();
            vivant->couvertures.erase(attente);
          });
        });
        return S_OK;
      });
  if (HRESULT h = vue->add_WebResourceRequested(couverture.get(), &jeton); FAILED(h)) return h;

  // A process of the engine that fails, as Microsoft's guidance on process
  // events handles it: the page's renderer gone, or hung for good, the page
  // is loaded again (three times a minute at most: a page that kills its
  // renderer each time is left on the engine's own error page). The engine
  // says "unresponsive" every few seconds while a page is merely busy: only
  // the third report in a row counts as hung, since a reload loses what the
  // player was typing. The browser process
  // gone, and every view with it, the window starts the engine anew. The
  // engine starts its other helpers (GPU, utilities) again by itself.
  auto defaillance =
      com::gestionnaire<ICoreWebView2ProcessFailedEventHandler, IID_ICoreWebView2ProcessFailedEventHandler>(
          [this](ICoreWebView2* source, ICoreWebView2ProcessFailedEventArgs* args) -> HRESULT {
            COREWEBVIEW2_PROCESS_FAILED_KIND genre{};
            if (!source || !args || FAILED(args->get_ProcessFailedKind(&genre))) return S_OK;
            switch (genre) {
              case COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE: {
                const auto maintenant = std::chrono::steady_clock::now();
                std::erase_if(sans_reponse_, [&](auto quand) { return maintenant - quand > kSuiteSansReponse; });
                sans_reponse_.push_back(maintenant);
                if (sans_reponse_.size() < kRapportsSansReponse) return S_OK;
                sans_reponse_.clear();
                [[fallthrough]];
              }
              case COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED: {
                const auto maintenant = std::chrono::steady_clock::now();
                std::erase_if(rechargements_, [&](auto quand) { return maintenant - quand > std::chrono::minutes(1); });
                if (rechargements_.size() >= 3) return S_OK;
                rechargements_.push_back(maintenant);
                return source->Reload();
              }
              case COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED:
                if (configuration_.moteur_arrete) configuration_.moteur_arrete();
                return S_OK;
              default:
                return S_OK;
            }
          });
  if (HRESULT h = vue->add_ProcessFailed(defaillance.get(), &jeton); FAILED(h)) return h;

  // The engine fills the view with the element; the window is the host's to make full screen.
  auto plein_ecran = com::gestionnaire<ICoreWebView2ContainsFullScreenElementChangedEventHandler,
                                       IID_ICoreWebView2ContainsFullScreenElementChangedEventHandler>(
      [this](ICoreWebView2* source, IUnknown*) -> HRESULT {
        BOOL plein = FALSE;
        if (source && SUCCEEDED(source->get_ContainsFullScreenElement(&plein)) && configuration_.plein_ecran) {
          configuration_.plein_ecran(plein != FALSE);
        }
        return S_OK;
      });
  return vue->add_ContainsFullScreenElementChanged(plein_ecran.get(), &jeton);
}

}  // namespace kestravon
