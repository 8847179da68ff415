#pragma once

// What the comment type pop-up tells the detail screen.
class CommentTypeViewdelegate {
public:
    virtual ~CommentTypeViewdelegate() = default;
    // Closed without a choice.
    virtual void shoutDownCommentTypeView() = 0;
    // true: star comments; false: all comments.
    virtual void CommentTypeViewdelegateChangeCommentType(bool vip) = 0;
};
