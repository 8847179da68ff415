/*
 * Builds and fills a row for an answered question: the answerer at the top, then the question, the
 * cover and a line with onlookers and age. Widgets and tap handlers are made once, and setItem
 * replaces the contents together with the index path and the answerer's id that the taps pass on.
 * Everything below the question moves with its measured height, in layoutRow as well as in
 * rowHeight, so the two must agree.
 */
#include "feeds/FollowingQuestionCell.h"

#include "core/model/VideoListModel.h"
#include "core/ui/Look.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TapRecognizer.h"
#include "playback/PublishTime.h"

#include <QFontMetricsF>
#include <cmath>

namespace {
constexpr int questionTop = 65;
constexpr qreal questionFont = 14;
}

FollowingQuestionCell::FollowingQuestionCell(const QString& identifier, QWidget* parent)
    : TableViewCell(identifier, parent)
{
    setObjectName("questionCell");
    setSelectionStyle(SelectionStyle::None);
    headImage_ = new ImageView(this, ImageView::ContentMode::AspectFill);
    headImage_->setObjectName("headImage");
    headImage_->setGeometry(15, 15, 40, 40);
    headImage_->setCornerRadius(20);
    starBadge_ = new QLabel(this);
    starBadge_->setObjectName("vipImge");
    starBadge_->setGeometry(45, 45, 10, 10);
    starBadge_->setScaledContents(true);
    Look::setPicture(starBadge_, "1.5vipxiao.svg");
    name_ = Look::label(this, "nameLabel", {65, 17, 200, 18}, Look::darkGrey, 15);
    name_->setTextFormat(Qt::PlainText);
    title_ = Look::label(this, "vipdesc", {65, 38, 200, 14}, Look::slate, 12);
    title_->setTextFormat(Qt::PlainText);
    question_ = Look::label(this, "quetionLabel", {}, Look::darkGrey, questionFont, Qt::AlignLeft | Qt::AlignTop);
    question_->setTextFormat(Qt::PlainText);
    question_->setWordWrap(true);
    cover_ = new ImageView(this, ImageView::ContentMode::AspectFill);
    cover_->setObjectName("iconImage");
    cover_->setCornerRadius(3);
    auto* play = new QLabel(cover_);
    play->setObjectName("vedioPlayIcon");
    play->setScaledContents(true);
    Look::setPicture(play, "icon-bofang.svg");
    play->setGeometry(0, 17, 39, 39);
    // The icon lies on top of the cover; letting the mouse through makes a tap on it reach the
    // cover's handler.
    play->setAttribute(Qt::WA_TransparentForMouseEvents);
    onlookers_ = Look::label(this, "numLabel", {}, Look::darkGrey, 12);
    onlookers_->setTextFormat(Qt::PlainText);
    age_ = Look::label(this, "dateLabel", {}, Look::darkGrey, 12, Qt::AlignRight | Qt::AlignVCenter);
    // The picture and the name lead to the person, the cover to the question. Each handler reads
    // the id or path stored by the latest setItem.
    TapRecognizer::attach(headImage_, [this]() { personTapped(); });
    TapRecognizer::attach(name_, [this]() { personTapped(); });
    TapRecognizer::attach(cover_, [this]() {
        if (FollowingQuestionCellDelegate* delegate = delegate_.get())
            delegate->openQuestion(indexPath_);
    });
}

qreal FollowingQuestionCell::questionHeight(const QString& text, int width)
{
    if (text.isEmpty())
        return 0;
    // The box is 100000 high so that long text wraps freely without running out of room. The 30
    // are the side margins of 15 from layoutRow, and the font must stay the label's own, or the
    // text would be cut off or leave a gap.
    const QRectF box = QFontMetricsF(Look::systemFont(questionFont))
                           .boundingRect(QRectF(0, 0, width - 30, 100000), Qt::AlignLeft | Qt::TextWordWrap, text);
    return std::ceil(box.height());
}

qreal FollowingQuestionCell::rowHeight(qreal questionHeight)
{
    // For a question 34 high the cover starts at 65 + 34 + 10 = 109. The last 35 hold the bottom
    // line, which begins 8 below the cover and is 18 high, leaving 9 free.
    return questionTop + questionHeight + 10 + coverHeight + 35;
}

// A reused row still holds its former item, so every text, picture and the badge are set again.
// The question must be in its label before layoutRow runs, because the height is measured from the
// label's text.
void FollowingQuestionCell::setItem(const VideoListModel& item, const IndexPath& path)
{
    indexPath_ = path;
    answererId_ = item.answer_user_id.text();
    starBadge_->setVisible(item.answer_user_type.integerValue() >= 11);
    question_->setText(item.question_text.text());
    ImageLoader::shared().setImage(headImage_, item.answer_portrait_uri.text(), ImageAssets::named("noVedioDate"));
    ImageLoader::shared().setImage(cover_, item.cover_uri.text(), ImageAssets::named("noVedioDate"));
    name_->setText(item.answer_user_name.text());
    title_->setText(item.answer_authentic.text());
    // The feed shows the onlookers as the server counts them, never shortened.
    onlookers_->setText(QStringLiteral("围观：") + item.play_total.text());
    age_->setText(PublishTime::relative(item.video_time.text()));
    layoutRow();
}

void FollowingQuestionCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    layoutRow();
}

void FollowingQuestionCell::layoutRow()
{
    const int w = width();
    name_->setGeometry(65, 17, w - 80, 18);
    title_->setGeometry(65, 38, w - 80, 14);
    const qreal text = questionHeight(question_->text(), w);
    question_->setGeometry(Look::frame({15, qreal(questionTop), w - 30.0, qMax<qreal>(text, 1)}));
    const int coverTop = questionTop + int(text) + 10;
    cover_->setGeometry(15, coverTop, w - 30, coverHeight);
    // The icon is found by its object name, so renaming it in the constructor alone would leave it
    // at the left edge. Only its horizontal place depends on the width: a cover 345 wide puts it
    // at 153.
    if (QWidget* play = cover_->findChild<QWidget*>("vedioPlayIcon"))
        play->move((cover_->width() - 39) / 2, 17);
    // The two labels share the line, one half each. At width 400 the onlookers run from 15 to 200
    // and the age from 200 to 385, keeping the margin of 15 on both sides.
    onlookers_->setGeometry(15, coverTop + coverHeight + 8, (w - 30) / 2, 18);
    age_->setGeometry(w / 2, coverTop + coverHeight + 8, w / 2 - 15, 18);
}

void FollowingQuestionCell::personTapped()
{
    // Without a delegate the tap does nothing. The person is named by id, not by index path, as
    // the page belongs to the answerer and not to the row.
    if (FollowingQuestionCellDelegate* delegate = delegate_.get())
        delegate->openPersonHomePage(answererId_);
}
