// Runs script in the page of a real launcher window (WebKitGTK) and waits for
// its value, the main loop turning meanwhile. Used by the GUI tests and the
// benchmarks; no GoogleTest here.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace kestravon::test {

struct ValeurScript {
  bool finie = false;  // false when it did not end within the time given
  std::string json;    // the value as JSON text ("null" for undefined)
  std::string erreur;  // what it threw, when it threw
};

// Runs `corps` (an expression, or with `attendre_promesse` a function body
// that may await) in the page, for at most `secondes`.
ValeurScript evaluer_dans_la_page(WebKitWebView* vue, const std::string& corps, bool attendre_promesse = false,
                                  double secondes = 20);

// The expression's value as text: a string as itself, anything else as its
// JSON ("null" when it threw or did not end within a minute).
std::string texte_dans_la_page(WebKitWebView* vue, const std::string& expression);

}  // namespace kestravon::test
