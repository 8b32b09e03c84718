// The one-pass add against the full parse-and-dump, on generated lists: when
// it takes a list, it must write exactly what the full road writes.
#include "catalogue/ajout_en_une_passe.hpp"

#include <random>

#include <gtest/gtest.h>

#include "catalogue/jeux_perso.hpp"

namespace kestravon {
namespace {

using json = nlohmann::ordered_json;

// What the full road does with the same content: nullopt when it would not
// append (unreadable, not a list, malformed entry before a match).
std::optional<AjoutEnUnePasse> route_complete(std::string_view contenu, const Jeu& nouveau, std::string_view nl) {
  // The parsed list is kept whole, so the new record is appended to the same values that
  // forme_ecrite then writes.
  auto liste = lire_jeux_perso(contenu);
  if (!liste || !liste->is_array()) return std::nullopt;
  for (const auto& jeu : *liste) {
    // Looser than the one pass, which refuses an executable that isn't text. That does no harm, as
    // this function is called only for lists the one pass took.
    if (!jeu.is_object() || !jeu.contains("executable")) return std::nullopt;
    // Compares decoded values, so an executable spelt with other escapes still matches. Returning
    // here leaves later entries unchecked, as the one pass also accepts any value after a match.
    if (jeu["executable"] == nouveau["executable"]) return AjoutEnUnePasse{true, {}};
  }
  liste->push_back(nouveau);
  return AjoutEnUnePasse{false, forme_ecrite(*liste, nl)};
}

// Random JSON text, written the way people and programs write it.
class Generateur {
 public:
  // A fixed seed makes a failure repeatable. The draws form one sequence, so adding one anywhere
  // changes the lists that follow and the counts checked at the end.
  explicit Generateur(unsigned graine) : alea_(graine) {}

  // Zero entries is a possible draw and gives "[]", where the record must be added without a
  // comma.
  std::string liste(const std::string& executable) {
    std::string t = blanc() + "[";
    const int n = nombre(0, 5);
    for (int i = 0; i < n; ++i) {
      if (i > 0) t += ",";
      t += blanc() + entree(executable) + blanc();
    }
    return t + "]" + blanc();
  }

 private:
  int nombre(int min, int max) { return std::uniform_int_distribution<int>(min, max)(alea_); }
  // True once in `sur` draws on average: pile(12) is one in twelve.
  bool pile(int sur = 2) { return nombre(0, sur - 1) == 0; }

  // The empty string stands twice, so a third of the draws give no white space. The bounds given
  // to `nombre` must follow the size of the table, here and in the tables below.
  std::string blanc() {
    static const char* kBlancs[] = {"", "", " ", "\n", "\r\n    ", "\t"};
    return kBlancs[nombre(0, 5)];
  }

  std::string chaine() {
    static const char* kMorceaux[] = {
        "a",    "Jeu",        " ",   "é",   "\xF0\x9F\x8E\xAE", "\\\\",    "\\\"",    "\\/",     "\\n",
        "\\t",  "\\b",        "\\f", "\\r", "\\u0001",          "\\u001F", "\\u00e9", "\\u00E9", "\\ud83c\\udfae",
        "\x7F", "C:\\\\Jeux", "&",   "<b>"};
    std::string s = "\"";
    const int n = nombre(0, 4);
    for (int i = 0; i < n; ++i) s += kMorceaux[nombre(0, 21)];
    return s + "\"";
  }

  // The integers sit on the 64-bit limits: 18446744073709551615 is the last one taken, and
  // 18446744073709551616 goes to the full road, as do 1.5, 1e3 and -0.0.
  std::string scalaire() {
    static const char* kScalaires[] = {"0",
                                       "-0",
                                       "17",
                                       "-42",
                                       "18446744073709551615",
                                       "-9223372036854775808",
                                       "true",
                                       "false",
                                       "null",
                                       "1.5",
                                       "1e3",
                                       "18446744073709551616",
                                       "-0.0"};
    return pile(2) ? chaine() : kScalaires[nombre(0, 12)];
  }

  std::string valeur(int profondeur) {
    // The depth test bounds the recursion: beyond level 3 only scalars come out.
    if (profondeur > 3 || pile(2)) return scalaire();
    if (pile(2)) {
      std::string t = "[" + blanc();
      const int n = nombre(0, 3);
      for (int i = 0; i < n; ++i) t += (i ? "," : "") + blanc() + valeur(profondeur + 1) + blanc();
      return t + "]";
    }
    std::string t = "{" + blanc();
    const int n = nombre(0, 3);
    for (int i = 0; i < n; ++i) {
      // The fixed name "k" makes repeated names in one object frequent enough to exercise that
      // refusal.
      t += (i ? "," : "") + blanc() + (pile(4) ? std::string("\"k\"") : chaine()) + blanc() + ":" + blanc() +
           valeur(profondeur + 1);
    }
    return t + "}";
  }

  std::string entree(const std::string& executable) {
    if (pile(12)) return valeur(1);  // sometimes not a record
    std::vector<std::string> membres;
    const int n = nombre(0, 4);
    for (int i = 0; i < n; ++i) membres.push_back(chaine() + ":" + blanc() + valeur(2));
    // One record in ten gets no executable, which both roads must refuse unless a match came
    // before it.
    if (!pile(10)) {
      // The new executable as written by the program, or spelt with escapes.
      static const char* kAutreGraphie = R"("C:\\Jeux\\\u00e9\\n.exe")";
      // A third of these hold the new executable, half of them in the other spelling, to produce
      // matches; the rest are random text or scalars.
      const std::string exe = pile(3) ? (pile(2) ? executable : kAutreGraphie) : pile(2) ? chaine() : scalaire();
      // The position runs from first to last inclusive, so the executable may come before, between
      // or after the other members.
      membres.insert(membres.begin() + nombre(0, static_cast<int>(membres.size())), "\"executable\":" + blanc() + exe);
    }
    std::string t = "{";
    for (std::size_t i = 0; i < membres.size(); ++i) t += (i ? "," : "") + blanc() + membres[i];
    return t + blanc() + "}";
  }

  std::mt19937 alea_;
};

TEST(AjoutEnUnePasse, EcritCommeLaRouteComplete) {
  // The raw string holds a backslash followed by "n", not a line end, so a confusion of the two
  // would show in the output.
  const Jeu nouveau = creer_jeu("Nouveau é", kPlateformePersonnalise, R"(C:\Jeux\é\n.exe)", "https://b", "0h", 0);
  const std::string executable = nouveau["executable"].dump();
  Generateur generateur(4242);
  int prises = 0, laissees = 0, deja = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string contenu = generateur.liste(executable);
    // Now and then a broken text.
    if (i % 7 == 0 && !contenu.empty()) contenu.erase(static_cast<std::size_t>(i) % contenu.size(), 1);
    for (std::string_view nl : {"\n", "\r\n"}) {
      const auto rapide = ajouter_en_une_passe(contenu, nouveau, nl);
      // Refusing is allowed for any list, so nothing is compared; only the totals below catch a
      // pass that refuses too much.
      if (!rapide) {
        ++laissees;
        continue;
      }
      ++prises;
      deja += rapide->deja_stocke;
      const auto complete = route_complete(contenu, nouveau, nl);
      // Fails when the one pass took a list the full road refuses, and protects the dereferences
      // that follow.
      ASSERT_TRUE(complete) << contenu;
      ASSERT_EQ(rapide->deja_stocke, complete->deja_stocke) << contenu;
      ASSERT_EQ(rapide->texte, complete->texte) << contenu;
    }
  }
  // Both roads are exercised.
  EXPECT_GT(prises, 10000);
  // Without these minimums the test would also succeed if no list ever held the executable or none
  // were refused.
  EXPECT_GT(deja, 1000);
  EXPECT_GT(laissees, 1000);
}

TEST(AjoutEnUnePasse, LaisseLesCasParticuliersALaRouteComplete) {
  const Jeu nouveau = creer_jeu("N", kPlateformePersonnalise, R"(C:\n.exe)", "https://b", "0h", 0);
  const char* cas[] = {
      "",                                                             // unreadable
      "{}",                                                           // not a list
      R"([{"executable": "C:\\a.exe", "executable": "C:\\b.exe"}])",  // a repeated name
      R"([{"executable": "C:\\a.exe", "note": 1.5}])",                // a float
      R"([{"executable": "C:\\a.exe", "n": 99999999999999999999}])",  // beyond 64 bits
      R"([3])",                                                       // an entry that is not a record
      R"([{"nom": "x"}])",                                            // no executable
      "[\"\xFF\"]",                                                   // not UTF-8
      R"(["\ud800"])",                                                // a lone surrogate
  };
  // None of these lists contains the new executable, and each must be refused rather than answered
  // with a text.
  for (const char* contenu : cas) EXPECT_EQ(ajouter_en_une_passe(contenu, nouveau, "\n"), std::nullopt) << contenu;
  // Nested deeper than the one pass goes.
  std::string profond = R"([{"executable": "C:\\a.exe", "x": )" + std::string(300, '[') + std::string(300, ']') + "}]";
  // The brackets are balanced, so the text is well formed and depth is the only ground for
  // refusing it.
  EXPECT_EQ(ajouter_en_une_passe(profond, nouveau, "\n"), std::nullopt);
}

}  // namespace
}  // namespace kestravon
