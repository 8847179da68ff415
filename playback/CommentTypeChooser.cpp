/*
 * Shows the comment type pop-up over a window and turns the choice made in it into a switch of the
 * comment lists. One pop-up serves repeated openings: closing hides and detaches it, and the next
 * opening attaches it again.
 */
#include "playback/CommentTypeChooser.h"

#include "platform/services/Analytics.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Window.h"
#include "playback/VideoCommentLists.h"

CommentTypeChooser::CommentTypeChooser(VideoCommentLists* comments, QObject* parent)
    : QObject(parent), comments_(comments)
{
}

void CommentTypeChooser::open(Window* window)
{
    Analytics::shared().event(QStringLiteral("视频详情平路下拉按钮"));
    if (!popup_) {
        popup_.reset(new CommentTypePopupView(QRect(QPoint(0, 0), DeviceProfile::screenSize())));
        popup_->setDelegate(this);
    }
    if (window)
        window->addOverlay(popup_.get());
    popup_->show();
    popup_->raise();
}

void CommentTypeChooser::closeCommentTypePopup()
{
    if (popup_) {
        popup_->hide();
        // Qt deletes a widget's children along with it, so the kept pop-up must not stay a child
        // of the window.
        popup_->setParent(nullptr);
    }
}

void CommentTypeChooser::commentTypeChosen(bool vip)
{
    comments_->showType(vip ? VideoCommentLists::StarComments : VideoCommentLists::AllComments);
    closeCommentTypePopup();
}
