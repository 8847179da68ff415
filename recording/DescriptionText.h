#pragma once

#include <QString>

// The rules of a video's description: at most 200 UTF-16 units, never cut inside a character
// (a surrogate pair stays whole), and the form it is published in.
class DescriptionText {
public:
    static constexpr int limit = 200;

    // How much of `replacement` may go in when it replaces `replacedLength` units of a text of
    // `currentLength`: all of it, or the part that fills the text up to the limit.
    static QString fitting(const QString& replacement, int currentLength, int replacedLength);
    // The text cut to the limit.
    static QString cut(const QString& text);
    // "%ld/%d": the units still free (never below 0) and the limit.
    static QString counter(int length);
    // Line breaks become spaces and runs of spaces one; no space at either end. Other white
    // space (tabs) stays.
    static QString normalised(const QString& text);
    // The text with the friends' names appended as "@A @B " (one space after the last).
    static QString withMentions(const QString& text, const QStringList& names);

private:
    static QString head(const QString& text, int units);
};
