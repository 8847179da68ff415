#include "qa/MyQuestionTableViewCell.h"

#include "core/model/MyQuestionModel.h"
#include "core/ui/Look.h"
#include "helpers/SharedHelpers.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/TextWrap.h"
#include "qa/RowOpacity.h"
#include "shared/PictureLabel.h"

#include <QFontMetrics>
#include <cmath>

namespace {
QLabel* hiddenPicture(QWidget* parent, const QString& name, const QRect& frame, const QString& image = {})
{
    QLabel* view = PictureLabel::make(parent, name, frame, image);
    view->hide();
    return view;
}

constexpr int myQuestionMargin = 15;
constexpr int askerHours = 48;

QString stateText(const MyQuestionModel& question)
{
    if (question.isWaiting())
        return QStringLiteral("等待回答");
    return question.isAnswered() ? QStringLiteral("已经回答") : QStringLiteral("已经过期");
}
}

MyQuestionTableViewCell::MyQuestionTableViewCell(const QString& identifier, QWidget* parent)
    : TableViewCell(identifier, parent)
{
    setObjectName("MyQuestionTableViewCell");
    avatar_ = hiddenPicture(this, "myQuestionHeaderImgView", QRect(myQuestionMargin, 12, 30, 30));
    avatar_->show();
    Look::clipCorners(avatar_, 15);
    setSelectedBackgroundColor(Look::touchedRow);
    name_ = Look::label(this, "myQuestionNameLabel", QRectF(53, 12, 180, 18), Look::darkGrey, 14);
    star_ = hiddenPicture(this, "myQuestionDavImgView", QRect(237, 15, 12, 12), "1.5vipxiao.svg");
    lock_ = hiddenPicture(this, "myQuestionLockImgView", QRect(255, 13, 14, 16), "icon-jiami.svg");
    title_ = Look::label(this, "questionTitleLabel", QRectF(myQuestionMargin, 50, 250, 16), Look::darkGrey, 14);
    time_ = Look::label(this, "myQuestionTimeLabel", QRectF(myQuestionMargin, 81, 250, 16), Look::slate, 12);
    state_ = Look::label(this, "waitLabel", QRectF(280, 12, 80, 18), Look::blue, 13, Qt::AlignRight | Qt::AlignVCenter);
    state_->hide();
    coverFrame_ = new QWidget(this);
    coverFrame_->setObjectName("backblackView");
    coverFrame_->setGeometry(280, 40, 80, 60);
    Look::setPanel(coverFrame_, Qt::black, 4);
    coverFrame_->hide();
    cover_ = hiddenPicture(this, "videoImageView", QRect(280, 40, 80, 60));
    Look::clipCorners(cover_, 4);
    play_ = hiddenPicture(this, "videoPlayImgView", QRect(308, 58, 24, 24), "icon-bofang-small.svg");
    person_ = new QPushButton(this);
    person_->setObjectName("personButton");
    person_->setGeometry(myQuestionMargin, 12, 200, 30);
    Look::setTransparentButton(person_);
    connect(person_, &QPushButton::clicked, this, [this]() {
        if (auto* delegate = delegate_.get())
            delegate->clickMyQuestion(indexPath_);
    });
    title_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void MyQuestionTableViewCell::setQuestion(const MyQuestionModel& model, int kind, const IndexPath& path)
{
    indexPath_ = path;
    setHiddenWithType(kind);
    if (kind == MyQuestions)
        fillMyQuestion(model);
    else
        fillWatchedAnswer(model);
}

void MyQuestionTableViewCell::setHiddenWithType(int kind)
{
    const bool mine = kind == MyQuestions;
    for (QWidget* view : {static_cast<QWidget*>(cover_), coverFrame_, static_cast<QWidget*>(play_)})
        view->setVisible(!mine);
    state_->setVisible(mine);
    lock_->setVisible(mine);
}

void MyQuestionTableViewCell::fillMyQuestion(const MyQuestionModel& model)
{
    const QString state = model.question_state.text();
    ImageLoader::shared().setImage(avatar_, model.portrait_uri.text(), ImageAssets::named("avatar_default"));
    lock_->setVisible(model.isPrivate());
    setSelectionStyle(model.isAnswered() ? SelectionStyle::Default : SelectionStyle::None);
    star_->setVisible(model.user_type.integerValue() > 10);
    fullName_ = model.user_name.text();
    TextWrap::show(title_, model.question_text.text());
    time_->setText(
        SharedHelpers::questionDeadlineText(model.question_time.text(), model.video_time.text(), state, askerHours));
    state_->setText(stateText(model));
    const bool expired = model.isExpired();
    RowOpacity::set(this, expired ? 0.5 : 1);
    // An expired question still says which question it was; only its time goes.
    setTitleBlock(model.cellHeight, !expired);
    setBackgroundColor(model.isAnswered() ? Look::touchedRow : QColor(Qt::white));
}

void MyQuestionTableViewCell::fillWatchedAnswer(const MyQuestionModel& model)
{
    setBackgroundColor(Qt::white);
    TextWrap::show(title_, model.question_text.text());
    fullName_ = model.answer_user_name.text();
    ImageLoader::shared().setImage(avatar_, model.answer_portrait_uri.text(), ImageAssets::named("avatar_default"));
    ImageLoader::shared().setImage(cover_, model.cover_uri.text(), ImageAssets::named("noVideoData"));
    star_->setVisible(model.answer_user_type.integerValue() > 10);
    time_->setText(SharedHelpers::questionDeadlineText(QString(), model.video_time.text(), QStringLiteral("10"), 0));
    RowOpacity::set(this, 1);
    setTitleBlock(model.cellHeight, true);
}

void MyQuestionTableViewCell::setTitleBlock(qreal textHeight, bool timeShown)
{
    titleHeight_ = qMax(16, int(std::ceil(textHeight)));
    titleBottomHeight_ = timeShown ? 15 : 0;
    time_->setVisible(timeShown);
    layoutRow();
}

void MyQuestionTableViewCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    layoutRow();
}

// Laid out from the right edge, so a 320-point screen keeps the state text and the cover whole.
void MyQuestionTableViewCell::layoutRow()
{
    const int right = width() - myQuestionMargin;
    const bool mine = !state_->isHidden();
    state_->setGeometry(right - 80, 12, 80, 18);
    coverFrame_->setGeometry(right - 80, 40, 80, 60);
    cover_->setGeometry(coverFrame_->geometry());
    play_->move(coverFrame_->x() + 28, 58);
    const int nameRoom = (mine ? state_->x() : right) - 8 - 53 - 2 * (12 + 4);
    const QFontMetrics metrics(name_->font());
    name_->setText(TextWrap::elided(metrics, fullName_, qMax(0, nameRoom)));
    name_->setGeometry(53, 12, qMin(nameRoom, metrics.horizontalAdvance(name_->text()) + 2), 18);
    star_->move(name_->geometry().right() + 5, star_->y());
    lock_->move(star_->isHidden() ? star_->x() : star_->geometry().right() + 5, lock_->y());
    const int titleRight = mine ? right - 40 : coverFrame_->x() - 10;
    title_->setGeometry(myQuestionMargin, 50, titleRight - myQuestionMargin, titleHeight_);
    time_->move(time_->x(), title_->y() + titleHeight_ + titleBottomHeight_);
}
