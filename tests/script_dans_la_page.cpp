/*
 * Evaluates script in a WebKit page asynchronously and turns the main loop until the callback has
 * filled a shared result or the time is up. The text helper runs an expression through the
 * evaluator and reduces the outcome to one string.
 */
#include "tests/script_dans_la_page.hpp"

#include <memory>

#include <nlohmann/json.hpp>

#include "tests/boucle.hpp"

namespace kestravon::test {

ValeurScript evaluer_dans_la_page(WebKitWebView* vue, const std::string& corps, bool attendre_promesse,
                                  double secondes) {
  // Shared with the callback, which may come after the wait gave up.
  auto valeur = std::make_shared<ValeurScript>();
  // JSON text made in the page: objects keep their members' order on the way.
  const std::string code = "const valeur = await (async () => { " +
                           (attendre_promesse ? corps : "return (" + corps + ");") +
                           " })(); return valeur === undefined ? 'null' : JSON.stringify(valeur);";
  webkit_web_view_call_async_javascript_function(
      vue, code.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* resultat, gpointer donnees) {
        // The heap copy of the shared pointer belongs to the callback, which frees it here; until
        // then it keeps the result alive, even for a late answer.
        std::unique_ptr<std::shared_ptr<ValeurScript>> garde(static_cast<std::shared_ptr<ValeurScript>*>(donnees));
        ValeurScript& v = **garde;
        GError* erreur = nullptr;
        JSCValue* jsc =
            webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), resultat, &erreur);
        if (jsc) {
          char* texte = jsc_value_to_string(jsc);
          v.json = texte;
          g_free(texte);
          g_object_unref(jsc);
        } else {
          // The "?" keeps the error non-empty, since an empty one reads as success.
          v.erreur = erreur ? erreur->message : "?";
          g_clear_error(&erreur);
        }
        v.finie = true;
      },
      new std::shared_ptr<ValeurScript>(valeur));
  attendre([&] { return valeur->finie; }, secondes);
  return *valeur;
}

std::string texte_dans_la_page(WebKitWebView* vue, const std::string& expression) {
  const ValeurScript valeur = evaluer_dans_la_page(vue, expression, false, 60);
  if (!valeur.finie || !valeur.erreur.empty()) return "null";
  // Parsing without exceptions: text that is not JSON is no string either, so it comes back raw.
  // "abc" in quotes gives abc, 12 gives 12.
  const auto json = nlohmann::json::parse(valeur.json, nullptr, false);
  return json.is_string() ? json.get<std::string>() : valeur.json;
}

}  // namespace kestravon::test
