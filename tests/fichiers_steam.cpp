/*
 * Builds Steam's nested key-value text by plain concatenation, and only library paths are escaped:
 * a quote or backslash in another argument reaches the text as it is.
 */
#include "tests/fichiers_steam.hpp"

namespace kestravon::test {

std::string texte_manifeste(const std::string& app_id, const std::string& nom, const std::string& dossier) {
  std::string t = "\"AppState\"\n{\n";
  if (!app_id.empty()) t += "\t\"appid\"\t\t\"" + app_id + "\"\n";
  t += "\t\"Universe\"\t\t\"1\"\n\t\"name\"\t\t\"" + nom + "\"\n\t\"StateFlags\"\t\t\"4\"\n";
  t += "\t\"installdir\"\t\t\"" + dossier + "\"\n\t\"SizeOnDisk\"\t\t\"1234567\"\n";
  // The depot id is the app id followed by the digit 1: 620 gives 6201, and an empty id gives 11.
  t += "\t\"InstalledDepots\"\n\t{\n\t\t\"" + (app_id.empty() ? std::string("1") : app_id) +
       "1\"\n\t\t{\n\t\t\t\"manifest\"\t\t\"42\"\n\t\t}\n\t}\n}\n";
  return t;
}

std::string texte_libraryfolders(const std::vector<std::string>& bibliotheques) {
  std::string t = "\"libraryfolders\"\n{\n";
  for (std::size_t i = 0; i < bibliotheques.size(); ++i) {
    std::string double_;
    // C:\Jeux becomes C:\\Jeux, because a backslash starts an escape in a quoted value.
    for (char c : bibliotheques[i]) double_ += c == '\\' ? std::string("\\\\") : std::string(1, c);
    t += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + double_ + "\"\n\t\t\"label\"\t\t\"\"\n";
    t += "\t\t\"apps\"\n\t\t{\n\t\t\t\"228980\"\t\t\"0\"\n\t\t}\n\t}\n";
  }
  return t + "}\n";
}

std::string texte_localconfig(const std::vector<std::pair<std::string, std::string>>& apps) {
  std::string t = "\"UserLocalConfigStore\"\n{\n\t\"Software\"\n\t{\n\t\t\"Valve\"\n\t\t{\n\t\t\t\"Steam\"\n\t\t\t{\n";
  t += "\t\t\t\t\"apps\"\n\t\t\t\t{\n";
  // The body goes in verbatim, so it must bring its own indentation and balanced braces.
  for (const auto& [id, corps] : apps) t += "\t\t\t\t\t\"" + id + "\"\n\t\t\t\t\t{\n" + corps + "\n\t\t\t\t\t}\n";
  return t + "\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n";
}

}  // namespace kestravon::test
