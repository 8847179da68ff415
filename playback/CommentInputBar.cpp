#include "playback/CommentInputBar.h"

#include "core/settings/TextLimit.h"
#include "core/ui/LargeTouchButton.h"
#include "helpers/SharedHelpers.h"
#include "platform/services/Analytics.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/TapRecognizer.h"
#include "platform/ui/TextView.h"
#include "playback/EmojiKeyboardView.h"
#include "playback/PlaybackLook.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTextBoundaryFinder>
#include <QTextDocument>

namespace {
const QString replyMode = QStringLiteral("person");

}

CommentInputBar::CommentInputBar(QWidget* host) : QWidget(host)
{
    const QSize s = DeviceProfile::screenSize();
    buildDimView(host);
    setObjectName("bottomView");
    setGeometry(0, s.height() - barHeight, s.width(), barHeight);
    PlaybackLook::setBackground(this, Look::inputBarGrey);
    auto* line = new QWidget(this);
    line->setGeometry(0, 0, s.width(), 1);
    PlaybackLook::setBackground(line, Look::hairline);
    buildButtons(buildTextBox());
    raise();
}

void CommentInputBar::buildDimView(QWidget* host)
{
    const QSize s = DeviceProfile::screenSize();
    allHiddenView_ = new QWidget(host);
    allHiddenView_->setObjectName("allHiddenView");
    allHiddenView_->setGeometry(0, 0, s.width(), s.height() - barHeight);
    PlaybackLook::setPanel(allHiddenView_, Look::veil);
    allHiddenView_->hide();
    TapRecognizer::attach(allHiddenView_, [this]() { hideAllOverlays(); });
}

QWidget* CommentInputBar::buildTextBox()
{
    const QSize s = DeviceProfile::screenSize();
    auto* textBoxPanel = textBoxPanel_ = new QWidget(this);
    textBoxPanel->setObjectName("textBoxPanel");
    textBoxPanel->setGeometry(50, 7, s.width() - 105, boxHeight);
    PlaybackLook::setPanel(textBoxPanel, Look::white, 5);
    commentEntry_ = new TextView(textBoxPanel);
    commentEntry_->setObjectName("commentEntry");
    commentEntry_->setGeometry(0, 0, s.width() - 137, boxHeight);
    commentEntry_->setFont(PlaybackLook::systemFont(14));
    commentEntry_->setFrameShape(QFrame::NoFrame);
    // A long word or link breaks where it must; the box scrolls by drag, without a bar.
    commentEntry_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    commentEntry_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    commentEntry_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    commentEntry_->setStyleSheet("background:transparent;");
    commentEntry_->setShouldChangeText([this](const QString& replacement) { return acceptsChange(replacement); });
    commentEntry_->setDidBeginEditing([]() { Analytics::shared().event(QStringLiteral("视频详情输入框点击")); });
    placeholder_ =
        PlaybackLook::label(commentEntry_, "placeholder", QRectF(10, 8, s.width() - 120, 17), Look::faintGrey, 14);
    placeholder_->setTextFormat(Qt::PlainText);
    placeholder_->setText(QStringLiteral("写评论"));
    placeholder_->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(commentEntry_, &QPlainTextEdit::textChanged, this, &CommentInputBar::textChanged);
    return textBoxPanel;
}

void CommentInputBar::buildButtons(QWidget* textBox)
{
    emojiButton_ = new LargeTouchButton(this);
    emojiButton_->setObjectName("emojiButton");
    emojiButton_->setGeometry(12, 11, 28, 28);
    emojiButton_->setCheckable(true);
    emojiButton_->setIconSize(QSize(28, 28));
    emojiButton_->setStyleSheet("QPushButton{border:none;background:transparent;}");
    QIcon faces(ImageAssets::svg("icon-xiaolian.svg", QSize(28, 28)));
    faces.addPixmap(ImageAssets::svg("icon-jianpan.svg", QSize(28, 28)), QIcon::Normal, QIcon::On);
    emojiButton_->setIcon(faces);
    connect(emojiButton_, &QPushButton::clicked, this, &CommentInputBar::emojiClickAction);
    auto* imageBtn = imageBtn_ = new LargeTouchButton(textBox);
    imageBtn->setObjectName("imageBtn");
    imageBtn->setGeometry(textBox->width() - 25, 8, 17, 17);
    imageBtn->setIcon(ImageAssets::svg("1.5v@wode.svg", QSize(17, 17)));
    imageBtn->setIconSize(QSize(17, 17));
    PlaybackLook::setTransparentButton(imageBtn);
    connect(imageBtn, &QPushButton::clicked, this, &CommentInputBar::mentionFriends);
    auto* sendBtn = sendBtn_ = new QPushButton(QStringLiteral("发送"), this);
    sendBtn->setObjectName("sendBtn");
    sendBtn->setGeometry(DeviceProfile::screenSize().width() - 50, 10, 40, 29);
    sendBtn->setFont(PlaybackLook::systemFont(14));
    PlaybackLook::setButtonLook(sendBtn, {.text = Look::slate, .background = Qt::transparent});
    connect(sendBtn, &QPushButton::clicked, this, &CommentInputBar::sendCommentClick);
}

void CommentInputBar::raiseInHost()
{
    allHiddenView_->raise();
    raise();
}

// ---- Typing

bool CommentInputBar::acceptsChange(const QString& replacement)
{
    if (replacement == QLatin1String("\n")) {
        sendCommentClick();
        return false;
    }
    return commentEntry_->text().size() <= commentLimit;
}

void CommentInputBar::textChanged()
{
    placeholder_->setVisible(commentEntry_->text().isEmpty());
    if (commentEntry_->text().size() > commentLimit) {
        commentEntry_->setText(TextLimit(commentLimit).cut(commentEntry_->text()));
        showLimitAlert();
        return;
    }
    fitBoxToText();
}

int CommentInputBar::neededBoxHeight() const
{
    // Measured at the box's own text width, so the box grows when its text wraps.
    const int width = commentEntry_->viewport()->width() - 2 * int(commentEntry_->document()->documentMargin());
    const QFontMetrics metrics(commentEntry_->font());
    const QString text = commentEntry_->text().isEmpty() ? QStringLiteral(" ") : commentEntry_->text();
    // Wrapped as the box wraps: between words, and inside one wider than the box.
    const qreal wrapped = SharedHelpers::textSize(text, commentEntry_->font(), width).height();
    const int lines = qMax(1, qRound(wrapped / metrics.lineSpacing()));
    return boxHeight + (lines - 1) * metrics.lineSpacing();
}

void CommentInputBar::fitBoxToText()
{
    const int need = neededBoxHeight();
    const int cur = commentEntry_->height();
    if (need == cur || (need > cur && cur > boxGrowthLimit))
        return;
    const int d = need - cur;
    // The bar grows upwards; its buttons stay at its foot.
    setGeometry(0, y() - d, width(), need + barHeight - boxHeight);
    textBoxPanel_->resize(textBoxPanel_->width(), need);
    commentEntry_->resize(commentEntry_->width(), need);
    allHiddenView_->resize(allHiddenView_->width(), allHiddenView_->height() - d);
    for (QWidget* button :
         {static_cast<QWidget*>(emojiButton_), static_cast<QWidget*>(imageBtn_), static_cast<QWidget*>(sendBtn_)})
        button->move(button->x(), button->y() + d);
}

void CommentInputBar::showLimitAlert()
{
    AlertCenter::shared().showNow(
        {QStringLiteral("提示"), QStringLiteral("输入字符不能超过500字"), {QStringLiteral("确定")}, 0, {}});
}

// ---- Reply mode

void CommentInputBar::replyTo(const CommentInfoModel& comment)
{
    commentModel_ = comment;
    isCommentOnVideo_ = replyMode;
    showReplyPrompt();
}

void CommentInputBar::thePopUpKeyboard()
{
    if (isCommentOnVideo_ == replyMode)
        showReplyPrompt();
}

void CommentInputBar::showReplyPrompt()
{
    allHiddenView_->show();
    raiseInHost();
    placeholder_->setText(QStringLiteral("回复@%1:").arg(commentModel_.comment_user_name.text()));
    commentEntry_->setFocus();
}

void CommentInputBar::showDimView()
{
    allHiddenView_->show();
    raiseInHost();
}

void CommentInputBar::endReplyMode()
{
    isCommentOnVideo_.clear();
    allHiddenView_->hide();
}

void CommentInputBar::hideAllOverlays()
{
    if (emojiKeyboard_)
        removeEmojiKeyboard();
    endReplyMode();
    placeholder_->setText(QStringLiteral(" 写评论"));
    commentEntry_->clearFocus();
}

// ---- Sending

void CommentInputBar::sendCommentClick()
{
    // The keyboards go at once and the bar is back at the foot, whatever becomes of the send.
    if (emojiKeyboard_)
        removeEmojiKeyboard();
    commentEntry_->clearFocus();
    Analytics::shared().event(QStringLiteral("视频详情发送"));
    const QString tidy = commentEntry_->text().split('\n').join(' ').split(' ', Qt::SkipEmptyParts).join(' ');
    if (tidy != commentEntry_->text())
        commentEntry_->setText(tidy);
    if (!passesLoginGate())
        return;
    if (tidy.isEmpty())
        return SharedHelpers::showMessage(QStringLiteral("评论内容不能为空！"));
    if (tidy.size() > commentLimit)
        return SharedHelpers::showMessage(QStringLiteral("评论内容长度不能超过500"));
    TypedComment draft{tidy, mentionsStillIn(tidy), std::nullopt};
    if (isCommentOnVideo_ == replyMode)
        draft.replyTo = commentModel_;
    Q_EMIT sendRequested(draft);
}

void CommentInputBar::sendAnswered(bool accepted)
{
    // Whatever the answer, the keyboards go: the bar is back at the foot.
    if (emojiKeyboard_)
        removeEmojiKeyboard();
    if (accepted) {
        commentEntry_->setText(QString());
        mentionedFriends_.clear();
    }
    endReplyMode();
    placeholder_->setText(QStringLiteral("写评论"));
    placeholder_->setVisible(commentEntry_->text().isEmpty());
    commentEntry_->clearFocus();
}

// ---- Emoji keyboard

void CommentInputBar::setBarBottom(int bottom)
{
    move(0, bottom - height());
    allHiddenView_->resize(allHiddenView_->width(), y());
}

void CommentInputBar::removeEmojiKeyboard()
{
    if (emojiKeyboard_) {
        emojiKeyboard_->hide();
        emojiKeyboard_->deleteLater();
    }
    emojiKeyboard_.clear();
    KeyboardService::shared().setInputView(commentEntry_, nullptr);
    emojiButton_->setChecked(false);
    setBarBottom(DeviceProfile::screenSize().height());
    Q_EMIT inputViewChanged();
}

void CommentInputBar::emojiClickAction()
{
    if (emojiKeyboard_) {
        removeEmojiKeyboard();
        commentEntry_->setFocus();
        return;
    }
    emojiButton_->setChecked(true);
    emojiKeyboard_ = new EmojiKeyboardView(commentEntry_, this);
    KeyboardService::shared().setInputView(commentEntry_, emojiKeyboard_);
    emojiKeyboard_->setParent(parentWidget());
    const int top = DeviceProfile::screenSize().height() - EmojiKeyboardView::keyboardHeight;
    emojiKeyboard_->move(0, top);
    emojiKeyboard_->show();
    emojiKeyboard_->raise();
    allHiddenView_->show();
    allHiddenView_->raise();
    setBarBottom(top);
    raise();
    commentEntry_->setFocus();
    Q_EMIT inputViewChanged();
}

void CommentInputBar::emojiView(EmojiKeyboardView*, const QString& didSelectEmoji)
{
    placeholder_->hide();
    const QString text = commentEntry_->text();
    if (text.size() > commentLimit) {
        commentEntry_->setText(TextLimit(commentLimit).cut(text));
        return showLimitAlert();
    }
    // A face that does not fit stays out whole: appending it and cutting back would put the
    // box through a text it may not hold.
    if (text.size() + didSelectEmoji.size() > commentLimit)
        return showLimitAlert();
    commentEntry_->setText(text + didSelectEmoji);
}

void CommentInputBar::emojiView(EmojiKeyboardView*, QPushButton*)
{
    const QString text = commentEntry_->text();
    if (text.isEmpty()) {
        placeholder_->show();
        return;
    }
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.toEnd();
    const qsizetype last = characters.toPreviousBoundary();
    commentEntry_->setText(text.left(qMax<qsizetype>(0, last)));
}

// ---- Mentions

QStringList CommentInputBar::mentionedFriends() const
{
    QStringList ids;
    for (const Mention& mention : mentionedFriends_)
        ids.append(mention.userId);
    return ids;
}

QStringList CommentInputBar::mentionsStillIn(const QString& text) const
{
    // A friend whose "@name" the user erased is not told of the comment.
    QStringList ids;
    for (const Mention& mention : mentionedFriends_) {
        const QString tag = QLatin1Char('@') + mention.userName;
        qsizetype at = text.indexOf(tag);
        // "@xy" must not count inside "@xyz".
        while (at >= 0 && at + tag.size() < text.size() && !text.at(at + tag.size()).isSpace())
            at = text.indexOf(tag, at + 1);
        if (at >= 0 && !ids.contains(mention.userId))
            ids.append(mention.userId);
    }
    return ids;
}

void CommentInputBar::mentionFriends()
{
    Analytics::shared().event(QStringLiteral("视频详情@好友"));
    if (!passesLoginGate())
        return;
    commentEntry_->clearFocus();
    Q_EMIT mentionRequested();
}

void CommentInputBar::friendsChosen(const QList<std::shared_ptr<UserInfoModel>>& friends)
{
    if (friends.isEmpty()) {
        placeholder_->setVisible(commentEntry_->text().isEmpty());
        return;
    }
    // The box holds exactly what is sent: each name with a space before its "@".
    mentionedFriends_.clear();
    QString text = commentEntry_->text();
    for (const auto& person : friends) {
        mentionedFriends_.append({person->user_id.text(), person->user_name.text()});
        text += QStringLiteral(" @%1 ").arg(person->user_name.text());
    }
    commentEntry_->setText(text);
    placeholder_->hide();
}
