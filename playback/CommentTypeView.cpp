/*
 * Lays out a panel for picking the comment type, with its buttons at the foot and a tap area
 * filling the rest. A picked button takes the grey background, the others turn white, and the
 * delegate learns whether star comments were asked for. Cancel and the tap area go to the
 * delegate's closing call instead, and hiding the panel is up to the delegate.
 */
#include "playback/CommentTypeView.h"

#include "platform/services/Analytics.h"
#include "platform/ui/TapRecognizer.h"
#include "playback/PlaybackLook.h"

#include <QPushButton>

namespace {
QString buttonStyle(const QString& background)
{
    // Builds the whole style anew for each colour, because setting a style sheet replaces the
    // previous one.
    return QStringLiteral("QPushButton{color:#666666;border:none;background:%1;}").arg(background);
}
}

CommentTypeView::CommentTypeView(const QRect& frame, QWidget* parent) : QWidget(parent)
{
    setGeometry(frame);
    const qreal w = frame.width();
    const qreal h = frame.height();
    groudView_ = new QWidget(this);
    groudView_->setObjectName("groudView");
    groudView_->setGeometry(rect());
    groudView_->setAttribute(Qt::WA_StyledBackground);
    // A style sheet also reaches a widget's descendants. The selector by object name keeps the dim
    // colour, black at 204 of 255 or 80 percent, off the buttons and lines inside, so it must
    // match the name set above.
    groudView_->setStyleSheet("#groudView{background:rgba(0,0,0,204);}");

    auto* tapArea = new QWidget(groudView_);
    tapArea->setObjectName("typeTapArea");
    // With h = 667 the tap area ends at 520, exactly where the first button starts; the last
    // button then runs from 619 to 667.
    tapArea->setGeometry(PlaybackLook::frame(QRectF(0, 0, w, h - 147)));
    TapRecognizer::attach(tapArea, [this]() { tapHidden(); });

    // The grey background marks all comments as the initial choice. The tag is what later tells
    // the buttons apart, not the title.
    addButton(QStringLiteral("总评论"), QRectF(0, h - 147, w, 49), "#dfdfdf")->setProperty("tag", allTag);
    auto* line = new QWidget(groudView_);
    line->setGeometry(PlaybackLook::frame(QRectF(0, h - 98, w, 1)));
    PlaybackLook::setBackground(line, "#dfdfdf");
    addButton(QStringLiteral("大咖评论"), QRectF(0, h - 97, w, 48), "#ffffff")->setProperty("tag", vipTag);
    auto* second = new QWidget(groudView_);
    second->setGeometry(PlaybackLook::frame(QRectF(0, h - 49, w, 1)));
    PlaybackLook::setBackground(second, "#dfdfdf");
    QPushButton* cancel = addButton(QStringLiteral("取消"), QRectF(0, h - 48, w, 48), "#ffffff");
    cancel->setObjectName("cancelTypeButton");
    // Drops the choice handler that addButton connected, so that cancel closes without reporting a
    // type and without taking the highlight.
    disconnect(cancel, &QPushButton::clicked, this, nullptr);
    connect(cancel, &QPushButton::clicked, this, &CommentTypeView::tapHidden);
}

QPushButton* CommentTypeView::addButton(const QString& title, const QRectF& frame, const QString& background)
{
    auto* button = new QPushButton(title, groudView_);
    button->setObjectName(QStringLiteral("typeButton_%1").arg(title));
    button->setGeometry(PlaybackLook::frame(frame));
    button->setFont(PlaybackLook::systemFont(14));
    button->setStyleSheet(buttonStyle(background));
    button->setProperty("background", background);
    connect(button, &QPushButton::clicked, this, [this, button]() { btnClickEvent(button); });
    return button;
}

QPushButton* CommentTypeView::button(int tag) const
{
    // Looks the button up by its tag property. Cancel has none and reads as 0, so it is not found
    // under either type's tag; with no match the result is null.
    for (QPushButton* candidate : groudView_->findChildren<QPushButton*>())
        if (candidate->property("tag").toInt() == tag)
            return candidate;
    return nullptr;
}

void CommentTypeView::tapHidden()
{
    if (auto* delegate = delegate_.get())
        delegate->shoutDownCommentTypeView();
}

void CommentTypeView::btnClickEvent(QPushButton* button)
{
    for (QPushButton* other : groudView_->findChildren<QPushButton*>()) {
        const QString background = other == button ? QStringLiteral("#dfdfdf") : QStringLiteral("#ffffff");
        other->setStyleSheet(buttonStyle(background));
        other->setProperty("background", background);
    }
    // Anything but the star tag counts as all comments. The analytics event is sent for star
    // comments alone.
    const bool vip = button->property("tag").toInt() == vipTag;
    if (vip)
        Analytics::shared().event(QStringLiteral("视频详情大咖评论"));
    if (auto* delegate = delegate_.get())
        delegate->CommentTypeViewdelegateChangeCommentType(vip);
}
