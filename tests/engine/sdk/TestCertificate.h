/*
 * Makes an EC key and an X.509 certificate signed with that same key, and hands both back as PEM
 * text. make() fills in the certificate fields first and signs last, then has toPem() print the
 * certificate and the key through a memory BIO. A failure to allocate, build an extension, sign or
 * write PEM throws std::runtime_error, and the unique_ptr owners free the OpenSSL objects on the
 * way out.
 */
#pragma once
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace douse::test {

// A self-signed certificate and its key, made when the test runs (nothing secret is checked in).
// It is its own issuer, so a client that trusts the certificate file trusts the server.
struct TestCertificate {
    std::string certificatePem;
    std::string keyPem;

    // names: the subject alternative names, such as "IP:127.0.0.1,DNS:localhost".
    // validDays < 0 makes a certificate that expired that many days ago.
    static TestCertificate make(const std::string& names, int validDays = 1) {
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
        std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
        if (!key || !cert) throw std::runtime_error("cannot make a test key");
        static long serial = 1;
        // The version field counts from zero, so 2 means X.509 v3, the version that allows
        // extensions.
        X509_set_version(cert.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
        const long day = 86400;
        if (validDays >= 0) {
            X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
            X509_gmtime_adj(X509_getm_notAfter(cert.get()), validDays * day);
        } else {
            // The start has to lie before the end: validDays = -3 gives a ten-day window from 13
            // days ago to 3 days ago.
            X509_gmtime_adj(X509_getm_notBefore(cert.get()), (validDays - 10) * day);
            X509_gmtime_adj(X509_getm_notAfter(cert.get()), validDays * day);
        }
        X509_set_pubkey(cert.get(), key.get());
        X509_NAME* subject = X509_get_subject_name(cert.get());
        X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("douse test"),
                                   -1, -1, 0);
        // This copies the name, so it has to come after the CN entry is added, or issuer and
        // subject would differ.
        X509_set_issuer_name(cert.get(), subject);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, names.c_str()},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE"},
                                  std::pair{NID_key_usage, "critical,digitalSignature,keyCertSign"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            if (!ext) throw std::runtime_error("bad certificate extension");
            // X509_add_ext stores its own copy, so ext still belongs to this loop and is freed
            // below.
            X509_add_ext(cert.get(), ext, -1);
            X509_EXTENSION_free(ext);
        }
        // The signature covers the fields set above; changing one of them after this point would
        // make verification fail.
        if (!X509_sign(cert.get(), key.get(), EVP_sha256())) throw std::runtime_error("cannot sign the test certificate");
        TestCertificate out;
        out.certificatePem = toPem([&](BIO* bio) { return PEM_write_bio_X509(bio, cert.get()); });
        out.keyPem = toPem([&](BIO* bio) {
            // A null cipher writes the key unencrypted, so it loads without a passphrase.
            return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        });
        return out;
    }

private:
    template <typename Write>
    static std::string toPem(Write write) {
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
        if (!write(bio.get())) throw std::runtime_error("cannot write PEM");
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio.get(), &data);
        // data points into the buffer owned by the BIO, so the bytes are copied into the string
        // before bio is freed.
        return std::string(data, static_cast<size_t>(size));
    }
};

}  // namespace douse::test
