// What the launcher does with a WebView2 view once it has one: the page's
// settings, its origin and background, the bridge's transport, and the
// navigation rules. Kept apart from the Win32 window so that tests can drive
// it with objects of their own in place of the runtime's.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "WebView2.h"
#include "window/canal_webview2.hpp"
#include "window/lecteur_de_couvertures.hpp"
#include "window/pont.hpp"
#include "window/webview2/com.hpp"
#include "window/zoom.hpp"

namespace kestravon {

struct ConfigurationHote {
  std::wstring dossier;  // the resource folder, a Windows path
  std::wstring page;     // the start page, relative to it ("index.html")
  COREWEBVIEW2_COLOR fond{};
  double zoom = 1.0;  // as kept from the last run; any value is brought to a step
  // An http(s) address the user chose to follow: for the default browser.
  std::function<void(const std::wstring& adresse)> ouvrir_navigateur;
  // Runs a task on the UI thread, later; may be called from any thread.
  // Returns false when the UI thread is gone (the task is then dropped).
  std::function<bool(std::function<void()> tache)> sur_le_fil_ui;
  // Keeps the zoom the user chose, for the next start.
  std::function<void(double zoom)> garder_zoom;
  // The engine's browser process ended, and every view with it: the window
  // starts the engine again. Called on the UI thread, from the engine's event.
  std::function<void()> moteur_arrete;
  // The page entered full screen (the Fullscreen API) or left it: the
  // window covers its monitor, or comes back as it was.
  std::function<void(bool plein)> plein_ecran;
};

// The zoom gesture of a key pressed with Ctrl, if it is one: plus (or =, its
// unshifted key), minus and 0, on the main keys or the keypad. `caractere` is
// the key's unshifted character in the user's layout (the French layout's
// minus is on the 6 key). Alt excludes it: Ctrl + Alt is AltGr.
std::optional<GesteZoom> geste_zoom_du_clavier(UINT touche, wchar_t caractere, bool ctrl, bool alt);

class HoteWebView2 {
 public:
  // `pont` must outlive the host's calls (the window owns both).
  HoteWebView2(ConfigurationHote configuration, Pont& pont);
  ~HoteWebView2();
  HoteWebView2(const HoteWebView2&) = delete;
  HoteWebView2& operator=(const HoteWebView2&) = delete;

  // Sets up the controller's view and navigates to the start page. UI thread.
  HRESULT installer(ICoreWebView2Controller* controleur);

  // The start page's address.
  std::wstring adresse_de_depart() const;

 private:
  struct Etat;
  HRESULT regler(ICoreWebView2* vue);
  HRESULT brancher(ICoreWebView2* vue);

  ConfigurationHote configuration_;
  Pont& pont_;
  std::string hote_;             // kHoteRessources in UTF-8
  std::string dossier_uri_;      // "https://kestravon.example/"
  std::string couvertures_uri_;  // "https://couvertures.kestravon.example/steam/", then an app id
  // Before etat_: the images still being read when the host goes find it gone.
  LecteurDeCouvertures couvertures_;
  // Replies from the workers reach the view through this, and never once the host is gone.
  std::shared_ptr<Etat> etat_;
  // When the page was last loaded again after its renderer failed.
  std::vector<std::chrono::steady_clock::time_point> rechargements_;
  // The engine's reports of a renderer that does not answer, the latest in a row.
  static constexpr std::size_t kRapportsSansReponse = 3;
  static constexpr std::chrono::seconds kSuiteSansReponse{30};  // a longer gap starts the row again
  std::vector<std::chrono::steady_clock::time_point> sans_reponse_;
};

}  // namespace kestravon
