#pragma once

#include "platform/ui/OwnedOverlay.h"
#include "playback/CommentTypePopupView.h"
#include "playback/CommentTypePopupViewDelegate.h"

#include <QObject>

class VideoCommentLists;
class Window;

// The comments header's arrow: the pop-up over the window that switches the detail screen's
// list between all comments and star comments. The pop-up is made at the first opening and
// kept, so the last choice stays highlighted.
class CommentTypeChooser : public QObject, public CommentTypePopupViewDelegate {
    Q_OBJECT
public:
    CommentTypeChooser(VideoCommentLists* comments, QObject* parent);

    void open(Window* window);
    bool isOpen() const { return popup_ && popup_->isVisible(); }
    CommentTypePopupView* popup() const { return popup_.get(); }

    // CommentTypePopupViewDelegate
    void closeCommentTypePopup() override;
    void commentTypeChosen(bool vip) override;

private:
    VideoCommentLists* comments_;
    OwnedOverlay<CommentTypePopupView> popup_;
};
