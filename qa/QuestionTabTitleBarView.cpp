#include "qa/QuestionTabTitleBarView.h"

#include "core/ui/Look.h"
#include "platform/ui/ClockAnimation.h"

#include <QPushButton>

namespace {
constexpr int sideMargin = 15;
constexpr int buttonHeight = 41;
}

QuestionTabTitleBarView::QuestionTabTitleBarView(QWidget* parent) : QWidget(parent)
{
    setObjectName("QuestionTabTitleBarView");
    const QStringList titles{QStringLiteral("精选榜"), QStringLiteral("新vu"), QStringLiteral("人物榜")};
    for (int page = 0; page < titles.size(); ++page) {
        auto* button = new QPushButton(titles.at(page), this);
        button->setObjectName(QStringLiteral("titleButton%1").arg(firstTag + page));
        Look::setTransparentButton(button);
        button->setFont(Look::systemFont(17));
        Look::setTextColor(button, page == 0 ? QColor(Qt::white) : Look::hairline);
        connect(button, &QPushButton::clicked, this, [this, page]() {
            if (auto* delegate = delegate_.get())
                delegate->titleTapped(firstTag + page);
            select(page, tapMs);
        });
        buttons_.append(button);
    }
    underline_ = new QWidget(this);
    underline_->setObjectName("lineLabel");
    Look::setFill(underline_, Qt::white);
}

void QuestionTabTitleBarView::setBtnIndexValue(int page)
{
    select(page, swipeMs);
}

int QuestionTabTitleBarView::buttonWidth() const
{
    return (width() - 2 * sideMargin) / 3;
}

int QuestionTabTitleBarView::underlineX(int page) const
{
    return sideMargin + page * buttonWidth() + (buttonWidth() - underlineWidth) / 2;
}

void QuestionTabTitleBarView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (int page = 0; page < buttons_.size(); ++page)
        buttons_.at(page)->setGeometry(sideMargin + page * buttonWidth(), 0, buttonWidth(), buttonHeight);
    underline_->setGeometry(underlineX(selected_), buttonHeight, underlineWidth, 3);
}

void QuestionTabTitleBarView::select(int page, qint64 durationMs)
{
    if (page < 0 || page >= buttons_.size())
        return;
    selected_ = page;
    const int from = underline_->x();
    const int to = underlineX(page);
    ClockAnimation::run(
        this, durationMs, true,
        [this, from, to](qreal progress) { underline_->move(from + qRound((to - from) * progress), underline_->y()); },
        [this, page]() {
            for (int each = 0; each < buttons_.size(); ++each)
                Look::setTextColor(buttons_.at(each), each == page ? QColor(Qt::white) : Look::hairline);
        });
}
