#include "utils/cipher.h"

#include "platform/error.h"
#include "platform/files.h"

#include <QDir>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <optional>

namespace {

constexpr int keySize = 64;
constexpr int tagSize = 16;
/// Precedes every plain text, since OpenSSL's SIV cannot process an empty one.
constexpr char marker = 1;
constexpr auto base64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

class MissingCipher : public Cipher
{
    QString Encipher(const QString&) const override { throw Error("A chave de criptografia não foi configurada."); }
    QString Decipher(const QString& enciphered) const override { return Encipher(enciphered); }
};

unsigned char* Bytes(QByteArray& array)
{
    return reinterpret_cast<unsigned char*>(array.data());
}

enum class Direction { Decipher, Encipher };

/// Enciphering writes `tag`; deciphering checks it, and answers nothing when it does not match.
std::optional<QByteArray> AesSiv(Direction direction, QByteArray key, QByteArray input, QByteArray& tag)
{
    const std::unique_ptr<EVP_CIPHER, decltype(&EVP_CIPHER_free)> algorithm(
        EVP_CIPHER_fetch(nullptr, "AES-256-SIV", nullptr), EVP_CIPHER_free);
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> owner(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
    EVP_CIPHER_CTX* context = owner.get();
    const bool enciphering = direction == Direction::Encipher;
    if (!algorithm || !context
        || !EVP_CipherInit_ex2(context, algorithm.get(), Bytes(key), nullptr, enciphering, nullptr))
        throw Error("O algoritmo de criptografia AES-256-SIV não está disponível.");

    QByteArray output(input.size(), 0);
    int length = 0;
    const bool done = (enciphering || EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_AEAD_SET_TAG, tagSize, tag.data()) > 0)
                      && EVP_CipherUpdate(context, Bytes(output), &length, Bytes(input), int(input.size()))
                      && EVP_CipherFinal_ex(context, Bytes(output) + length, &length)
                      && (!enciphering || EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_AEAD_GET_TAG, tagSize, tag.data()) > 0);
    return done ? std::optional(output) : std::nullopt;
}

} // namespace

Cipher& Cipher::Default()
{
    static MissingCipher missing;
    return missing;
}

KeyFileCipher::KeyFileCipher(const QString& serverDirectory) : m_keyPath(QDir(serverDirectory).filePath("cifra.key")) {}

void KeyFileCipher::CreateKey() const
{
    QByteArray key(keySize, 0);
    if (RAND_priv_bytes(Bytes(key), keySize) != 1)
        throw Error("Não foi possível gerar a chave de criptografia.");
    CreateSecretFile(m_keyPath, key.toHex().append('\n'));
}

QByteArray KeyFileCipher::ReadKey() const
{
    if (!QFileInfo::exists(m_keyPath))
        throw Error(QString("A chave de criptografia \"%1\" não foi encontrada.").arg(m_keyPath));
    QByteArray key = QByteArray::fromHex(ReadFile(m_keyPath));
    if (key.size() != keySize)
        throw Error(QString("A chave de criptografia \"%1\" é inválida.").arg(m_keyPath));
    return key;
}

QString KeyFileCipher::Encipher(const QString& plain) const
{
    QByteArray tag(tagSize, 0);
    const auto body = AesSiv(Direction::Encipher, ReadKey(), marker + plain.toUtf8(), tag);
    if (!body)
        throw Error("Não foi possível criptografar o valor.");
    return QString::fromLatin1(tag.append(*body).toBase64(base64));
}

QString KeyFileCipher::Decipher(const QString& enciphered) const
{
    const QByteArray key = ReadKey();
    const QByteArray bytes =
        QByteArray::fromBase64(enciphered.toLatin1(), base64 | QByteArray::AbortOnBase64DecodingErrors);
    QByteArray tag = bytes.left(tagSize);
    const auto plain =
        bytes.size() > tagSize ? AesSiv(Direction::Decipher, key, bytes.mid(tagSize), tag) : std::nullopt;
    if (!plain)
        throw Error("Não foi possível descriptografar o valor: ele não foi gravado com a chave desta instalação.");
    return QString::fromUtf8(plain->mid(1));
}
