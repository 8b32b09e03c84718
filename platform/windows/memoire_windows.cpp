#include <malloc.h>

#include "platform/platform.hpp"

namespace kestravon::platform {

void rendre_la_memoire_liberee() {
  // The CRT's heap gives its free blocks back to the system.
  _heapmin();
}

}  // namespace kestravon::platform
