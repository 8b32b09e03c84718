/*
 * Builds the contents of Steam's files in memory, as strings that tests write into their worlds.
 * The text formats are put together by plain concatenation, so names and section bodies go in as
 * given. The binary appinfo goes through a tree: entry paths are split into sections and leaves,
 * the tree is serialised, and its size then goes into the app's header. Cover images get just
 * enough of a header to carry their dimensions.
 */
#include "tests/fichiers_steam.hpp"

#include <map>
#include <memory>

namespace kestravon::test {

// The name and folder are not escaped, so they must hold no quote or backslash. The depot's id is
// the app id followed by 1: app 1000 gets depot 10001, and a manifest without an id gets 11.
std::string texte_manifeste(const std::string& app_id, const std::string& nom, const std::string& dossier) {
  std::string t = "\"AppState\"\n{\n";
  if (!app_id.empty()) t += "\t\"appid\"\t\t\"" + app_id + "\"\n";
  t += "\t\"Universe\"\t\t\"1\"\n\t\"name\"\t\t\"" + nom + "\"\n\t\"StateFlags\"\t\t\"4\"\n";
  t += "\t\"installdir\"\t\t\"" + dossier + "\"\n\t\"SizeOnDisk\"\t\t\"1234567\"\n";
  t += "\t\"InstalledDepots\"\n\t{\n\t\t\"" + (app_id.empty() ? std::string("1") : app_id) +
       "1\"\n\t\t{\n\t\t\t\"manifest\"\t\t\"42\"\n\t\t}\n\t}\n}\n";
  return t;
}

std::string texte_libraryfolders(const std::vector<std::string>& bibliotheques) {
  std::string t = "\"libraryfolders\"\n{\n";
  for (std::size_t i = 0; i < bibliotheques.size(); ++i) {
    std::string double_;
    // Only backslashes are escaped: D:\SteamLibrary is written D:\\SteamLibrary.
    for (char c : bibliotheques[i]) double_ += c == '\\' ? std::string("\\\\") : std::string(1, c);
    t += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + double_ + "\"\n\t\t\"label\"\t\t\"\"\n";
    t += "\t\t\"apps\"\n\t\t{\n\t\t\t\"228980\"\t\t\"0\"\n\t\t}\n\t}\n";
  }
  return t + "}\n";
}

std::string texte_localconfig(const std::vector<std::pair<std::string, std::string>>& apps) {
  std::string t = "\"UserLocalConfigStore\"\n{\n\t\"Software\"\n\t{\n\t\t\"Valve\"\n\t\t{\n\t\t\t\"Steam\"\n\t\t\t{\n";
  t += "\t\t\t\t\"apps\"\n\t\t\t\t{\n";
  // The body is inserted untouched, so the caller supplies its quoted pairs, such as "Playtime"
  // "90".
  for (const auto& [id, corps] : apps) t += "\t\t\t\t\t\"" + id + "\"\n\t\t\t\t\t{\n" + corps + "\n\t\t\t\t\t}\n";
  return t + "\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n";
}

namespace {

// Writes the lowest byte first whatever the host's byte order: 0x07564429 becomes 29 44 56 07.
void ajouter_u32(std::string& o, std::uint32_t n) {
  for (int i = 0; i < 4; ++i) o += static_cast<char>((n >> (8 * i)) & 0xFF);
}
void ajouter_u64(std::string& o, std::uint64_t n) {
  ajouter_u32(o, static_cast<std::uint32_t>(n));
  ajouter_u32(o, static_cast<std::uint32_t>(n >> 32));
}

// A section uses enfants and a leaf uses valeur. Children are held by pointer so that a reference
// to one stays valid when its parent's vector grows, which octets_appinfo() relies on while
// descending a path.
struct Noeud {
  std::string cle;
  std::variant<std::string, std::int32_t, std::uint64_t> valeur;
  std::vector<std::unique_ptr<Noeud>> enfants;
  bool section = false;
};

// An existing section is reused, so entries with a common path end up together. A leaf is always
// appended, even when its key is already there.
Noeud& enfant(Noeud& parent, const std::string& cle, bool section) {
  if (section) {
    for (auto& e : parent.enfants) {
      if (e->section && e->cle == cle) return *e;
    }
  }
  auto& e = parent.enfants.emplace_back(std::make_unique<Noeud>());
  e->cle = cle;
  e->section = section;
  return *e;
}

// Binary KeyValues; keys as C strings, or as indexes into `table`.
void ecrire_noeud(const Noeud& n, std::string& o, std::vector<std::string>* table) {
  // With a table, a key is written as its position there and added on first use. The table is
  // shared by all the apps: "appinfo" and "appid" take 0 and 1 once, and later apps refer to the
  // same numbers.
  auto cle = [&](const std::string& c) {
    if (!table) {
      o += c;
      o += '\0';
      return;
    }
    std::size_t i = 0;
    while (i < table->size() && (*table)[i] != c) ++i;
    if (i == table->size()) table->push_back(c);
    ajouter_u32(o, static_cast<std::uint32_t>(i));
  };
  if (n.section) {
    // Each node starts with a type byte, then its key. The zero is appended as a char because a
    // "\x00" literal would count as an empty string and add nothing.
    o += '\x00';
    cle(n.cle);
    for (const auto& e : n.enfants) ecrire_noeud(*e, o, table);
    o += '\x08';
  } else if (const auto* t = std::get_if<std::string>(&n.valeur)) {
    o += '\x01';
    cle(n.cle);
    o += *t;
    o += '\0';
  } else if (const auto* i = std::get_if<std::int32_t>(&n.valeur)) {
    o += '\x02';
    cle(n.cle);
    // The cast keeps the bits, so -1 is written as four FF bytes.
    ajouter_u32(o, static_cast<std::uint32_t>(*i));
  } else {
    o += '\x07';
    cle(n.cle);
    ajouter_u64(o, std::get<std::uint64_t>(n.valeur));
  }
}

}  // namespace

namespace {

// Highest byte first, unlike ajouter_u32(): 1920 on two bytes is 07 80. Bits beyond the requested
// bytes are dropped, so a JPEG side is limited to 65535.
std::string gros_boutiste(std::uint32_t n, int octets) {
  std::string o;
  for (int i = octets - 1; i >= 0; --i) o += static_cast<char>((n >> (8 * i)) & 0xFF);
  return o;
}

}  // namespace

// 13 is the length of the IHDR data: two sizes of 4 bytes and the 5 bytes that follow. Those hold
// zeros, so their literal needs an explicit length.
std::string octets_png(std::uint32_t largeur, std::uint32_t hauteur, const std::string& reste) {
  return std::string("\x89PNG\r\n\x1a\n", 8) + gros_boutiste(13, 4) + "IHDR" + gros_boutiste(largeur, 4) +
         gros_boutiste(hauteur, 4) + std::string("\x08\x06\x00\x00\x00", 5) + reste;
}

// Segment lengths include their own two bytes: 16 = 2 + 14, and 17 = 2 + 1 + 2 + 2 + 10. The
// height comes before the width here, the reverse of PNG.
std::string octets_jpeg(std::uint32_t largeur, std::uint32_t hauteur, const std::string& reste) {
  // SOI, an APP0 (JFIF) segment, then the baseline frame header SOF0.
  return std::string("\xFF\xD8\xFF\xE0", 4) + gros_boutiste(16, 2) +
         std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14) + std::string("\xFF\xC0", 2) + gros_boutiste(17, 2) +
         "\x08" + gros_boutiste(hauteur, 2) + gros_boutiste(largeur, 2) +
         std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10) + reste;
}

std::string octets_appinfo(std::uint32_t magic, const std::vector<AppDansAppInfo>& apps) {
  const bool table_des_cles = magic == 0x07564429;
  std::vector<std::string> table;
  std::string o;
  ajouter_u32(o, magic);
  ajouter_u32(o, 1);                      // universe
  if (table_des_cles) ajouter_u64(o, 0);  // the table's offset, known at the end
  for (const auto& app : apps) {
    // Only a holder for the "appinfo" section; its own empty key is never written.
    Noeud racine;
    Noeud& appinfo = enfant(racine, "appinfo", true);
    enfant(appinfo, "appid", false).valeur = static_cast<std::int32_t>(app.app_id);
    for (const auto& e : app.entrees) {
      Noeud* n = &appinfo;
      std::size_t debut = 0;
      // "config/launch/0/executable" descends through the sections config, launch and 0, leaving
      // executable as the leaf. A path without a slash goes directly under appinfo.
      for (std::size_t fin; (fin = e.chemin.find('/', debut)) != std::string::npos; debut = fin + 1)
        n = &enfant(*n, e.chemin.substr(debut, fin - debut), true);
      enfant(*n, e.chemin.substr(debut), false).valeur = e.valeur;
    }
    std::string arbre;
    ecrire_noeud(appinfo, arbre, table_des_cles ? &table : nullptr);
    arbre += '\x08';  // the end of the top level
    std::string entete;
    ajouter_u32(entete, 2);                                      // info state
    ajouter_u32(entete, 1700000000);                             // last change
    ajouter_u64(entete, 0);                                      // access token
    entete += std::string(20, '\x11');                           // SHA-1 of the text form
    ajouter_u32(entete, 12345);                                  // change number
    if (magic != 0x07564427) entete += std::string(20, '\x22');  // SHA-1 of the binary form
    ajouter_u32(o, app.app_id);
    // The size covers all that follows it, header and tree, which is why both are built before
    // being appended. The header is 40 bytes long for 0x07564427 and 60 otherwise.
    ajouter_u32(o, static_cast<std::uint32_t>(entete.size() + arbre.size()));
    o += entete + arbre;
  }
  // A zero stands where the next app id would be, so an app with id 0 would look like the end.
  ajouter_u32(o, 0);  // the end of the list
  if (table_des_cles) {
    const std::uint64_t position = o.size();
    // Fills in the placeholder, which sits at byte 8, after the 4 bytes of magic and the 4 of
    // universe. The position was taken before the table's count is appended, so it points at that
    // count.
    for (int i = 0; i < 8; ++i) o[8 + i] = static_cast<char>((position >> (8 * i)) & 0xFF);
    ajouter_u32(o, static_cast<std::uint32_t>(table.size()));
    for (const auto& c : table) o += c + '\0';
  }
  return o;
}

}  // namespace kestravon::test
