// Steam's binary KeyValues (the form of appcache/appinfo.vdf's entries),
// read as the tree they are and handed to a VisiteurVdf: a type byte, a key
// (a C string, or an index into the file's table of key names), a value;
// 0x08 ends a section. Numbers come as decimal text.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "steam/visiteur_vdf.hpp"

namespace kestravon {

// Reads the sections and entries of `octets` up to the 0x08 that ends the
// top level (or the end of `octets`). Keys are C strings, or with `cles`
// (non-empty) little-endian uint32 indexes into it. False when the bytes
// break off inside an entry, hold a type it does not know, an index out of
// `cles`, or sections deeper than `profondeur_max`: the visitor has then been
// told only part of the tree, which the caller discards.
bool lire_vdf_binaire(std::string_view octets, std::span<const std::string_view> cles, VisiteurVdf& visiteur,
                      std::size_t profondeur_max = 64);

}  // namespace kestravon
