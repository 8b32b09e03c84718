#include "window/gtk/fenetre_gtk.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "window/gtk/ressources_gtk.hpp"
#include "window/gtk/zoom_gtk.hpp"
#include "window/politique_navigation.hpp"
#include "window/reglages_fenetre.hpp"

namespace kestravon {

namespace {

template <typename T>
using Possede = std::unique_ptr<T, void (*)(T*)>;

constexpr unsigned kLimiteMemoireWebMo = 512;

// Only the launcher's own pages are shown; web links go to the desktop's
// browser when the user clicked them; nothing else opens, and no new window.
gboolean decider(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer donnees) {
  auto* impl = static_cast<Fenetre::Impl*>(donnees);
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const std::string_view adresse = uri ? uri : "";
  // A new window is never a launcher page here: it opens in the browser or not at all.
  const bool page = type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && est_page_du_lanceur(*impl, adresse, true);
  switch (decider_navigation(adresse, page, webkit_navigation_action_is_user_gesture(action), "")) {
    case Navigation::montrer:
      webkit_policy_decision_use(decision);
      return TRUE;
    case Navigation::navigateur:
      g_app_info_launch_default_for_uri(uri, nullptr, nullptr);
      break;
    case Navigation::refuser:
      break;
  }
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

void charger_la_page(Fenetre::Impl& impl) {
  if (impl.vue) webkit_web_view_load_uri(impl.vue, impl.page_uri.c_str());
}

// A new page shows (the bridge forgets the calls of the one left), or a
// page of the launcher has loaded: what was carried over is in its storage.
void page_chargee(WebKitWebView* vue, WebKitLoadEvent evenement, gpointer donnees) {
  auto* impl = static_cast<Fenetre::Impl*>(donnees);
  if (evenement == WEBKIT_LOAD_COMMITTED && impl->pont) impl->pont->page_changee();
  const char* uri = webkit_web_view_get_uri(vue);
  if (evenement == WEBKIT_LOAD_FINISHED && impl->reprise && uri && est_page_du_lanceur(*impl, uri, false)) {
    impl->reprise->page_chargee();
  }
}

// Said in a dialog too: a launcher started from the desktop has no terminal.
void signaler_autre_lanceur_muet() {
  GtkWidget* dialogue =
      gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_WARNING, GTK_BUTTONS_OK, "%s", kAutreLanceurMuet);
  gtk_window_set_title(GTK_WINDOW(dialogue), "KESTRAVON");
  gtk_dialog_run(GTK_DIALOG(dialogue));
  gtk_widget_destroy(dialogue);
}

gboolean pas_de_menu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer) { return TRUE; }

// The mouse's back and forward buttons (X's 8 and 9), which the engine
// leaves to the page without telling it which they are: through the view's
// history, as a browser does, on the press; the release goes nowhere.
gboolean bouton_de_navigation(GtkWidget* vue, GdkEventButton* bouton, gpointer) {
  if (bouton->button != 8 && bouton->button != 9) return FALSE;
  if (bouton->type == GDK_BUTTON_PRESS) {
    auto* web = WEBKIT_WEB_VIEW(vue);
    if (bouton->button == 8 && webkit_web_view_can_go_back(web)) webkit_web_view_go_back(web);
    if (bouton->button == 9 && webkit_web_view_can_go_forward(web)) webkit_web_view_go_forward(web);
  }
  return TRUE;
}

// The page is a viewer of the launcher's own files: the engine's features it
// never uses stay off, which keeps the web process small.
void sans_fonctions_inutiles(WebKitSettings* reglages) {
  webkit_settings_set_enable_webgl(reglages, FALSE);
  webkit_settings_set_enable_webaudio(reglages, FALSE);
  webkit_settings_set_enable_media(reglages, FALSE);
  webkit_settings_set_enable_media_stream(reglages, FALSE);
  webkit_settings_set_enable_mediasource(reglages, FALSE);
  webkit_settings_set_enable_encrypted_media(reglages, FALSE);
  webkit_settings_set_enable_webrtc(reglages, FALSE);
  webkit_settings_set_enable_html5_database(reglages, FALSE);
  // Drawn by the CPU: a page of covers needs no GPU, and the GL compositor
  // costs the web process about 90 MB (far more where it falls back to
  // software GL), for slower drawing there.
  webkit_settings_set_hardware_acceleration_policy(reglages, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

// Caches sized for a handful of local pages rather than the web; the page
// cache stays, so going back is instant. Above the conservative threshold of
// the limit the web process frees what it can rebuild (collected script
// objects, decoded images out of view); it is never killed.
WebKitWebContext* contexte_web(WebKitWebsiteDataManager* stockage) {
  WebKitMemoryPressureSettings* pression = webkit_memory_pressure_settings_new();
  webkit_memory_pressure_settings_set_memory_limit(pression, kLimiteMemoireWebMo);
  auto* contexte = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", stockage,
                                                   "memory-pressure-settings", pression, nullptr));
  webkit_memory_pressure_settings_free(pression);
  webkit_web_context_set_cache_model(contexte, WEBKIT_CACHE_MODEL_DOCUMENT_BROWSER);
  return contexte;
}

GdkRGBA couleur(const std::string& texte) {
  GdkRGBA rgba{};
  if (!gdk_rgba_parse(&rgba, texte.c_str())) throw std::runtime_error("couleur invalide : " + texte);
  return rgba;
}

// `chemin` with its links resolved; `chemin` itself when it cannot be.
std::string reel(const std::string& chemin) {
  std::unique_ptr<char, decltype(&std::free)> resolu(realpath(chemin.c_str(), nullptr), std::free);
  return resolu ? resolu.get() : chemin;
}

}  // namespace

WebKitWebView* construire_vue_webkit(WebKitWebContext* contexte, WebKitUserContentManager* contenu,
                                     WebKitSettings* reglages) {
  return WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexte, "user-content-manager", contenu,
                                      "settings", reglages, nullptr));
}

FichierDemande fichier_demande(const Fenetre::Impl& impl, std::string_view uri) {
  const auto relatif = chemin_dans_les_ressources(uri, impl.dossier_uri);
  if (!relatif) return {};
  const std::string chemin = impl.dossier_reel + "/" + *relatif;
  // The folder may hold links: where they lead decides.
  std::unique_ptr<char, decltype(&std::free)> lu(realpath(chemin.c_str(), nullptr), std::free);
  if (!lu) return errno == ENOENT ? FichierDemande{.dedans = true, .absent = true, .chemin = chemin} : FichierDemande{};
  const std::string_view fichier = lu.get();
  if (fichier.size() <= impl.dossier_reel.size() + 1 || !fichier.starts_with(impl.dossier_reel) ||
      fichier[impl.dossier_reel.size()] != '/') {
    return {};
  }
  return {.dedans = true, .chemin = lu.get()};
}

bool est_page_du_lanceur(const Fenetre::Impl& impl, std::string_view uri, bool absente_permise) {
  const FichierDemande fichier = fichier_demande(impl, uri);
  return fichier.dedans && (absente_permise || !fichier.absent);
}

Fenetre::Fenetre(const OptionsFenetre& options, const LauncherAPI& api) : impl_(std::make_unique<Impl>()) {
  if (!gtk_init_check(nullptr, nullptr)) {
    throw std::runtime_error("impossible d'ouvrir la fenêtre : aucun affichage graphique (DISPLAY ou WAYLAND_DISPLAY)");
  }
  impl_->api = &api;
  // The page keeps its favourites, history and settings in its storage,
  // under the user's data folder (XDG_DATA_HOME/kestravon).
  const std::string donnees = std::string(g_get_user_data_dir()) + "/kestravon";
  const bool premier_demarrage = !g_file_test(donnees.c_str(), G_FILE_TEST_IS_DIR);
  impl_->instance = std::make_unique<InstanceUnique>(donnees);
  if (!impl_->instance->tenue()) {
    // Another launcher has this user's data: its window comes forward, and this one shows none.
    if (impl_->instance->montrer_l_autre()) return;
    signaler_autre_lanceur_muet();
    throw std::runtime_error(kAutreLanceurMuet);
  }
  const auto separation = options.page.rfind('/');
  impl_->dossier_uri = kDossierUriLanceur;
  std::unique_ptr<char, decltype(&g_free)> nom(
      g_uri_escape_string(options.page.c_str() + separation + 1, nullptr, FALSE), g_free);
  impl_->page_uri = impl_->dossier_uri + nom.get();
  impl_->dossier_reel = reel(options.page.substr(0, separation));
  const GdkRGBA fond = couleur(options.couleur_fond);

  // The page is dark: the pop-ups GTK draws for it (drop-down lists) are too.
  g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", TRUE, nullptr);
  impl_->fenetre = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  impl_->instance->ecouter(GTK_WINDOW(impl_->fenetre));
  gtk_window_set_title(GTK_WINDOW(impl_->fenetre), options.titre.c_str());
  gtk_window_set_default_size(GTK_WINDOW(impl_->fenetre), options.largeur, options.hauteur);
  Possede<GtkCssProvider> style(gtk_css_provider_new(), [](GtkCssProvider* p) { g_object_unref(p); });
  const std::string css = "window { background-color: " + options.couleur_fond + "; }";
  gtk_css_provider_load_from_data(style.get(), css.c_str(), -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(impl_->fenetre), GTK_STYLE_PROVIDER(style.get()),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);

  Possede<WebKitUserContentManager> contenu(webkit_user_content_manager_new(),
                                            [](WebKitUserContentManager* c) { g_object_unref(c); });
  connecter_pont(*impl_, contenu.get(), donnees);
  Possede<WebKitSettings> reglages(webkit_settings_new(), [](WebKitSettings* s) { g_object_unref(s); });
  webkit_settings_set_enable_developer_extras(reglages.get(), FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(reglages.get(), FALSE);
  sans_fonctions_inutiles(reglages.get());
  const std::string cache = std::string(g_get_user_cache_dir()) + "/kestravon";
  Possede<WebKitWebsiteDataManager> stockage(
      webkit_website_data_manager_new("base-data-directory", donnees.c_str(), "base-cache-directory", cache.c_str(),
                                      nullptr),
      [](WebKitWebsiteDataManager* m) { g_object_unref(m); });
  Possede<WebKitWebContext> contexte(contexte_web(stockage.get()), [](WebKitWebContext* c) { g_object_unref(c); });
  servir_les_ressources(contexte.get(), *impl_);
  impl_->vue = construire_vue_webkit(contexte.get(), contenu.get(), reglages.get());
  webkit_web_view_set_background_color(impl_->vue, &fond);
  impl_->fichier_reglages = donnees + "/" + kFichierReglagesFenetre;
  brancher_zoom(impl_->vue, impl_->fichier_reglages);
  g_signal_connect(impl_->vue, "decide-policy", G_CALLBACK(decider), impl_.get());
  g_signal_connect(impl_->vue, "context-menu", G_CALLBACK(pas_de_menu), nullptr);
  g_signal_connect(impl_->vue, "button-press-event", G_CALLBACK(bouton_de_navigation), nullptr);
  g_signal_connect(impl_->vue, "button-release-event", G_CALLBACK(bouton_de_navigation), nullptr);
  g_signal_connect(impl_->fenetre, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer donnees) {
                     auto* impl = static_cast<Impl*>(donnees);
                     impl->fenetre = nullptr;
                     impl->vue = nullptr;
                     if (gtk_main_level() > 0) gtk_main_quit();
                   }),
                   impl_.get());

  g_signal_connect(impl_->vue, "load-changed", G_CALLBACK(page_chargee), impl_.get());

  gtk_container_add(GTK_CONTAINER(impl_->fenetre), GTK_WIDGET(impl_->vue));
  // The page loads once what earlier versions kept is carried over.
  impl_->reprise = std::make_unique<RepriseDuStockage>(contexte.get(), contenu.get(), donnees, premier_demarrage,
                                                       [impl = impl_.get()] { charger_la_page(*impl); });
  gtk_widget_show_all(impl_->fenetre);
}

Fenetre::~Fenetre() {
  if (!impl_->instance->tenue()) return;
  impl_->reprise.reset();
  if (impl_->fenetre) gtk_widget_destroy(impl_->fenetre);
  // Lets the adds received finish (one being written is never cut short); a scan stops.
  impl_->pont.reset();
}

void Fenetre::demarrer() {
  if (impl_->fenetre) gtk_main();
}

void signaler_echec_du_demarrage(const std::string& message) {
  std::fprintf(stderr, "kestravon: %s\n", message.c_str());
}

}  // namespace kestravon
