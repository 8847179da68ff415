#pragma once

#include <QObject>
#include <memory>

struct CommentDraft;
struct TypedComment;
class VideoInfoModel;
class VideoListModel;

// The video info of the detail screen: asks the server for one video and writes what it learns
// into the opener's record, keeping the fields the screen shows and sends with comments.
// A deleted or refused video gets its alert here; one that cannot be shown is reported.
class VideoInfoLoader : public QObject {
    Q_OBJECT
public:
    explicit VideoInfoLoader(QObject* parent = nullptr);

    void load(std::shared_ptr<VideoListModel> record);

    QString noteStr() const { return noteStr_; }
    QString coverUri() const { return coverUri_; }
    QString uploadUserId() const { return uploadUserId_; }
    QString videoId() const { return videoId_; }
    QString videoUri() const { return videoUri_; }
    // What sending `typed` asks of the server: a comment on this video, or an answer to the
    // comment it replies to.
    CommentDraft commentDraft(const TypedComment& typed) const;

Q_SIGNALS:
    // The record and the fields hold the reply.
    void loaded();
    // A "video_state" of 9 or less: nothing was written.
    void unavailable(const QString& videoState);
    // Refused (its alert is shown) or unanswered: nothing was written.
    void failed();

private:
    void take(VideoListModel& record, const VideoInfoModel& info);

    QString noteStr_;
    QString coverUri_;
    QString uploadUserId_;
    QString videoId_;
    QString videoUri_;
};
