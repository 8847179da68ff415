/*
 * Builds and fills one row for a question put to the user. A fill stores the index path, writes
 * the labels, lets lookFor() choose the answer button's look from draft and question state, and
 * then lays the row out again. The layout depends on the texts and the button width, so it has to
 * come last. Taps on either button reach the delegate with the path of the latest fill.
 */
#include "qa/AskMeTableViewCell.h"

#include "core/model/MyQuestionModel.h"
#include "core/ui/Look.h"
#include "helpers/SharedHelpers.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/TextWrap.h"
#include "qa/AnswerDrafts.h"
#include "qa/RowOpacity.h"

namespace {
constexpr int askMeMargin = 15;
constexpr int answererHours = 47;

// Everything about the row that depends on draft and state. Each branch of lookFor() gives a value
// for every field, so a reused row keeps nothing from its previous question.
struct ButtonLook {
    QString title;
    QColor titleColor;
    QColor color;
    int width;
    bool enabled;
    QString draftState;  // "" hides the label
    qreal opacity;
};

// The order of the checks decides: a stored draft wins over the question's own state. An expired
// question with a draft therefore gets an enabled button 110 wide at full opacity; without the
// draft the button is 80 wide and disabled, and the row is drawn at 0.5.
ButtonLook lookFor(const std::optional<DraftModel>& draft, const MyQuestionModel& question)
{
    if (draft && draft->failedUpload.boolValue())
        return {QStringLiteral("去草稿箱重发"), Look::white, Look::blue, 110, true, QStringLiteral("上传失败"), 1};
    if (draft)
        return {QStringLiteral("去草稿箱发布"), Look::white, Look::blue, 110, true, QStringLiteral("已存草稿"), 1};
    // Checked before expiry, so a question that is both answered and expired shows as answered,
    // undimmed.
    if (question.isAnswered())
        return {QStringLiteral("已回答"), Look::darkGrey, Look::pageGrey, 80, false, QString(), 1};
    if (question.isExpired())
        return {QStringLiteral("已过期"), Look::darkGrey, Look::pageGrey, 80, false, QString(), 0.5};
    return {QStringLiteral("回答"), Look::white, Look::blue, 80, true, QString(), 1};
}

}

AskMeTableViewCell::AskMeTableViewCell(const QString& identifier, QWidget* parent) : TableViewCell(identifier, parent)
{
    setObjectName("AskMeTableViewCell");
    avatar_ = new QLabel(this);
    avatar_->setObjectName("questionHeaderImgView");
    avatar_->setGeometry(askMeMargin, 12, 30, 30);
    avatar_->setScaledContents(true);
    Look::clipCorners(avatar_, 15);
    name_ = Look::label(this, "questionUserNameLabel", QRectF(53, 12, 200, 18), Look::darkGrey, 14);
    star_ = new QLabel(this);
    star_->setObjectName("daVimageView");
    Look::setPicture(star_, "1.5vipxiao.svg");
    // The x of 0 is provisional: resizeEvent() places the star after the name and keeps only this
    // y.
    star_->setGeometry(0, 15, 12, 12);
    star_->hide();
    lock_ = new QLabel(this);
    lock_->setObjectName("questionLockImgView");
    Look::setPicture(lock_, "icon-jiami.svg");
    lock_->setGeometry(0, 13, 14, 16);
    content_ = Look::label(this, "questionContentLabel", QRectF(), Look::darkGrey, 14, Qt::AlignLeft | Qt::AlignTop);
    time_ = Look::label(this, "questionTimeLabel", QRectF(), Look::slate, 12);
    answerBtn_ = new QPushButton(this);
    answerBtn_->setObjectName("answerBtn");
    draftState_ = Look::label(this, "uploadFailedLabel", QRectF(), Look::coral, 12, Qt::AlignRight | Qt::AlignVCenter);
    homePageBtn_ = new QPushButton(this);
    homePageBtn_->setObjectName("homePageBtn");
    homePageBtn_->setProperty("tag", 1);
    Look::setTransparentButton(homePageBtn_);
    // Names and questions are typed by people; without this a label would detect markup in them
    // and render it.
    for (QLabel* label : {name_, content_})
        label->setTextFormat(Qt::PlainText);
    connect(answerBtn_, &QPushButton::clicked, this, [this]() { tell(answerBtn_); });
    connect(homePageBtn_, &QPushButton::clicked, this, [this]() { tell(homePageBtn_); });
    setBackgroundColor(Qt::white);
}

// Both buttons report here, and the button passed along tells the delegate which one was tapped.
// Without a delegate the tap is dropped.
void AskMeTableViewCell::tell(QPushButton* button)
{
    if (auto* delegate = delegate_.get())
        delegate->clickAskMeQuestion(indexPath_, button);
}

// Fetches the drafts anew for this single row; a list filling many rows can read them once and use
// the other overload.
void AskMeTableViewCell::setQuestion(const MyQuestionModel& model, const IndexPath& path)
{
    setQuestion(model, path, AnswerDrafts::read());
}

void AskMeTableViewCell::setQuestion(const MyQuestionModel& model, const IndexPath& path, const AnswerDrafts& drafts)
{
    indexPath_ = path;
    lock_->setVisible(model.isPrivate());
    star_->setVisible(model.user_type.integerValue() >= 11);
    const QString state = model.question_state.text();
    setSelectionStyle(model.isAnswered() ? SelectionStyle::Default : SelectionStyle::None);
    ImageLoader::shared().setImage(avatar_, model.portrait_uri.text(), ImageAssets::named("avatar_default"));
    name_->setText(model.user_name.text());
    TextWrap::show(content_, model.question_text.text());
    time_->setVisible(!model.isExpired());
    time_->setText(
        SharedHelpers::questionDeadlineText(model.question_time.text(), model.video_time.text(), state, answererHours));
    // Sets the button's width, which the layout below needs to align its right edge.
    setAnswerButton(model, drafts);
    // A fill can change the name and button width without changing the row's size, so no resize
    // would follow by itself. The null event marks this direct call and skips the base class
    // handler.
    resizeEvent(nullptr);
}

void AskMeTableViewCell::setAnswerButton(const MyQuestionModel& model, const AnswerDrafts& drafts)
{
    const ButtonLook look = lookFor(drafts.forQuestion(model.question_id.text()), model);
    answerBtn_->setText(look.title);
    Look::Sheet sheet;
    sheet.text = look.titleColor;
    // Answered and expired questions disable the button, and its title must keep the colour
    // lookFor() chose.
    sheet.disabledText = look.titleColor;
    sheet.background = look.color;
    sheet.radius = 4;
    sheet.pixelSize = 14;
    sheet.borderless = true;
    Look::setButtonLook(answerBtn_, sheet);
    answerBtn_->resize(look.width, 30);
    answerBtn_->setEnabled(look.enabled);
    draftState_->setText(look.draftState);
    draftState_->setVisible(!look.draftState.isEmpty());
    RowOpacity::set(this, look.opacity);
}

void AskMeTableViewCell::resizeEvent(QResizeEvent* event)
{
    if (event)
        TableViewCell::resizeEvent(event);
    // The name starts at 53 and leaves 60 free on the right for star and lock: a row 375 wide
    // gives it 262.
    name_->resize(qMax(0, width() - 53 - 60), name_->height());
    // The star follows the text as drawn, not the label: a name 80 wide puts it at 53 + 80 + 4 =
    // 137. A name too long for its label stops it at 319 in a row 375 wide, short of the lock at
    // 346.
    star_->move(53 + qMin(name_->fontMetrics().horizontalAdvance(name_->text()), name_->width()) + 4, star_->y());
    lock_->move(width() - askMeMargin - lock_->width(), lock_->y());
    // Covers the avatar and the start of the name; as the last child created it lies above them
    // and takes their taps.
    homePageBtn_->setGeometry(askMeMargin, 12, 200, 30);
    // Keeps 50 above for the asker and 50 below for the deadline and button, so a row 160 high
    // leaves 60 for the question.
    content_->setGeometry(askMeMargin, 50, width() - 2 * askMeMargin, qMax(20, height() - 100));
    answerBtn_->move(width() - askMeMargin - answerBtn_->width(), height() - 42);
    time_->setGeometry(askMeMargin, height() - 42, 200, 30);
    // Hangs off the button's left edge, so it must follow the button's move. In a row 375 wide a
    // 110 button starts at 250 and this label spans 160 to 244, a gap of 6.
    draftState_->setGeometry(answerBtn_->x() - 90, height() - 42, 84, 30);
}
