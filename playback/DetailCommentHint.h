#pragma once

#include <QObject>
#include <functional>

class AnchoredBubble;
class CommentHintGate;
class QWidget;
class VideoCommentLists;

// Once per installation, when the info row's hints are done and there are comments: the bubble
// telling that the star comments are behind the comments header's arrow. The info row says when
// its hints are done; this part waits for the header to be in view.
class DetailCommentHint : public QObject {
    Q_OBJECT
public:
    DetailCommentHint(VideoCommentLists* comments, QObject* parent);

    // The list the header scrolls in, and where to find its current header.
    void attach(QWidget* viewport, std::function<QWidget*()> header);
    // Listens for the info row while the screen shows.
    void startWatching();
    void stopWatching();
    // After a scroll: shows the hint when it is due and its header is in view.
    void check();
    AnchoredBubble* bubble() const { return bubble_; }

private:
    void showCommentHint(const QString& type);

    VideoCommentLists* comments_;
    AnchoredBubble* bubble_;
    CommentHintGate* gate_ = nullptr;
};
