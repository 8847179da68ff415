#pragma once

#include "core/model/RecordValue.h"

#include <QJsonDocument>

// How record tests write what a field holds: "none" (never given), "null", or its text.
inline QString recordState(const RecordValue& value)
{
    if (!value.hasValue())
        return QStringLiteral("none");
    return value.isNull() ? QStringLiteral("null") : value.text();
}

// A JSON text as the request service hands it on, including a top-level scalar or null.
inline QVariant jsonValue(const QByteArray& text)
{
    QJsonParseError error;
    const QVariant list = QJsonDocument::fromJson("[" + text + "]", &error).toVariant();
    if (error.error != QJsonParseError::NoError)
        qFatal("bad test json: %s", text.constData());
    return list.toList().value(0);
}
