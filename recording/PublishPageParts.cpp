/*
 * Builds the widgets of the publish page in code and wires their taps to the given actions. The
 * constructor stacks three bands from top to bottom: the header with the cover, the description
 * panel with its two buttons, and the publish button. The bands are placed by arithmetic on the
 * screen size and not by a layout, so their formulas must agree. The cover, text box, placeholder
 * and counter stay reachable as members, which PublishForm::attach takes over; Qt parents own the
 * widgets.
 */
#include "recording/PublishPageParts.h"

#include "core/ui/Look.h"
#include "platform/ui/TapRecognizer.h"
#include "platform/ui/TextView.h"
#include "recording/PaintedButton.h"

#include <QLabel>

PublishPageParts::PublishPageParts(QWidget* page, QSize screen, bool fromTopic, const Actions& actions)
{
    buildTopArea(page, screen.width(), screen.height(), actions);
    buildBottomPanel(page, screen.width(), screen.height(), fromTopic, actions);
    buildPublishButton(page, screen.width(), screen.height(), actions);
}

void PublishPageParts::buildTopArea(QWidget* page, int w, int h, const Actions& actions)
{
    // On a 667 high screen this is 266 + 60 = 326. buildBottomPanel repeats the formula for its
    // top edge, so the two must change together or the bands overlap or leave a gap.
    const int topHeight = h * 2 / 5 + 60;
    topView = new QWidget(page);
    topView->setObjectName(QStringLiteral("topView"));
    topView->setGeometry(0, 0, w, topHeight);
    Look::setBackground(topView, Qt::white);

    auto* back = new QWidget(topView);
    back->setObjectName(QStringLiteral("backControl"));
    back->setGeometry(0, 15, 70, 40);
    auto* arrow = Look::picture(back, QStringLiteral("backArrow"), Look::frame(QRectF(8, 10.5, 19, 19)));
    Look::setPicture(arrow, QStringLiteral("1.5vfanhui.svg"));
    Look::label(back, QStringLiteral("backLabel"), QRectF(27, 10, 40, 20), Look::slate, 14)
        ->setText(QStringLiteral("返回"));
    TapRecognizer::attach(back, actions.back);

    Look::label(topView, QStringLiteral("titleLabel"), QRectF((w - 100) / 2.0, 20, 100, 30), Look::slate, 17,
                Qt::AlignCenter)
        ->setText(QStringLiteral("添加描述"));
    auto* save = new PaintedButton(topView);
    save->setObjectName(QStringLiteral("saveDraftButton"));
    save->setGeometry(w - 80, 20, 70, 30);
    save->setText(QStringLiteral("存草稿箱"));
    save->setFont(Look::systemFont(14));
    save->setTitleColor(Look::slate);
    // The button is also the context of the connection, so the connection ends with the button.
    QObject::connect(save, &QPushButton::clicked, save, actions.saveDraft);
    auto* line = new QWidget(topView);
    // Geometry takes whole numbers, so the half-point line is passed through Look::frame to become
    // a QRect.
    line->setGeometry(Look::frame(QRectF(0, 59.5, w, 0.5)));
    Look::setFill(line, Look::hairline);

    const int side = topHeight - 60;
    cutImage = new QLabel(topView);
    cutImage->setObjectName(QStringLiteral("cutImage"));
    // The cover is a square filling the space under the 60 high header. With topHeight 326 the
    // side is 266 and y is 163 + 30 - 133 = 60, so it ends exactly at 326.
    cutImage->setGeometry((w - side) / 2, topHeight / 2 + 30 - side / 2, side, side);
    cutImage->setScaledContents(true);
    Look::setBackground(cutImage, Qt::gray);
    // The band is a child of the cover, so its frame is relative to the picture and it stays on
    // the bottom 40 of the square.
    auto* band = Look::label(cutImage, QStringLiteral("chooseCoverBand"), QRectF(0, side - 40, side, 40), Qt::white, 14,
                             Qt::AlignCenter);
    band->setText(QStringLiteral("选择封面"));
    Look::setBackground(band, Look::shade);
    TapRecognizer::attach(cutImage, actions.cover);
}

// Gives the two buttons under the description one look; the caller connects the tap, as each has
// its own action.
QPushButton* PublishPageParts::choiceButton(QWidget* parent, const QString& name, const QString& title,
                                            const QRect& frame)
{
    auto* button = new PaintedButton(parent);
    button->setObjectName(name);
    button->setGeometry(frame);
    button->setText(title);
    button->setFont(Look::systemFont(14));
    button->setTitleColor(Look::actionBlue);
    button->setBackgroundColor(Look::white);
    return button;
}

void PublishPageParts::buildBottomPanel(QWidget* page, int w, int h, bool fromTopic, const Actions& actions)
{
    const int top = h * 2 / 5 + 60;
    bottomView = new QWidget(page);
    bottomView->setObjectName(QStringLiteral("bottomView"));
    // The panel stops 49 above the screen's bottom, the height buildPublishButton uses: at 667 it
    // runs from 326 to 618, 292 high.
    bottomView->setGeometry(0, top, w, h - 49 - top);
    Look::setBackground(bottomView, Look::pageGrey);
    // Takes off the 10 margin above the box, the 39 button row and the 20 gap between them, which
    // together with the last 10 leave 292 - 69 = 223.
    const int boxHeight = bottomView->height() - 20 - 39 - 10;
    auto* box = new QWidget(bottomView);
    box->setObjectName(QStringLiteral("descriptionBox"));
    box->setGeometry(10, 10, w - 20, boxHeight);
    Look::setPanel(box, Qt::white, 5);
    textView = new TextView(box);
    textView->setObjectName(QStringLiteral("textView"));
    // The editor ends 20 above the bottom of the box, which leaves a free strip for the counter.
    textView->setGeometry(4, 4, box->width() - 8, boxHeight - 24);
    Look::setEditorLook(textView, {Look::darkGrey, Qt::white, 0, 15, true});
    placeHold = Look::label(box, QStringLiteral("placeHold"), QRectF(10, 10, 200, 20), Look::slate, 15);
    placeHold->setText(QStringLiteral("点击添加描述"));
    // The placeholder lies over the editor, so it must let taps through or a tap on the hint would
    // not start editing.
    placeHold->setAttribute(Qt::WA_TransparentForMouseEvents);
    counter = Look::label(box, QStringLiteral("lbNums"), QRectF(box->width() - 110, boxHeight - 20, 100, 16),
                          Qt::lightGray, 12, Qt::AlignRight | Qt::AlignVCenter);

    const int y = bottomView->height() - 39;
    auto* mention =
        choiceButton(bottomView, QStringLiteral("mentionButton"), QStringLiteral("@好友"), QRect(0, y, w / 2, 39));
    QObject::connect(mention, &QPushButton::clicked, mention, actions.mention);
    // Only the caption depends on fromTopic; the action is the same, and PublishForm::choiceTapped
    // decides by the request which picker opens.
    auto* choice = choiceButton(bottomView, QStringLiteral("choiceButton"),
                                fromTopic ? QStringLiteral("邀请好友") : QStringLiteral("参加专题"),
                                QRect(w / 2, y, w - w / 2, 39));
    QObject::connect(choice, &QPushButton::clicked, choice, actions.choice);
    auto* divider = new QWidget(bottomView);
    divider->setGeometry(Look::frame(QRectF(w / 2.0, y + 8, 0.5, 23)));
    Look::setFill(divider, Look::hairline);
}

void PublishPageParts::buildPublishButton(QWidget* page, int w, int h, const Actions& actions)
{
    auto* publish = new PaintedButton(page);
    publish->setObjectName(QStringLiteral("publishButton"));
    // Sits on the page itself, below the panel, and fills the last 49 of the height across the
    // full width.
    publish->setGeometry(0, h - 49, w, 49);
    publish->setText(QStringLiteral("发布"));
    publish->setFont(Look::systemFont(16));
    publish->setTitleColor(Look::white);
    publish->setBackgroundColor(Look::actionBlue);
    QObject::connect(publish, &QPushButton::clicked, publish, actions.publish);
}
