#pragma once
// The one JSON writer of the program: commands, the save file, uploads, patches and the
// display-tree dump all go through it. Servers read whole numbers as integers, and our
// numbers are doubles, so a finite double with a whole value is written as an integer
// ("gameID":0, not 0.0); other numbers keep nlohmann's shortest round-trip form.
// Compact unless an indent is given (files people read); invalid UTF-8 in a text is
// replaced, never thrown on.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

std::string jsonText(const nlohmann::json& v, int indent = -1);
std::string jsonText(const nlohmann::ordered_json& v, int indent = -1);

// The value with every whole-valued double turned into an integer (what jsonText writes).
nlohmann::json wholeNumbers(const nlohmann::json& v);
nlohmann::ordered_json wholeNumbers(const nlohmann::ordered_json& v);

}  // namespace engine
