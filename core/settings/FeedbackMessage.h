#pragma once

#include <QVariantMap>

// What the feedback screen sends: the "feedback" command with the user's texts in Base64.
class FeedbackMessage {
public:
    // The text the "nothing typed" check looks at: trimmed, then without any line break.
    static QString checkText(const QString& feedback);
    // The texts go exactly as typed; the contact only when there is one.
    static QVariantMap envelope(const QString& lumekoToken, const QString& feedback, const QString& contact);
};
