#pragma once
// A self-signed certificate for the loopback TLS servers of the tests.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <string>
#include <utility>

namespace services_test {

// A self-signed certificate for IP 127.0.0.1, written as PEM files.
inline bool makeSelfSigned(const std::string& certFile, const std::string& keyFile) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) return false;
    X509* x = X509_new();
    // The version field counts from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    // Valid from an hour ago to an hour ahead; the early start keeps a small clock difference from
    // making it not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600);
    X509_set_pubkey(x, key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Using the subject as the issuer is what makes the certificate name itself as its signer.
    X509_set_issuer_name(x, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    char san[] = "IP:127.0.0.1";
    char bc[] = "critical,CA:TRUE";
    // Clients check an IP address against the subject alternative name, and CA:TRUE lets the
    // certificate be loaded as its own authority.
    for (auto [nid, value] : {std::pair<int, char*>{NID_subject_alt_name, san}, {NID_basic_constraints, bc}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        if (ext) {
            X509_add_ext(x, ext, -1);
            X509_EXTENSION_free(ext);
        }
    }
    // Signing comes last because the signature covers the names, dates and extensions set above.
    bool ok = X509_sign(x, key, EVP_sha256()) > 0;
    FILE* f = std::fopen(certFile.c_str(), "w");
    // Once ok is false no more PEM is written, but the code still runs on to close the files and
    // free the key and certificate.
    ok = ok && f && PEM_write_X509(f, x) == 1;
    if (f) std::fclose(f);
    f = std::fopen(keyFile.c_str(), "w");
    ok = ok && f && PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    if (f) std::fclose(f);
    X509_free(x);
    EVP_PKEY_free(key);
    return ok;
}

}  // namespace services_test
