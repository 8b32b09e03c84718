// The Windows backend's side of Fenetre: a Win32 window holding a WebView2
// view, or, when WebView2 cannot start, a French message saying what to do.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "WebView2.h"
#include "window/fenetre.hpp"
#include "window/pont.hpp"
#include "window/webview2/com.hpp"
#include "window/webview2/hote_webview2.hpp"
#include "window/webview2/instance_unique_windows.hpp"
#include "window/webview2/plein_ecran.hpp"

namespace kestravon {

struct Fenetre::Impl {
  InstanceUnique instance;  // this user's one launcher
  HWND fenetre = nullptr;
  HWND message = nullptr;  // the text shown when WebView2 cannot start
  HWND bouton = nullptr;   // under it, when the runtime is to blame: opens its download page
  HBRUSH fond = nullptr;
  HFONT police = nullptr;
  bool com_initialise = false;
  std::unique_ptr<Pont> pont;
  std::unique_ptr<HoteWebView2> hote;
  HMODULE chargeur = nullptr;  // WebView2Loader.dll
  com::Ref<ICoreWebView2Controller> controleur;
  OptionsFenetre options;  // to start the engine again after its browser process ended
  int redemarrages = 0;
  // The engine's environment, while it tells when its processes have all
  // ended (ICoreWebView2Environment5): only then is its data folder free
  // for the next one.
  com::Ref<ICoreWebView2Environment5> environnement;
  bool redemarrage_en_attente = false;  // the engine stopped; started again once its processes are gone
  PleinEcran plein_ecran;               // the page's full screen, and where the window was before it

  // With `page_de_telechargement`, a button opens the runtime's download page.
  void afficher_message(const std::string& texte, bool page_de_telechargement);
  void mettre_la_police_a_l_echelle(UINT dpi);  // the message's, on a screen of another scale
  void fermer_la_vue();                         // before the window that holds it goes
  void ajuster();                               // fits the view or the message to the client area
};

}  // namespace kestravon
