/*
 * Builds the French text shown in place of the page, one function per kind of failure. Each
 * message opens with the same words, names the cause, then after a blank line says what to do.
 * Causes with no wording of their own fall back to the system's sentence and a hexadecimal code.
 * The functions only assemble and return strings: they keep no state and can be called in any
 * order.
 */
#include "window/webview2/message_indisponible.hpp"

#include <cstdio>
#include <string>

#include "platform/windows/win32.hpp"

namespace kestravon {

namespace {

// Ends in a colon, so what follows starts in lower case. Being a view, it is copied into a
// std::string before anything is appended with +.
constexpr std::string_view kDebut = "KESTRAVON ne peut pas afficher sa page\u00a0: ";

std::string code(HRESULT resultat) {
  char texte[16];
  // HRESULT is signed, so the cast matches %lX and keeps the bits: E_ACCESSDENIED gives
  // "0x80070005", ten characters and a terminator, within the 16.
  std::snprintf(texte, sizeof texte, "0x%08lX", static_cast<unsigned long>(resultat));
  return texte;
}

// The system's sentence, without its own final stop: it goes inside ours.
std::string sans_point_final(std::string texte) {
  while (!texte.empty() && (texte.back() == '.' || texte.back() == ' ')) texte.pop_back();
  // "Refusé. " becomes "Refusé"; an empty sentence stays empty.
  return texte;
}

}  // namespace

std::string message_chargeur_absent(DWORD erreur) {
  return std::string(kDebut) +
         "le fichier WebView2Loader.dll manque à côté de kestravon.exe, ou il ne peut pas être chargé (" +
         sans_point_final(platform::message_systeme(erreur)) +
         ").\n\n"
         "Réinstallez KESTRAVON, par son installeur ou depuis son archive en gardant tous ses fichiers ensemble "
         "dans un même dossier, puis relancez-le.";
}

// The two recognised results return early, each with its own advice; any other reaches the general
// text at the end. `version` is used for E_NOINTERFACE alone, and may be empty even there.
std::string message_webview2_indisponible(HRESULT resultat, const std::optional<std::string>& version) {
  const std::string page = "depuis la page " + std::string(kPageWebView2) + ", puis relancez KESTRAVON.";
  if (resultat == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)) {
    return std::string(kDebut) +
           "le moteur Microsoft Edge WebView2 n'est pas installé sur ce PC.\n\n"
           "Installez l'«\u00a0Evergreen Runtime\u00a0» de WebView2 (gratuit, de Microsoft) " +
           page;
  }
  // A runtime without an interface the launcher asks for is older than it.
  if (resultat == E_NOINTERFACE) {
    return std::string(kDebut) + "le moteur Microsoft Edge WebView2 de ce PC" +
           (version ? " (version " + *version + ")" : std::string()) +
           " est trop ancien.\n\n"
           "Mettez-le à jour en installant l'«\u00a0Evergreen Runtime\u00a0» de WebView2 " +
           page;
  }
  // The cast hands the HRESULT's 32 bits over unchanged, so the code shown and the sentence looked
  // up belong to the same error.
  return std::string(kDebut) + "le moteur Microsoft Edge WebView2 n'a pas démarré (erreur " + code(resultat) +
         "\u00a0: " + sans_point_final(platform::message_systeme(static_cast<DWORD>(resultat))) +
         ").\n\n"
         "Installez ou réparez l'«\u00a0Evergreen Runtime\u00a0» de WebView2 " +
         page;
}

std::string message_moteur_arrete() {
  return std::string(kDebut) +
         "le moteur Microsoft Edge WebView2 s'est arrêté plusieurs fois de suite.\n\n"
         "Fermez KESTRAVON puis relancez-le. Si cela se reproduit, réparez le moteur (Paramètres › Applications › "
         "Microsoft Edge WebView2 Runtime › Modifier › Réparer), ou réinstallez l'«\u00a0Evergreen Runtime\u00a0» "
         "de WebView2 depuis la page " +
         std::string(kPageWebView2) + ".";
}

// Measures nothing: the caller has already found the path too long, and `limite` is only quoted.
// `dossier` goes in as given, on a paragraph of its own.
std::string message_dossier_trop_long(const std::string& dossier, std::size_t limite) {
  return std::string(kDebut) + "son dossier est trop loin de la racine du disque (le moteur WebView2 n'accepte " +
         "qu'un chemin de " + std::to_string(limite) + "\u00a0caractères au plus)\u00a0:\n\n" + dossier +
         "\n\nDéplacez le dossier de KESTRAVON plus près de la racine, par exemple dans C:\\Jeux\\KESTRAVON, "
         "puis relancez-le.";
}

}  // namespace kestravon
