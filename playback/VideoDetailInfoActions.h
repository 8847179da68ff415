#pragma once

#include "playback/VideoCommentTableViewCellDelegate.h"
#include "playback/VideoDetailTableViewCellDelegate.h"
#include "shared/PersonHomePageViewControllerDelegate.h"

#include <QObject>

class LoadingButton;
class VideoDetailViewController;
class VideoRecordActions;

// What the detail screen's rows ask for: the info row's like, gift and received-gift buttons,
// its follow button and the uploader's page, the inline play, and a commenter's page. A person's
// page opened from the uploader tells this part when the viewer follows or leaves them there.
class VideoDetailInfoActions : public QObject,
                               public VideoDetailTableViewCellDelegate,
                               public VideoCommentTableViewCellDelegate,
                               public PersonHomePageViewControllerDelegate {
    Q_OBJECT
public:
    explicit VideoDetailInfoActions(VideoDetailViewController* screen);

    // VideoDetailTableViewCellDelegate
    void toolButtonTapped(QAbstractButton* button) override;
    void openPersonPage() override;
    void playVideo() override;
    // The info row's follow button.
    void likeBtnClick(LoadingButton* button);
    // VideoCommentTableViewCellDelegate
    void enterPerson(const QString& userId) override;
    // PersonHomePageViewControllerDelegate
    void followStateChanged(bool followed) override;

private:
    void pushPerson(const QString& userId, PersonHomePageViewControllerDelegate* delegate);

    VideoDetailViewController* screen_;
    VideoRecordActions* recordActions_;
};
