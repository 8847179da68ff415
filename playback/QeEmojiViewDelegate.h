#pragma once

#include <QString>

class QPushButton;
class QeEmojiView;

// What the emoji keyboard reports. Both operations are optional: the keyboard calls one only
// when the delegate says it answers it.
class QeEmojiViewDelegate {
public:
    virtual ~QeEmojiViewDelegate() = default;

    virtual bool answersDidSelectEmoji() const { return false; }
    virtual bool answersDidPressDeleteButton() const { return false; }
    // A face key was tapped.
    virtual void emojiView(QeEmojiView* view, const QString& didSelectEmoji) { (void)view, (void)didSelectEmoji; }
    // A delete key was tapped.
    virtual void emojiView(QeEmojiView* view, QPushButton* didPressDeleteButton)
    {
        (void)view, (void)didPressDeleteButton;
    }
};
