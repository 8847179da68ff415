/*
 * Builds a modal card in code and forwards its button taps to a delegate. The constructor sets up
 * only the backdrop; makeUpdatePrompt then creates the card from top to bottom, measures the text,
 * and places the lines and buttons from the resulting height. A tap travels from the button
 * through leftButtonAction or rightButtonAction to whatever delegate is set at that moment.
 */
#include "core/shell/UpdatePromptView.h"

#include "core/shell/UpdatePromptViewDelegate.h"
#include "core/ui/Look.h"
#include "platform/ui/DeviceProfile.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QtMath>

UpdatePromptView::UpdatePromptView(const QRect& frame, QWidget* parent) : QWidget(parent)
{
    setGeometry(frame);
    // The backdrop takes every touch outside the card, so nothing below reacts.
    setAttribute(Qt::WA_NoMousePropagation);
}

void UpdatePromptView::setDelegate(UpdatePromptViewDelegate* delegate)
{
    delegate_.set(delegate);
}

void UpdatePromptView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Look::shade);
}

QWidget* UpdatePromptView::makeLine(const QRect& frame)
{
    auto* line = new QWidget(backView_);
    Look::setFill(line, Look::hairline);
    line->setGeometry(frame);
    return line;
}

// The button is a child of the card, so the frame is in card coordinates; the click is connected
// to a member of this view, which passes it on.
QPushButton* UpdatePromptView::makeButton(const QString& title, const QRect& frame, void (UpdatePromptView::*action)())
{
    auto* button = new QPushButton(title, backView_);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    Look::setButtonLook(button, {.text = Look::blue, .background = Qt::transparent, .pixelSize = 15});
    button->setGeometry(frame);
    connect(button, &QPushButton::clicked, this, action);
    return button;
}

// Nothing here calls show, and Qt leaves children added to a visible widget hidden, so this has to
// run before the prompt is shown. The backdrop's size must be final too, since the card is placed
// from it once.
void UpdatePromptView::makeUpdatePrompt(const QString& content, const QString& constraint)
{
    const int w = width();
    const int h = height();
    const bool narrow = DeviceProfile::screenSize().width() == 320;
    const int cardWidth = narrow ? w - 100 : w - 140;

    backView_ = new QWidget(this);
    backView_->setObjectName("backView");
    Look::setPanel(backView_, Qt::white, 8);
    // A provisional frame: the height of 100 and the position are replaced once the text has been
    // measured.
    backView_->setGeometry(narrow ? 50 : 70, (h - 100) / 2 - 49, cardWidth, 100);

    titleLabel_ = new QLabel(QStringLiteral("新版本来了"), backView_);
    titleLabel_->setGeometry((cardWidth - 110) / 2, 10, 110, 20);
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setFont(Look::systemFont(18));
    Look::setTextColor(titleLabel_, Look::headline);

    textView_ = new QTextEdit(backView_);
    textView_->setReadOnly(true);
    textView_->setFrameShape(QFrame::NoFrame);
    textView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Look::setEditorLook(textView_, {.background = Qt::transparent, .pixelSize = 14});
    textView_->setPlainText(content);
    // Alignment belongs to the text block, and plain text becomes one block per line, so each
    // block is set in turn; the rest of its format is kept.
    for (QTextBlock block = textView_->document()->begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        format.setAlignment(Qt::AlignHCenter);
        cursor.setBlockFormat(format);
    }
    // Sized to its text, up to a height above which the rest scrolls inside it.
    textView_->document()->setTextWidth(cardWidth - 10);
    // The height is valid only after the text width is set, because wrapping decides the number of
    // lines. It is rounded up so that a fractional last line is not cut.
    const int fitted = qCeil(textView_->document()->size().height());
    textView_->setGeometry(5, 40, cardWidth - 10, qMin(fitted, maxTextHeight));

    // 40 above the text for the title and 40 below for the buttons. Text 60 high gives a card of
    // 140; text 400 high is capped at 150 and gives 230.
    const int cardHeight = textView_->y() + textView_->height() + 40;
    backView_->resize(cardWidth, cardHeight);
    backView_->move((w - cardWidth) / 2, (h - cardHeight) / 2);

    downLine_ = makeLine(QRect(0, cardHeight - 40, cardWidth, 1));
    // The comparison is case sensitive, so "True" or "1" still gets both buttons. In the forced
    // case rightButton_ and centerLine_ are not created, and their getters return null on a fresh
    // prompt.
    if (constraint == QLatin1String("true")) {
        // A single button takes the middle half: on a card 240 wide it runs from 60 to 180.
        leftButton_ = makeButton(QStringLiteral("去升级"), QRect(cardWidth / 4, cardHeight - 40, cardWidth / 2, 40),
                                 &UpdatePromptView::leftButtonAction);
        return;
    }
    leftButton_ = makeButton(QStringLiteral("去升级"), QRect(0, cardHeight - 40, cardWidth / 2, 40),
                             &UpdatePromptView::leftButtonAction);
    rightButton_ = makeButton(QStringLiteral("取消"), QRect(cardWidth / 2, cardHeight - 40, cardWidth / 2, 40),
                              &UpdatePromptView::rightButtonAction);
    // Made after the buttons, so it is stacked above them and stays visible where they meet.
    centerLine_ = makeLine(QRect(cardWidth / 2, cardHeight - 40, 1, 40));
}

void UpdatePromptView::leftButtonAction()
{
    if (UpdatePromptViewDelegate* delegate = delegate_.get())
        delegate->leftButtonDelegate();
}

void UpdatePromptView::rightButtonAction()
{
    if (UpdatePromptViewDelegate* delegate = delegate_.get())
        delegate->rightButtonDelegate();
}
