/*
 * Turns a text setting into a fault, decides by an upload's key whether it applies, and writes the
 * reply to send in place of the usual one.
 */
#include "tools/devserver/routes/UploadFault.h"

#include <QJsonDocument>

std::optional<UploadFault> UploadFault::parse(const QString& text)
{
    // "nohash:cover" gives NoHash for covers; "nohash" alone leaves the target at Any. An empty
    // text, an empty target as in "nohash:" and a third part are refused.
    const QStringList parts = text.split(':');
    UploadFault fault;
    const QString kind = parts.value(0);
    if (kind == QLatin1String("nobody"))
        fault.kind = Kind::NoBody;
    else if (kind == QLatin1String("nohash"))
        fault.kind = Kind::NoHash;
    else if (kind == QLatin1String("emptykey"))
        fault.kind = Kind::EmptyKey;
    else if (kind != QLatin1String("none"))
        return std::nullopt;
    if (parts.size() > 2)
        return std::nullopt;
    if (parts.size() == 2) {
        if (parts[1] == QLatin1String("cover"))
            fault.target = Target::Cover;
        else if (parts[1] == QLatin1String("video"))
            fault.target = Target::Video;
        else
            return std::nullopt;
    }
    return fault;
}

QString UploadFault::names()
{
    return QStringLiteral("none, nobody, nohash or emptykey, optionally with :cover or :video");
}

bool UploadFault::hits(const QString& key) const
{
    // None wins over the target, so "none:cover" parses yet hits nothing.
    if (kind == Kind::None)
        return false;
    switch (target) {
    case Target::Cover:
        return key.endsWith(QLatin1String("vedioCoverImage"));
    case Target::Video:
        return key.endsWith(QLatin1String("Movie"));
    case Target::Any:
        break;
    }
    return true;
}

QByteArray UploadFault::body(const QString& key, const QString& hash) const
{
    QJsonObject answer;
    switch (kind) {
    // Both give an empty body, so hits() must be asked first to tell no fault from a reply without
    // a body.
    case Kind::NoBody:
    case Kind::None:
        return {};
    case Kind::NoHash:
        answer = {{"key", key}};
        break;
    case Kind::EmptyKey:
        answer = {{"key", ""}, {"hash", hash}};
        break;
    }
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}
