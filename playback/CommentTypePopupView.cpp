/*
 * Builds a dimmed panel with two comment types and a cancel button at its foot, and reports what
 * is tapped to a delegate. Choosing a type repaints the buttons and then passes on true or false;
 * cancel and a tap above the buttons both ask to be closed. The view does not hide itself: that is
 * left to the delegate.
 */
#include "playback/CommentTypePopupView.h"

#include "core/ui/Look.h"
#include "platform/services/Analytics.h"
#include "platform/ui/TapRecognizer.h"

#include <QPushButton>

namespace {
void setButtonBackground(QPushButton* button, const QColor& background)
{
    // The colour is also stored by name in a property, so the current highlight can be read from
    // the button.
    Look::setButtonLook(button, {.text = Look::darkGrey, .background = background});
    button->setProperty("background", background.name());
}
}

CommentTypePopupView::CommentTypePopupView(const QRect& frame, QWidget* parent) : QWidget(parent)
{
    setGeometry(frame);
    const qreal w = frame.width();
    const qreal h = frame.height();
    backgroundView_ = new QWidget(this);
    backgroundView_->setObjectName("backgroundView");
    backgroundView_->setGeometry(rect());
    Look::setPanel(backgroundView_, Look::dim);

    auto* tapArea = new QWidget(backgroundView_);
    tapArea->setObjectName("typeTapArea");
    // The buttons and lines take the lowest 147 units: 49 + 1 + 48 + 1 + 48. The tap area ends
    // where they begin, so the two never compete for a tap.
    tapArea->setGeometry(Look::frame(QRectF(0, 0, w, h - 147)));
    TapRecognizer::attach(tapArea, [this]() { tapHidden(); });

    // This one starts in the highlight colour, as all comments is the type shown as chosen before
    // any tap.
    addButton(QStringLiteral("总评论"), QRectF(0, h - 147, w, 49), Look::hairline)->setProperty("tag", allTag);
    auto* line = new QWidget(backgroundView_);
    line->setGeometry(Look::frame(QRectF(0, h - 98, w, 1)));
    Look::setBackground(line, Look::hairline);
    addButton(QStringLiteral("大咖评论"), QRectF(0, h - 97, w, 48), Look::white)->setProperty("tag", vipTag);
    auto* second = new QWidget(backgroundView_);
    second->setGeometry(Look::frame(QRectF(0, h - 49, w, 1)));
    Look::setBackground(second, Look::hairline);
    QPushButton* cancel = addButton(QStringLiteral("取消"), QRectF(0, h - 48, w, 48), Look::white);
    cancel->setObjectName("cancelTypeButton");
    // addButton has already connected the click to typeButtonClicked. Left in place, cancel would
    // count as a choice: it has no tag, so it would report all comments.
    disconnect(cancel, &QPushButton::clicked, this, nullptr);
    connect(cancel, &QPushButton::clicked, this, &CommentTypePopupView::tapHidden);
}

QPushButton* CommentTypePopupView::addButton(const QString& title, const QRectF& frame, const QColor& background)
{
    auto* button = new QPushButton(title, backgroundView_);
    button->setObjectName(QStringLiteral("typeButton_%1").arg(title));
    button->setGeometry(Look::frame(frame));
    button->setFont(Look::systemFont(14));
    setButtonBackground(button, background);
    connect(button, &QPushButton::clicked, this, [this, button]() { typeButtonClicked(button); });
    return button;
}

QPushButton* CommentTypePopupView::button(int tag) const
{
    // A button without a tag reads as 0, so cancel matches neither 1000 nor 1001. An unknown tag
    // gives null.
    for (QPushButton* candidate : backgroundView_->findChildren<QPushButton*>())
        if (candidate->property("tag").toInt() == tag)
            return candidate;
    return nullptr;
}

void CommentTypePopupView::tapHidden()
{
    if (auto* delegate = delegate_.get())
        delegate->closeCommentTypePopup();
}

void CommentTypePopupView::typeButtonClicked(QPushButton* button)
{
    // Repaints cancel as well, which simply stays white. The delegate is called last, when the
    // highlight is already right for the next opening.
    for (QPushButton* other : backgroundView_->findChildren<QPushButton*>()) {
        setButtonBackground(other, other == button ? Look::hairline : Look::white);
    }
    const bool vip = button->property("tag").toInt() == vipTag;
    if (vip)
        Analytics::shared().event(QStringLiteral("视频详情大咖评论"));
    if (auto* delegate = delegate_.get())
        delegate->commentTypeChosen(vip);
}
