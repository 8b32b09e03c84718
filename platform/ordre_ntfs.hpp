// The order both platforms list a folder in: NTFS's, by name. ext4 lists in
// hash order, FAT32 and exFAT (USB disks, SD cards) in the order names were
// written; the same folder must give the same catalogue on every drive.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/platform.hpp"
#include "texte/noms_windows.hpp"

namespace kestravon::platform {

inline void trier_comme_ntfs(std::vector<Entree>& entrees) {
  std::sort(entrees.begin(), entrees.end(),
            [](const Entree& a, const Entree& b) { return comparer_noms_windows(a.nom, b.nom) < 0; });
}

}  // namespace kestravon::platform
