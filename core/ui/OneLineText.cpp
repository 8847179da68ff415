#include "core/ui/OneLineText.h"

#include "platform/ui/TextWrap.h"

#include <QLabel>

void OneLineText::show(QLabel* label, const QString& text)
{
    TextWrap::follow(label, [text](QLabel* shown) {
        shown->setText(shown->fontMetrics().elidedText(text, Qt::ElideRight, shown->contentsRect().width()));
    });
}
