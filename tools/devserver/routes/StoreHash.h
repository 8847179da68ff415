#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

// The object store's content hash, taken as the bytes arrive: URL-safe Base64 of SHA-1 over
// 4 MB blocks, as the real store computes it (one block: 0x16 and its SHA-1; more: 0x96 and the
// SHA-1 of the blocks' SHA-1s).
class StoreHash {
public:
    static constexpr qint64 blockBytes = 4 * 1024 * 1024;

    void add(const char* bytes, qint64 size);
    QString result() const;

private:
    QCryptographicHash block_{QCryptographicHash::Sha1};
    qint64 inBlock_ = 0;
    QByteArray blockHashes_;
};
