#pragma once

#include <QString>

// The feedback screen's check before it sends.
class FeedbackMessage {
public:
    // The text the "nothing typed" check looks at: trimmed, then without any line break.
    static QString checkText(const QString& feedback);
};
