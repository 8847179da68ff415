#pragma once

#include <QString>
#include <optional>

// What the app sends of a user's typing: the Base64 of its UTF-8 bytes.
class Base64Text {
public:
    // The text, or nothing when it is no Base64 of UTF-8 ("" gives "").
    static std::optional<QString> decoded(const QString& base64);
};
