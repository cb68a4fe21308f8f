#pragma once

#include <QByteArray>
#include <QString>

// The check that a downloaded installer is the one the publisher signed:
// the DSA signature (DER) of the SHA-1 digest of the file, verified with the
// publisher's public key (PEM, "BEGIN PUBLIC KEY"). libcrypto is loaded on
// the first check; where it cannot be, every check fails with the reason.
class UpdateSignature
{
public:
    UpdateSignature() = delete;

    struct Outcome
    {
        bool valid = false;
        QString error; // why it is not valid; empty when valid
    };

    static Outcome verify(const QByteArray &file, const QByteArray &signature, const QByteArray &publicKeyPem);

    // The same check with libcrypto loaded from `cryptoLibrary` (a name or a
    // path, as QLibrary takes it).
    static Outcome verifyWithLibrary(const QString &cryptoLibrary, const QByteArray &file,
                                     const QByteArray &signature, const QByteArray &publicKeyPem);
};
