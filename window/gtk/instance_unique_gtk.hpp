// One launcher per user. The page keeps favourites, hidden games, history
// and settings in the engine's storage under the user's data folder, and two
// engines on one folder would each overwrite what the other wrote. The first
// launcher holds the folder; one started after it asks the first to bring
// its window forward, and shows none of its own.
#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <string>

namespace kestravon {

class InstanceUnique {
 public:
  // Tries to hold `donnees`, the user's data folder (made if need be).
  // Where no lock can be taken there (a folder that cannot be written), the
  // launcher runs as before, unguarded.
  explicit InstanceUnique(const std::string& donnees);
  ~InstanceUnique();
  InstanceUnique(const InstanceUnique&) = delete;
  InstanceUnique& operator=(const InstanceUnique&) = delete;

  // False when another launcher holds the folder.
  bool tenue() const { return tenue_; }

  // Held: from now on, a launcher started for the folder has `fenetre`
  // brought forward, on the main loop. Only this user's launchers are heard.
  void ecouter(GtkWindow* fenetre);

  // Not held: asks the launcher that holds the folder to bring its window
  // forward. False when it did not answer within a few seconds (it may be
  // starting, closing, or hung).
  bool montrer_l_autre() const;

 private:
  std::string nom_;  // the abstract socket's name, from the user and the folder
  int verrou_ = -1;  // the lock file, held while this launcher runs
  bool tenue_ = true;
  GtkWindow* fenetre_ = nullptr;  // null once destroyed
  GSocketService* service_ = nullptr;
};

}  // namespace kestravon
