#pragma once

#include <QVariant>
#include <optional>

// Trees of maps, lists, texts, numbers, booleans, bytes and the null value, kept as binary
// property lists. The null value is its own thing: it comes back as null, never as "".
// Files are replaced whole (written to a side file, then renamed), and owner-only.
// A tree the format cannot give back whole (a text or key holding U+0000, nesting deeper than
// BinaryPlistCheck::maxDepth) is refused, never cut. An unsigned value above the signed 64-bit
// range is kept as its decimal text. Any bytes at all may be read: what does not read is absent.
class Archive {
public:
    static QVariant null() { return QVariant::fromValue(nullptr); }
    static bool isNull(const QVariant& value);

    // Empty when the tree is refused.
    static QByteArray encode(const QVariant& tree);
    static std::optional<QVariant> decode(const QByteArray& bytes);

    static bool write(const QString& path, const QVariant& tree);
    static std::optional<QVariant> read(const QString& path);
};
