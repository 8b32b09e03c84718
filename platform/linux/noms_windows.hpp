// Names as Windows sees them, for the Linux layer that stands in for it:
// the order NTFS lists a folder in, letter case ignored as Wine ignores it,
// and the names Windows cannot hold.
#pragma once

#include <string_view>

namespace kestravon::platform {

// Negative, zero or positive as `a` sorts before, with or after `b` in an
// NTFS listing: by the upper-cased UTF-16 form, ordinal; names equal but for
// letter case (which only Linux can hold side by side) by their UTF-16 form,
// as Wine breaks the tie. Both names are valid UTF-8.
int comparer_noms_windows(std::string_view a, std::string_view b);

// True when `a` and `b` name the same file on Windows: equal once each
// UTF-16 unit is upper-cased (Unicode simple case mapping, as Wine does).
bool memes_noms_sans_casse(std::string_view a, std::string_view b);

// False for a name Windows cannot hold: empty, "." or "..", not UTF-8, a
// control character or one of < > : " | ? * \, or a trailing dot or space.
bool nom_possible_sous_windows(std::string_view nom);

}  // namespace kestravon::platform
