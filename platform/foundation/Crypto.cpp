#include "platform/foundation/Crypto.h"

#include <cstring>
#include <memory>
#include <openssl/evp.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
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
// Each character's six bits, or -1 outside the standard alphabet ('=' is padding, checked apart).
struct Base64Values {
    signed char value[256] = {};
    constexpr Base64Values()
    {
        for (int c = 0; c < 256; ++c)
            value[c] = -1;
        for (int i = 0; i < 64; ++i)
            value[uchar("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[i])] = char(i);
    }
};
constexpr Base64Values base64Values;

// Whole groups of four and '=' only as the last one or two characters: the number of padding
// characters, or -1.
int base64Padding(const QByteArray& text)
{
    const qsizetype n = text.size();
    if (n % 4 != 0)
        return -1;
    if (n > 0 && text.at(n - 1) == '=')
        return n > 1 && text.at(n - 2) == '=' ? 2 : 1;
    return 0;
}

#if defined(__x86_64__) || defined(__i386__)
// Sixteen characters at a time into twelve bytes, checked as they go: each nibble pair is looked
// up in two small tables whose flags meet only for characters outside the alphabet. Stops where
// fewer than 24 characters are left (each step stores sixteen bytes, four past its own) or at a
// character outside the alphabet, which the bytewise loop then refuses. Returns how far it read.
__attribute__((target("ssse3"))) qsizetype decodeBase64Blocks(const uchar* in, qsizetype size, uchar* out)
{
    const __m128i flagsByLow =
        _mm_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
    const __m128i flagsByHigh =
        _mm_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
    // What takes a character to its value, by high nibble ('/' shares its nibble with '+').
    const __m128i shiftByHigh = _mm_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m128i slash = _mm_set1_epi8(0x2F);
    const __m128i packOrder = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    qsizetype at = 0;
    for (; at + 24 <= size; at += 16, out += 12) {
        const __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at));
        const __m128i high = _mm_and_si128(_mm_srli_epi32(text, 4), slash);
        const __m128i low = _mm_and_si128(text, slash);
        const __m128i flags = _mm_and_si128(_mm_shuffle_epi8(flagsByLow, low), _mm_shuffle_epi8(flagsByHigh, high));
        if (_mm_movemask_epi8(_mm_cmpgt_epi8(flags, _mm_setzero_si128())) != 0)
            break;
        const __m128i shift = _mm_shuffle_epi8(shiftByHigh, _mm_add_epi8(_mm_cmpeq_epi8(text, slash), high));
        const __m128i values = _mm_add_epi8(text, shift);
        // Six-bit values into 12-bit pairs, the pairs into 24-bit groups, the groups' bytes packed.
        const __m128i pairs = _mm_maddubs_epi16(values, _mm_set1_epi32(0x01400140));
        const __m128i groups = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00011000));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(groups, packOrder));
    }
    return at;
}

qsizetype decodeBase64Fast(const uchar* in, qsizetype size, uchar* out)
{
    static const bool available = __builtin_cpu_supports("ssse3");
    return available ? decodeBase64Blocks(in, size, out) : 0;
}
#else
qsizetype decodeBase64Fast(const uchar*, qsizetype, uchar*)
{
    return 0;
}
#endif
}

std::optional<QByteArray> Crypto::base64Decode(const QByteArray& text)
{
    // One pass that checks and decodes: a reply is some 40 KB of Base64, and a separate check
    // before a general decoder cost a third more than this whole step.
    const int padding = base64Padding(text);
    if (padding < 0)
        return std::nullopt;
    QByteArray out(text.size() / 4 * 3, Qt::Uninitialized);
    const auto* in = reinterpret_cast<const uchar*>(text.constData());
    auto* o = reinterpret_cast<uchar*>(out.data());
    const qsizetype n = text.size();
    qsizetype at = decodeBase64Fast(in, n, o);
    o += at / 4 * 3;
    for (; at < n; at += 4, o += 3) {
        const bool last = at + 4 == n;
        const int a = base64Values.value[in[at]];
        const int b = base64Values.value[in[at + 1]];
        const int c = last && padding == 2 ? 0 : base64Values.value[in[at + 2]];
        const int d = last && padding >= 1 ? 0 : base64Values.value[in[at + 3]];
        if ((a | b | c | d) < 0)
            return std::nullopt;
        const int group = a << 18 | b << 12 | c << 6 | d;
        o[0] = uchar(group >> 16);
        o[1] = uchar(group >> 8);
        o[2] = uchar(group);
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
