#pragma once

#include <QString>

class QLabel;

// A text shown on one line of a label, ended with "…" where the label's contents are too narrow
// for it: a name keeps its start and says that it goes on.
class OneLineText {
public:
    // Shows `text` so, and again whenever the label's width or font changes, until something else
    // sets its text.
    static void show(QLabel* label, const QString& text);
};
