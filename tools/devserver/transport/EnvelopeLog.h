#pragma once

#include <QFile>
#include <QString>
#include <QVariant>
#include <memory>
#include <mutex>

// The --log file: each envelope received as one JSON line, with every secret in it masked
// (tokens, password digests, SMS codes and social account ids). The file is the owner's alone.
class EnvelopeLog {
public:
    // Opens `path` for appending, made owner-only; none when it cannot be opened or is a link
    // (which would be written through, its target's mode changed).
    static std::unique_ptr<EnvelopeLog> open(const QString& path);

    void write(const QVariantMap& envelope);

    // `tree` with the value of every secret field, at any depth, replaced by "***".
    static QVariant masked(const QVariant& tree);

private:
    explicit EnvelopeLog(std::unique_ptr<QFile> file);

    std::mutex mutex_;
    std::unique_ptr<QFile> file_;
};
