// Calls a LauncherAPI operation by its name with positional arguments, as
// the page's script does through the window's bridge.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "launcher/launcher_api.hpp"

namespace kestravon {

// The operation's result, or nullopt when no operation has that name.
// Missing arguments count as absent; surplus ones are ignored, as in a
// script call.
std::optional<nlohmann::ordered_json> appeler_operation(const LauncherAPI& api, std::string_view operation,
                                                        const nlohmann::ordered_json& arguments);

}  // namespace kestravon
