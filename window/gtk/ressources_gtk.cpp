#include "window/gtk/ressources_gtk.hpp"

#include <libsoup/soup.h>

#include <memory>
#include <string>

#include "texte/ascii.hpp"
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

void servir(WebKitURISchemeRequest* requete, gpointer donnees) {
  const auto& impl = *static_cast<const Fenetre::Impl*>(donnees);
  const char* uri = webkit_uri_scheme_request_get_uri(requete);
  const FichierDemande fichier = fichier_demande(impl, uri ? uri : "");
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
  std::unique_ptr<WebKitURISchemeResponse, decltype(&g_object_unref)> reponse(
      webkit_uri_scheme_response_new(G_INPUT_STREAM(flux.get()), g_file_info_get_size(infos.get())), g_object_unref);
  // The headers replace the type the response was given: it goes with them.
  std::string type = type_de_contenu(fichier.chemin);
  webkit_uri_scheme_response_set_content_type(reponse.get(), type.c_str());
  if (type.starts_with("text/")) type += "; charset=utf-8";  // the page's files are all UTF-8
  SoupMessageHeaders* entetes = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(entetes, "Content-Type", type.c_str());
  soup_message_headers_append(entetes, "Content-Security-Policy", std::string(kPolitiqueDeContenu).c_str());
  soup_message_headers_append(entetes, "X-Content-Type-Options", "nosniff");
  webkit_uri_scheme_response_set_http_headers(reponse.get(), entetes);  // takes them
  webkit_uri_scheme_request_finish_with_response(requete, reponse.get());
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
