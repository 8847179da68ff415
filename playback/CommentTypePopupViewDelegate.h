#pragma once

// What the comment type pop-up tells the detail screen.
class CommentTypePopupViewDelegate {
public:
    virtual ~CommentTypePopupViewDelegate() = default;
    // Closed without a choice.
    virtual void closeCommentTypePopup() = 0;
    // true: star comments; false: all comments.
    virtual void commentTypeChosen(bool vip) = 0;
};
