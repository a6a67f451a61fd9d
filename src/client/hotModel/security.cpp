/*
 * Turns a module table into patch file text and back, and signs or checks such a file. Signing and
 * verifying both go through signedMessage, so they cover the same bytes. Decoding says nothing
 * about the signature: a caller must run verifyPatch on the raw file bytes as a separate step.
 */
#include "client/hotModel/security.hpp"

#include "client/sdks/liblua.hpp"
#include "engine/bounded_json.hpp"
#include "engine/crypto.hpp"
#include "engine/files.hpp"
#include "engine/json_text.hpp"

namespace client::security {

namespace {
// Strips trailing line ends and blanks only, so a final newline in a stored file does not reach
// the base64 decoder.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.remove_suffix(1);
    return s;
}
}  // namespace

bool saveEncryptedData(std::string_view text, const std::string& path) {
    return engine::files::writeFileAtomic(path, engine::crypto::base64Encode(text));
}

std::optional<std::string> loadEncryptedData(const std::string& path) {
    auto bytes = engine::files::readFile(path);
    if (!bytes) return std::nullopt;
    return engine::crypto::base64Decode(trimmed(*bytes));
}

std::string signedMessage(std::string_view fileName, std::string_view bytes) {
    if (fileName.empty() || fileName.find('\n') != std::string_view::npos || fileName.find('/') != std::string_view::npos)
        return {};
    // With no newline allowed in the name, the first newline marks where the name ends: "7.crc"
    // with bytes "ab" gives "7.crc\nab".
    std::string m;
    m.reserve(fileName.size() + 1 + bytes.size());
    m.append(fileName);
    m.push_back('\n');
    m.append(bytes);
    return m;
}

bool verifyPatch(std::string_view publicKey32, std::string_view fileName, std::string_view bytes,
                 std::string_view signature) {
    const std::string m = signedMessage(fileName, bytes);
    // Empty can only mean a refused name, since an accepted one yields at least itself and the
    // newline.
    if (m.empty()) return false;
    return engine::crypto::verifyEd25519(publicKey32, m, signature);
}

std::string signPatch(std::string_view privateKey32, std::string_view fileName, std::string_view bytes) {
    const std::string m = signedMessage(fileName, bytes);
    if (m.empty()) return {};
    return engine::crypto::signEd25519(privateKey32, m);
}

std::string encodePatch(const nlohmann::json& modules, const Liblua& bridge) {
    // Compression comes before the cipher, as enciphered bytes hardly shrink; decodePatch undoes
    // the layers in reverse.
    const std::string cipher = bridge.aes(Liblua::gzip(engine::jsonText(modules)));
    if (cipher.empty()) return {};
    return engine::crypto::base64Encode(cipher);
}

std::optional<nlohmann::json> decodePatch(std::string_view fileBytes, const Liblua& bridge) {
    auto cipher = engine::crypto::base64Decode(trimmed(fileBytes));
    if (!cipher) return std::nullopt;
    auto plain = bridge.unaes(*cipher);
    if (!plain) return std::nullopt;
    auto doc = engine::boundedJson::parse(Liblua::ungzip(std::move(*plain)));
    // A document such as [1] parses but has no module names to look up, so it is refused too.
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    return doc;
}

}  // namespace client::security
