#pragma once

#include "core/lists/PagedList.h"
#include "core/model/CommentInfoModel.h"

#include <QList>
#include <QObject>
#include <functional>

// The two comment lists of a video, all comments and star comments, each a paged list, with the
// counts for the section header. It holds no views: the screen redraws on its signals. Page 0
// of a type replaces that type's list, later pages append, and switching types leaves the
// other list as it was.
class VideoCommentLists : public QObject {
    Q_OBJECT
public:
    enum Type { AllComments = 0, StarComments = 1 };
    // A comment's text block as its row wraps it: the screen less 75 points wide.
    static qreal textHeight(const CommentInfoModel& comment);

    // The video id is read at every request: an opener may set it after the screen was made.
    explicit VideoCommentLists(std::function<QString()> videoId, QObject* parent = nullptr);

    int commentType() const { return commentType_; }
    // The last page of the type shown that was taken.
    int pageIndex() const { return shown()->pageIndex(); }
    const QList<CommentInfoModel>& dataArray() const { return all_->rows(); }
    const QList<CommentInfoModel>& starComments() const { return stars_->rows(); }
    // The list of the type shown now.
    const QList<CommentInfoModel>& currentComments() const;
    // "comment_count" of the last page taken.
    QString totalCommentNumber() const { return totalCommentNumber_; }
    // "总评论 %@" or "大咖评论 %@" with the count of the last reply ("%.1lf万" above 100000).
    QString commentHeaderText() const;

    void reloadFirstPage();
    void loadNextPage();
    // Page 0 of the chosen type, even when it is the one shown.
    void showType(Type type);

    // Only the signed-in viewer's own comments can be deleted.
    bool canDelete(int row) const;
    // The comment leaves the list at once; when the server refuses or does not answer, it comes
    // back where it was (`rowsRestored`). The header's count waits for the next page.
    void deleteComment(int row);

Q_SIGNALS:
    // Any answer to a page request, or its transport failure.
    void requestEnded();
    // A page was taken: rows and counts may have changed.
    void pageTaken();
    // A refused page (its alert is shown) or a transport failure: nothing changed.
    void pageFailed();
    // A later page came back empty: the index stays, so the next pull asks for that page again.
    void noMorePages();
    // A comment whose delete did not go through is back in the list shown.
    void rowsRestored();
    // The video's comment count as the server now has it: from a page, or after a delete it
    // agreed to. The header keeps the count of its page until the next one.
    void commentCountLearned(const QString& count);

private:
    using Comments = PagedList<CommentInfoModel>;

    Comments* listOf(Type type) const { return type == StarComments ? stars_ : all_; }
    Comments* shown() const { return listOf(Type(commentType_)); }
    Comments* makeList(Type type);
    void load(Type type, const Comments::Reply& reply);
    void commentDeleted();
    void restore(Type type, int row, const CommentInfoModel& comment);

    std::function<QString()> videoId_;
    int commentType_ = AllComments;
    Comments* all_;
    Comments* stars_;
    QString commentNum_;
    QString totalCommentNumber_;
};
