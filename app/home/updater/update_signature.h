#pragma once

#include <QByteArray>
#include <QString>

// The check that a downloaded installer is the one the publisher signed:
// the DSA signature (DER) of the SHA-1 digest of the file, verified with the
// publisher's public key (PEM, "BEGIN PUBLIC KEY").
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
};
