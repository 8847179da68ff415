/*
 * Fetches one video's info and keeps two copies of the result: the opener's record for display,
 * and its own fields, from which commentDraft() builds what a comment sends. load() hands a reply
 * to take(), which ends in loaded() or unavailable().
 */
#include "playback/VideoInfoLoader.h"

#include "core/model/VideoListModel.h"
#include "core/net/CommentCommands.h"
#include "core/net/VideoCommands.h"
#include "helpers/SharedHelpers.h"
#include "playback/TypedComment.h"

VideoInfoLoader::VideoInfoLoader(QObject* parent) : QObject(parent) {}

void VideoInfoLoader::load(std::shared_ptr<VideoListModel> record)
{
    // The callback holds the shared pointer, so the record lives until the reply even if the
    // opener lets go of it.
    VideoCommands::videoInfo(
        record->video_id.text(), this, [this, record](const VideoInfoModel& info) { take(*record, info); },
        [this](const CommandFailure& failure) {
            if (failure.refused())
                SharedHelpers::showMessage(failure.status == QLatin1String("-1") ? QStringLiteral("该视频已删除")
                                                                                 : failure.text);
            Q_EMIT failed();
        });
}

void VideoInfoLoader::take(VideoListModel& record, const VideoInfoModel& info)
{
    if (!info.isShowable()) {
        Q_EMIT unavailable(info.video_state.text());
        return;
    }
    noteStr_ = info.video_note.text();
    coverUri_ = info.cover_uri.text();
    uploadUserId_ = info.upload_user_id.text();
    videoId_ = info.video_id.text();
    videoUri_ = info.video_uri.text();
    info.applyTo(record);
    Q_EMIT loaded();
}

CommentDraft VideoInfoLoader::commentDraft(const TypedComment& typed) const
{
    // Answering comment 57 by user 8 gives 57, "3", 8; a plain comment gives the video's id, "2"
    // and the uploader.
    const CommentInfoModel* answered = typed.replyTo ? &*typed.replyTo : nullptr;
    return {answered ? answered->comment_id.text() : videoId_,
            answered ? QStringLiteral("3") : QStringLiteral("2"),
            answered ? answered->comment_user_id.text() : uploadUserId_,
            videoId_,
            uploadUserId_,
            videoUri_,
            coverUri_,
            typed.text,
            typed.mentions};
}
