/*
 * Checks the crypto helpers against published vectors, by round trips and with malformed input.
 * Decoders and open() return an empty optional on bad input, while seal(), signing and public key
 * derivation report a key of the wrong size as an empty string. Bytes travel in std::string, so a
 * length is given wherever a literal holds a zero byte. A sealed text is unpadded base64url over a
 * 12-byte nonce, the ciphertext and a 16-byte tag, which lets the tests take it apart and build it
 * with the same helpers.
 */
#include "engine/crypto.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace engine;
namespace c = engine::crypto;

namespace {
// value() throws when the hex is malformed, so a mistyped vector fails its test instead of turning
// into an empty string.
std::string unhex(const std::string& h) { return c::hexDecode(h).value(); }
}  // namespace

TEST(Base64, Rfc4648Vectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},         {"f", "Zg=="},        {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, enc] : vectors) {
        EXPECT_EQ(c::base64Encode(plain), enc);
        ASSERT_TRUE(c::base64Decode(enc)) << enc;
        EXPECT_EQ(*c::base64Decode(enc), plain);
    }
}

TEST(Base64, BinaryRoundTrip) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    // 37 leaves remainder 1 when divided by 3, so the lengths 0, 37, 74 and so on pass through the
    // three padding cases in turn.
    for (size_t n = 0; n <= all.size(); n += 37) {
        std::string part = all.substr(0, n);
        EXPECT_EQ(c::base64Decode(c::base64Encode(part)).value(), part);
        EXPECT_EQ(c::base64UrlDecode(c::base64UrlEncode(part)).value(), part);
    }
}

TEST(Base64, DecodeRejectsGarbage) {
    // Decoding is strict, so a byte string has one accepted spelling. Zg== is "f"; Zh== would give
    // the same byte with 0001 in the four unused bits, and is refused. Line breaks, spaces, text
    // after the padding and the URL alphabet are refused too.
    for (const char* bad : {"Zg=", "Zg", "Z", "Zm9v!", "Zm9v\n", " Zm9v", "Zg==Zg==", "Z===", "====", "Zm=v",
                            "Zh==",  // non-zero pad bits
                            "Zm9vYmF=", "-_8=", "Zm9\xff"}) {
        EXPECT_FALSE(c::base64Decode(bad)) << bad;
    }
}

TEST(Base64Url, UnpaddedAndUrlSafe) {
    // The bits of fb ff split into 111110, 111111 and 1111 plus two zero bits: 62, 63 and 60. The
    // alphabets differ only at 62 and 63, hence -_8 here and +/8= in the standard form.
    EXPECT_EQ(c::base64UrlEncode("\xfb\xff"), "-_8");
    EXPECT_EQ(c::base64Encode("\xfb\xff"), "+/8=");
    EXPECT_EQ(c::base64UrlEncode("f"), "Zg");
    EXPECT_EQ(c::base64UrlEncode("fo"), "Zm8");
    EXPECT_EQ(c::base64UrlDecode("-_8").value(), "\xfb\xff");
    EXPECT_EQ(c::base64UrlDecode("").value(), "");
    for (const char* bad : {"+/8", "Zg==", "Zg=", "Z", "Zh", "ab cd", "ab%2F"}) EXPECT_FALSE(c::base64UrlDecode(bad)) << bad;
}

TEST(Hex, RoundTripAndRejects) {
    // The length 4 is needed because the literal starts with a zero byte, which would otherwise
    // end the string at once.
    EXPECT_EQ(c::hexEncode(std::string("\x00\x7f\xab\xff", 4)), "007fabff");
    EXPECT_EQ(c::hexDecode("007FabfF").value(), std::string("\x00\x7f\xab\xff", 4));
    EXPECT_EQ(c::hexDecode("").value(), "");
    EXPECT_FALSE(c::hexDecode("abc"));
    EXPECT_FALSE(c::hexDecode("zz"));
    EXPECT_FALSE(c::hexDecode("0x"));
}

TEST(Sha256, KnownAnswers) {
    EXPECT_EQ(c::sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(c::sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(c::sha256("abc").size(), 32u);
    EXPECT_EQ(c::hexEncode(c::sha256("abc")), c::sha256Hex("abc"));
}

TEST(Hmac, Rfc4231Case2) {
    EXPECT_EQ(c::hexEncode(c::hmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(Random, SizesAndDistinct) {
    EXPECT_EQ(c::randomBytes(0).size(), 0u);
    EXPECT_EQ(c::randomBytes(33).size(), 33u);
    EXPECT_NE(c::randomBytes(16), c::randomBytes(16));
}

TEST(AesGcm, SealOpenRoundTrip) {
    std::string key = c::randomBytes(32);
    // The empty text and the run of zero bytes would expose code that measures the text as a C
    // string.
    for (std::string plain : {std::string(), std::string("cmd=180100&uid=42"), std::string(5000, '\0')}) {
        std::string text = c::seal(key, plain);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                  std::string::npos);
        // For the 17-character command this is 12 + 17 + 16 = 45 bytes, or 60 characters of text.
        EXPECT_EQ(c::base64UrlDecode(text).value().size(), 12 + plain.size() + 16);
        EXPECT_EQ(c::open(key, text).value(), plain);
    }
}

TEST(AesGcm, FreshNonceEachTime) {
    std::string key(32, 'k');
    std::set<std::string> seen;
    // Key and plaintext stay the same, so only the nonce can make the texts differ. GCM must not
    // use a nonce twice under one key.
    for (int i = 0; i < 20; ++i) seen.insert(c::seal(key, "same"));
    EXPECT_EQ(seen.size(), 20u);
}

TEST(AesGcm, KnownAnswerGcmSpecCase15) {
    // The GCM reference test case 15: AES-256, 96-bit IV, no associated data.
    std::string key = unhex("feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308");
    std::string iv = unhex("cafebabefacedbaddecaf888");
    std::string plain = unhex(
        "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a721c3c0c95956809532fcf0e2449a6b525"
        "b16aedf5aa0de657ba637b391aafd255");
    std::string cipher = unhex(
        "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa8cb08e48590dbb3da7b08b1056828838"
        "c5f61e6393ba7a0abcc9f662898015ad");
    std::string tag = unhex("b094dac5d93471bdec1a502270e3cc6c");
    // seal() takes no nonce from its caller, so the fixed vector is checked through open(), with
    // nonce, ciphertext and tag joined in the order it expects.
    EXPECT_EQ(c::open(key, c::base64UrlEncode(iv + cipher + tag)).value(), plain);
}

TEST(AesGcm, TamperWrongKeyAndGarbage) {
    std::string key = c::randomBytes(32);
    std::string text = c::seal(key, "secret payload of the game");
    std::string raw = c::base64UrlDecode(text).value();
    // The loop flips one bit in each byte of the nonce, the ciphertext and the tag; a change in
    // any of the three must be noticed.
    for (size_t i = 0; i < raw.size(); ++i) {
        std::string t = raw;
        t[i] = static_cast<char>(t[i] ^ 0x01);
        EXPECT_FALSE(c::open(key, c::base64UrlEncode(t))) << "byte " << i;
    }
    EXPECT_FALSE(c::open(key, c::base64UrlEncode(raw.substr(0, raw.size() - 1))));
    EXPECT_FALSE(c::open(key, c::base64UrlEncode(raw + "x")));
    // 27 bytes is one short of the 28 that nonce and tag take up even for an empty plaintext.
    EXPECT_FALSE(c::open(key, c::base64UrlEncode(raw.substr(0, 27))));
    std::string other = key;
    other[0] = static_cast<char>(other[0] ^ 0x80);
    EXPECT_FALSE(c::open(other, text));
    EXPECT_FALSE(c::open(key, ""));
    EXPECT_FALSE(c::open(key, "not base64 at all!"));
    EXPECT_FALSE(c::open(key, text + "="));
    // A 16-byte key is refused and does not switch the cipher to AES-128.
    EXPECT_FALSE(c::open(key.substr(0, 16), text));
    EXPECT_EQ(c::seal(key.substr(0, 31), "x"), "");
}

namespace {
struct Ed25519Vector {
    const char* secret;
    const char* pub;
    const char* message;
    const char* signature;
};
// RFC 8032 section 7.1, tests 1 and 2.
const Ed25519Vector kRfc8032[] = {
    {"9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60",
     "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a", "",
     "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe24655141438e7a100b"},
    {"4ccd089b28ff96da9db6c346ec114e0f5b8a319f35aba624da8cf6ed4fb8a6fb",
     "3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c", "72",
     "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb00d291612bb0c00"},
};
}  // namespace

TEST(Ed25519, Rfc8032KnownAnswers) {
    for (const auto& v : kRfc8032) {
        std::string sk = unhex(v.secret), pk = unhex(v.pub), msg = unhex(v.message), sig = unhex(v.signature);
        EXPECT_EQ(c::ed25519PublicKey(sk), pk);
        // Ed25519 signatures are deterministic, so the same key and message must reproduce the
        // published signature exactly.
        EXPECT_EQ(c::hexEncode(c::signEd25519(sk, msg)), v.signature);
        EXPECT_TRUE(c::verifyEd25519(pk, msg, sig));
        std::string bad = sig;
        bad[10] = static_cast<char>(bad[10] ^ 0x04);
        EXPECT_FALSE(c::verifyEd25519(pk, msg, bad));
        EXPECT_FALSE(c::verifyEd25519(pk, msg + "x", sig));
    }
}

TEST(Ed25519, GeneratedKeysSignAndVerify) {
    auto kp = c::generateEd25519();
    ASSERT_EQ(kp.privateKey.size(), 32u);
    ASSERT_EQ(kp.publicKey.size(), 32u);
    EXPECT_EQ(c::ed25519PublicKey(kp.privateKey), kp.publicKey);
    std::string msg = "patch manifest v7";
    std::string sig = c::signEd25519(kp.privateKey, msg);
    ASSERT_EQ(sig.size(), 64u);
    EXPECT_TRUE(c::verifyEd25519(kp.publicKey, msg, sig));
    auto other = c::generateEd25519();
    EXPECT_FALSE(c::verifyEd25519(other.publicKey, msg, sig));
}

TEST(Ed25519, WrongSizesFail) {
    // The first vector signs the empty message, so in the next two calls the length is the only
    // thing wrong.
    std::string pk = unhex(kRfc8032[0].pub), sig = unhex(kRfc8032[0].signature);
    EXPECT_FALSE(c::verifyEd25519(pk.substr(0, 31), "", sig));
    EXPECT_FALSE(c::verifyEd25519(pk, "", sig.substr(0, 63)));
    EXPECT_FALSE(c::verifyEd25519("", "", ""));
    EXPECT_EQ(c::signEd25519("short", "m"), "");
    EXPECT_EQ(c::ed25519PublicKey("short"), "");
}
