// One launcher per user. The page keeps favourites, hidden games, history
// and settings in the engine's storage under the user's data folder, and two
// engines on one folder would each overwrite what the other wrote. The first
// launcher of the session holds a named mutex; one started after it brings
// the first one's window forward, and shows none of its own.
#pragma once

#include <windows.h>

namespace kestravon {

class InstanceUnique {
 public:
  InstanceUnique();
  ~InstanceUnique();
  InstanceUnique(const InstanceUnique&) = delete;
  InstanceUnique& operator=(const InstanceUnique&) = delete;

  // False when another launcher of this session runs. Where the mutex cannot
  // be made at all, the launcher runs as before, unguarded.
  bool tenue() const { return tenue_; }

  // Not held: brings the other launcher's window (of window class `classe`)
  // forward, restored if minimised. False when none showed within a few
  // seconds (it may be starting, or closing).
  static bool montrer_l_autre(const wchar_t* classe);

 private:
  HANDLE mutex_ = nullptr;
  bool tenue_ = true;
};

}  // namespace kestravon
