// Ctrl + plus, minus and 0 zoom the page, as in browsers; the zoom is kept
// for the next start in the launcher's data folder.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace kestravon {

// Gives `vue` the zoom kept in `fichier` (the window's settings file) and
// its keys; the file is written on each change. `fichier` must outlive the view.
void brancher_zoom(WebKitWebView* vue, const std::string& fichier);

}  // namespace kestravon
