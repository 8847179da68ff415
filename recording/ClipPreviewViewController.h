#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ViewController.h"
#include "playback/ListPlayerView.h"

#include <QPointer>
#include <optional>

class QLabel;

// "视频预览": plays a finished clip in a square player before publishing, and leads on to the
// publish screen with "下一步", handing its inputs on unchanged. The recording screen (after
// a merge or an album pick) and the drafts box open it.
class ClipPreviewViewController : public ViewController {
    Q_OBJECT
public:
    explicit ClipPreviewViewController(QWidget* parent = nullptr);
    ~ClipPreviewViewController() override;

    void setEditVideoUrl(const QString& url) { editVideoUrl_ = url; }
    QString editVideoUrl() const { return editVideoUrl_; }
    void setEditComeFromActivityDetail(const QString& value) { editComeFromActivityDetail_ = value; }
    QString editComeFromActivityDetail() const { return editComeFromActivityDetail_; }
    void setEditActivityID(const QString& id) { editActivityID_ = id; }
    QString editActivityID() const { return editActivityID_; }
    void setIsDraft(bool isDraft) { isDraft_ = isDraft; }
    void setIndexPath(std::optional<IndexPath> indexPath) { indexPath_ = indexPath; }

    ListPlayerView* player() const { return skyPlayer_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void buildTopArea(int w, int h);
    void buildLowerArea(int w, int h);
    void rightBtnClick();
    void draftAction();

    QString editVideoUrl_;
    QString editComeFromActivityDetail_;
    QString editActivityID_;
    bool isDraft_ = false;
    std::optional<IndexPath> indexPath_;
    QPointer<ListPlayerView> skyPlayer_;
    QWidget* topView_ = nullptr;
    QWidget* bottomView_ = nullptr;
    QLabel* cutImage_ = nullptr;
};
