#pragma once

#include <QStringList>

class QWidget;

// What every grabbed screen must get right, as a user would see it at once: no picture missing,
// no tappable thing covered by another, no text partly under a button, nothing under the bars or
// outside the screen, no text cut without an ellipsis, and no text from outside drawn as markup.
class ScreenCheck {
public:
    // The faults on `screen`, one line each naming the widget; empty when it is right.
    static QStringList problems(QWidget* screen);
    // Pictures the app asked for since the last call that no resource answered, and pictures of
    // the dev server whose load ended without one (waiting first for the loads under way).
    static QStringList missingPictures();
    // Forgets the pictures missing so far (a test that asks for one on purpose).
    static void forgetMissingPictures();

    // The markup every text of every reply carries while the dev server marks replies up, ending
    // in U+009C and a character: a control that shows nothing, which Qt's plain labels read as a
    // split between variants of their text, showing only one.
    static QString markupProbe();
    // Labels on `screen` that draw that markup instead of showing it as typed.
    static QStringList markupDrawn(QWidget* screen);
    // Plain labels on `screen` whose text holds U+009C, and so show only a part of it.
    static QStringList shownInPart(QWidget* screen);
};
