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

    void setVideoUrl(const QString& url) { videoUrl_ = url; }
    QString videoUrl() const { return videoUrl_; }
    void setComeFromActivityDetail(bool value) { comeFromActivityDetail_ = value; }
    bool comeFromActivityDetail() const { return comeFromActivityDetail_; }
    void setActivityId(const QString& id) { activityId_ = id; }
    QString activityId() const { return activityId_; }
    void setIsDraft(bool isDraft) { isDraft_ = isDraft; }
    void setIndexPath(std::optional<IndexPath> indexPath) { indexPath_ = indexPath; }

    ListPlayerView* player() const { return player_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void buildTopArea(int w, int h);
    void buildLowerArea(int w, int h);
    void nextTapped();
    void goBack();

    QString videoUrl_;
    bool comeFromActivityDetail_ = false;
    QString activityId_;
    bool isDraft_ = false;
    std::optional<IndexPath> indexPath_;
    QPointer<ListPlayerView> player_;
    QWidget* topArea_ = nullptr;
    QWidget* bottomArea_ = nullptr;
    QLabel* coverImage_ = nullptr;
};
