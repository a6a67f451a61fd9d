#pragma once
// Random role names: `getName` of gFunc, kept as a free function over the
// language's random generator (the GFunc class can forward to it once the generator
// lives in the context).
#include <span>
#include <string>

#include "client/util/langRandom.hpp"

namespace gfunc {

// The built-in lists: 252 surnames (236 single, 16 two-character, no repeats) and 684
// given-name characters (675 distinct).
std::span<const char* const> surnames();
std::span<const char* const> givenNameChars();

// A surname drawn uniformly, a given-name length of 1 or 2 with equal chance, and each
// given-name character drawn uniformly from its list: 2 to 4 characters in all.
std::string getName(client::LangRandom& rnd);

}  // namespace gfunc
