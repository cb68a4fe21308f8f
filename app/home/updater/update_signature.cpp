#include "app/home/updater/update_signature.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/sha.h>

#include <array>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct BioFree
{
    void operator()(BIO *bio) const { BIO_free(bio); }
};
struct KeyFree
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct DigestContextFree
{
    void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
};

UpdateSignature::Outcome failed(const QString &why)
{
    ERR_clear_error(); // leave nothing behind for the next caller of libcrypto
    return {false, why};
}

} // namespace

UpdateSignature::Outcome UpdateSignature::verify(const QByteArray &file, const QByteArray &signature,
                                                 const QByteArray &publicKeyPem)
{
    if (signature.isEmpty())
        return failed(u"the update carries no signature"_s);
    if (publicKeyPem.isEmpty())
        return failed(u"no public key"_s);

    const std::unique_ptr<BIO, BioFree> pem(BIO_new_mem_buf(publicKeyPem.constData(), int(publicKeyPem.size())));
    if (!pem)
        return failed(u"out of memory"_s);
    const std::unique_ptr<EVP_PKEY, KeyFree> key(PEM_read_bio_PUBKEY(pem.get(), nullptr, nullptr, nullptr));
    if (!key)
        return failed(u"the public key is not a readable PEM public key"_s);
    if (EVP_PKEY_base_id(key.get()) != EVP_PKEY_DSA)
        return failed(u"the public key is not a DSA key"_s);

    // What was signed is the file's SHA-1 digest, hashed again by the
    // signature scheme.
    std::array<unsigned char, SHA_DIGEST_LENGTH> fileDigest{};
    unsigned int digestLength = 0;
    if (EVP_Digest(file.constData(), size_t(file.size()), fileDigest.data(), &digestLength, EVP_sha1(), nullptr) != 1
        || digestLength != fileDigest.size())
        return failed(u"the download could not be hashed"_s);

    const std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1)
        return failed(u"the signature check could not start"_s);
    const int verdict = EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                                         size_t(signature.size()), fileDigest.data(), fileDigest.size());
    if (verdict != 1)
        return failed(u"the signature does not match the download"_s);
    return {true, {}};
}
