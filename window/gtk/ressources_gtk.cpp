#include "window/gtk/ressources_gtk.hpp"

#include <libsoup/soup.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "texte/ascii.hpp"
#include "window/couvertures_du_pc.hpp"
#include "window/lecteur_de_couvertures.hpp"
#include "window/politique_navigation.hpp"

namespace kestravon {

namespace {

// The types of the files the page is made of; anything else is plain bytes,
// which the engine neither runs nor shows as a page.
std::string type_de_contenu(std::string_view chemin) {
  static constexpr struct {
    std::string_view extension, type;
  } kTypes[] = {
      {".html", "text/html"},        {".js", "text/javascript"}, {".css", "text/css"},
      {".svg", "image/svg+xml"},     {".png", "image/png"},      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},       {".webp", "image/webp"},    {".ico", "image/vnd.microsoft.icon"},
      {".json", "application/json"}, {".woff2", "font/woff2"},
  };
  for (const auto& [extension, type] : kTypes) {
    if (finit_sans_casse_ascii(chemin, extension)) return std::string(type);
  }
  return "application/octet-stream";
}

void refuser(WebKitURISchemeRequest* requete, GQuark domaine, int code, const char* message) {
  GError* erreur = g_error_new_literal(domaine, code, message);
  webkit_uri_scheme_request_finish_error(requete, erreur);
  g_error_free(erreur);
}

// The response with the page's own headers: its type, its policy, no sniffing.
void repondre(WebKitURISchemeRequest* requete, GInputStream* flux, gint64 taille, std::string type) {
  std::unique_ptr<WebKitURISchemeResponse, decltype(&g_object_unref)> reponse(
      webkit_uri_scheme_response_new(flux, taille), g_object_unref);
  // The headers replace the type the response was given: it goes with them.
  webkit_uri_scheme_response_set_content_type(reponse.get(), type.c_str());
  if (type.starts_with("text/")) type += "; charset=utf-8";  // the page's files are all UTF-8
  SoupMessageHeaders* entetes = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(entetes, "Content-Type", type.c_str());
  soup_message_headers_append(entetes, "Content-Security-Policy", std::string(kPolitiqueDeContenu).c_str());
  soup_message_headers_append(entetes, "X-Content-Type-Options", "nosniff");
  webkit_uri_scheme_response_set_http_headers(reponse.get(), entetes);  // takes them
  webkit_uri_scheme_request_finish_with_response(requete, reponse.get());
}

// A cover read, for the window's thread to answer its request with.
struct CouvertureLue {
  WebKitURISchemeRequest* requete;  // a reference of its own
  std::optional<ImageLocale> image;
};

// The cover from the PC, or an error that sends the page to the record's banner.
gboolean repondre_couverture(gpointer donnees) {
  const std::unique_ptr<CouvertureLue> lue(static_cast<CouvertureLue*>(donnees));
  const std::unique_ptr<WebKitURISchemeRequest, decltype(&g_object_unref)> requete(lue->requete, g_object_unref);
  if (!lue->image) {
    refuser(requete.get(), G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "aucune couverture de ce jeu sur ce PC");
    return G_SOURCE_REMOVE;
  }
  const gint64 taille = static_cast<gint64>(lue->image->octets.size());
  auto* octets = new std::string(std::move(lue->image->octets));
  std::unique_ptr<GBytes, decltype(&g_bytes_unref)> bytes(
      g_bytes_new_with_free_func(
          octets->data(), octets->size(), [](gpointer o) { delete static_cast<std::string*>(o); }, octets),
      g_bytes_unref);
  std::unique_ptr<GInputStream, decltype(&g_object_unref)> flux(g_memory_input_stream_new_from_bytes(bytes.get()),
                                                                g_object_unref);
  repondre(requete.get(), flux.get(), taille, std::string(lue->image->type));
  return G_SOURCE_REMOVE;
}

// A Steam game's cover, read off the window's thread: the request is
// answered from it once the image is there.
void servir_couverture(WebKitURISchemeRequest* requete, LecteurDeCouvertures& couvertures, std::string app_id) {
  g_object_ref(requete);
  couvertures.demander(std::move(app_id), [requete](std::optional<ImageLocale> image) {
    g_idle_add_full(G_PRIORITY_DEFAULT, repondre_couverture, new CouvertureLue{requete, std::move(image)}, nullptr);
  });
}

void servir(WebKitURISchemeRequest* requete, gpointer donnees) {
  auto& impl = *static_cast<Fenetre::Impl*>(donnees);
  const char* adresse = webkit_uri_scheme_request_get_uri(requete);
  const std::string_view uri = adresse ? adresse : "";
  if (auto app_id = couverture_demandee(uri, kCouverturesUriLanceur)) {
    servir_couverture(requete, impl.couvertures, std::move(*app_id));
    return;
  }
  const FichierDemande fichier = fichier_demande(impl, uri);
  if (!fichier.dedans) {
    refuser(requete, G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED, "adresse hors des ressources du lanceur");
    return;
  }
  // A missing file or a folder: GIO's own words, on the engine's error page.
  std::unique_ptr<GFile, decltype(&g_object_unref)> chemin(g_file_new_for_path(fichier.chemin.c_str()), g_object_unref);
  GError* erreur = nullptr;
  std::unique_ptr<GFileInputStream, decltype(&g_object_unref)> flux(g_file_read(chemin.get(), nullptr, &erreur),
                                                                    g_object_unref);
  std::unique_ptr<GFileInfo, decltype(&g_object_unref)> infos(
      flux ? g_file_input_stream_query_info(flux.get(), G_FILE_ATTRIBUTE_STANDARD_SIZE, nullptr, &erreur) : nullptr,
      g_object_unref);
  if (!infos) {
    webkit_uri_scheme_request_finish_error(requete, erreur);
    g_error_free(erreur);
    return;
  }
  repondre(requete, G_INPUT_STREAM(flux.get()), g_file_info_get_size(infos.get()), type_de_contenu(fichier.chemin));
}

}  // namespace

void servir_les_ressources(WebKitWebContext* contexte, Fenetre::Impl& impl) {
  const std::string schema(kSchemaLanceur);
  webkit_web_context_register_uri_scheme(contexte, schema.c_str(), servir, &impl, nullptr);
  // A secure context, as the Windows window's https host is.
  webkit_security_manager_register_uri_scheme_as_secure(webkit_web_context_get_security_manager(contexte),
                                                        schema.c_str());
}

}  // namespace kestravon
