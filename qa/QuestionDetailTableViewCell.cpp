/*
 * Builds its views once in the constructor, fills them from a record in setDetail() and places
 * them in layoutRow(). Placement depends on both the texts and the width, so it runs after each
 * fill and after each resize. layoutFor() does the vertical arithmetic for layoutRow() and for
 * heightFor() alike, which keeps the height given to the table equal to the space the views take.
 * Taps are passed to the weakly held delegate.
 */
#include "qa/QuestionDetailTableViewCell.h"

#include "core/net/NetworkState.h"
#include "core/session/Session.h"
#include "core/ui/Look.h"
#include "helpers/SharedHelpers.h"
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
constexpr int detailMargin = 15;
constexpr int detailAvatarSize = 36;
constexpr int detailPlayIconSize = 40;
constexpr int detailBadgeGap = 25;
constexpr int footerHeight = 40;
const QString detailPlaceholder = QStringLiteral("noVideoData");

// Names no markup: plain text format keeps QLabel from treating tags inside typed text as rich
// text. Wrapping is on by default here, and a one-line label has to switch it off.
QLabel* plainLabel(QWidget* parent, const QString& name, const QColor& color, qreal size)
{
    QLabel* label = Look::label(parent, name, QRectF(), color, size, Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// Rounds up so that a fractional height does not cut the last line. The size passed in has to
// match the label's font: 15 for the question and 13 for the note, as set in the constructor.
int textHeight(const QString& text, qreal size, int width)
{
    return qCeil(SharedHelpers::textSize(text, Look::systemFont(size), width).height());
}

// An empty count reads "0", in the record too.
QString countText(RecordValue& count)
{
    if (count.isEmpty())
        count = QStringLiteral("0");
    return CountText::shortForm(count);
}
}

QuestionDetailTableViewCell::QuestionDetailTableViewCell(const QString& identifier, QWidget* parent)
    : TableViewCell(identifier, parent)
{
    setObjectName("QuestionDetailTableViewCell");
    setSelectionStyle(SelectionStyle::None);
    askerAvatar_ = tappable(PictureLabel::make(this, "questionHeadImage",
                                               QRect(detailMargin, 15, detailAvatarSize, detailAvatarSize)),
                            [this]() { return askerId_; });
    // Half of the 36 pixel side gives a radius of 18, which makes the square picture a circle.
    Look::clipCorners(askerAvatar_, detailAvatarSize / 2.0);
    askerName_ = tappable(Look::label(this, "questionName", QRectF(59, 15, 200, 18), Look::slate, 14),
                          [this]() { return askerId_; });
    askerName_->setTextFormat(Qt::PlainText);
    // The x of 0 is provisional: layoutRow() moves this star, the lock and the price sideways and
    // keeps the y given here.
    askerStar_ = PictureLabel::make(this, "questionVipImage", QRect(0, 18, 12, 12), "1.5vipxiao.svg");
    lock_ = PictureLabel::make(this, "privateImage", QRect(0, 17, 14, 16), "icon-jiami.svg");
    price_ = Look::label(this, "moneyNum", QRectF(0, 15, 80, 18), Look::coral, 13);
    price_->hide();
    tag_ = PictureLabel::make(this, "questionImage", QRect(59, 36, 32, 15), "biaoqian-wenda.svg");
    question_ = plainLabel(this, "questionLabel", Look::darkGrey, 15);
    line_ = new QWidget(this);
    line_->setObjectName("lineView");
    Look::setFill(line_, Look::hairline);
    answererAvatar_ =
        tappable(PictureLabel::make(this, "vipHeadImage", QRect(detailMargin, 0, detailAvatarSize, detailAvatarSize)),
                 [this]() { return answererId_; });
    Look::clipCorners(answererAvatar_, detailAvatarSize / 2.0);
    answererName_ = tappable(Look::label(this, "vipName", QRectF(59, 0, 200, 18), Look::darkGrey, 14),
                             [this]() { return answererId_; });
    answererName_->setTextFormat(Qt::PlainText);
    answererStar_ = PictureLabel::make(this, "vipImage", QRect(0, 0, 12, 12), "1.5vipxiao.svg");
    gender_ = PictureLabel::make(this, "sexImage", QRect(0, 0, 12, 12));
    answerCount_ = Look::label(this, "questionNum", QRectF(), Look::slate, 12, Qt::AlignRight | Qt::AlignVCenter);
    title_ = plainLabel(this, "vipDesc", Look::slate, 12);
    // The title gets a fixed 16 pixel line in layoutRow() and layoutFor() does not measure it, so
    // it must not wrap.
    title_->setWordWrap(false);
    note_ = plainLabel(this, "vipText", Look::darkGrey, 13);
    // The cover, play icon and badge are children of this area, so their coordinates count from
    // its corner, not from the row's.
    videoArea_ = new QWidget(this);
    videoArea_->setObjectName("videoView");
    cover_ = PictureLabel::make(videoArea_, "questionVideoImage", QRect());
    playIcon_ = PictureLabel::make(videoArea_, "playIcon", QRect(), "icon-bofang.svg");
    stateBadge_ = PictureLabel::make(videoArea_, "videoStateIcon", QRect());
    TapRecognizer::attach(videoArea_, [this]() {
        if (auto* delegate = delegate_.get())
            delegate->playVideo();
    });
    onlookers_ = Look::label(this, "onlookersLabel", QRectF(), Look::darkGrey, 12);
    date_ = Look::label(this, "dateTime", QRectF(), Look::darkGrey, 12, Qt::AlignRight | Qt::AlignVCenter);
    setBackgroundColor(Qt::white);
}

// Takes a function for the id rather than a string: the labels are made in the constructor, before
// setDetail() stores any id, and a reused row changes its ids. The function is called at the tap
// and so gives the person shown then.
QLabel* QuestionDetailTableViewCell::tappable(QLabel* label, std::function<QString()> userId)
{
    TapRecognizer::attach(label, [this, userId]() {
        if (auto* delegate = delegate_.get())
            delegate->enterHomePageFromDetail(userId());
    });
    return label;
}

// The record is not const because countText() writes "0" into empty counts.
void QuestionDetailTableViewCell::setDetail(QuestionDetailModel& model)
{
    lock_->setVisible(model.isPrivate());
    setStateBadge();
    askerStar_->setVisible(model.question_user_type.integerValue() >= 11);
    answererStar_->setVisible(model.answer_user_type.integerValue() >= 11);
    // The price is held in hundredths: 150 is shown as "¥ 1.50".
    price_->setText(QString::asprintf("¥ %.2f", model.question_price.doubleValue() / 100));
    ImageLoader::shared().setImage(askerAvatar_, model.question_portrait_uri.text(),
                                   ImageAssets::named(detailPlaceholder));
    ImageLoader::shared().setImage(answererAvatar_, model.answer_portrait_uri.text(),
                                   ImageAssets::named(detailPlaceholder));
    askerName_->setText(model.question_user_name.text());
    answererName_->setText(model.answer_user_name.text());
    // The record's own string is kept for layoutRow(), so that it measures the same text as
    // heightFor(). noteText_ is kept for the same reason.
    questionText_ = model.question_text.text();
    TextWrap::show(question_, questionText_);
    Look::setPicture(gender_, model.isAnswererMale() ? "1.5vnan.svg" : "1.5vnv.svg");
    answerCount_->setText(QStringLiteral("回答：%1").arg(countText(model.answer_total)));
    // Called only for its effect on the record, where an empty count becomes "0"; the returned
    // text is not shown.
    countText(model.answer_observed_total);
    onlookers_->setText(QStringLiteral("围观：%1").arg(countText(model.play_total)));
    title_->setText(model.answer_authentic.text());
    noteText_ = model.answer_note.text();
    TextWrap::show(note_, noteText_);
    ImageLoader::shared().setImage(cover_, model.cover_uri.text(), ImageAssets::named(detailPlaceholder));
    date_->setText(PublishTime::relative(model.video_time.text()));
    askerId_ = model.question_user_id.text();
    answererId_ = model.answer_user_id.text();
    // Has to come last, as it reads the names, the stored texts, the badge size and whether the
    // answerer's star is hidden.
    layoutRow();
}

// The picture and its size change together, and layoutRow() centres the badge by its width, so
// this must run before it.
void QuestionDetailTableViewCell::setStateBadge()
{
    const bool free = NetworkState::shared().paidFeaturesOff();
    Look::setPicture(stateBadge_, free ? "dianjibofang" : "button-weiguan01");
    stateBadge_->resize(free ? QSize(62, 16) : QSize(210, 38));
}

// Adds up the row from top to bottom. With width 375, a question 18 high and a note 16 high, the
// answerer starts at 61 + 18 + 16 = 95, the cover at 95 + 46 + 16 + 10 = 167, and the row is 167 +
// 375 + 40 = 582 high. The width is added because the cover is square.
QuestionDetailTableViewCell::Layout QuestionDetailTableViewCell::layoutFor(const QString& question, const QString& note,
                                                                           int width)
{
    Layout layout{};
    layout.questionTop = 61;
    layout.questionHeight = textHeight(question, 15, width - 2 * detailMargin);
    layout.answererTop = layout.questionTop + layout.questionHeight + 16;
    layout.noteHeight = textHeight(note, 13, width - 2 * detailMargin);
    layout.coverTop = layout.answererTop + 46 + layout.noteHeight + 10;
    layout.height = layout.coverTop + width + footerHeight;
    return layout;
}

// Needs no row object, so a height can be worked out before a row exists.
qreal QuestionDetailTableViewCell::heightFor(const QuestionDetailModel& model, int width)
{
    return layoutFor(model.question_text.text(), model.answer_note.text(), width).height;
}

void QuestionDetailTableViewCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    layoutRow();
}

void QuestionDetailTableViewCell::layoutRow()
{
    const int w = width();
    const Layout layout = layoutFor(questionText_, noteText_, w);
    const auto after = [](QLabel* label) { return label->x() + label->width() + 4; };
    // The label is made just wide enough for its text so that the star can follow it: a name 80
    // wide gives a label of 82, and the star goes to 59 + 82 + 4 = 145.
    askerName_->resize(QFontMetrics(askerName_->font()).horizontalAdvance(askerName_->text()) + 2, 18);
    askerStar_->move(after(askerName_), askerStar_->y());
    lock_->move(w - detailMargin - lock_->width(), lock_->y());
    // Placed from the lock's position even when the lock is hidden, so the price does not shift
    // between private and public questions.
    price_->move(lock_->x() - price_->width() - 6, price_->y());
    question_->setGeometry(detailMargin, layout.questionTop, w - 2 * detailMargin, layout.questionHeight);
    // Lies halfway in the 16 pixel gap that layoutFor() leaves between question and answerer.
    line_->setGeometry(detailMargin, layout.answererTop - 8, w - 2 * detailMargin, 1);
    const int top = layout.answererTop;
    answererAvatar_->move(detailMargin, top);
    answererName_->setGeometry(59, top,
                               QFontMetrics(answererName_->font()).horizontalAdvance(answererName_->text()) + 2, 18);
    // An offset of 3 centres the 12 pixel mark on the 18 pixel name line.
    answererStar_->move(after(answererName_), top + 3);
    // Laid out before the row is on screen too, so the star's own flag decides, not isVisible().
    gender_->move(answererStar_->isHidden() ? after(answererName_) : after(answererStar_), top + 3);
    answerCount_->setGeometry(w - detailMargin - 120, top, 120, 18);
    title_->setGeometry(59, top + 21, w - 59 - detailMargin, 16);
    note_->setGeometry(detailMargin, top + 46, w - 2 * detailMargin, layout.noteHeight);
    videoArea_->setGeometry(0, layout.coverTop, w, w);
    cover_->setGeometry(0, 0, w, w);
    // One offset serves both axes because the area is square. At width 375 it is 167, and the
    // badge below the icon starts at 167 + 40 + 25 = 232.
    const int iconAt = (w - detailPlayIconSize) / 2;
    playIcon_->setGeometry(iconAt, iconAt, detailPlayIconSize, detailPlayIconSize);
    stateBadge_->move((w - stateBadge_->width()) / 2, iconAt + detailPlayIconSize + detailBadgeGap);
    // Both labels share this strip; the date is right-aligned, so it keeps to the other end from
    // the onlookers.
    const QRect footer(detailMargin, layout.coverTop + w, w - 2 * detailMargin, footerHeight);
    onlookers_->setGeometry(footer);
    date_->setGeometry(footer);
}
