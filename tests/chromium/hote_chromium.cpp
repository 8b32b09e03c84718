// Stands in for the WebView2 window's host when the page runs in Chromium on
// Linux (tests/chromium/): the real bridge and LauncherAPI on a test world,
// the page's script as the Windows window injects it, and the PC's covers.
// The test's driver carries the engine's side over stdin and stdout, one
// JSON object a line:
//   out {"type":"pret","script":…,"couvertures":…}   once, at start
//   in  {"type":"message","source":URI,"texte":…}   a postMessage of the page
//   out {"type":"reponse","json":…}                  PostWebMessageAsJson's text
//   in  {"type":"page"}                               a navigation to the launcher's page
//   in  {"type":"couverture","id":K,"uri":URI}       a request to the covers' host
//   out {"type":"couverture","id":K,"statut":200|404,"contenu":base64,"type_mime":…}
// Alone, on the page tests' own world: three Steam games (Portal 2 with its
// cover on the PC), one added by hand, and C:\Jeux\Nouveau\nouveau.exe to
// add. With --jeux N, on a synthetic world of N Steam games, for the
// benchmark.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/monde_synthetique.hpp"
#include "tests/monde.hpp"
#include "tests/monde_de_la_page.hpp"
#include "window/canal_webview2.hpp"
#include "window/couvertures_du_pc.hpp"
#include "window/lecteur_de_couvertures.hpp"
#include "window/politique_navigation.hpp"
#include "window/pont.hpp"
#include "window/script_api.hpp"
#include "window/systeme_de_la_page.hpp"

namespace {

using json = nlohmann::ordered_json;

std::string base64(std::string_view octets) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string texte;
  std::size_t i = 0;
  for (; i + 2 < octets.size(); i += 3) {
    const unsigned n = (static_cast<unsigned char>(octets[i]) << 16) |
                       (static_cast<unsigned char>(octets[i + 1]) << 8) | static_cast<unsigned char>(octets[i + 2]);
    for (int decalage : {18, 12, 6, 0}) texte += kAlphabet[(n >> decalage) & 63];
  }
  if (i < octets.size()) {
    unsigned n = static_cast<unsigned char>(octets[i]) << 16;
    if (i + 1 < octets.size()) n |= static_cast<unsigned char>(octets[i + 1]) << 8;
    texte += kAlphabet[(n >> 18) & 63];
    texte += kAlphabet[(n >> 12) & 63];
    texte += i + 1 < octets.size() ? kAlphabet[(n >> 6) & 63] : '=';
    texte += '=';
  }
  return texte;
}

// The bridge and the covers, served over stdin and stdout until stdin ends.
int servir() {
  using namespace kestravon;
  std::mutex sortie;
  const auto ecrire = [&](const json& objet) {
    const std::lock_guard verrou(sortie);
    std::cout << objet.dump(-1, ' ', false, json::error_handler_t::replace) << '\n' << std::flush;
  };
  const std::string dossier_uri = "https://" + std::string(kHoteRessources) + "/";
  const std::string couvertures_uri = "https://" + std::string(kHoteCouvertures) + "/steam/";

  const LauncherAPI api;
  Pont pont(api);
  pont.anticiper_scan();  // as the window does while its engine starts
  LecteurDeCouvertures lecteur;
  ecrire(
      {{"type", "pret"},
       {"script", script_api(noms_des_operations_js(), couvertures_uri, systeme_de_la_page(true), kTransportWebView2)},
       {"couvertures", couvertures_uri}});
  for (std::string ligne; std::getline(std::cin, ligne);) {
    const json demande = json::parse(ligne, nullptr, false);
    if (!demande.is_object() || !demande.contains("type")) continue;
    const std::string type = demande.value("type", "");
    if (type == "message") {
      // As the Windows host: only the launcher's own pages reach the bridge.
      const std::string source = demande.value("source", ""), texte = demande.value("texte", "");
      if (!est_dans_les_ressources(source, dossier_uri)) continue;
      pont.recevoir(texte, [&ecrire, texte](ReponsePont reponse) {
        ecrire({{"type", "reponse"}, {"json", message_de_reponse(texte, reponse)}});
      });
    } else if (type == "page") {
      pont.page_changee();
    } else if (type == "couverture") {
      const json id = demande.value("id", json());
      const auto app_id = couverture_demandee(demande.value("uri", ""), couvertures_uri);
      if (!app_id) {
        ecrire({{"type", "couverture"}, {"id", id}, {"statut", 404}});
        continue;
      }
      lecteur.demander(*app_id, [&ecrire, id](std::optional<ImageLocale> image) {
        if (!image) return ecrire({{"type", "couverture"}, {"id", id}, {"statut", 404}});
        ecrire({{"type", "couverture"},
                {"id", id},
                {"statut", 200},
                {"type_mime", image->type},
                {"contenu", base64(image->octets)}});
      });
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc == 1) {
    const kestravon::test::Monde monde;
    const kestravon::test::MondeActif actif(monde);
    const kestravon::test::DossierCourant travail(monde.travail());
    kestravon::test::ecrire_monde_de_la_page(monde);
    return servir();
  }
  // For the benchmark: a synthetic world of N Steam games (bench/page_chromium_bench.mjs).
  int jeux = -1;
  if (argc != 3 || std::string(argv[1]) != "--jeux" || (jeux = std::atoi(argv[2])) < 0) {
    std::fprintf(stderr, "usage : %s [--jeux N]\n", argv[0]);
    return 2;
  }
  kestravon::bench::ParametresMonde parametres;
  parametres.jeux = jeux;
  parametres.fichiers_par_jeu = 2;
  parametres.profondeur = 0;
  if (jeux == 0) parametres.utilisateurs = 0;
  const auto monde = kestravon::bench::generer_monde(parametres, fs::temp_directory_path().string());
  setenv("WINEPREFIX", monde.prefixe.c_str(), 1);
  int code = 1;
  {
    const kestravon::test::DossierCourant travail(monde.travail);
    code = servir();
  }
  std::error_code ignore;
  fs::remove_all(monde.racine, ignore);
  return code;
}
