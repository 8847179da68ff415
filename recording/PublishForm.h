#pragma once

#include "recording/ChooseTopicViewControllerDelegate.h"
#include "shared/FriendPickerViewControllerDelegate.h"

#include <QImage>
#include <QObject>
#include <QStringList>

class PublishPageParts;
class PublishViewController;
class QLabel;
class TextView;

// What the publish page asks the user: the description (cut to its limit, with the counter and
// the placeholder), the friends @-mentioned in it, a topic and the friend invited to it (or,
// for a topic's own clip, only the friend), and the cover: the clip's first frame until the
// user cuts one in the cover picker.
class PublishForm : public QObject,
                    public FriendPickerViewControllerDelegate,
                    public ChooseTopicViewControllerDelegate {
    Q_OBJECT
public:
    explicit PublishForm(PublishViewController* screen);

    // Takes over the page's description box, its counter and placeholder, and the cover.
    void attach(const PublishPageParts& parts);

    QString description() const;
    // A reopened draft's description, shown as it was kept.
    void showDescription(const QString& text);
    // The description as it is published, shown so.
    QString normaliseDescription();
    QImage cover() const { return cover_; }
    // The first frame was read or the user cut a cover.
    bool hasCover() const { return hasFrame_; }
    // The clip's first frame becomes the cover unless the user chose one already.
    void takeFirstFrame(const QImage& frame);
    QString activityId() const { return activityId_; }
    QStringList invitedUsers() const { return invited_; }
    QStringList mentionedUsers() const { return mentioned_; }

    void mentionTapped();
    void choiceTapped();
    void coverTapped();
    // A cover cut in the picker replaces the one shown.
    void observeCoverCuts();
    // The invitation is heard while the page is covered by the pickers, until one arrives.
    void observeInvitation();
    void stopObservingInvitation();

    // FriendPickerViewControllerDelegate
    void friendsChosen(const QList<std::shared_ptr<UserInfoModel>>& friends) override;
    // ChooseTopicViewControllerDelegate
    void cancelActivity() override;
    void topicChosen(const TopicModel& topic, bool invitesNext) override;

private:
    bool allowsDescriptionChange(const QString& replacement);
    void descriptionChanged();
    void friendInvited(const QVariantMap& user);
    void setCover(const QImage& image);

    PublishViewController* screen_;
    QString activityId_;
    QString activityName_;
    QStringList invited_;
    QStringList mentioned_;
    QImage cover_;
    bool hasFrame_ = false;

    QLabel* cutImage_ = nullptr;
    TextView* textView_ = nullptr;
    QLabel* placeHold_ = nullptr;
    QLabel* counter_ = nullptr;
};
