// The script bridge's transport on WebKitGTK: the page's calls arrive as
// script messages on the GTK main thread and go to the portable bridge; its
// replies come back from the worker and are answered on the main thread.
// Nothing of GTK, WebKit or JavaScriptCore is touched on the worker.
#include <cstddef>
#include <memory>
#include <string>

#include "window/gtk/fenetre_gtk.hpp"
#include "window/gtk/ressources_gtk.hpp"
#include "window/gtk/script_pont.hpp"
#include "window/pont.hpp"
#include "window/script_api.hpp"
#include "window/systeme_de_la_page.hpp"

namespace kestravon {

namespace {

// The page's Promise for one call. Released on the main thread only.
struct Promesse {
  WebKitScriptMessageReply* reponse;  // referenced
  JSCContext* contexte;               // referenced: the isolated world's

  ~Promesse() {
    webkit_script_message_reply_unref(reponse);
    g_object_unref(contexte);
  }
};

struct Livraison {
  std::unique_ptr<Promesse> promesse;
  ReponsePont reponse;
};

// A reply this large is a large library's catalogue.
constexpr std::size_t kGrandeReponse = std::size_t{1} << 20;

void repondre(WebKitScriptMessageReply* reponse, const ReponsePont& contenu, JSCContext* contexte) {
  if (contenu.refus) {
    webkit_script_message_reply_return_error_message(reponse, contenu.texte.c_str());
    return;
  }
  // A large library's catalogue is made in a context of its own, dropped
  // once sent: in the isolated world's, its megabytes would wait for a
  // collection that this process, running no script, seldom does.
  std::unique_ptr<JSCContext, decltype(&g_object_unref)> propre(
      contenu.texte.size() >= kGrandeReponse ? jsc_context_new() : nullptr, g_object_unref);
  std::unique_ptr<JSCValue, decltype(&g_object_unref)> valeur(
      jsc_value_new_string(propre ? propre.get() : contexte, contenu.texte.c_str()), g_object_unref);
  webkit_script_message_reply_return_value(reponse, valeur.get());
}

// Main thread.
gboolean livrer(gpointer donnees) {
  std::unique_ptr<Livraison> livraison(static_cast<Livraison*>(donnees));
  repondre(livraison->promesse->reponse, livraison->reponse, livraison->promesse->contexte);
  const bool grande = livraison->reponse.texte.size() >= kGrandeReponse;
  livraison.reset();
  // Its megabytes, copied to the engine and freed here, go back to the system.
  if (grande) platform::rendre_la_memoire_liberee();
  return G_SOURCE_REMOVE;
}

gboolean recevoir(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reponse, gpointer donnees) {
  auto* impl = static_cast<Fenetre::Impl*>(donnees);
  const char* uri = impl->vue ? webkit_web_view_get_uri(impl->vue) : nullptr;
  if (!uri || !est_page_du_lanceur(*impl, uri, false)) {
    webkit_script_message_reply_return_error_message(reponse, "appel refusé : cette page n'est pas celle du lanceur");
    return TRUE;
  }
  std::string requete;
  if (jsc_value_is_string(message)) {
    std::unique_ptr<char, decltype(&g_free)> texte(jsc_value_to_string(message), g_free);
    requete = texte.get();
  }
  // The bridge owns the Promise until the worker hands it back; the worker
  // only moves it on, to be answered and released here.
  auto promesse = std::make_shared<std::unique_ptr<Promesse>>(std::make_unique<Promesse>(
      webkit_script_message_reply_ref(reponse), JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)))));
  impl->pont->recevoir(std::move(requete), [promesse](ReponsePont contenu) {
    auto* livraison = new Livraison{std::move(*promesse), std::move(contenu)};
    g_idle_add_full(G_PRIORITY_DEFAULT, livrer, livraison, nullptr);
  });
  return TRUE;
}

WebKitUserScript* script(const std::string& source, const char* monde) {
  if (monde) {
    return webkit_user_script_new_for_world(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                            WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, monde, nullptr, nullptr);
  }
  return webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
}

}  // namespace

void connecter_pont(Fenetre::Impl& impl, WebKitUserContentManager* contenu, const std::string& donnees) {
  impl.pont = std::make_unique<Pont>(*impl.api, donnees + "/" + kFichierDernierScan);
  impl.pont->anticiper_scan();
  const std::string nom(kNomPont);
  const std::string signal = "script-message-with-reply-received::" + nom;
  g_signal_connect(contenu, signal.c_str(), G_CALLBACK(recevoir), &impl);
  webkit_user_content_manager_register_script_message_handler_with_reply(contenu, nom.c_str(), nom.c_str());

  for (auto* s : {script(std::string(kScriptMondeIsole), nom.c_str()),
                  script(script_api(noms_des_operations_js(), kCouverturesUriLanceur, systeme_de_la_page(false),
                                    kTransportMondePage),
                         nullptr)}) {
    webkit_user_content_manager_add_script(contenu, s);
    webkit_user_script_unref(s);
  }
}

}  // namespace kestravon
