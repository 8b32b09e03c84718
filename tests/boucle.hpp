// The GLib main loop, turned by tests and benchmarks while they wait for
// the window or its page. No GoogleTest here.
#pragma once

#include <functional>

namespace kestravon::test {

// Turns the main loop until `condition` holds, for at most `secondes`.
bool attendre(const std::function<bool()>& condition, double secondes = 20);

// Turns the main loop for about `millisecondes`.
void tourner(double millisecondes);

}  // namespace kestravon::test
