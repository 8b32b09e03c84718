// The page tests' program: GTK's, on the tests' display.
#include "tests/fenetre_pilotee.hpp"

int main(int argc, char** argv) { return kestravon::test::main_des_tests_graphiques(argc, argv); }
