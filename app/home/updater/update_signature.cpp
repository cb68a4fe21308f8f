/*
 * Checks a DSA signature with libcrypto functions that are looked up at run time. Both public
 * functions obtain a Crypto table, return its error if loading failed, and otherwise pass it to
 * checked(), which does the whole check. verify() shares one table for the life of the process,
 * while verifyWithLibrary() loads one for the call. A step that fails ends in an Outcome with a
 * reason, and `valid` becomes true in one place, the last line of checked().
 */
#include "app/home/updater/update_signature.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/opensslv.h>
#include <openssl/pem.h>
#include <openssl/sha.h>

#include <QLibrary>

#include <array>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// libcrypto is loaded on the first check, not with the application: nothing
// before an update needs it. The functions are those of the headers built
// against.
struct Crypto
{
    // decltype takes the pointer types from the OpenSSL headers without linking to the functions,
    // so calls through the table are still checked against the declared parameters.
    decltype(&BIO_new_mem_buf) bioNewMemBuf = nullptr;
    decltype(&BIO_free) bioFree = nullptr;
    decltype(&PEM_read_bio_PUBKEY) readPublicKey = nullptr;
    decltype(&EVP_PKEY_free) keyFree = nullptr;
#if OPENSSL_VERSION_MAJOR >= 3
    // OpenSSL 3 renamed this function and kept the old name as a macro, which a lookup in the
    // library can't find. The name resolved in loadCrypto() has to switch together with this
    // field.
    decltype(&EVP_PKEY_get_base_id) keyBaseId = nullptr;
#else
    decltype(&EVP_PKEY_base_id) keyBaseId = nullptr;
#endif
    decltype(&EVP_Digest) digest = nullptr;
    decltype(&EVP_sha1) sha1 = nullptr;
    decltype(&EVP_MD_CTX_new) contextNew = nullptr;
    decltype(&EVP_MD_CTX_free) contextFree = nullptr;
    decltype(&EVP_DigestVerifyInit) verifyInit = nullptr;
    decltype(&EVP_DigestVerify) verify = nullptr;
    decltype(&ERR_clear_error) clearError = nullptr;

    QString error; // why the library cannot be used; empty when it can
};

// On Windows the major version is part of the file name: 3 gives libcrypto-3-x64 in a 64-bit x86
// build. Elsewhere the bare name is enough, because loadCrypto() hands the version to QLibrary.
QString cryptoLibraryName()
{
#if defined(Q_OS_WIN)
#if defined(Q_PROCESSOR_X86_64)
    return u"libcrypto-%1-x64"_s.arg(OPENSSL_VERSION_MAJOR);
#else
    return u"libcrypto-%1"_s.arg(OPENSSL_VERSION_MAJOR);
#endif
#else
    return u"crypto"_s;
#endif
}

template <typename Function>
bool resolve(QLibrary &library, const char *name, Function &into)
{
    into = reinterpret_cast<Function>(library.resolve(name));
    return into != nullptr;
}

Crypto loadCrypto(const QString &fileName)
{
    Crypto crypto;
#if defined(Q_OS_WIN)
    QLibrary library(fileName);
#else
    // QLibrary puts the version into the platform's file name, so on Linux the major version 3
    // looks for libcrypto.so.3.
    QLibrary library(fileName, OPENSSL_VERSION_MAJOR);
#endif
    if (!library.load()) {
        crypto.error = u"the signature check library cannot be loaded: "_s + library.errorString();
        return crypto;
    }
    // The chain stops at the first name that isn't found. A table without an error therefore has
    // every pointer set, and checked() can call through it without testing for null. An incomplete
    // one is replaced below by a table that holds just the error.
    const bool complete = resolve(library, "BIO_new_mem_buf", crypto.bioNewMemBuf)
                          && resolve(library, "BIO_free", crypto.bioFree)
                          && resolve(library, "PEM_read_bio_PUBKEY", crypto.readPublicKey)
                          && resolve(library, "EVP_PKEY_free", crypto.keyFree)
#if OPENSSL_VERSION_MAJOR >= 3
                          && resolve(library, "EVP_PKEY_get_base_id", crypto.keyBaseId)
#else
                          && resolve(library, "EVP_PKEY_base_id", crypto.keyBaseId)
#endif
                          && resolve(library, "EVP_Digest", crypto.digest) && resolve(library, "EVP_sha1", crypto.sha1)
                          && resolve(library, "EVP_MD_CTX_new", crypto.contextNew)
                          && resolve(library, "EVP_MD_CTX_free", crypto.contextFree)
                          && resolve(library, "EVP_DigestVerifyInit", crypto.verifyInit)
                          && resolve(library, "EVP_DigestVerify", crypto.verify)
                          && resolve(library, "ERR_clear_error", crypto.clearError);
    if (!complete)
        return Crypto{.error = u"the signature check library lacks a function: "_s + library.errorString()};
    // Destroying a QLibrary object doesn't unload the library, so the copied pointers stay valid
    // after `library` goes out of scope.
    return crypto; // the library stays loaded for the rest of the run
}

const Crypto &crypto()
{
    // The static is initialised once, even when several threads arrive together. A failed load is
    // kept as well: later calls get the same error without another attempt.
    static const Crypto loaded = loadCrypto(cryptoLibraryName());
    return loaded;
}

// The deleters carry the table because the free functions are known only at run time. The table
// must outlive the pointers that use it, which holds in checked(): they are locals and the table
// belongs to the caller.
struct BioFree
{
    const Crypto *c;
    void operator()(BIO *bio) const { c->bioFree(bio); }
};
struct KeyFree
{
    const Crypto *c;
    void operator()(EVP_PKEY *key) const { c->keyFree(key); }
};
struct DigestContextFree
{
    const Crypto *c;
    void operator()(EVP_MD_CTX *context) const { c->contextFree(context); }
};

// Needs a table whose `error` is empty, since even the failure path calls through it.
UpdateSignature::Outcome checked(const Crypto &c, const QByteArray &file, const QByteArray &signature,
                                 const QByteArray &publicKeyPem)
{
    const auto failed = [&c](const QString &why) {
        c.clearError(); // leave nothing behind for the next caller of libcrypto
        return UpdateSignature::Outcome{false, why};
    };
    if (signature.isEmpty())
        return failed(u"the update carries no signature"_s);
    if (publicKeyPem.isEmpty())
        return failed(u"no public key"_s);

    // The BIO reads the bytes of publicKeyPem in place and doesn't copy them, so the array must
    // live as long as `pem`.
    const std::unique_ptr<BIO, BioFree> pem(c.bioNewMemBuf(publicKeyPem.constData(), int(publicKeyPem.size())),
                                            BioFree{&c});
    if (!pem)
        return failed(u"out of memory"_s);
    const std::unique_ptr<EVP_PKEY, KeyFree> key(c.readPublicKey(pem.get(), nullptr, nullptr, nullptr), KeyFree{&c});
    if (!key)
        return failed(u"the public key is not a readable PEM public key"_s);
    // The calls below would also work with other kinds of key, such as RSA, and then check a
    // different scheme; this test holds the check to DSA.
    if (c.keyBaseId(key.get()) != EVP_PKEY_DSA)
        return failed(u"the public key is not a DSA key"_s);

    // What was signed is the file's SHA-1 digest, hashed again by the
    // signature scheme.
    std::array<unsigned char, SHA_DIGEST_LENGTH> fileDigest{};
    unsigned int digestLength = 0;
    if (c.digest(file.constData(), size_t(file.size()), fileDigest.data(), &digestLength, c.sha1(), nullptr) != 1
        || digestLength != fileDigest.size())
        return failed(u"the download could not be hashed"_s);

    const std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(c.contextNew(), DigestContextFree{&c});
    // This is the second hash: the context applies SHA-1 to the 20 bytes of fileDigest, so the
    // signature has to cover SHA1(SHA1(file)).
    if (!context || c.verifyInit(context.get(), nullptr, c.sha1(), nullptr, key.get()) != 1)
        return failed(u"the signature check could not start"_s);
    const int verdict = c.verify(context.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                                 size_t(signature.size()), fileDigest.data(), fileDigest.size());
    // EVP_DigestVerify returns 1 for a match, 0 for a mismatch and possibly a negative value for
    // other errors, such as a malformed signature. A test for non-zero would accept those errors
    // as a match.
    if (verdict != 1)
        return failed(u"the signature does not match the download"_s);
    return {true, {}};
}

} // namespace

UpdateSignature::Outcome UpdateSignature::verify(const QByteArray &file, const QByteArray &signature,
                                                 const QByteArray &publicKeyPem)
{
    const Crypto &c = crypto();
    if (!c.error.isEmpty())
        return {false, c.error};
    return checked(c, file, signature, publicKeyPem);
}

UpdateSignature::Outcome UpdateSignature::verifyWithLibrary(const QString &cryptoLibrary, const QByteArray &file,
                                                            const QByteArray &signature,
                                                            const QByteArray &publicKeyPem)
{
    // The table is local to this call, so the one that verify() shares is neither used nor
    // changed.
    const Crypto c = loadCrypto(cryptoLibrary);
    if (!c.error.isEmpty())
        return {false, c.error};
    return checked(c, file, signature, publicKeyPem);
}
