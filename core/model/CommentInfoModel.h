#pragma once

#include "core/model/ArchivableRecord.h"

#include <QList>
#include <QPair>

// One comment of a video as the comment lists give it; filled by key.
class CommentInfoModel : public ArchivableRecord {
public:
// clang-format off
#define COMMENT_INFO_FIELDS(F)                                                                     \
    F(comment_id) F(comment_state) F(comment_user_name) F(comment_user_type) F(comment_user_id)    \
    F(comment_user_portrait_uri) F(comment_text) F(comment_time) F(commented_id) F(commented_type) \
    F(commented_use_id) F(commented_user_name) F(root_id) F(root_type) F(root_uri) F(root_cover_uri) \
    F(root_uri_state) F(root_cover_uri_state) F(click_praise) F(praise_count)
    // clang-format on
    LUMEKO_RECORD_FIELDS(COMMENT_INFO_FIELDS)
#undef COMMENT_INFO_FIELDS

    // Height of the text block as the list measured it for its row; the row is 50 points taller.
    double cellHeight = 0;

    // A comment on the video ("2") rather than a reply to a comment.
    bool isVideoComment() const
    {
        return commented_type == QStringLiteral("2");
    }
    // What the row shows: the comment, or "回复@name:text" for a reply.
    QString shownText() const;

    // The "@" mentions of a comment on the video: (offset, length) in UTF-16 units of each piece
    // between single spaces that starts with "@".
    static QList<QPair<qsizetype, qsizetype>> mentionRanges(const QString& text);
};
