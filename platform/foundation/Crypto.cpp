#include "platform/foundation/Crypto.h"

#include <QStringDecoder>
#include <cstring>
#include <limits>
#include <memory>
#include <openssl/evp.h>

namespace {
const EVP_CIPHER* aesCipher()
{
    // Fetched once: the provider lookup is the expensive part of a one-shot cipher call.
    static EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr);
    return cipher;
}

QByteArray digest(const char* name, const QByteArray& data)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.constData(), size_t(data.size()), out, &length, EVP_get_digestbyname(name), nullptr);
    return QByteArray(reinterpret_cast<const char*>(out), int(length));
}
}

QByteArray Crypto::sha256(const QByteArray& data)
{
    return digest("SHA256", data);
}

QByteArray Crypto::md5(const QByteArray& data)
{
    return digest("MD5", data);
}

std::optional<QByteArray> Crypto::aes128Cbc(bool encrypt, const QByteArray& data, const QByteArray& key,
                                            const QByteArray& iv)
{
    if (key.size() != 16 || iv.size() != 16 || !aesCipher())
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx)
        return std::nullopt;
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.constData());
    if (EVP_CipherInit_ex2(ctx.get(), aesCipher(), k, v, encrypt ? 1 : 0, nullptr) != 1)
        return std::nullopt;
    QByteArray out(data.size() + 16, Qt::Uninitialized);
    int written = 0;
    int last = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &written, reinterpret_cast<const unsigned char*>(data.constData()),
                         int(data.size()))
        != 1)
        return std::nullopt;
    if (EVP_CipherFinal_ex(ctx.get(), o + written, &last) != 1)
        return std::nullopt;
    out.truncate(written + last);
    return out;
}

std::optional<QByteArray> Crypto::base64Decode(const QByteArray& text)
{
    // OpenSSL's block decoder is strict about the alphabet inside the text but trims white space
    // at both ends and reads "=" anywhere as a zero; the wire form always pads to whole groups of
    // four, with "=" only at the end, so those are refused here first.
    const qsizetype size = text.size();
    if (size % 4 != 0 || size > std::numeric_limits<int>::max())
        return std::nullopt;
    if (size == 0)
        return QByteArray();
    const qsizetype padding = text.endsWith("==") ? 2 : text.endsWith('=') ? 1 : 0;
    const auto inAlphabet = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    };
    if (!inAlphabet(text.front()) || (padding == 0 && !inAlphabet(text.back()))
        || std::memchr(text.constData(), '=', size_t(size - padding)))
        return std::nullopt;
    QByteArray bytes(size / 4 * 3, Qt::Uninitialized);
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                        reinterpret_cast<const unsigned char*>(text.constData()), int(size));
    if (written < 0)
        return std::nullopt;
    bytes.truncate(written - padding);
    return bytes;
}

namespace {
// One whole text, not a stream: bytes cut short at the end are an error, not a state kept for the
// next call. A byte order mark stays part of the text.
QStringDecoder wholeTextDecoder()
{
    return QStringDecoder(QStringDecoder::Utf8,
                          QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
}
}

std::optional<QString> Crypto::utf8(const QByteArray& bytes)
{
    QStringDecoder decoder = wholeTextDecoder();
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool Crypto::isUtf8(QByteArrayView bytes)
{
    // Checked without making the text: a reply is checked on the pool before it is parsed.
    return bytes.isValidUtf8();
}
