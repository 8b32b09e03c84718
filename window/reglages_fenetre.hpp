// The window's settings file, fenetre.ini in its data folder: an INI text
// ([fenetre] zoom=1.25), the same on both systems. It is read as Windows'
// profile functions read one (section and key names in any case, the first
// of a name wins, a value in quotes is the value) and written back with
// only the zoom's line changed: the player's comments and a later version's
// settings stay as they are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestravon {

inline constexpr const char* kFichierReglagesFenetre = "fenetre.ini";

// A settings file is a few lines: a larger file is none.
inline constexpr std::size_t kTailleMaxReglagesFenetre = 64 * 1024;

// The zoom `texte` keeps, as one of the zoom steps; the default zoom when
// it keeps none or not a number.
double zoom_des_reglages(std::string_view texte);

// `texte` keeping `zoom`: its zoom line rewritten, or one added (with its
// section when it has none), in the text's own line endings.
std::string reglages_avec_zoom(std::string_view texte, double zoom);

// The zoom the file at `fichier` keeps; the default when there is no
// settings file there (missing, unreadable, no regular file, too large).
// Never throws.
double zoom_garde(std::string_view fichier);

// Keeps `zoom` in the file, replaced whole or not at all. Never throws: a
// failed write loses only the zoom for the next start.
void garder_zoom(std::string_view fichier, double zoom);

}  // namespace kestravon
