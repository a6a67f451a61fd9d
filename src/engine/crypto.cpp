// Crypto on OpenSSL 3 EVP. Base64 and hex are our own strict codecs.
#include "engine/crypto.hpp"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>

namespace engine::crypto {
namespace {

// A letter's position is its six-bit value; the two alphabets differ only in the last two.
constexpr char kStd[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kUrl[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Maps each byte to its six-bit value, or to -1 when it is not in the alphabet. The padding sign
// is in neither alphabet, so it maps to -1 too.
std::array<int8_t, 256> reverseTable(const char* alphabet) {
    std::array<int8_t, 256> t{};
    t.fill(-1);
    // The cast keeps the index from going negative where char is signed.
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
    return t;
}

constexpr size_t kChunkB64 = 1u << 29;  // bytes per EVP_EncodeBlock call

const std::array<int8_t, 256>& stdTable() {
    // Built on the first call and shared afterwards; the initialisation of a local static is
    // thread-safe.
    static const auto t = reverseTable(kStd);
    return t;
}
const std::array<int8_t, 256>& urlTable() {
    static const auto t = reverseTable(kUrl);
    return t;
}

// Standard base64 by OpenSSL; the URL alphabet is the same text with two letters swapped
// and the padding dropped.
std::string encode64(std::string_view in, bool url) {
    // Four characters for each started group of three bytes: 4 bytes give 8 characters.
    // EVP_EncodeBlock also writes a closing NUL, which the next chunk overwrites or which falls on
    // the string's own terminator.
    std::string out(4 * ((in.size() + 2) / 3), '\0');
    size_t written = 0;
    for (size_t off = 0; off < in.size();) {
        // EVP_EncodeBlock takes an int length: whole groups of three bytes per call.
        size_t n = std::min<size_t>(in.size() - off, (kChunkB64 / 3) * 3);
        int w = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()) + written,
                                reinterpret_cast<const unsigned char*>(in.data()) + off, static_cast<int>(n));
        // Only the last chunk can end in padding, since the earlier ones are whole groups of
        // three; that lets the pieces join into one valid text.
        written += static_cast<size_t>(w);
        off += n;
    }
    out.resize(written);
    if (url) {
        for (char& c : out) {
            if (c == '+') c = '-';
            else if (c == '/') c = '_';
        }
        while (!out.empty() && out.back() == '=') out.pop_back();
    }
    return out;
}

// Decodes unpadded text of the alphabet (padding already removed by the caller).
std::optional<std::string> decode64(std::string_view in, const std::array<int8_t, 256>& table) {
    // One character left over carries six bits, too few for a byte. Two left over give one byte
    // and three give two, hence the 2 spare bytes below.
    if (in.size() % 4 == 1) return std::nullopt;
    std::string out(in.size() / 4 * 3 + 2, '\0');
    size_t n = 0;
    uint32_t acc = 0;
    int bits = 0;
    for (char c : in) {
        int8_t v = table[static_cast<unsigned char>(c)];
        if (v < 0) return std::nullopt;
        // Older bits have been written out already, so the mask only keeps the accumulator small.
        acc = (acc << 6 | static_cast<uint32_t>(v)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            // "TWE" has the values 19, 22 and 4. After two letters acc is 1238 with 12 bits, and
            // 1238 >> 4 gives 77, "M". The third leaves 10 bits, and the next byte is 97, "a". The
            // two bits left over are zero, whereas "TWF" would leave 1 and be refused.
            bits -= 8;
            out[n++] = static_cast<char>(acc >> bits & 0xFF);
        }
    }
    out.resize(n);
    // The leftover bits of the last character must be zero (canonical encoding).
    if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) return std::nullopt;
    return out;
}

// These deleters let each early return below release its OpenSSL object.
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct MacFree {
    void operator()(EVP_MAC* m) const { EVP_MAC_free(m); }
};
struct MacCtxFree {
    void operator()(EVP_MAC_CTX* c) const { EVP_MAC_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

const unsigned char* u8(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* u8(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

constexpr size_t kChunk = 1u << 30;  // EVP update lengths are int

}  // namespace

std::string base64Encode(std::string_view bytes) { return encode64(bytes, false); }

std::optional<std::string> base64Decode(std::string_view text) {
    // Padding is compulsory here: the text must come in whole groups of four.
    if (text.size() % 4 != 0) return std::nullopt;
    // At most two signs are stripped, so "TQ==" becomes "TQ"; a third one stays in the text and
    // fails in the table.
    size_t pad = 0;
    while (pad < 2 && pad < text.size() && text[text.size() - 1 - pad] == '=') ++pad;
    return decode64(text.substr(0, text.size() - pad), stdTable());
}

std::string base64UrlEncode(std::string_view bytes) { return encode64(bytes, true); }

// Takes unpadded text only, which is what base64UrlEncode produces; a padding sign is refused.
std::optional<std::string> base64UrlDecode(std::string_view text) { return decode64(text, urlTable()); }

std::string hexEncode(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // Unsigned, so that the shift gives 0 to 15 for high bytes too: 0xAF becomes "af".
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::optional<std::string> hexDecode(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    // Accepts both cases, though hexEncode writes lower case only; -1 marks any other character.
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi << 4 | lo);
    }
    return out;
}

// Gives the 32 raw bytes, or an empty string when OpenSSL fails. Empty data skips the loop and
// still has a digest.
std::string sha256(std::string_view data) {
    MdCtx ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return {};
    for (size_t off = 0; off < data.size(); off += kChunk) {
        size_t n = std::min(kChunk, data.size() - off);
        if (EVP_DigestUpdate(ctx.get(), data.data() + off, n) != 1) return {};
    }
    // Room for the largest digest OpenSSL has, cut to the real length afterwards.
    std::string out(EVP_MAX_MD_SIZE, '\0');
    unsigned int len = 0;
    if (EVP_DigestFinal_ex(ctx.get(), u8(out), &len) != 1) return {};
    out.resize(len);
    return out;
}

// Gives 64 characters; a failed digest stays an empty string here as well.
std::string sha256Hex(std::string_view data) { return hexEncode(sha256(data)); }

std::string hmacSha256(std::string_view key, std::string_view data) {
    std::unique_ptr<EVP_MAC, MacFree> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr));
    if (!mac) return {};
    // Declared after mac, so the context is freed before the algorithm it was made from.
    std::unique_ptr<EVP_MAC_CTX, MacCtxFree> ctx(EVP_MAC_CTX_new(mac.get()));
    if (!ctx) return {};
    // A writable array because the parameter constructor takes a non-const pointer; the length 0
    // tells it to measure the string itself.
    char digest[] = "SHA256";
    OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                           OSSL_PARAM_construct_end()};
    // EVP_MAC_init takes a null key to mean that no key is being given, and an empty view may hold
    // a null pointer. A real address with length 0 makes it an empty key instead.
    static const unsigned char emptyKey[1] = {0};
    const unsigned char* k = key.empty() ? emptyKey : u8(key);
    if (EVP_MAC_init(ctx.get(), k, key.size(), params) != 1) return {};
    for (size_t off = 0; off < data.size(); off += kChunk) {
        size_t n = std::min(kChunk, data.size() - off);
        if (EVP_MAC_update(ctx.get(), u8(data) + off, n) != 1) return {};
    }
    std::string out(EVP_MAX_MD_SIZE, '\0');
    size_t len = 0;
    if (EVP_MAC_final(ctx.get(), u8(out), &len, out.size()) != 1) return {};
    out.resize(len);
    return out;
}

// Returns either n bytes or, on failure, an empty string, so callers compare the size with what
// they asked for.
std::string randomBytes(size_t n) {
    std::string out(n, '\0');
    for (size_t off = 0; off < n; off += kChunk) {
        int len = static_cast<int>(std::min(kChunk, n - off));
        if (RAND_bytes(u8(out) + off, len) != 1) return {};
    }
    return out;
}

// The result is the nonce, the ciphertext and the tag in one URL-alphabet base64 text, which
// open() takes apart by the same sizes. An empty string means failure; even an empty plaintext
// gives a non-empty text.
std::string seal(std::string_view key32, std::string_view plaintext) {
    if (key32.size() != kAesKeySize) return {};
    // A fresh nonce per call: GCM loses its protection when a nonce repeats under the same key.
    std::string nonce = randomBytes(kGcmNonceSize);
    if (nonce.size() != kGcmNonceSize) return {};
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return {};
    // The cipher is set first, without key or nonce, because the nonce length must be fixed before
    // the nonce is handed over.
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1) return {};
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kGcmNonceSize), nullptr) != 1)
        return {};
    if (EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, u8(key32), u8(nonce)) != 1) return {};
    std::string out = nonce;
    out.resize(kGcmNonceSize + plaintext.size() + kGcmTagSize);
    // The ciphertext goes right behind the nonce. GCM adds no padding, so it is as long as the
    // plaintext and the buffer fits exactly.
    size_t written = kGcmNonceSize;
    for (size_t off = 0; off < plaintext.size(); off += kChunk) {
        int inLen = static_cast<int>(std::min(kChunk, plaintext.size() - off));
        int outLen = 0;
        if (EVP_EncryptUpdate(ctx.get(), u8(out) + written, &outLen, u8(plaintext) + off, inLen) != 1) return {};
        written += static_cast<size_t>(outLen);
    }
    int finLen = 0;
    // Adds no bytes in GCM but completes the tag, which can be fetched only after this call.
    if (EVP_EncryptFinal_ex(ctx.get(), u8(out) + written, &finLen) != 1) return {};
    written += static_cast<size_t>(finLen);
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kGcmTagSize), u8(out) + written) != 1)
        return {};
    written += kGcmTagSize;
    out.resize(written);
    return base64UrlEncode(out);
}

// Undoes seal(). A wrong key, altered text and malformed text all give the same empty result, so
// the caller cannot tell them apart.
std::optional<std::string> open(std::string_view key32, std::string_view text) {
    if (key32.size() != kAesKeySize) return std::nullopt;
    auto raw = base64UrlDecode(text);
    // Keeps the subtraction below from wrapping around. Exactly nonce plus tag is allowed: that is
    // a sealed empty plaintext.
    if (!raw || raw->size() < kGcmNonceSize + kGcmTagSize) return std::nullopt;
    // The views point into raw, which has to stay alive and unchanged until decryption ends.
    std::string_view all(*raw);
    std::string_view nonce = all.substr(0, kGcmNonceSize);
    std::string_view cipher = all.substr(kGcmNonceSize, all.size() - kGcmNonceSize - kGcmTagSize);
    // A copy, because the control call takes a non-const pointer.
    std::string tag(all.substr(all.size() - kGcmTagSize));
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1) return std::nullopt;
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kGcmNonceSize), nullptr) != 1)
        return std::nullopt;
    if (EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, u8(key32), u8(nonce)) != 1) return std::nullopt;
    // One AES block more than the ciphertext, so the buffer has room even for an empty message.
    std::string plain(cipher.size() + 16, '\0');
    size_t written = 0;
    for (size_t off = 0; off < cipher.size(); off += kChunk) {
        int inLen = static_cast<int>(std::min(kChunk, cipher.size() - off));
        int outLen = 0;
        if (EVP_DecryptUpdate(ctx.get(), u8(plain) + written, &outLen, u8(cipher) + off, inLen) != 1)
            return std::nullopt;
        written += static_cast<size_t>(outLen);
    }
    // The expected tag must be in place before the final call, which compares it.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kGcmTagSize), u8(tag)) != 1)
        return std::nullopt;
    int finLen = 0;
    // What has been decrypted so far is not authenticated until this succeeds; on a mismatch it is
    // dropped, not returned.
    if (EVP_DecryptFinal_ex(ctx.get(), u8(plain) + written, &finLen) != 1) return std::nullopt;
    written += static_cast<size_t>(finLen);
    plain.resize(written);
    return plain;
}

bool verifyEd25519(std::string_view publicKey32, std::string_view message, std::string_view signature64) {
    // Sizes are checked first, so a key or signature of the wrong length simply counts as not
    // verified.
    if (publicKey32.size() != kEd25519KeySize || signature64.size() != kEd25519SigSize) return false;
    Pkey key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, u8(publicKey32), publicKey32.size()));
    if (!key) return false;
    MdCtx ctx(EVP_MD_CTX_new());
    // The digest stays null because Ed25519 does its own hashing. It also works in one shot, so
    // the message goes in whole, not in chunks as above.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    // Compared with 1 because a mismatch gives 0 and other errors may give a negative value, which
    // would pass as true.
    return EVP_DigestVerify(ctx.get(), u8(signature64), signature64.size(), u8(message), message.size()) == 1;
}

// Ed25519 is deterministic: the same key and message give the same signature, and no random bytes
// are needed. Failure gives an empty string.
std::string signEd25519(std::string_view privateKey32, std::string_view message) {
    if (privateKey32.size() != kEd25519KeySize) return {};
    Pkey key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, u8(privateKey32), privateKey32.size()));
    if (!key) return {};
    MdCtx ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return {};
    std::string sig(kEd25519SigSize, '\0');
    // Goes in as the room available and comes back as the length written.
    size_t len = sig.size();
    if (EVP_DigestSign(ctx.get(), u8(sig), &len, u8(message), message.size()) != 1) return {};
    sig.resize(len);
    return sig;
}

// The public key follows from the private one, so storing the private key is enough to get both
// back.
std::string ed25519PublicKey(std::string_view privateKey32) {
    if (privateKey32.size() != kEd25519KeySize) return {};
    Pkey key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, u8(privateKey32), privateKey32.size()));
    if (!key) return {};
    std::string pub(kEd25519KeySize, '\0');
    size_t len = pub.size();
    if (EVP_PKEY_get_raw_public_key(key.get(), u8(pub), &len) != 1 || len != kEd25519KeySize) return {};
    return pub;
}

Ed25519KeyPair generateEd25519() {
    Ed25519KeyPair kp;
    // Any random string of the key size is a valid Ed25519 private key, so no further check of its
    // value is needed.
    std::string seed = randomBytes(kEd25519KeySize);
    if (seed.size() != kEd25519KeySize) return kp;
    std::string pub = ed25519PublicKey(seed);
    if (pub.empty()) return kp;
    // Both halves are set only once both exist, so a failure does not hand out a private key
    // without its public one.
    kp.privateKey = std::move(seed);
    kp.publicKey = std::move(pub);
    return kp;
}

}  // namespace engine::crypto
