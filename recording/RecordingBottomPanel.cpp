/*
 * Lays out the controls under the camera preview: the mode buttons with a dot under the chosen
 * one, then the record button with the album, delete and next buttons placed around it. The sizes
 * are worked out once, from the screen given to the constructor. The mode row must be built first,
 * since the record button is placed from the dot and the others from the record button's centre.
 * Later calls only change selection, visibility and colours.
 */
#include "recording/RecordingBottomPanel.h"

#include "core/ui/Look.h"
#include "recording/DeleteSegmentButton.h"
#include "recording/RecordingModes.h"
#include "recording/RecordingTopBar.h"

namespace {
constexpr int gapUnderProgress = 5;
}

RecordingBottomPanel::RecordingBottomPanel(QSize screen, int previewSide, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bottomPanel"));
    const int top = RecordingTopBar::height + previewSide + gapUnderProgress;
    setGeometry(0, top, screen.width(), screen.height() - top);
    Look::setBackground(this, Look::pageGrey);
    // A height of exactly 568 counts as big here, yet gets the small gap above the record button,
    // which asks for more than 568. With the dot at y 40, the button starts at 50 on such a screen
    // and at 80 on a taller one.
    const bool big = screen.height() >= 568;
    buildModeButtons(big);
    buildRecordButtons(big, screen.height());
}

void RecordingBottomPanel::buildModeButtons(bool big)
{
    for (int i = 0; i < RecordingModes::count; ++i) {
        auto* button = new PaintedButton(this);
        button->setObjectName(QStringLiteral("modeButton%1").arg(RecordingModes::firstTag + i));
        button->setProperty("tag", RecordingModes::firstTag + i);
        // 160 is the width of three buttons, two steps of 55 and a last 50. On a panel 320 wide
        // they start at 80, 135 and 190.
        button->setGeometry(i * 55 + (width() - 160) / 2, big ? 10 : 5, 50, 30);
        button->setText(RecordingModes::title(i + 1));
        button->setTitleColor(Look::darkGrey);
        button->setTitleColor(Look::blue, PaintedButton::State::Selected);
        button->setSelected(i == 0);
        button->setFont(Look::systemFont(i == 0 ? 18 : 15));
        modeButtons_.append(button);
    }
    modeDot_ = new QWidget(this);
    modeDot_->setObjectName(QStringLiteral("modeDot"));
    Look::setBackground(modeDot_, Look::tabBlue);
    placeDot(modeButtons_.first());
    Look::clipCorners(modeDot_, 2.5);
}

void RecordingBottomPanel::placeDot(const PaintedButton* under)
{
    // QRect's centre falls short of the middle for even sizes: a button from 80, 50 wide, gives
    // 104, and the added 1 makes 105. The dot's left edge stands there.
    modeDot_->setGeometry(under->geometry().center().x() + 1, under->y() + under->height(), 5, 5);
}

void RecordingBottomPanel::buildRecordButtons(bool big, int screenHeight)
{
    const int w = width();
    const int side = big ? 80 : 50;
    recordButton_ = new PaintedButton(this);
    recordButton_->setObjectName(QStringLiteral("recordButton"));
    recordButton_->setGeometry((w - 80) / 2, modeDot_->y() + (screenHeight > 568 ? 40 : 10), side, side);
    recordButton_->setImage(QStringLiteral("littleMake"));
    recordButton_->setImage(QStringLiteral("duringMake"), PaintedButton::State::Selected);
    // The same correction as for the dot: 80 wide from 120 gives 159, and 1 more is the true
    // middle, 160.
    const QPoint centre = recordButton_->geometry().center() + QPoint(1, 1);

    albumButton_ = new PaintedButton(this);
    albumButton_->setObjectName(QStringLiteral("albumButton"));
    albumButton_->setGeometry(centre.x() - 40, centre.y() + (big ? 60 : 30), 80, 20);
    albumButton_->setText(QStringLiteral("本地上传"));
    albumButton_->setFont(Look::systemFont(15));
    setAlbumEnabled(true);

    const int buttonSide = big ? 47 : 37;
    // About half the side, 23 of 47 or 18 of 37, which makes the buttons round.
    const qreal radius = big ? 23 : 18;
    deleteButton_ = DeleteSegmentButton::getInstance(this);
    deleteButton_->move((w - 160) / 4, centre.y() - deleteButton_->height() / 2);
    deleteButton_->setButtonStyle(DeleteSegmentButton::Disabled);
    deleteButton_->setImageInset(10);
    deleteButton_->setCornerRadius(radius);
    deleteButton_->hide();

    nextButton_ = new PaintedButton(this);
    nextButton_->setObjectName(QStringLiteral("nextButton"));
    // Placed from the right edge as the delete button is from the left: at width 320 that one
    // starts at 40, this one at 320 - 40 - 50 = 230.
    nextButton_->setGeometry(w - (w - 160) / 4 - 50, centre.y() - buttonSide / 2, buttonSide, buttonSide);
    nextButton_->setImage(QStringLiteral("1.5vluzhiwanchenghui.svg"));
    nextButton_->setImageInset(10);
    nextButton_->setBackgroundColor(Look::hairline);
    nextButton_->setCornerRadius(radius);
    nextButton_->setEnabled(false);
    nextButton_->hide();
}

void RecordingBottomPanel::selectMode(int type)
{
    for (PaintedButton* button : modeButtons_) {
        // Tag 100 answers to type 1, 101 to type 2. A type that matches no tag deselects every
        // button and leaves the dot where it was.
        const bool chosen = button->property("tag").toInt() - 99 == type;
        button->setSelected(chosen);
        button->setFont(Look::systemFont(chosen ? 17 : 15));
        if (chosen)
            placeDot(button);
    }
}

void RecordingBottomPanel::setModesHidden(bool hidden)
{
    for (PaintedButton* button : modeButtons_)
        button->setHidden(hidden);
    modeDot_->setHidden(hidden);
}

void RecordingBottomPanel::setAlbumEnabled(bool enabled)
{
    albumButton_->setEnabled(enabled);
    const QColor colour = enabled ? Look::blue : Look::hairline;
    albumButton_->setTitleColor(colour);
    // Set for the disabled state too, so the title has the chosen colour whichever state the
    // button paints.
    albumButton_->setTitleColor(colour, PaintedButton::State::Disabled);
}
