#pragma once
// The bytes of the save file. Writing: the table's JSON text, the bridge's payload cipher
// under its key bound to this installation's own key (the bridge's key is the same in
// every client, and the file holds account passwords), then the compression hook.
// Reading undoes those steps; a file of an older form (the bridge's key alone, or plain
// JSON) still decodes, and the next save writes the bound form.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "client/sdks/liblua.hpp"

namespace client::saveCodec {

std::string encode(const nlohmann::json& table, const Liblua& bridge, std::string_view installKey);
// The same from the table's JSON text.
std::string encodeText(std::string_view tableText, const Liblua& bridge, std::string_view installKey);
// The save table (a JSON object), or nothing for content that decodes to no object.
// *presentForm: the bytes are of the form encode() writes.
std::optional<nlohmann::json> decode(std::string_view bytes, const Liblua& bridge, std::string_view installKey,
                                     bool* presentForm = nullptr);

}  // namespace client::saveCodec
