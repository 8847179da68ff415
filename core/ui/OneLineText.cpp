#include "core/ui/OneLineText.h"

#include "platform/ui/TextWrap.h"

#include <QLabel>

void OneLineText::show(QLabel* label, const QString& text)
{
    TextWrap::follow(label, [text](QLabel* shown) {
        // A label not laid out yet holds the whole text; it is cut once it has its width.
        const int width = shown->contentsRect().width();
        shown->setText(width > 0 ? TextWrap::elided(shown->fontMetrics(), text, width) : TextWrap::drawable(text));
    });
}
