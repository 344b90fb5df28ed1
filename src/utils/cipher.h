#pragma once

// The cipher of stored passwords. It is reversible, and deterministic because they are compared in enciphered form.
// An installation that shares its database with other programs puts their cipher in its place.

#include "platform/seam.h"

#include <QString>

class Cipher : public Seam<Cipher>
{
public:
    /// Has no key, and throws: start-up installs a `KeyFileCipher`.
    static Cipher& Default();

    virtual QString Encipher(const QString& plain) const = 0;
    /// Throws for any text that `Encipher` did not make, the empty one included.
    virtual QString Decipher(const QString& enciphered) const = 0;
};

/// AES-256-SIV under the installation's key, a file in the server directory; using it without that file throws.
/// The result is base64url: 23 characters, and 4 more for every 3 bytes of UTF-8.
class KeyFileCipher : public Cipher
{
public:
    explicit KeyFileCipher(const QString& serverDirectory);

    const QString& KeyPath() const { return m_keyPath; }
    /// For a new installation. Throws rather than replace a key, on which every stored password depends.
    void CreateKey() const;
    /// Throws when the key is missing or damaged.
    void CheckKey() const { ReadKey(); }

    QString Encipher(const QString& plain) const override;
    QString Decipher(const QString& enciphered) const override;

private:
    QByteArray ReadKey() const;

    QString m_keyPath;
};
