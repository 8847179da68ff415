#pragma once

#include <QString>

class QPushButton;
class EmojiKeyboardView;

// What the emoji keyboard reports. Both operations are optional: the keyboard calls one only
// when the delegate says it answers it.
class EmojiKeyboardViewDelegate {
public:
    virtual ~EmojiKeyboardViewDelegate() = default;

    virtual bool answersDidSelectEmoji() const { return false; }
    virtual bool answersDidPressDeleteButton() const { return false; }
    // A face key was tapped.
    virtual void emojiView(EmojiKeyboardView* view, const QString& didSelectEmoji) { (void)view, (void)didSelectEmoji; }
    // A delete key was tapped.
    virtual void emojiView(EmojiKeyboardView* view, QPushButton* didPressDeleteButton)
    {
        (void)view, (void)didPressDeleteButton;
    }
};
