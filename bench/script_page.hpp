// Runs a script in the page of a benchmark's real window and waits for its
// result as text, the main loop running meanwhile.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace kestravon::bench {

// `tourner(ms)` runs the main loop for about that long.
template <typename Tourner>
std::string evaluer_texte(WebKitWebView* vue, const std::string& script, Tourner tourner) {
  std::string resultat;
  webkit_web_view_evaluate_javascript(
      vue, script.c_str(), -1, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* r, gpointer donnees) {
        JSCValue* valeur = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), r, nullptr);
        char* texte = valeur ? jsc_value_to_string(valeur) : nullptr;
        *static_cast<std::string*>(donnees) = texte ? texte : "null";
        g_free(texte);
        if (valeur) g_object_unref(valeur);
      },
      &resultat);
  while (resultat.empty()) tourner(1);
  return resultat;
}

}  // namespace kestravon::bench
