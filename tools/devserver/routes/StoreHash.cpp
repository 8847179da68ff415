/*
 * Hashes an object piece by piece, however the caller splits it, keeping one open block and the
 * digests of the finished ones.
 */
#include "tools/devserver/routes/StoreHash.h"

#include <algorithm>

void StoreHash::add(const char* bytes, qint64 size)
{
    while (size > 0) {
        // A full block is closed only when more bytes come, so exactly 4 MB stays one block
        // instead of gaining an empty second.
        if (inBlock_ == blockBytes) {
            blockHashes_ += block_.result();
            block_.reset();
            inBlock_ = 0;
        }
        const qint64 taken = std::min(size, blockBytes - inBlock_);
        block_.addData(QByteArrayView(bytes, taken));
        inBlock_ += taken;
        bytes += taken;
        size -= taken;
    }
}

QString StoreHash::result() const
{
    // The last block, however short (an empty object is one empty block), counts too.
    const QByteArray hashes = blockHashes_ + block_.result();
    // One SHA-1 is 20 bytes; a 10 MB object has three, 60 bytes.
    const bool single = hashes.size() == 20;
    const QByteArray body = single ? hashes : QCryptographicHash::hash(hashes, QCryptographicHash::Sha1);
    const QByteArray tagged = QByteArray(1, single ? char(0x16) : char(0x96)) + body;
    return QString::fromLatin1(tagged.toBase64(QByteArray::Base64UrlEncoding));
}
