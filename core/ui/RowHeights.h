#pragma once

#include <QString>

// The heights of the wrapped texts that list rows show, measured in the app's font and kept: a list asks for each row's
// height again and again while it lays out and scrolls, and a reply's parser has no business knowing fonts or the
// screen.
class RowHeights {
public:
    // The height of `text` wrapped to `width` points at `pixelSize`.
    static qreal textHeight(const QString& text, qreal pixelSize, qreal width);
    // A question text in a question row of a screen `screenWidth` wide: `capped` stops it at
    // 1000 points; uncapped, it is measured without a limit.
    static qreal questionTextHeight(const QString& text, qreal screenWidth, bool capped);

    // The fixed part of a question row's height; the measured question text comes on top.
    static constexpr qreal questionRowBase = 145;
    // The same for a row of a person's answers.
    static constexpr qreal answerRowBase = 150;
    // What a question row leaves beside its text.
    static constexpr qreal questionTextMargin = 30;
};
