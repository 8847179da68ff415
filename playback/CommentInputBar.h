#pragma once

#include "core/model/CommentInfoModel.h"
#include "playback/EmojiKeyboardView.h"
#include "playback/EmojiKeyboardViewDelegate.h"
#include "playback/TypedComment.h"
#include "shared/FriendPickerViewControllerDelegate.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class TextView;

// The comment bar at the foot of the detail screen: the box (cut at 500 characters), the emoji
// keyboard in place of the system one, @-mentions of picked friends and reply mode, with the dim
// view over the rest of the screen while it is in use. It sends nothing: a send it accepts
// leaves as `sendRequested`, and the screen reports the server's answer back.
class CommentInputBar : public QWidget, public EmojiKeyboardViewDelegate, public FriendPickerViewControllerDelegate {
    Q_OBJECT
public:
    static constexpr int commentLimit = 500;
    static constexpr int barHeight = 49;
    static constexpr int boxHeight = 35;
    // The box stops growing once it is taller than this.
    static constexpr int boxGrowthLimit = 80;

    // Builds the bar at the foot of `host` and the dim view over the rest of it.
    explicit CommentInputBar(QWidget* host);

    // Asked before a send and before the friend picker; false drops the action.
    void setLoginGate(std::function<bool()> gate) { loginGate_ = std::move(gate); }
    // Puts the dim view and the bar back on top of what the host added since.
    void raiseInHost();

    // Reply mode, which an opener may set before the screen is shown: "person" and the comment.
    void setIsCommentOnVideo(const QString& mode) { isCommentOnVideo_ = mode; }
    QString isCommentOnVideo() const { return isCommentOnVideo_; }
    CommentInfoModel& commentModel() { return commentModel_; }
    // A tapped row: answer that comment.
    void replyTo(const CommentInfoModel& comment);
    // In reply mode, opens the reply prompt and the keyboard; otherwise nothing.
    void thePopUpKeyboard();

    // The send button and the return key.
    void sendCommentClick();
    // The server's answer to the last send: an accepted one empties the box and the mentions.
    void sendAnswered(bool accepted);
    // A tap on the dim view: the keyboards go and reply mode ends.
    void hideAllOverlays();
    // A keyboard came up: the rest of the screen dims.
    void showDimView();
    // How far the screen goes up for a keyboard of `keyboardHeight`: the emoji keyboard lies
    // inside the screen with the bar on it, so the screen stays.
    int screenLift(int keyboardHeight) const { return emojiKeyboard_ ? 0 : keyboardHeight; }

    // The smiley: the emoji keyboard in place of the system one, and back.
    void emojiClickAction();
    bool answersDidSelectEmoji() const override { return true; }
    bool answersDidPressDeleteButton() const override { return true; }
    void emojiView(EmojiKeyboardView* view, const QString& didSelectEmoji) override;
    void emojiView(EmojiKeyboardView* view, QPushButton* didPressDeleteButton) override;

    // The @: the screen opens the friend picker with this bar as its delegate.
    void mentionFriends();
    void friendsChosen(const QList<std::shared_ptr<UserInfoModel>>& friends) override;
    // Ids of the friends picked last, whether or not their names are still in the box.
    QStringList mentionedFriends() const;

    TextView* commentEntry() const { return commentEntry_; }
    QLabel* placeholder() const { return placeholder_; }
    QWidget* allHiddenView() const { return allHiddenView_; }
    QPushButton* emojiButton() const { return emojiButton_; }
    EmojiKeyboardView* emojiKeyboard() const { return emojiKeyboard_; }

Q_SIGNALS:
    void sendRequested(const TypedComment& draft);
    void mentionRequested();
    // The emoji keyboard came or went.
    void inputViewChanged();

private:
    void buildDimView(QWidget* host);
    QWidget* buildTextBox();
    void buildButtons(QWidget* textBox);
    bool acceptsChange(const QString& replacement);
    void textChanged();
    void showLimitAlert();
    bool passesLoginGate() const { return !loginGate_ || loginGate_(); }
    void showReplyPrompt();
    void endReplyMode();
    void setBarBottom(int bottom);
    void removeEmojiKeyboard();
    int neededBoxHeight() const;
    void fitBoxToText();

    std::function<bool()> loginGate_;
    QString isCommentOnVideo_;
    CommentInfoModel commentModel_;
    struct Mention {
        QString userId;
        QString userName;
    };
    QStringList mentionsStillIn(const QString& text) const;

    QList<Mention> mentionedFriends_;
    QWidget* allHiddenView_ = nullptr;
    TextView* commentEntry_ = nullptr;
    QLabel* placeholder_ = nullptr;
    QPushButton* emojiButton_ = nullptr;
    QWidget* textBoxPanel_ = nullptr;
    QPushButton* imageBtn_ = nullptr;
    QPushButton* sendBtn_ = nullptr;
    QPointer<EmojiKeyboardView> emojiKeyboard_;
};
