// What a cover file must be before the window serves it: a small PNG or
// JPEG image, known by its own bytes (never by its name: a link named
// 100p.png may lead to any file), whose size in pixels fits a cover (the
// web engine would decode a 20000 x 20000 image whole).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kestravon {

// Steam's covers are a few hundred KB; anything beyond this is not one.
inline constexpr std::size_t kTailleMaxCouverture = 8 * 1024 * 1024;
// Steam's covers are 600 x 900; the player's own art rarely more than 2x.
inline constexpr std::uint32_t kCoteMaxCouverture = 4096;

// "image/png" or "image/jpeg" when `octets` begin as that format does and
// its header gives a width and a height from 1 to kCoteMaxCouverture;
// nullopt for anything else. Reads the header only.
std::optional<std::string_view> type_de_couverture(std::string_view octets);

}  // namespace kestravon
