#pragma once

#include <QByteArrayView>
#include <QVariantMap>

#include <optional>

// Reads a JSON text with an object at its top straight into Qt's variant containers: the same
// map, with the same value types, that QJsonDocument::fromJson followed by toVariantMap() gives,
// without building the document in between (on a feed page that step and the document's
// freeing cost twice the parse itself). Its own reading takes only plain, well-formed JSON;
// whatever it is unsure of (escapes Qt is lenient about, control characters, lone surrogates,
// duplicate keys, deep nesting, numbers beyond a double) goes to Qt's parser, so every text is
// accepted or refused exactly as Qt's parser would.
class JsonVariantReader {
public:
    enum class Encoding { Unchecked, CheckedUtf8 };
    // A caller that has checked the text is well-formed UTF-8 says so, and it is not checked again.
    static std::optional<QVariantMap> readObject(QByteArrayView json, Encoding encoding = Encoding::Unchecked);

    // Qt's parser and conversion alone: the reference the reader must agree with.
    static std::optional<QVariantMap> readObjectWithQt(QByteArrayView json);
};
