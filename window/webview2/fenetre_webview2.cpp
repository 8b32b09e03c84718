#include "window/webview2/fenetre_webview2.hpp"

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/windows/utf16.hpp"
#include "platform/windows/win32.hpp"
#include "window/dernier_scan.hpp"
#include "window/reglages_fenetre.hpp"
#include "window/webview2/echelle_ecran.hpp"
#include "window/webview2/message_indisponible.hpp"
#include "window/zoom.hpp"

namespace kestravon {

namespace {

using platform::en_utf16;

constexpr wchar_t kClasse[] = L"KestravonFenetre";
constexpr UINT kTache = WM_APP + 1;  // lParam: a std::function<void()> to run and delete
constexpr COLORREF kCouleurTexte = RGB(0xe6, 0xe6, 0xeb);
constexpr int kMarge = 48;                                // around the message, at 96 dpi
constexpr int kTaillePolice = 12;                         // points
constexpr int kBoutonPage = 1;                            // the message's button: its control id
constexpr int kBoutonLargeur = 300, kBoutonHauteur = 36;  // at 96 dpi

using CreerEnvironnement = HRESULT(STDAPICALLTYPE*)(PCWSTR, PCWSTR, ICoreWebView2EnvironmentOptions*,
                                                    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler*);

COLORREF couleur(const std::string& texte) {
  unsigned r = 0, v = 0, b = 0;
  char reste = 0;
  if (texte.size() != 7 || std::sscanf(texte.c_str(), "#%2x%2x%2x%c", &r, &v, &b, &reste) != 3) {
    throw std::runtime_error("couleur invalide : " + texte);
  }
  return RGB(r, v, b);
}

// The launcher's own data under the user's local application data: never
// beside the program, which may be read-only.
std::optional<std::wstring> dossier_donnees() {
  PWSTR local = nullptr;
  if (FAILED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &local))) return std::nullopt;
  std::wstring dossier = std::wstring(local) + L"\\KESTRAVON";
  CoTaskMemFree(local);
  return dossier;
}

int a_l_echelle(HWND fenetre, int valeur) { return MulDiv(valeur, static_cast<int>(dpi_de_la_fenetre(fenetre)), 96); }

// As a launch does it: no dialog of the shell's, and the request handed
// over before returning.
void ouvrir_dans_le_navigateur(const std::wstring& adresse) {
  SHELLEXECUTEINFOW ouverture{};
  ouverture.cbSize = sizeof ouverture;
  ouverture.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  ouverture.lpFile = adresse.c_str();
  ouverture.nShow = SW_SHOWNORMAL;
  ShellExecuteExW(&ouverture);
}

LRESULT CALLBACK procedure(HWND fenetre, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    SetWindowLongPtrW(fenetre, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams));
  }
  auto* impl = reinterpret_cast<Fenetre::Impl*>(GetWindowLongPtrW(fenetre, GWLP_USERDATA));
  switch (message) {
    case WM_SIZE:
      // Minimised, the view stops drawing and its timers slow down.
      if (impl && impl->controleur) impl->controleur->put_IsVisible(w != SIZE_MINIMIZED);
      if (impl) impl->ajuster();
      return 0;
    case WM_MOVE:
    case WM_MOVING:
      // The view's own windows (drop-down lists, tooltips) follow the window.
      if (impl && impl->controleur) impl->controleur->NotifyParentWindowPositionChanged();
      break;
    case WM_SETFOCUS:
      // At start and after each Alt+Tab: the page has the keyboard without a click.
      if (impl && impl->controleur) impl->controleur->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
      if (impl && !impl->controleur && impl->bouton) SetFocus(impl->bouton);  // Entrée opens the page
      return 0;
    case WM_NEXTDLGCTL:
      // What a dialog does, and the message's text asks for on Tab: the next
      // (or, with w, the previous) control, or the one in l.
      SetFocus(LOWORD(l) ? reinterpret_cast<HWND>(w) : GetNextDlgTabItem(fenetre, GetFocus(), w != 0));
      return 0;
    case WM_COMMAND:
      if (LOWORD(w) == kBoutonPage && HIWORD(w) == BN_CLICKED) {
        ouvrir_dans_le_navigateur(std::wstring(kPageWebView2.begin(), kPageWebView2.end()));
        return 0;
      }
      break;
    case WM_CLOSE:
      // The view goes before the window that holds it.
      if (impl) impl->fermer_la_vue();
      break;
    case WM_CTLCOLORSTATIC:
      if (impl) {
        LOGBRUSH fond{};
        GetObjectW(impl->fond, sizeof fond, &fond);
        SetTextColor(reinterpret_cast<HDC>(w), kCouleurTexte);
        SetBkColor(reinterpret_cast<HDC>(w), fond.lbColor);
        return reinterpret_cast<LRESULT>(impl->fond);
      }
      break;
    case WM_DPICHANGED: {
      if (impl) impl->mettre_la_police_a_l_echelle(LOWORD(w));
      const auto* propose = reinterpret_cast<const RECT*>(l);
      SetWindowPos(fenetre, nullptr, propose->left, propose->top, propose->right - propose->left,
                   propose->bottom - propose->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case kTache: {
      std::unique_ptr<std::function<void()>> tache(reinterpret_cast<std::function<void()>*>(l));
      (*tache)();
      return 0;
    }
    case WM_DESTROY:
      if (impl) {
        impl->fermer_la_vue();
        impl->fenetre = nullptr;
        impl->message = nullptr;
        impl->bouton = nullptr;
      }
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(fenetre, message, w, l);
}

// The installed runtime's version, as the loader finds it; none without one.
std::optional<std::string> version_du_moteur(HMODULE chargeur) {
  using Version = HRESULT(STDAPICALLTYPE*)(PCWSTR, LPWSTR*);
  const auto version = chargeur ? reinterpret_cast<Version>(reinterpret_cast<void (*)()>(
                                      GetProcAddress(chargeur, "GetAvailableCoreWebView2BrowserVersionString")))
                                : nullptr;
  LPWSTR texte = nullptr;
  if (!version || FAILED(version(nullptr, &texte)) || !texte) return std::nullopt;
  auto resultat = platform::en_utf8(texte);
  CoTaskMemFree(texte);
  if (resultat && resultat->empty()) return std::nullopt;
  return resultat;
}

// Creates the environment, then the view in `impl.fenetre`; says in the
// window why when any step fails.
void demarrer_webview2(Fenetre::Impl& impl, const OptionsFenetre& options);

// The engine's browser process ended, and the view with it: the environment
// and the view are made again, twice at most; then the window says so. The
// new environment waits until the old one's processes have all exited
// (they may still hold its data folder), when the runtime can say so.
void redemarrer_webview2(Fenetre::Impl& impl) {
  impl.fermer_la_vue();
  if (!impl.fenetre) return;
  // The page that asked for full screen is gone: the window gets its frame back.
  mettre_en_plein_ecran(impl.fenetre, false, impl.plein_ecran);
  if (++impl.redemarrages > 2) {
    impl.environnement = {};
    impl.afficher_message(message_moteur_arrete(), true);
    return;
  }
  if (impl.environnement) {
    impl.redemarrage_en_attente = true;
    return;
  }
  impl.hote.reset();
  demarrer_webview2(impl, impl.options);
}

// The old engine's processes are all gone: the one waiting starts.
void apres_la_fin_du_moteur(Fenetre::Impl& impl) {
  impl.environnement = {};
  if (!std::exchange(impl.redemarrage_en_attente, false) || !impl.fenetre) return;
  impl.hote.reset();
  demarrer_webview2(impl, impl.options);
}

// Keeps `environnement` while it can tell when its processes have ended (a
// runtime too old to tell is started again at once).
template <typename SurLeFilUi>
void suivre_la_fin_du_moteur(Fenetre::Impl& impl, ICoreWebView2Environment* environnement,
                             const SurLeFilUi& sur_le_fil_ui) {
  auto suivi = com::Ref<ICoreWebView2Environment>::partager(environnement)
                   .demander<ICoreWebView2Environment5>(IID_ICoreWebView2Environment5);
  if (!suivi) return;
  auto fin = com::gestionnaire<ICoreWebView2BrowserProcessExitedEventHandler,
                               IID_ICoreWebView2BrowserProcessExitedEventHandler>(
      [&impl, sur_le_fil_ui](ICoreWebView2Environment*, ICoreWebView2BrowserProcessExitedEventArgs*) -> HRESULT {
        // From inside the old engine's event: the new one starts from the loop.
        sur_le_fil_ui([&impl] { apres_la_fin_du_moteur(impl); });
        return S_OK;
      });
  EventRegistrationToken jeton{};
  if (SUCCEEDED(suivi->add_BrowserProcessExited(fin.get(), &jeton))) impl.environnement = std::move(suivi);
}

void demarrer_webview2(Fenetre::Impl& impl, const OptionsFenetre& options) {
  // By its full path: never a DLL of that name from another folder.
  if (const auto dossier = platform::dossier_du_programme(); dossier && !impl.chargeur) {
    impl.chargeur =
        LoadLibraryExW((*dossier + L"\\WebView2Loader.dll").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  }
  const auto creer = impl.chargeur ? reinterpret_cast<CreerEnvironnement>(reinterpret_cast<void (*)()>(
                                         GetProcAddress(impl.chargeur, "CreateCoreWebView2EnvironmentWithOptions")))
                                   : nullptr;
  if (!creer) {
    impl.afficher_message(message_chargeur_absent(GetLastError()), false);
    return;
  }

  const auto donnees = dossier_donnees();
  const auto dossier_utf8 = donnees ? platform::en_utf8(*donnees + L"\\") : std::nullopt;
  const auto reglages =
      dossier_utf8 ? std::optional<std::string>(*dossier_utf8 + kFichierReglagesFenetre) : std::nullopt;
  const std::wstring page = en_utf16(options.page).value_or(std::wstring());
  const std::size_t separateur = page.find_last_of(L"\\/");
  // The engine maps the page's folder to its origin only under MAX_PATH: a
  // zip unpacked too deep would otherwise be blamed on the runtime.
  if (const auto complet =
          platform::chemin_complet(separateur == std::wstring::npos ? L"." : page.substr(0, separateur))) {
    const std::wstring dossier = platform::forme_simple(*complet);
    if (dossier.size() >= MAX_PATH) {
      impl.afficher_message(message_dossier_trop_long(platform::en_utf8(dossier).value_or("?"), MAX_PATH - 1), false);
      return;
    }
  }
  const HWND fenetre = impl.fenetre;
  const auto sur_le_fil_ui = [fenetre](std::function<void()> tache) {
    auto* message = new std::function<void()>(std::move(tache));
    if (PostMessageW(fenetre, kTache, 0, reinterpret_cast<LPARAM>(message))) return true;
    delete message;
    return false;
  };
  const COLORREF fond = couleur(options.couleur_fond);
  impl.hote = std::make_unique<HoteWebView2>(
      ConfigurationHote{
          .dossier = separateur == std::wstring::npos ? L"." : page.substr(0, separateur),
          .page = separateur == std::wstring::npos ? page : page.substr(separateur + 1),
          .fond = {.A = 255, .R = GetRValue(fond), .G = GetGValue(fond), .B = GetBValue(fond)},
          .zoom = reglages ? zoom_garde(*reglages) : kZoomParDefaut,
          // Asked from inside one of the engine's events: opened
          // later, from the window's loop, so that the shell
          // never blocks or re-enters that event.
          .ouvrir_navigateur =
              [sur_le_fil_ui](const std::wstring& adresse) {
                sur_le_fil_ui([adresse] { ouvrir_dans_le_navigateur(adresse); });
              },
          .sur_le_fil_ui = sur_le_fil_ui,
          .garder_zoom =
              [reglages](double zoom) {
                if (reglages) garder_zoom(*reglages, zoom);
              },
          // From inside the old host's event: started again from the loop.
          .moteur_arrete = [sur_le_fil_ui, &impl] { sur_le_fil_ui([&impl] { redemarrer_webview2(impl); }); },
          .plein_ecran =
              [&impl](bool plein) {
                if (impl.fenetre) mettre_en_plein_ecran(impl.fenetre, plein, impl.plein_ecran);
              }},
      *impl.pont);

  // The view's colour while it starts, before the controller has one.
  wchar_t couleur_vue[16];
  std::swprintf(couleur_vue, 16, L"FF%02X%02X%02X", GetRValue(fond), GetGValue(fond), GetBValue(fond));
  SetEnvironmentVariableW(L"WEBVIEW2_DEFAULT_BACKGROUND_COLOR", couleur_vue);

  auto echec = [&impl](HRESULT resultat) {
    impl.fermer_la_vue();
    impl.afficher_message(message_webview2_indisponible(resultat, version_du_moteur(impl.chargeur)), true);
  };
  auto vue_creee = com::gestionnaire<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
                                     IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
      [&impl, echec](HRESULT resultat, ICoreWebView2Controller* controleur) -> HRESULT {
        if (SUCCEEDED(resultat) && !controleur) resultat = E_POINTER;
        if (SUCCEEDED(resultat)) {
          impl.controleur = com::Ref<ICoreWebView2Controller>::partager(controleur);
          resultat = impl.hote->installer(controleur);
        }
        if (FAILED(resultat)) {
          echec(resultat);
          return S_OK;
        }
        impl.ajuster();
        impl.controleur->put_IsVisible(!IsIconic(impl.fenetre));
        if (GetFocus() == impl.fenetre) impl.controleur->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
        return S_OK;
      });
  auto environnement_cree = com::gestionnaire<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
                                              IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(
      [&impl, echec, vue_creee, sur_le_fil_ui](HRESULT resultat, ICoreWebView2Environment* environnement) -> HRESULT {
        if (SUCCEEDED(resultat) && !environnement) resultat = E_POINTER;
        if (SUCCEEDED(resultat)) suivre_la_fin_du_moteur(impl, environnement, sur_le_fil_ui);
        if (SUCCEEDED(resultat) && impl.fenetre) {
          resultat = environnement->CreateCoreWebView2Controller(impl.fenetre, vue_creee.get());
        }
        if (FAILED(resultat)) echec(resultat);
        return S_OK;
      });
  // WebView2's own data (its caches, the page's storage) in the launcher's.
  const auto donnees_webview2 = donnees ? std::optional(*donnees + L"\\WebView2") : std::nullopt;
  const HRESULT resultat =
      creer(nullptr, donnees_webview2 ? donnees_webview2->c_str() : nullptr, nullptr, environnement_cree.get());
  if (FAILED(resultat)) echec(resultat);
}

// The message's font, at the screen's scale.
HFONT police_du_message(UINT dpi) {
  return CreateFontW(-MulDiv(kTaillePolice, static_cast<int>(dpi), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                     DEFAULT_PITCH | FF_SWISS, L"Segoe UI");
}

}  // namespace

void Fenetre::Impl::afficher_message(const std::string& texte, bool page_de_telechargement) {
  if (!fenetre) return;
  std::wstring large;
  for (wchar_t c : en_utf16(texte).value_or(L"?")) {
    if (c == L'\n') large += L'\r';  // an edit control breaks lines at CR LF
    large += c;
  }
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!police) police = police_du_message(dpi_de_la_fenetre(fenetre));
  if (!message) {
    // Read-only text rather than a label: the address can be selected and copied.
    message = CreateWindowExW(0, L"EDIT", L"",
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, 0, 0, 0,
                              0, fenetre, nullptr, instance, nullptr);
    SendMessageW(message, WM_SETFONT, reinterpret_cast<WPARAM>(police), TRUE);
  }
  SetWindowTextW(message, large.c_str());
  if (page_de_telechargement && !bouton) {
    bouton = CreateWindowExW(0, L"BUTTON", L"Ouvrir la page de téléchargement",
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, 0, 0, fenetre,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBoutonPage)), instance, nullptr);
    SendMessageW(bouton, WM_SETFONT, reinterpret_cast<WPARAM>(police), TRUE);
    SetFocus(bouton);  // Entrée opens the page
  }
  ajuster();
}

void Fenetre::Impl::mettre_la_police_a_l_echelle(UINT dpi) {
  if (!police) return;
  const HFONT avant = std::exchange(police, police_du_message(dpi));
  for (const HWND controle : {message, bouton}) {
    if (controle) SendMessageW(controle, WM_SETFONT, reinterpret_cast<WPARAM>(police), TRUE);
  }
  DeleteObject(avant);
}

void Fenetre::Impl::fermer_la_vue() {
  if (controleur) controleur->Close();
  controleur = {};
}

void Fenetre::Impl::ajuster() {
  if (!fenetre) return;
  RECT zone{};
  GetClientRect(fenetre, &zone);
  if (controleur) controleur->put_Bounds(zone);
  if (!message) return;
  const int marge = a_l_echelle(fenetre, kMarge);
  const int largeur = std::max(0, static_cast<int>(zone.right) - 2 * marge);
  int hauteur = std::max(0, static_cast<int>(zone.bottom) - 2 * marge);
  if (bouton) {
    // The button right under the text, as long as the window has room.
    const int bouton_l = a_l_echelle(fenetre, kBoutonLargeur), bouton_h = a_l_echelle(fenetre, kBoutonHauteur);
    std::wstring texte(static_cast<size_t>(GetWindowTextLengthW(message)) + 1, L'\0');
    texte.resize(static_cast<size_t>(GetWindowTextW(message, texte.data(), static_cast<int>(texte.size()))));
    RECT mesure{0, 0, largeur, 0};
    const HDC contexte = GetDC(message);
    const HGDIOBJ avant = SelectObject(contexte, police);
    DrawTextW(contexte, texte.c_str(), static_cast<int>(texte.size()), &mesure,
              DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    SelectObject(contexte, avant);
    ReleaseDC(message, contexte);
    const int ecart = marge / 2;
    hauteur = std::clamp(static_cast<int>(mesure.bottom) + a_l_echelle(fenetre, 8), 0,
                         std::max(0, hauteur - bouton_h - ecart));
    MoveWindow(bouton, marge, marge + hauteur + ecart, bouton_l, bouton_h, TRUE);
  }
  MoveWindow(message, marge, marge, largeur, hauteur, TRUE);
}

Fenetre::Fenetre(const OptionsFenetre& options, const LauncherAPI& api) : impl_(std::make_unique<Impl>()) {
  Impl& impl = *impl_;
  if (!impl.instance.tenue()) {
    // Another launcher has this user's data: its window comes forward, and this one shows none.
    if (InstanceUnique::montrer_l_autre(kClasse)) return;
    throw std::runtime_error(kAutreLanceurMuet);
  }
  // WebView2 lives in a single-threaded apartment: this thread's.
  impl.com_initialise = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));

  impl.fond = CreateSolidBrush(couleur(options.couleur_fond));
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW classe{};
  classe.cbSize = sizeof classe;
  classe.lpfnWndProc = procedure;
  classe.hInstance = instance;
  classe.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  classe.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));  // the program's first icon (programme.rc.in)
  classe.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
  classe.hbrBackground = impl.fond;  // the page's colour from the first frame
  classe.lpszClassName = kClasse;
  if (!RegisterClassExW(&classe) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    throw std::runtime_error("impossible de créer la fenêtre : " + platform::message_systeme(GetLastError()));
  }

  // On the main screen, where Windows opens a new window, within its work
  // area: a laptop at 150 % has no room for 1280x720 at that scale.
  const UINT dpi = dpi_du_systeme();
  MONITORINFO ecran{};
  ecran.cbSize = sizeof ecran;
  Zone zone{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &ecran)) {
    zone = {ecran.rcWork.left, ecran.rcWork.top, ecran.rcWork.right, ecran.rcWork.bottom};
  }
  const Zone cadre =
      placement_initial(options.largeur, options.hauteur, dpi, bords_du_cadre(WS_OVERLAPPEDWINDOW, dpi), zone);
  const std::wstring titre = en_utf16(options.titre).value_or(L"KESTRAVON");
  impl.fenetre = CreateWindowExW(0, kClasse, titre.c_str(), WS_OVERLAPPEDWINDOW, cadre.gauche, cadre.haut,
                                 cadre.largeur(), cadre.hauteur(), nullptr, nullptr, instance, &impl);
  if (!impl.fenetre) {
    throw std::runtime_error("impossible de créer la fenêtre : " + platform::message_systeme(GetLastError()));
  }
  ShowWindow(impl.fenetre, SW_SHOWNORMAL);
  UpdateWindow(impl.fenetre);

  // The last catalogue is kept beside the window's other data.
  const auto donnees = dossier_donnees();
  if (donnees) CreateDirectoryW(donnees->c_str(), nullptr);
  const auto fichier = donnees ? platform::en_utf8(*donnees + L"\\") : std::nullopt;
  impl.pont = std::make_unique<Pont>(api, fichier ? *fichier + kFichierDernierScan : std::string());
  impl.pont->anticiper_scan();
  impl.options = options;
  demarrer_webview2(impl, options);
}

Fenetre::~Fenetre() {
  Impl& impl = *impl_;
  if (!impl.instance.tenue()) return;
  if (impl.fenetre) DestroyWindow(impl.fenetre);  // closes the view first
  // Lets the adds received finish (one being written is never cut short); a
  // scan stops. Their replies find no window and are dropped.
  impl.pont.reset();
  impl.hote.reset();
  UnregisterClassW(kClasse, GetModuleHandleW(nullptr));
  if (impl.police) DeleteObject(impl.police);
  if (impl.fond) DeleteObject(impl.fond);
  if (impl.com_initialise) CoUninitialize();
}

void Fenetre::demarrer() {
  MSG message;
  while (impl_->fenetre && GetMessageW(&message, nullptr, 0, 0) > 0) {
    // The message's controls get a dialog's keys: Tab from one to the other,
    // Entrée on the button. Never while the view shows: its keys are the page's.
    if (impl_->message && !impl_->controleur && IsDialogMessageW(impl_->fenetre, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void signaler_echec_du_demarrage(const std::string& message) {
  std::fprintf(stderr, "kestravon: %s\n", message.c_str());
  const std::wstring texte = en_utf16("KESTRAVON n'a pas pu démarrer\u00a0: " + message).value_or(L"KESTRAVON");
  MessageBoxW(nullptr, texte.c_str(), L"KESTRAVON", MB_OK | MB_ICONERROR);
}

}  // namespace kestravon
