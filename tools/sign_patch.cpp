// sign_patch: the publisher's tool for hot-update patches.
//
//   sign_patch keygen <private-key-file> <public-key-file>
//       a new Ed25519 key pair, each file one line of hex; the private file is made
//       readable by its owner only and an existing file is never overwritten. The public
//       hex goes into the CLIENT_PATCH_PUBKEY build setting.
//   sign_patch pack <payload-key-file> <modules.json> <out.crc>
//       the patch file of a JSON object (module name -> content text), enciphered with
//       the client's payload key (64 hex digits in the key file).
//   sign_patch sign <private-key-file> <patch.crc>
//       writes <patch.crc>.sig: the signature of the file's name and bytes. The name is
//       signed too, so the file must keep it (the code version).
//   sign_patch verify <public-key-file> <patch.crc>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "client/hotModel/hotMod.hpp"
#include "client/hotModel/security.hpp"
#include "client/sdks/liblua.hpp"
#include "engine/crypto.hpp"
#include "engine/files.hpp"

namespace {

int fail(const std::string& what) {
    std::fprintf(stderr, "sign_patch: %s\n", what.c_str());
    return 1;
}

std::optional<std::string> readKey(const std::string& file, size_t size) {
    auto text = engine::files::readFile(file);
    if (!text) return std::nullopt;
    std::string hex;
    for (char ch : *text)
        if (ch != '\n' && ch != '\r' && ch != ' ') hex.push_back(ch);
    auto key = engine::crypto::hexDecode(hex);
    if (!key || key->size() != size) return std::nullopt;
    return key;
}

bool writeNew(const std::string& file, const std::string& text, mode_t mode) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, mode);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && ok;
}

std::string nameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

int usage() {
    std::fputs(
        "usage: sign_patch keygen <private-key-file> <public-key-file>\n"
        "       sign_patch pack <payload-key-file> <modules.json> <out.crc>\n"
        "       sign_patch sign <private-key-file> <patch.crc>\n"
        "       sign_patch verify <public-key-file> <patch.crc>\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string cmd = argv[1];
    if (cmd == "keygen" && argc == 4) {
        const auto pair = engine::crypto::generateEd25519();
        if (pair.privateKey.empty()) return fail("cannot make a key pair");
        if (!writeNew(argv[2], engine::crypto::hexEncode(pair.privateKey) + "\n", 0600))
            return fail(std::string("cannot create ") + argv[2] + " (it must not exist yet)");
        if (!writeNew(argv[3], engine::crypto::hexEncode(pair.publicKey) + "\n", 0644))
            return fail(std::string("cannot create ") + argv[3] + " (it must not exist yet)");
        std::printf("%s\n", engine::crypto::hexEncode(pair.publicKey).c_str());
        return 0;
    }
    if (cmd == "pack" && argc == 5) {
        auto key = readKey(argv[2], engine::crypto::kAesKeySize);
        if (!key) return fail("the payload key file holds no 64 hex digits");
        auto text = engine::files::readFile(argv[3]);
        if (!text) return fail(std::string("cannot read ") + argv[3]);
        const auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (!doc.is_object()) return fail("the modules file is no JSON object");
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (!it->is_string()) return fail("module " + it.key() + ": its content must be a text");
        if (!client::HotMod::isPatchName(nameOf(argv[4]))) return fail("a patch file name ends in \"crc\"");
        const client::Liblua bridge(engine::crypto::hexEncode(*key));
        const std::string patch = client::security::encodePatch(doc, bridge);
        if (patch.empty() || !engine::files::writeFileAtomic(argv[4], patch)) return fail(std::string("cannot write ") + argv[4]);
        return 0;
    }
    if (cmd == "sign" && argc == 4) {
        auto key = readKey(argv[2], engine::crypto::kEd25519KeySize);
        if (!key) return fail("the private key file holds no 64 hex digits");
        auto bytes = engine::files::readFile(argv[3]);
        if (!bytes) return fail(std::string("cannot read ") + argv[3]);
        const std::string name = nameOf(argv[3]);
        if (!client::HotMod::isPatchName(name)) return fail("a patch file name ends in \"crc\"");
        const std::string sig = client::security::signPatch(*key, name, *bytes);
        if (sig.empty()) return fail("cannot sign");
        const std::string out = std::string(argv[3]) + client::security::kSignatureSuffix;
        if (!engine::files::writeFileAtomic(out, sig)) return fail("cannot write " + out);
        return 0;
    }
    if (cmd == "verify" && argc == 4) {
        auto key = readKey(argv[2], engine::crypto::kEd25519KeySize);
        if (!key) return fail("the public key file holds no 64 hex digits");
        auto bytes = engine::files::readFile(argv[3]);
        auto sig = engine::files::readFile(std::string(argv[3]) + client::security::kSignatureSuffix);
        if (!bytes || !sig) return fail("cannot read the patch or its signature");
        if (!client::security::verifyPatch(*key, nameOf(argv[3]), *bytes, *sig)) return fail("the signature does not verify");
        std::puts("ok");
        return 0;
    }
    return usage();
}
