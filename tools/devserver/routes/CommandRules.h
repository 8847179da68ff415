#pragma once

#include <QString>
#include <QVariantMap>

class DevServer;

// What a command's fields must be before its handler reads them, as the app server checks them
// at its door. Every value of "base" and "info" is a text on the wire, or a list or map of texts
// where a command takes one: a number, a truth value or a null is refused, never read as a text.
// Beyond that, each command's own fields are checked by kind (an id, a whole number in a range,
// Base64 text of a length, one of a few values, a date, a list of ids, a person who exists), with
// the caps the app's own input screens keep, each refusal in the words the app shows.
class CommandRules {
public:
    // Why `envelope` of `command` is refused; "" when it may go on to the handler.
    static QString refusal(DevServer& server, const QString& command, const QVariantMap& envelope);

    // The longest clip the app publishes, in whole seconds: it records up to 300 and takes clips
    // from the library under ten minutes.
    static constexpr int longestClipSeconds = 599;
    // The caps of the app's input boxes, in UTF-16 units: a nickname, a video's description, a
    // question to a star, a comment.
    static constexpr int nameLimit = 10;
    static constexpr int noteLimit = 200;
    static constexpr int questionLimit = 100;
    static constexpr int commentLimit = 500;
};
