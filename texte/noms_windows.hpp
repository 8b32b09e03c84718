// Names compared as Windows compares file names, on both systems: the order
// an NTFS listing gives and letter case ignored, both by the upper-case table
// Windows' file names use (Wine's RtlUpcaseUnicodeChar, unit by unit).
#pragma once

#include <string_view>

namespace kestravon {

// The upper case of one UTF-16 unit by that table: simple mappings whose
// lower case comes back (so µ, ı, ſ and ς stay as they are); surrogates
// and units without one are returned unchanged.
char16_t majuscule_windows(char16_t unite);

// Negative, zero or positive as `a` sorts before, with or after `b` in an
// NTFS listing: by the upper-cased UTF-16 form, ordinal; names equal but for
// letter case (which only Linux can hold side by side) by their UTF-16 form,
// as Wine breaks the tie. Both names are valid UTF-8.
int comparer_noms_windows(std::string_view a, std::string_view b);

// True when `a` and `b` name the same file on Windows: equal once each
// UTF-16 unit is upper-cased by that table.
bool memes_noms_sans_casse(std::string_view a, std::string_view b);

}  // namespace kestravon
