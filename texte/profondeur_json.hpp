// How deep a JSON text nests, found before any parser sees it: the parsed
// value is copied and compared recursively, so a hostile depth must never
// become a value.
#pragma once

#include <string_view>

namespace kestravon {

// True when arrays and objects nest deeper than `maximum` levels. Brackets
// inside strings do not count; for content that is not JSON the answer does
// not matter, the parse refuses it anyway. Linear, no allocation.
bool json_trop_profond(std::string_view contenu, int maximum);

}  // namespace kestravon
