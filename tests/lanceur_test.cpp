// The real kestravon binary, end to end on an X display: it opens its one
// window on its own start page, and closing the window ends it without
// writing anything.
#include <gtest/gtest.h>
// Xlib's macros (None, Bool) clash with GoogleTest's names: it comes after.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/monde.hpp"
#include "tests/processus.hpp"

namespace kestravon {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Windows listed by XQueryTree may be gone by the time they are asked about
// (the toolkits make short-lived ones): their BadWindow errors are ignored
// instead of ending the test, as Xlib's default handler would.
int ignorer_erreur_x(Display*, XErrorEvent*) { return 0; }

// The mapped top-level window titled `titre`, or None.
Window chercher_fenetre(Display* affichage, const char* titre) {
  struct Tolerance {
    explicit Tolerance(Display* d) : affichage(d), ancien(XSetErrorHandler(ignorer_erreur_x)) {}
    ~Tolerance() {
      XSync(affichage, False);  // errors of these requests arrive before the old handler is back
      XSetErrorHandler(ancien);
    }
    Display* affichage;
    XErrorHandler ancien;
  } tolerance(affichage);
  Window racine, parent, *enfants = nullptr;
  unsigned int nombre = 0;
  Window trouvee = None;
  if (!XQueryTree(affichage, DefaultRootWindow(affichage), &racine, &parent, &enfants, &nombre)) return None;
  for (unsigned int i = 0; i < nombre && trouvee == None; ++i) {
    char* nom = nullptr;
    XWindowAttributes attributs;
    if (XFetchName(affichage, enfants[i], &nom) && nom) {
      if (std::string_view(nom) == titre && XGetWindowAttributes(affichage, enfants[i], &attributs) &&
          attributs.map_state == IsViewable) {
        trouvee = enfants[i];
      }
      XFree(nom);
    }
  }
  if (enfants) XFree(enfants);
  return trouvee;
}

struct Pixel {
  int r, g, b;
};

class LanceurTest : public testing::Test {
 protected:
  void SetUp() override {
    affichage_ = XOpenDisplay(nullptr);
    ASSERT_NE(affichage_, nullptr) << "no X display";
  }
  void TearDown() override {
    lanceur_.reset();  // ended at once if it is still running
    XCloseDisplay(affichage_);
  }

  // The page's storage goes to the world, not to the home folder.
  std::map<std::string, std::string> environnement() const {
    return {
        {"WINEPREFIX", monde_.prefixe()},
        {"XDG_DATA_HOME", monde_.racine() + "/xdg-data"},
        {"XDG_CACHE_HOME", monde_.racine() + "/xdg-cache"},
    };
  }

  void demarrer(const std::string& programme, const std::string& dossier) {
    lanceur_ = std::make_unique<test::Enfant>(programme, std::vector<std::string>{}, dossier, environnement());
  }

  // Waits for the window, then for its page to be drawn; saves what it shows.
  Window attendre_fenetre(const std::string& capture) {
    Window fenetre = None;
    for (auto limite = std::chrono::steady_clock::now() + 30s;
         fenetre == None && std::chrono::steady_clock::now() < limite;) {
      std::this_thread::sleep_for(50ms);
      fenetre = chercher_fenetre(affichage_, "KESTRAVON");
    }
    if (fenetre == None) return None;
    for (auto limite = std::chrono::steady_clock::now() + 30s; std::chrono::steady_clock::now() < limite;) {
      std::this_thread::sleep_for(200ms);
      lire_pixels(fenetre);
      if (logo_visible()) break;
    }
    enregistrer(capture);
    return fenetre;
  }

  void lire_pixels(Window fenetre) {
    XWindowAttributes a;
    XGetWindowAttributes(affichage_, fenetre, &a);
    largeur_ = a.width;
    hauteur_ = a.height;
    XImage* image = XGetImage(affichage_, fenetre, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    pixels_.assign(static_cast<std::size_t>(a.width) * a.height, {0, 0, 0});
    if (!image) return;
    for (int y = 0; y < a.height; ++y) {
      for (int x = 0; x < a.width; ++x) {
        const unsigned long p = XGetPixel(image, x, y);
        pixels_[static_cast<std::size_t>(y) * a.width + x] = {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF),
                                                              int(p & 0xFF)};
      }
    }
    XDestroyImage(image);
  }

  Pixel pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * largeur_ + x]; }

  // The logo's blue stroke, top left of the start page.
  bool logo_visible() const {
    for (int y = 0; y < 64 && y < hauteur_; ++y) {
      for (int x = 0; x < 80 && x < largeur_; ++x) {
        const Pixel p = pixel(x, y);
        if (p.b > 200 && p.r < 140 && p.g > 100 && p.g < 180) return true;
      }
    }
    return false;
  }

  void enregistrer(const std::string& nom) const {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, largeur_, hauteur_);
    auto* donnees = cairo_image_surface_get_data(surface);
    const int pas = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < hauteur_; ++y) {
      for (int x = 0; x < largeur_; ++x) {
        const Pixel p = pixel(x, y);
        *reinterpret_cast<uint32_t*>(donnees + y * pas + x * 4) =
            uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | uint32_t(p.b);
      }
    }
    cairo_surface_mark_dirty(surface);
    fs::create_directories(KESTRAVON_ARTEFACTS);
    const std::string chemin = std::string(KESTRAVON_ARTEFACTS) + "/" + nom + ".png";
    cairo_surface_write_to_png(surface, chemin.c_str());
    cairo_surface_destroy(surface);
    std::printf("screenshot: %s\n", chemin.c_str());
  }

  // What the window manager sends when the user closes the window.
  void fermer(Window fenetre) {
    XEvent evenement{};
    evenement.xclient.type = ClientMessage;
    evenement.xclient.window = fenetre;
    evenement.xclient.message_type = XInternAtom(affichage_, "WM_PROTOCOLS", False);
    evenement.xclient.format = 32;
    evenement.xclient.data.l[0] = static_cast<long>(XInternAtom(affichage_, "WM_DELETE_WINDOW", False));
    evenement.xclient.data.l[1] = CurrentTime;
    XSendEvent(affichage_, fenetre, False, NoEventMask, &evenement);
    XFlush(affichage_);
  }

  // Its exit code, or -1000 when it has not ended 20 s after the window was closed.
  int attendre_fin() { return attendre_fin(*lanceur_).code; }
  static test::Execution attendre_fin(test::Enfant& enfant) {
    auto fin = std::async(std::launch::async, [&] { return enfant.attendre(); });
    if (fin.wait_for(20s) == std::future_status::ready) return fin.get();
    enfant.tuer();
    test::Execution tue = fin.get();
    tue.code = -1000;
    return tue;
  }

  // `pendant` runs while the window is open.
  void verifier_cycle(
      const std::string& programme, const std::string& dossier, const std::string& capture,
      const std::function<void()>& pendant = [] {}) {
    const bool vide_avant = fs::is_empty(dossier);
    demarrer(programme, dossier);
    const Window fenetre = attendre_fenetre(capture);
    ASSERT_NE(fenetre, None) << "no window titled KESTRAVON";
    EXPECT_EQ(largeur_, 1280);
    EXPECT_EQ(hauteur_, 720);
    EXPECT_TRUE(logo_visible()) << "the start page was not shown";
    const Pixel fond = pixel(largeur_ / 2, hauteur_ - 10);
    EXPECT_EQ((std::array{fond.r, fond.g, fond.b}), (std::array{0x0f, 0x10, 0x15}));
    pendant();
    fermer(fenetre);
    EXPECT_EQ(attendre_fin(), 0);
    if (vide_avant) {
      EXPECT_TRUE(fs::is_empty(dossier)) << "the launcher wrote in its working folder";
    }
  }

  test::Monde monde_;
  Display* affichage_ = nullptr;
  std::unique_ptr<test::Enfant> lanceur_;
  int largeur_ = 0, hauteur_ = 0;
  std::vector<Pixel> pixels_;
};

// Run from a build, the launcher finds its page in the working directory.
TEST_F(LanceurTest, DepuisLaConstructionDansLeDossierCourant) {
  verifier_cycle(KESTRAVON_LANCEUR, KESTRAVON_SOURCE, "lanceur-construction");
}

// Installed, it finds its page beside itself, whatever the working directory.
TEST_F(LanceurTest, InstalleDepuisNImporteQuelDossier) {
  verifier_cycle(KESTRAVON_INSTALLE, monde_.travail(), "lanceur-installe");
}

// The top-level windows in stacking order, the lowest first.
std::vector<Window> empilement(Display* affichage) {
  Window racine, parent, *enfants = nullptr;
  unsigned int nombre = 0;
  std::vector<Window> fenetres;
  if (XQueryTree(affichage, DefaultRootWindow(affichage), &racine, &parent, &enfants, &nombre)) {
    fenetres.assign(enfants, enfants + nombre);
  }
  if (enfants) XFree(enfants);
  return fenetres;
}

// One launcher per user, whose page keeps the player's data: started again,
// it brings the first window forward and ends; when the first does not
// answer, it says so and shows no window of its own.
TEST_F(LanceurTest, UnSeulLanceurParUtilisateur) {
  demarrer(KESTRAVON_LANCEUR, KESTRAVON_SOURCE);
  const Window fenetre = attendre_fenetre("lanceur-unique");
  ASSERT_NE(fenetre, None) << "no window titled KESTRAVON";
  // Another program's window over it.
  const Window dessus = XCreateSimpleWindow(affichage_, DefaultRootWindow(affichage_), 0, 0, 1400, 800, 0, 0, 0);
  XMapRaised(affichage_, dessus);
  XSync(affichage_, False);
  const auto rang = [&](Window w) {
    const auto pile = empilement(affichage_);
    return std::find(pile.begin(), pile.end(), w) - pile.begin();
  };
  ASSERT_LT(rang(fenetre), rang(dessus));

  test::Enfant second(KESTRAVON_LANCEUR, {}, KESTRAVON_SOURCE, environnement());
  const test::Execution fin = attendre_fin(second);
  EXPECT_EQ(fin.code, 0) << fin.erreurs;
  XSync(affichage_, False);
  EXPECT_GT(rang(fenetre), rang(dessus)) << "the first window was not brought forward";
  XDestroyWindow(affichage_, dessus);
  fermer(fenetre);
  ASSERT_EQ(attendre_fin(), 0);

  // A launcher that holds the user's data and does not answer (hung, say).
  const std::string verrou = monde_.racine() + "/xdg-data/kestravon/instance.verrou";
  const int fd = open(verrou.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
  test::Enfant muet(KESTRAVON_LANCEUR, {}, KESTRAVON_SOURCE, environnement());
  Window dialogue = None;
  for (auto limite = std::chrono::steady_clock::now() + 20s;
       dialogue == None && std::chrono::steady_clock::now() < limite;) {
    std::this_thread::sleep_for(100ms);
    dialogue = chercher_fenetre(affichage_, "KESTRAVON");
  }
  ASSERT_NE(dialogue, None) << "no dialog";
  XWindowAttributes attributs;
  XGetWindowAttributes(affichage_, dialogue, &attributs);
  EXPECT_LT(attributs.width, 1280) << "a launcher's window, not a dialog";
  fermer(dialogue);
  const test::Execution refus = attendre_fin(muet);
  close(fd);
  EXPECT_EQ(refus.code, 1);
  EXPECT_NE(refus.erreurs.find("KESTRAVON est déjà ouvert, mais sa fenêtre ne répond pas."), std::string::npos)
      << refus.erreurs;
}

// The working folders of the running processes of `programme`.
std::vector<fs::path> dossiers_de_travail(const fs::path& programme) {
  std::vector<fs::path> dossiers;
  for (const auto& processus : fs::directory_iterator("/proc")) {
    std::error_code disparu;
    if (fs::read_symlink(processus.path() / "exe", disparu) == programme) {
      const auto dossier = fs::read_symlink(processus.path() / "cwd", disparu);
      if (!disparu) dossiers.push_back(dossier);
    }
  }
  return dossiers;
}

// Installed by the Debian package, started as its menu entry starts it:
// from whatever folder the desktop likes, it runs in the user's data folder,
// created for it, where its custom games list and the page's data live.
// tests/paquet_debian.sh installs the package, runs this test, then purges it.
TEST_F(LanceurTest, PaquetParSonEntreeDeBureau) {
  const fs::path entree = "/usr/share/applications/fr.kestravon.Kestravon.desktop";
  if (!fs::exists(entree)) GTEST_SKIP() << "the Debian package is not installed (tests/paquet_debian.sh installs it)";
  std::string commande;
  std::istringstream lignes(test::Monde::lire(entree.string()));
  for (std::string ligne; std::getline(lignes, ligne);) {
    if (ligne.starts_with("Exec=")) commande = ligne.substr(5);
  }
  ASSERT_TRUE(commande.starts_with('/') && commande.find(' ') == std::string::npos) << commande;
  const fs::path donnees = monde_.racine() + "/xdg-data/kestravon";
  ASSERT_FALSE(fs::exists(donnees));
  verifier_cycle(commande, monde_.travail(), "lanceur-paquet",
                 [&] { EXPECT_EQ(dossiers_de_travail("/usr/bin/kestravon"), std::vector<fs::path>{donnees}); });
}

}  // namespace
}  // namespace kestravon
