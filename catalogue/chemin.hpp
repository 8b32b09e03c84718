// Windows paths held as text: joining and the lexical normal form in which
// every executable is stored and compared.
#pragma once

#include <string>
#include <string_view>

namespace kestravon {

// `a` joined with `b`: one backslash between, none when `a` already ends in a
// separator ("\" or "/"); `b` alone when `a` is empty.
std::string joindre_chemin(std::string_view a, std::string_view b);

// The lexical normal form of a Windows path: "/" becomes "\", the prefix
// (drive, UNC share or device, with its root) is kept, empty and "."
// components are dropped and ".." removes the component before it. Never
// touches the file system, never changes letter case; "." when nothing remains.
std::string normaliser_chemin(std::string_view chemin);

}  // namespace kestravon
