#include "steam/appinfo.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>
#include <span>

#include "platform/platform.hpp"
#include "steam/vdf_binaire.hpp"
#include "texte/ascii.hpp"

namespace kestravon {

namespace {

// Real files reach a few hundred MB, read a window at a time; a larger one
// (a sparse file, say) is not read: the games are then found by their
// folders alone.
constexpr std::size_t kTailleMaxAppInfo = std::size_t{1} << 30;

constexpr std::uint64_t kTailleMaxTableDesCles = 64 << 20;

constexpr std::uint32_t kVersion27 = 0x07564427;
constexpr std::uint32_t kVersion28 = 0x07564428;  // adds the binary data's SHA-1
constexpr std::uint32_t kVersion29 = 0x07564429;  // keys as indexes into a table at the file's end

std::uint32_t u32(std::string_view o, std::size_t p) {
  unsigned char b[4];
  std::memcpy(b, o.data() + p, 4);
  return b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t(b[3]) << 24);
}

std::uint64_t u64(std::string_view o, std::size_t p) { return u32(o, p) | (std::uint64_t(u32(o, p + 4)) << 32); }

// The table of key names of a 0x29 file: a count, then that many C strings.
bool lire_table_des_cles(std::string_view table, std::vector<std::string_view>& cles) {
  if (table.size() < 4) return false;
  const std::uint32_t nombre = u32(table, 0);
  std::size_t p = 4;
  if (nombre > table.size() - p) return false;  // each name takes one byte at least
  cles.reserve(nombre);
  for (std::uint32_t i = 0; i < nombre; ++i) {
    const void* nul = std::memchr(table.data() + p, '\0', table.size() - p);
    if (!nul) return false;
    const auto fin = static_cast<std::size_t>(static_cast<const char*>(nul) - table.data());
    cles.push_back(table.substr(p, fin - p));
    p = fin + 1;
  }
  return true;
}

// A file read forward through one window of its bytes: the whole file never
// needs room at once, only the largest entry asked for.
class LectureEnAvant {
 public:
  explicit LectureEnAvant(platform::FichierOuvert& fichier) : fichier_(fichier) {}

  // The `n` bytes at `position`; nullopt where the file ends before them.
  std::optional<std::string_view> octets(std::uint64_t position, std::size_t n) {
    if (position >= debut_ && position - debut_ + n <= valides_) {
      return std::string_view(tampon_.get() + (position - debut_), n);
    }
    if (position > fichier_.taille() || n > fichier_.taille() - position) return std::nullopt;
    const std::size_t voulu =
        static_cast<std::size_t>(std::min<std::uint64_t>(std::max(n, kMorceau), fichier_.taille() - position));
    if (voulu > capacite_) {
      tampon_.reset();
      tampon_ = std::make_unique_for_overwrite<char[]>(voulu);
      capacite_ = voulu;
    }
    debut_ = position;
    valides_ = fichier_.lire(position, tampon_.get(), voulu);
    if (valides_ < n) return std::nullopt;  // shorter than it said when opened
    return std::string_view(tampon_.get(), n);
  }

 private:
  static constexpr std::size_t kMorceau = 1 << 20;

  platform::FichierOuvert& fichier_;
  std::unique_ptr<char[]> tampon_;
  std::size_t capacite_ = 0;
  std::uint64_t debut_ = 0;
  std::size_t valides_ = 0;
};

// The entries the launcher reads, picked out of an app's tree: appinfo >
// common > type, appinfo > config > launch > <n> > executable and its
// config > oslist, osarch, betakey. Deeper sections are only counted.
class LectureApp : public VisiteurVdf {
 public:
  AppSteam app;

  void ouvrir_section(std::string_view cle) override {
    if (profondeur_ < chemin_.size()) chemin_[profondeur_] = cle;
    ++profondeur_;
  }
  void fermer_section() override { --profondeur_; }
  void valeur(std::string_view cle, std::string_view valeur) override {
    // The tree's root is one section, "appinfo"; what is below it counts.
    if (profondeur_ == 0 || profondeur_ > chemin_.size() || !egal_sans_casse_ascii(chemin_[0], "appinfo")) return;
    const std::span<const std::string> sous(chemin_.data() + 1, profondeur_ - 1);
    auto est = [&](std::initializer_list<std::string_view> noms) {
      if (noms.size() != sous.size()) return false;
      std::size_t i = 0;
      for (const std::string_view nom : noms) {
        if (!nom.empty() && !egal_sans_casse_ascii(sous[i], nom)) return false;
        ++i;
      }
      return true;
    };
    if (est({"common"}) && egal_sans_casse_ascii(cle, "type")) {
      app.type = valeur;
    } else if (est({"config", "launch", ""}) && egal_sans_casse_ascii(cle, "executable")) {
      lancement(sous[2]).executable = valeur;
    } else if (est({"config", "launch", "", "config"})) {
      if (egal_sans_casse_ascii(cle, "oslist")) lancement(sous[2]).oslist = valeur;
      if (egal_sans_casse_ascii(cle, "osarch")) lancement(sous[2]).osarch = valeur;
      if (egal_sans_casse_ascii(cle, "betakey") && !valeur.empty()) lancement(sous[2]).beta = true;
    }
  }

 private:
  LancementSteam& lancement(std::string_view numero) {
    for (auto& l : app.lancements) {
      if (l.numero == numero) return l;
    }
    LancementSteam& nouveau = app.lancements.emplace_back();
    nouveau.numero = numero;
    return nouveau;
  }

  std::array<std::string, 6> chemin_;  // the open sections' names, as deep as an entry read lies
  std::size_t profondeur_ = 0;
};

}  // namespace

AppInfo lire_appinfo(const std::string& chemin, const std::unordered_set<std::uint32_t>& voulus) {
  AppInfo apps;
  if (voulus.empty()) return apps;
  try {
    platform::FichierOuvert fichier(chemin);  // absent or unreadable: caught below
    if (fichier.taille() > kTailleMaxAppInfo) return apps;
    LectureEnAvant lecture(fichier);
    const auto entete_du_fichier = lecture.octets(0, 8);
    if (!entete_du_fichier) return apps;
    const std::uint32_t version = u32(*entete_du_fichier, 0);
    std::uint64_t p = 8;     // magic, universe
    std::size_t entete = 0;  // what follows an entry's size before its tree
    std::string table;       // 0x29's key names, at the file's end
    std::vector<std::string_view> cles;
    if (version == kVersion27) {
      entete = 4 + 4 + 8 + 20 + 4;  // info state, last change, access token, SHA-1, change number
    } else if (version == kVersion28) {
      entete = 4 + 4 + 8 + 20 + 4 + 20;  // and the binary data's SHA-1
    } else if (version == kVersion29) {
      entete = 4 + 4 + 8 + 20 + 4 + 20;
      const auto position = lecture.octets(8, 8);
      if (!position) return apps;
      const std::uint64_t debut = u64(*position, 0);
      // Real tables hold a few thousand names: anything far larger is no table.
      if (debut > fichier.taille() || fichier.taille() - debut > kTailleMaxTableDesCles) return apps;
      table.resize(static_cast<std::size_t>(fichier.taille() - debut));
      table.resize(fichier.lire(debut, table.data(), table.size()));
      if (!lire_table_des_cles(table, cles)) return apps;
      p = 16;
    } else {
      return apps;  // a version this reader does not know
    }
    for (;;) {
      const auto tete = lecture.octets(p, 8);
      if (!tete) break;  // cut short: what was read whole stays
      const std::uint32_t app_id = u32(*tete, 0);
      const std::uint32_t taille = u32(*tete, 4);
      if (app_id == 0) break;      // the end of the list
      if (taille < entete) break;  // not an entry: nothing after it is either
      p += 8;
      if (voulus.contains(app_id)) {
        const auto entree = lecture.octets(p, taille);
        if (!entree) break;
        LectureApp lu;
        if (lire_vdf_binaire(entree->substr(entete), cles, lu)) apps.insert_or_assign(app_id, std::move(lu.app));
      }
      p += taille;
    }
  } catch (const std::exception&) {
    // Unreadable, or no memory left: what was read whole stays, and the
    // games without an entry are found by their folders alone.
  }
  return apps;
}

bool n_est_pas_un_jeu(const AppSteam& app) {
  return egal_sans_casse_ascii(app.type, "tool") || egal_sans_casse_ascii(app.type, "config") ||
         egal_sans_casse_ascii(app.type, "dlc");
}

std::vector<std::string> programmes_windows(const AppSteam& app) {
  struct Candidat {
    bool en_64_bits;
    std::uint64_t numero;
    std::size_t rang;  // the entry's place in the file, for keys that are not numbers
    const std::string* executable;
  };
  std::vector<Candidat> candidats;
  for (std::size_t i = 0; i < app.lancements.size(); ++i) {
    const LancementSteam& l = app.lancements[i];
    if (l.beta || l.executable.empty()) continue;
    bool windows = l.oslist.empty();
    for (std::size_t debut = 0; !windows && debut <= l.oslist.size();) {
      const std::size_t fin = std::min(l.oslist.find(',', debut), l.oslist.size());
      windows = egal_sans_casse_ascii(std::string_view(l.oslist).substr(debut, fin - debut), "windows");
      debut = fin + 1;
    }
    if (!windows) continue;
    std::uint64_t numero = UINT64_MAX;  // after every numbered entry
    const char* fin = l.numero.data() + l.numero.size();
    if (std::from_chars(l.numero.data(), fin, numero).ptr != fin) numero = UINT64_MAX;
    candidats.push_back({l.osarch == "64", numero, i, &l.executable});
  }
  std::stable_sort(candidats.begin(), candidats.end(), [](const Candidat& a, const Candidat& b) {
    if (a.en_64_bits != b.en_64_bits) return a.en_64_bits;
    return a.numero != b.numero ? a.numero < b.numero : a.rang < b.rang;
  });
  std::vector<std::string> programmes;
  for (const Candidat& c : candidats) programmes.push_back(*c.executable);
  return programmes;
}

}  // namespace kestravon
