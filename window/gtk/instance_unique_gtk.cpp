#include "window/gtk/instance_unique_gtk.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>

namespace kestravon {

namespace {

constexpr std::string_view kReponse = "ok\n";

template <typename T>
using Possede = std::unique_ptr<T, void (*)(T*)>;

void liberer_objet(void* objet) { g_object_unref(objet); }

// Where the launchers of one user and one data folder meet: an abstract
// socket, which leaves no file behind a launcher that crashed.
std::string nom_de_rencontre(const std::string& donnees) {
  std::unique_ptr<char, decltype(&g_free)> reel(g_canonicalize_filename(donnees.c_str(), nullptr), g_free);
  std::uint64_t empreinte = 14695981039346656037u;  // FNV-1a: the same in every build
  for (const unsigned char c : std::string_view(reel.get())) {
    empreinte = (empreinte ^ c) * 1099511628211u;
  }
  char texte[64];
  std::snprintf(texte, sizeof texte, "kestravon-%u-%016llx", static_cast<unsigned>(getuid()),
                static_cast<unsigned long long>(empreinte));
  return texte;
}

Possede<GSocketAddress> adresse(const std::string& nom) {
  return {
      g_unix_socket_address_new_with_type(nom.data(), static_cast<gint>(nom.size()), G_UNIX_SOCKET_ADDRESS_ABSTRACT),
      [](GSocketAddress* a) { liberer_objet(a); }};
}

// Another launcher asks for the window: only one of this user's, whose
// credentials the kernel gives (anyone may reach an abstract socket).
gboolean entrant(GSocketService*, GSocketConnection* connexion, GObject*, gpointer donnees) {
  GCredentials* pair = g_socket_get_credentials(g_socket_connection_get_socket(connexion), nullptr);
  const bool du_meme_utilisateur = pair && g_credentials_get_unix_user(pair, nullptr) == getuid();
  if (pair) g_object_unref(pair);
  if (!du_meme_utilisateur) return TRUE;
  if (auto* fenetre = *static_cast<GtkWindow**>(donnees)) gtk_window_present(fenetre);
  g_output_stream_write_all(g_io_stream_get_output_stream(G_IO_STREAM(connexion)), kReponse.data(), kReponse.size(),
                            nullptr, nullptr, nullptr);
  return TRUE;
}

}  // namespace

InstanceUnique::InstanceUnique(const std::string& donnees) : nom_(nom_de_rencontre(donnees)) {
  g_mkdir_with_parents(donnees.c_str(), 0700);
  const std::string fichier = donnees + "/instance.verrou";
  verrou_ = open(fichier.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
  if (verrou_ < 0) return;
  if (flock(verrou_, LOCK_EX | LOCK_NB) == 0) return;
  tenue_ = errno != EWOULDBLOCK;
  close(verrou_);
  verrou_ = -1;
}

InstanceUnique::~InstanceUnique() {
  if (service_) {
    g_socket_service_stop(service_);
    g_socket_listener_close(G_SOCKET_LISTENER(service_));
    g_object_unref(service_);
  }
  if (fenetre_) g_object_remove_weak_pointer(G_OBJECT(fenetre_), reinterpret_cast<gpointer*>(&fenetre_));
  if (verrou_ >= 0) close(verrou_);  // the lock goes with it
}

void InstanceUnique::ecouter(GtkWindow* fenetre) {
  if (!tenue_ || verrou_ < 0 || service_) return;
  fenetre_ = fenetre;
  g_object_add_weak_pointer(G_OBJECT(fenetre_), reinterpret_cast<gpointer*>(&fenetre_));
  service_ = g_socket_service_new();
  // Taken already (by a launcher of an earlier version, or on purpose): the
  // launcher still runs, and only forwarding is lost.
  if (!g_socket_listener_add_address(G_SOCKET_LISTENER(service_), adresse(nom_).get(), G_SOCKET_TYPE_STREAM,
                                     G_SOCKET_PROTOCOL_DEFAULT, nullptr, nullptr, nullptr)) {
    return;
  }
  g_signal_connect(service_, "incoming", G_CALLBACK(entrant), &fenetre_);
  g_socket_service_start(service_);
}

bool InstanceUnique::montrer_l_autre() const {
  using namespace std::chrono_literals;
  const auto limite = std::chrono::steady_clock::now() + 3s;
  const auto destination = adresse(nom_);
  Possede<GSocketClient> client(g_socket_client_new(), [](GSocketClient* c) { liberer_objet(c); });
  g_socket_client_set_timeout(client.get(), 3);
  // The first launcher may still be starting: it listens once its window is made.
  for (;;) {
    Possede<GSocketConnection> connexion(
        g_socket_client_connect(client.get(), G_SOCKET_CONNECTABLE(destination.get()), nullptr, nullptr),
        [](GSocketConnection* c) { liberer_objet(c); });
    if (connexion) {
      char lu[8] = {};
      gsize n = 0;
      g_input_stream_read_all(g_io_stream_get_input_stream(G_IO_STREAM(connexion.get())), lu, kReponse.size(), &n,
                              nullptr, nullptr);
      return std::string_view(lu, n) == kReponse;
    }
    if (std::chrono::steady_clock::now() >= limite) return false;
    std::this_thread::sleep_for(100ms);
  }
}

}  // namespace kestravon
