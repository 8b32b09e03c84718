// The entries the launcher picks out of Steam's key-value files. The files
// are not parsed as a tree: each entry is found in the raw text by its own
// small pattern, scanned byte by byte, without allocating.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace kestravon {

// White space in these files: spaces, tabs and line breaks only.
constexpr bool est_espace_vdf(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A key in double quotes, white space, and a value in double quotes:
//   "key" WS "value"
struct MotifEntree {
  std::string_view cle;     // with its quotes: "\"path\""
  bool espace_obligatoire;  // one or more white-space characters, else zero or more
  bool chiffres;            // the value is one or more digits, else one or more non-quote characters
};

inline constexpr MotifEntree kPath{"\"path\"", true, false};
inline constexpr MotifEntree kName{"\"name\"", true, false};
inline constexpr MotifEntree kInstallDir{"\"installdir\"", true, false};
inline constexpr MotifEntree kAppId{"\"appid\"", true, true};
inline constexpr MotifEntree kPlaytime{"\"Playtime\"", false, true};
inline constexpr MotifEntree kLastPlayed{"\"LastPlayed\"", false, true};

struct Correspondance {
  std::string_view valeur;  // between the value's quotes
  std::size_t fin;          // just after the closing quote
};

// The leftmost match of `motif` that starts at or after `depuis`. Matches
// found one after the other from the previous `fin` never overlap.
std::optional<Correspondance> chercher_entree(std::string_view texte, const MotifEntree& motif, std::size_t depuis = 0);

// An app's section in localconfig.vdf: its id (digits in quotes), optional
// white space, "{", then everything up to the first "}".
struct BlocApp {
  std::string_view app_id;
  std::string_view texte;  // between the braces
  std::size_t fin;         // just after the closing brace
};

// The leftmost app block that starts at or after `depuis`.
std::optional<BlocApp> chercher_bloc_app(std::string_view texte, std::size_t depuis = 0);

}  // namespace kestravon
