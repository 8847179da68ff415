#pragma once

#include <QVariant>
#include <optional>

// Trees of maps, lists, texts, numbers, booleans, bytes and the null value, kept as binary
// property lists. The null value is its own thing: it comes back as null, never as "".
// Files are replaced whole (written to a side file, then renamed), and owner-only.
class Archive {
public:
    static QVariant null() { return QVariant::fromValue(nullptr); }
    static bool isNull(const QVariant& value);

    static QByteArray encode(const QVariant& tree);
    static std::optional<QVariant> decode(const QByteArray& bytes);

    static bool write(const QString& path, const QVariant& tree);
    static std::optional<QVariant> read(const QString& path);
};
