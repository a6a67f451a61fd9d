#pragma once
// Crypto on OpenSSL 3 (EVP APIs only). Byte strings travel as std::string; none of these
// functions throws. Keys of the wrong size make the sealing / signing functions return an
// empty string and the opening / verifying functions fail.
#include <optional>
#include <string>
#include <string_view>

namespace engine::crypto {

// Base64, standard alphabet with padding (RFC 4648 section 4). Decoding is strict:
// anything but the alphabet, misplaced or missing padding, or non-zero pad bits -> nullopt.
std::string base64Encode(std::string_view bytes);
std::optional<std::string> base64Decode(std::string_view text);

// Base64url without padding (RFC 4648 section 5): safe in a URL and in a form body.
// Decoding refuses '=' and anything outside the alphabet.
std::string base64UrlEncode(std::string_view bytes);
std::optional<std::string> base64UrlDecode(std::string_view text);

// Lower-case hex; decoding takes either case and refuses odd lengths and non-hex digits.
std::string hexEncode(std::string_view bytes);
std::optional<std::string> hexDecode(std::string_view hex);

// SHA-256: 32 raw bytes, or 64 lower-case hex digits.
std::string sha256(std::string_view data);
std::string sha256Hex(std::string_view data);
// HMAC-SHA-256: 32 raw bytes.
std::string hmacSha256(std::string_view key, std::string_view data);

// n bytes from OpenSSL's CSPRNG (empty on the unlikely failure of the generator).
std::string randomBytes(size_t n);

// AES-256-GCM with a random 12-byte nonce and no associated data.
// seal -> base64url-unpadded(nonce || ciphertext || 16-byte tag); empty when the key is
// not 32 bytes. open -> the plaintext, or nullopt when the text is not base64url, is too
// short, the key is wrong or anything was altered.
constexpr size_t kAesKeySize = 32;
constexpr size_t kGcmNonceSize = 12;
constexpr size_t kGcmTagSize = 16;
std::string seal(std::string_view key32, std::string_view plaintext);
std::optional<std::string> open(std::string_view key32, std::string_view text);

// Ed25519 (RFC 8032). Keys are the raw 32-byte forms, signatures 64 bytes.
constexpr size_t kEd25519KeySize = 32;
constexpr size_t kEd25519SigSize = 64;
struct Ed25519KeyPair {
    std::string privateKey;  // 32-byte seed
    std::string publicKey;   // 32 bytes
};
bool verifyEd25519(std::string_view publicKey32, std::string_view message, std::string_view signature64);
std::string signEd25519(std::string_view privateKey32, std::string_view message);
Ed25519KeyPair generateEd25519();                                // empty strings on failure
std::string ed25519PublicKey(std::string_view privateKey32);     // empty on a bad key

}  // namespace engine::crypto
