/*
 * Holds the user's answers for a clip about to be published and keeps them in step with the page's
 * widgets. attach must run before the text or the cover is changed, since it supplies those
 * widgets. Typing passes allowsDescriptionChange and then descriptionChanged; mentioned friends
 * and topics come back through the two delegate interfaces, while an invited friend and a cut
 * cover arrive as notifications, heard only after the matching observe call.
 */
#include "recording/PublishForm.h"

#include "core/shell/Router.h"
#include "helpers/SharedHelpers.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"
#include "recording/ChooseTopicViewController.h"
#include "recording/CoverPickerViewController.h"
#include "recording/DescriptionText.h"
#include "recording/PublishPageParts.h"
#include "recording/PublishViewController.h"
#include "shared/FriendPickerSettings.h"
#include "shared/SharedRoutes.h"

#include <QLabel>

// The screen is the QObject parent, so the form goes with it. The topic starts as the one in the
// request and stays until topicChosen or cancelActivity changes it.
PublishForm::PublishForm(PublishViewController* screen)
    : QObject(screen), screen_(screen), activityId_(screen->request().activityId)
{
}

void PublishForm::attach(const PublishPageParts& parts)
{
    cutImage_ = parts.cutImage;
    textView_ = parts.textView;
    placeHold_ = parts.placeHold;
    counter_ = parts.counter;
    textView_->setShouldChangeText([this](const QString& replacement) { return allowsDescriptionChange(replacement); });
    textView_->setDidBeginEditing([this]() { placeHold_->hide(); });
    textView_->setDidEndEditing([this]() { placeHold_->setVisible(textView_->text().isEmpty()); });
    connect(textView_, &QPlainTextEdit::textChanged, this, &PublishForm::descriptionChanged);
}

QString PublishForm::description() const
{
    // Empty before attach, when there is no text box yet.
    return textView_ ? textView_->text() : QString();
}

void PublishForm::showDescription(const QString& text)
{
    // With signals blocked descriptionChanged does not run, so the kept text is not cut.
    textView_->blockSignals(true);
    textView_->setText(text);
    textView_->blockSignals(false);
    placeHold_->hide();
}

QString PublishForm::normaliseDescription()
{
    const QString note = DescriptionText::normalised(textView_->text());
    const QSignalBlocker quiet(textView_);
    textView_->setText(note);
    return note;
}

void PublishForm::takeFirstFrame(const QImage& frame)
{
    // The first frame may come after the user has cut a cover; hasFrame_ is then already set and
    // the user's choice stays.
    if (frame.isNull() || hasFrame_)
        return;
    hasFrame_ = true;
    setCover(frame);
}

void PublishForm::setCover(const QImage& image)
{
    cover_ = image;
    cutImage_->setPixmap(QPixmap::fromImage(image));
}

bool PublishForm::allowsDescriptionChange(const QString& replacement)
{
    const QTextCursor cursor = textView_->textCursor();
    // length still includes the selected characters, so the number about to be replaced is passed
    // along with it.
    const int replaced = int(cursor.selectionEnd() - cursor.selectionStart());
    const int length = int(textView_->text().size());
    const QString fitting = DescriptionText::fitting(replacement, length, replaced);
    if (fitting.size() == replacement.size())
        return true;
    // When only part fits, that part is inserted here and false makes the editor drop the
    // original: if 3 of 8 pasted characters fit, just those 3 go in. insertText replaces the
    // selection, as typing would.
    if (!fitting.isEmpty())
        textView_->textCursor().insertText(fitting);
    return false;
}

void PublishForm::descriptionChanged()
{
    const QString text = textView_->text();
    counter_->setText(DescriptionText::counter(int(text.size())));
    if (text.size() > DescriptionText::limit) {
        // Without the blocker, setText would emit textChanged and enter this slot again.
        const QSignalBlocker quiet(textView_);
        textView_->setText(DescriptionText::cut(text));
    }
}

void PublishForm::mentionTapped()
{
    Analytics::shared().event(QStringLiteral("视频录制3@好友"));
    textView_->clearFocus();
    FriendPickerSettings settings;
    // The picker hands its choice back to this form through friendsChosen.
    settings.delegate = this;
    screen_->navigationController()->pushViewController(Router::open(SharedRoutes::friendPicker, settings), true);
}

void PublishForm::friendsChosen(const QList<std::shared_ptr<UserInfoModel>>& friends)
{
    // An empty choice changes nothing, so earlier mentions survive; any other choice replaces the
    // whole id list.
    if (friends.isEmpty())
        return;
    mentioned_.clear();
    QStringList names;
    for (const auto& user : friends) {
        mentioned_ << user->user_id.text();
        names << user->user_name.text();
    }
    const QString text = DescriptionText::withMentions(textView_->text(), names);
    {
        const QSignalBlocker quiet(textView_);
        textView_->setText(DescriptionText::cut(text));
    }
    counter_->setText(DescriptionText::counter(int(text.size())));
    // The text was set by code, with no end of editing to update the placeholder, so it is done
    // here.
    placeHold_->setVisible(textView_->text().isEmpty());
}

void PublishForm::choiceTapped()
{
    Analytics::shared().event(QStringLiteral("视频录制3参与专题"));
    textView_->clearFocus();
    NavigationController* navigation = screen_->navigationController();
    // A topic's own clip already has its topic, so only a friend is asked for. No delegate is set:
    // the answer comes by the notification that observeInvitation listens for.
    if (screen_->request().comeFromActivityDetail) {
        FriendPickerSettings settings;
        settings.opener = FriendPickerSettings::Opener::TopicPublish;
        return navigation->pushViewController(Router::open(SharedRoutes::friendPicker, settings), true);
    }
    navigation->pushViewController(new ChooseTopicViewController(this, screen_->request().indexPath.has_value()), true);
}

void PublishForm::cancelActivity()
{
    activityId_.clear();
    invited_.clear();
}

void PublishForm::topicChosen(const TopicModel& topic, bool invitesNext)
{
    // When an invitation follows, the message is left to friendInvited, which can name both friend
    // and topic; it reads activityName_, so the name must be stored by then.
    if (!invitesNext && !screen_->request().comeFromActivityDetail)
        SharedHelpers::showMessage(QStringLiteral("您已选择了 %1专题").arg(topic.activity_name.text()));
    activityId_ = topic.activity_id.text();
    activityName_ = topic.activity_name.text();
}

void PublishForm::observeInvitation()
{
    NotificationCenter::shared().addObserver(this, FriendPickerSettings::invitedNotification,
                                             [this](const Notification& note) {
                                                 friendInvited(note.userInfo.value("textOne").toMap());
                                             });
}

void PublishForm::stopObservingInvitation()
{
    NotificationCenter::shared().removeObserver(this, FriendPickerSettings::invitedNotification);
}

void PublishForm::friendInvited(const QVariantMap& user)
{
    // One invitation per observation: hearing another needs a new observeInvitation call.
    stopObservingInvitation();
    invited_.clear();
    const bool fromTopic = screen_->request().comeFromActivityDetail;
    const QString userId = user.value("user_id").toString();
    const QString name = user.value("user_name").toString();
    if (!userId.isEmpty()) {
        SharedHelpers::showMessage(fromTopic ? QStringLiteral("您已邀请了%1").arg(name)
                                             : QStringLiteral("您已邀请了 %1 参加 %2专题").arg(name, activityName_));
        // invited_ holds one friend at most. An empty user_id, also from a note without "textOne",
        // means nobody was invited; then only the chosen topic is reported, and for a topic's own
        // clip nothing.
        invited_ << userId;
    } else if (!fromTopic) {
        SharedHelpers::showMessage(QStringLiteral("您已选择了 %1专题").arg(activityName_));
    }
}

void PublishForm::coverTapped()
{
    screen_->presentViewController(new CoverPickerViewController(screen_->request().videoUrl), true);
}

void PublishForm::observeCoverCuts()
{
    NotificationCenter::shared().addObserver(this, CoverPickerViewController::coverCutNotification,
                                             [this](const Notification& note) {
                                                 const QImage image = note.object.value<QImage>();
                                                 if (image.isNull())
                                                     return;
                                                 // Marks the cover as chosen, so a first frame
                                                 // arriving later is ignored by takeFirstFrame.
                                                 hasFrame_ = true;
                                                 setCover(image);
                                             });
}
