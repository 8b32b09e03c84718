#include <malloc.h>

#include "platform/platform.hpp"

namespace kestravon::platform {

void rendre_la_memoire_liberee() {
  // glibc keeps what a thread freed in that thread's arena; a catalogue's
  // megabytes, freed on the worker and on the window's thread, would stay.
  malloc_trim(0);
}

}  // namespace kestravon::platform
