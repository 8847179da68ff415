/*
 * Waits for the info row's announcement that its hints are over, then arms a gate that shows the
 * bubble about star comments. Attaching supplies the gate with the scrolling area and a way to
 * find the header, and has to come first: until then both announcements and scroll checks do
 * nothing. Scrolls are passed on to the gate.
 */
#include "playback/DetailCommentHint.h"

#include "core/model/RecordValue.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "playback/AnchoredBubble.h"
#include "playback/CommentHintGate.h"
#include "playback/VideoCommentLists.h"
#include "playback/VideoDetailTableViewCell.h"

DetailCommentHint::DetailCommentHint(VideoCommentLists* comments, QObject* parent)
    : QObject(parent), comments_(comments), bubble_(new AnchoredBubble(this))
{
}

void DetailCommentHint::attach(QWidget* viewport, std::function<QWidget*()> header)
{
    // The header is handed over as a function, not a pointer, so the gate can ask for the current
    // one whenever it needs it.
    gate_ = new CommentHintGate(bubble_, viewport, std::move(header), this);
}

void DetailCommentHint::startWatching()
{
    NotificationCenter::shared().addObserver(this, VideoDetailTableViewCell::hintHandOverNotification,
                                             [this](const Notification& note) {
                                                 // The info row posts while the table is being drawn: the header
                                                 // is placed after it.
                                                 const QString type = note.object.toString();
                                                 Dispatch::after(0, this, [this, type]() { showCommentHint(type); });
                                             });
}

void DetailCommentHint::stopWatching()
{
    // Removes just this one observation and leaves the gate as it is, armed or not.
    NotificationCenter::shared().removeObserver(this, VideoDetailTableViewCell::hintHandOverNotification);
}

void DetailCommentHint::check()
{
    if (gate_)
        gate_->check();
}

void DetailCommentHint::showCommentHint(const QString& type)
{
    // The header need not exist yet: below the fold the list has not made it.
    if (!gate_ || type != QLatin1String("topOne") || RecordValue(comments_->totalCommentNumber()).integerValue() <= 0)
        return;
    gate_->arm(DeviceProfile::screenSize().width());
}
