/*
 * Shows a question with its answerer, cover, viewer count and age in a list row. Both setters turn
 * their model into the same Shown value; show() puts it into the views, remembers the answerer's
 * id and the index path for later taps, and ends in layoutRow(). That method runs again on a
 * resize and works from the stored question text and the labels, so it needs no model. The cell
 * opens nothing itself: taps go to the delegate, if there is one.
 */
#include "shared/QuestionTableViewCell.h"

#include "core/model/QuestionListModel.h"
#include "core/model/VideoListModel.h"
#include "core/net/NetworkState.h"
#include "core/session/Session.h"
#include "core/ui/Look.h"
#include "core/ui/RowHeights.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/TapRecognizer.h"
#include "platform/ui/TextWrap.h"
#include "shared/CountText.h"
#include "shared/PictureLabel.h"
#include "shared/PublishTime.h"

#include <QFontMetrics>
#include <QtMath>

namespace {
constexpr int margin = 15;
constexpr int headerHeight = 44;
constexpr int avatarSize = 28;
constexpr int coverWidth = 160;
constexpr int playIconSize = 39;
constexpr int playIconTop = 17;
constexpr int badgeGap = 7;
const QString placeholder = QStringLiteral("noVideoData");

}

QuestionTableViewCell::QuestionTableViewCell(const QString& identifier, QWidget* parent)
    : TableViewCell(identifier, parent)
{
    setObjectName("QuestionTableViewCell");
    headImage_ = PictureLabel::make(this, "headImage", QRect(margin, 8, avatarSize, avatarSize));
    // Half the side as radius turns the square picture into a circle.
    Look::clipCorners(headImage_, avatarSize / 2.0);
    name_ = Look::label(this, "nameLabel", QRectF(51, 6, 200, 18), Look::darkGrey, 14);
    // QLabel guesses the format by default, so a name that looks like markup would be rendered as
    // rich text; plain text shows it as typed.
    name_->setTextFormat(Qt::PlainText);
    starBadge_ = PictureLabel::make(this, "starBadge", QRect(0, 9, 12, 12), "1.5vipxiao.svg");
    title_ = Look::label(this, "vipdesc", QRectF(51, 24, 240, 15), Look::slate, 11);
    title_->setTextFormat(Qt::PlainText);
    lock_ = PictureLabel::make(this, "privateOrPuImage", QRect(0, 14, 14, 16), "icon-jiami.svg");
    lock_->hide();
    question_ = Look::label(this, "questionLabel", QRectF(margin, headerHeight, 0, 0), Look::darkGrey, 14,
                            Qt::AlignLeft | Qt::AlignTop);
    question_->setTextFormat(Qt::PlainText);
    cover_ = PictureLabel::make(this, "iconImage", QRect(margin, 0, coverWidth, coverHeight));
    Look::clipCorners(cover_, 3);
    // The play icon and the badge are children of the cover, so they move with it when layoutRow()
    // shifts it below the question.
    playIcon_ = PictureLabel::make(cover_, "videoPlayIcon",
                                   QRect((coverWidth - playIconSize) / 2, playIconTop, playIconSize, playIconSize));
    // The top is 17 + 39 + 7 = 63, just below the play icon. The left edge and size are set later
    // by setPayBadge().
    payBadge_ = PictureLabel::make(cover_, "payBadge", QRect(0, playIconTop + playIconSize + badgeGap, 60, 21));
    onlookers_ = Look::label(this, "numberLabel", QRectF(), Look::darkGrey, 12);
    age_ = Look::label(this, "dateLabel", QRectF(), Look::darkGrey, 12, Qt::AlignRight | Qt::AlignVCenter);
    setBackgroundColor(Qt::white);
    setSelectedBackgroundColor(Look::touchedRow);
    // The handlers are attached once and read selfUserId_ and indexPath_ at the moment of the tap,
    // so a cell filled again reports the question it shows now.
    TapRecognizer::attach(headImage_, [this]() {
        if (auto* delegate = delegate_.get())
            delegate->enterHomePage(selfUserId_);
    });
    TapRecognizer::attach(name_, [this]() {
        if (auto* delegate = delegate_.get())
            delegate->enterHomePage(selfUserId_);
    });
    TapRecognizer::attach(cover_, [this]() {
        if (auto* delegate = delegate_.get())
            delegate->payOrOpenQuestion(indexPath_);
    });
}

void QuestionTableViewCell::setQuestion(const QuestionListModel& model, const IndexPath& path)
{
    // An answerer type of 11 or more shows the star badge. The count is shortened here, while
    // setItem() shows it as it came.
    show({model.answer_user_id.text(), model.answer_user_type.integerValue() >= 11, model.question_text.text(),
          model.answer_portrait_uri.text(), model.cover_uri.text(), model.answer_user_name.text(),
          model.answer_authentic.text(), CountText::shortForm(model.play_total), model.video_time.text(),
          model.isPrivate()},
         path);
}

// Rows filled from a video item never show the lock.
void QuestionTableViewCell::setItem(const VideoListModel& item, const IndexPath& path)
{
    show({item.answer_user_id.text(), item.answer_user_type.integerValue() >= 11, item.question_text.text(),
          item.answer_portrait_uri.text(), item.cover_uri.text(), item.answer_user_name.text(),
          item.answer_authentic.text(), item.play_total.text(), item.video_time.text(), false},
         path);
}

void QuestionTableViewCell::show(const Shown& shown, const IndexPath& path)
{
    // Chosen anew on each fill, because the network state may have changed since the cell was last
    // used.
    setPayBadge();
    indexPath_ = path;
    selfUserId_ = shown.answererId;
    starBadge_->setVisible(shown.star);
    questionText_ = shown.question;
    TextWrap::show(question_, questionText_);
    ImageLoader::shared().setImage(headImage_, shown.portrait, ImageAssets::named(placeholder));
    ImageLoader::shared().setImage(cover_, shown.cover, ImageAssets::named(placeholder));
    name_->setText(shown.name);
    title_->setText(shown.title);
    onlookers_->setText(QStringLiteral("围观：") + shown.onlookers);
    if (!shown.answerTime.isEmpty())
        age_->setText(PublishTime::relative(shown.answerTime));
    lock_->setVisible(shown.locked);
    // Comes last because the layout measures the question and name set above.
    layoutRow();
}

void QuestionTableViewCell::setPayBadge()
{
    // Only the exact "false" turns paid watching off; the row never shows a price.
    const bool free = NetworkState::shared().paidFeaturesOff();
    Look::setPicture(payBadge_, free ? "dianjibofang" : "xianshimianfei");
    const QSize size = free ? QSize(62, 16) : QSize(60, 21);
    // Centres the badge for its own width, at x = 49 when 62 wide and 50 when 60 wide, and keeps
    // the top given in the constructor.
    payBadge_->setGeometry((coverWidth - size.width()) / 2, payBadge_->y(), size.width(), size.height());
    Look::setPicture(playIcon_, "icon-bofang.svg");
}

void QuestionTableViewCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    layoutRow();
}

void QuestionTableViewCell::layoutRow()
{
    const int textWidth = width() - 2 * margin;
    // The height is worked out from the full row width, and the cover's position hangs on it, so a
    // longer question pushes down everything below.
    const int textHeight = qCeil(RowHeights::questionTextHeight(questionText_, width(), false));
    question_->setGeometry(margin, headerHeight, qMax(0, textWidth), textHeight);
    // A long name is cut to leave room on its right. In a 375-wide row it gets at most 255 + 2
    // points from x = 51, so the star ends at 324, clear of the lock at 346.
    const int nameWidth = qMin(QFontMetrics(name_->font()).horizontalAdvance(name_->text()), width() - 120);
    name_->resize(nameWidth + 2, name_->height());
    starBadge_->move(name_->x() + name_->width() + 4, starBadge_->y());
    lock_->move(width() - margin - lock_->width(), lock_->y());
    // With question text 40 high the cover starts at 44 + 40 + 6 = 90.
    const int coverTop = headerHeight + textHeight + 6;
    cover_->move(margin, coverTop);
    const int textLeft = margin + coverWidth + 10;
    // The viewer count sits beside the cover, level with its bottom edge. In a 375-wide row it
    // starts at 185 and is 175 wide; qMax keeps a very narrow row from giving a negative width.
    const QRect bottomLine(textLeft, coverTop + coverHeight - 18, qMax(0, width() - textLeft - margin), 18);
    onlookers_->setGeometry(bottomLine);
    // The age takes the same box 20 points higher, which leaves 2 points between the 18-point
    // lines.
    age_->setGeometry(bottomLine.translated(0, -20));
}
