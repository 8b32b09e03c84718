// Arguments arrive as the bytes the caller gave; the operations check them.
#include "platform/platform.hpp"

namespace kestravon::platform {

std::vector<std::string> arguments_du_programme(int argc, char** argv) { return {argv, argv + argc}; }

}  // namespace kestravon::platform
