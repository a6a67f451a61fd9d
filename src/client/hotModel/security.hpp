#pragma once
// security: the text form of patch files and their signatures.
//
// A patch file "<code version>.crc" holds base64 text of the bridge's payload cipher
// applied to a JSON object (module name -> module content). Beside it travels
// "<file>.sig": the 64-byte Ed25519 signature of the file's name together with its exact
// bytes, so that a signed patch cannot be passed off under another version's name.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace client {

class Liblua;

namespace security {

inline constexpr const char* kSignatureSuffix = ".sig";

// Writes the base64 form of the text to the full path, replacing the file.
bool saveEncryptedData(std::string_view text, const std::string& path);
// The base64-decoded content of the file; nothing when it cannot be read or decoded.
std::optional<std::string> loadEncryptedData(const std::string& path);

// What the signature covers: the file name, a newline, the file's bytes. A name holding
// a newline or a "/" is no patch file name (empty message).
std::string signedMessage(std::string_view fileName, std::string_view bytes);
bool verifyPatch(std::string_view publicKey32, std::string_view fileName, std::string_view bytes,
                 std::string_view signature);
// Empty when the key or the name is bad.
std::string signPatch(std::string_view privateKey32, std::string_view fileName, std::string_view bytes);

// The patch file's text for a module table, and back (nothing when any layer does not
// decode or the result is not an object).
std::string encodePatch(const nlohmann::json& modules, const Liblua& bridge);
std::optional<nlohmann::json> decodePatch(std::string_view fileBytes, const Liblua& bridge);

}  // namespace security
}  // namespace client
