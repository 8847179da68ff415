#pragma once

#include "core/model/CommentInfoModel.h"

struct CommentPage;

#include <QList>
#include <QObject>
#include <functional>

// The two comment lists of a video, all comments and star comments, page by page as the server
// gives them, with the counts for the section header. It holds no views: the screen redraws on
// its signals. Page 0 of a type replaces that type's list, later pages append, and switching
// types leaves the other list as it was.
class VideoCommentLists : public QObject {
    Q_OBJECT
public:
    enum Type { AllComments = 0, StarComments = 1 };
    static constexpr int pageSize = 20;
    // A comment's text block as its row wraps it: the screen less 75 points wide.
    static qreal textHeight(const CommentInfoModel& comment);

    // The video id is read at every request: an opener may set it after the screen was made.
    explicit VideoCommentLists(std::function<QString()> videoId, QObject* parent = nullptr);

    int commentType() const { return commentType_; }
    int pageIndex() const { return pageIndex_; }
    const QList<CommentInfoModel>& dataArray() const { return dataArray_; }
    const QList<CommentInfoModel>& starComments() const { return starComments_; }
    // The list of the type shown now.
    const QList<CommentInfoModel>& currentComments() const;
    // "comment_count" of the last page taken.
    QString totalCommentNumber() const { return totalCommentNumber_; }
    // "总评论 %@" or "大咖评论 %@" with the count of the last reply ("%.1lf万" above 100000).
    QString commentHeaderText() const;

    // Asks for page `pageIndex()` of the current type.
    void requestPage();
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
    // A later page came back empty: the index stepped back, so the next pull asks again.
    void noMorePages();
    // A comment whose delete did not go through is back in the list shown.
    void rowsRestored();
    // The video's comment count as the server now has it: from a page, or after a delete it
    // agreed to. The header keeps the count of its page until the next one.
    void commentCountLearned(const QString& count);

private:
    void takePage(const CommentPage& page);
    void commentDeleted();
    void restore(Type type, int row, const CommentInfoModel& comment);
    QList<CommentInfoModel>& current();

    std::function<QString()> videoId_;
    int commentType_ = AllComments;
    int pageIndex_ = 0;
    bool firstPageTaken_ = false;
    QList<CommentInfoModel> dataArray_;
    QList<CommentInfoModel> starComments_;
    QString commentNum_;
    QString totalCommentNumber_;
    quint64 lastRequest_ = 0;
};
