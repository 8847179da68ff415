#include "platform/foundation/Crypto.h"

#include <cstring>
#include <memory>
#include <openssl/evp.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

namespace {
// The standard alphabet; '=' is padding and checked apart.
struct Base64Alphabet {
    bool member[256] = {};
    constexpr Base64Alphabet()
    {
        for (char c = 'A'; c <= 'Z'; ++c)
            member[uchar(c)] = true;
        for (char c = 'a'; c <= 'z'; ++c)
            member[uchar(c)] = true;
        for (char c = '0'; c <= '9'; ++c)
            member[uchar(c)] = true;
        member[uchar('+')] = true;
        member[uchar('/')] = true;
    }
};
constexpr Base64Alphabet base64Alphabet;

// Whole groups of four, alphabet only, and '=' only as the last one or two characters.
// Returns the number of padding characters, or -1 for anything else.
int base64Padding(const QByteArray& text)
{
    const qsizetype n = text.size();
    if (n % 4 != 0)
        return -1;
    const auto* p = reinterpret_cast<const uchar*>(text.constData());
    int padding = 0;
    if (n > 0 && p[n - 1] == '=')
        padding = n > 1 && p[n - 2] == '=' ? 2 : 1;
    const qsizetype body = n - padding;
    qsizetype i = 0;
#ifdef __SSE2__
    // Sixteen characters at a time: each must fall in one of the alphabet's five ranges.
    const auto inRange = [](__m128i v, char first, char span) {
        const __m128i offset = _mm_sub_epi8(v, _mm_set1_epi8(first));
        return _mm_cmpeq_epi8(_mm_subs_epu8(offset, _mm_set1_epi8(char(span - 1))), _mm_setzero_si128());
    };
    for (; i + 16 <= body; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i ok =
            _mm_or_si128(_mm_or_si128(_mm_or_si128(inRange(v, 'A', 26), inRange(v, 'a', 26)), inRange(v, '0', 10)),
                         _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('+')), _mm_cmpeq_epi8(v, _mm_set1_epi8('/'))));
        if (_mm_movemask_epi8(ok) != 0xFFFF)
            return -1;
    }
#endif
    for (; i < body; ++i)
        if (!base64Alphabet.member[p[i]])
            return -1;
    return padding;
}
}

std::optional<QByteArray> Crypto::base64Decode(const QByteArray& text)
{
    // Checked here, decoded by OpenSSL, which alone would take '=' anywhere and skip spaces.
    const int padding = base64Padding(text);
    if (padding < 0)
        return std::nullopt;
    QByteArray out(text.size() / 4 * 3, Qt::Uninitialized);
    constexpr qsizetype chunk = qsizetype(1) << 28;  // a multiple of 4 that an int holds
    auto* o = reinterpret_cast<uchar*>(out.data());
    for (qsizetype at = 0; at < text.size(); at += chunk) {
        const int length = int(qMin(chunk, text.size() - at));
        const int written = EVP_DecodeBlock(o, reinterpret_cast<const uchar*>(text.constData() + at), length);
        if (written < 0)
            return std::nullopt;
        o += written;
    }
    out.chop(padding);
    return out;
}

std::optional<QString> Crypto::utf8(const QByteArray& bytes)
{
    if (!isUtf8(bytes))
        return std::nullopt;
    return QString::fromUtf8(bytes);
}

bool Crypto::isUtf8(QByteArrayView bytes)
{
    // Well-formed UTF-8 only: no overlong forms, no surrogates, nothing above U+10FFFF.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* end = p + bytes.size();
    while (p < end) {
        // Replies are mostly ASCII: eight bytes at a time while no high bit is set.
        quint64 word;
        if (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080ULL) == 0)) {
            p += 8;
            continue;
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        unsigned char lo = 0x80;
        unsigned char hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0)
                lo = 0xA0;
            if (c == 0xED)
                hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0)
                lo = 0x90;
            if (c == 0xF4)
                hi = 0x8F;
        } else {
            return false;
        }
        if (end - p <= extra)
            return false;
        if (p[1] < lo || p[1] > hi)
            return false;
        for (int i = 2; i <= extra; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF)
                return false;
        p += extra + 1;
    }
    return true;
}
