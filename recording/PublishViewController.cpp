#include "recording/PublishViewController.h"

#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "core/session/TextDigests.h"
#include "core/shell/Router.h"
#include "core/shell/ShellNotifications.h"
#include "core/ui/Look.h"
#include "core/ui/Toast.h"
#include "helpers/SharedHelpers.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/services/Analytics.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/KeyboardLift.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TapRecognizer.h"
#include "platform/ui/TextView.h"
#include "playback/FriendPickerSettings.h"
#include "playback/PlaybackRoutes.h"
#include "recording/ChooseTopicViewController.h"
#include "recording/ClipCleanup.h"
#include "recording/ClipFrames.h"
#include "recording/ClipLocation.h"
#include "recording/ClipReader.h"
#include "recording/CoverPickerViewController.h"
#include "recording/DescriptionText.h"
#include "recording/DraftSaver.h"
#include "recording/DraftStore.h"
#include "recording/PaintedButton.h"
#include "recording/PublishFinishedViewController.h"
#include "recording/PublishPageParts.h"
#include "recording/RecordingViewController.h"
#include "recording/UploadOverlayView.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QUrl>

namespace {
const QString failureCloseMessage = QStringLiteral("确定");

QString localPath(const QString& url)
{
    return url.startsWith(QLatin1String("file:")) ? QUrl(url).toLocalFile() : url;
}

// The uploader's failure alert closes by itself a second after it shows, unless the user closed it.
// `closed` runs when it goes, either way. The closing belongs to the alert, not to the screen: a
// failed answer closes the recording flow at once.
void showSelfClosingAlert(const QString& message, std::function<void()> closed)
{
    AlertCenter& alerts = AlertCenter::shared();
    alerts.showNow({QString(), message, {failureCloseMessage}, 0, [closed](int) { closed(); }});
    Dispatch::after(1000, &alerts, [message]() {
        const QList<AlertSpec> shown = AlertCenter::shared().visible();
        for (int i = 0; i < shown.size(); ++i)
            if (shown[i].title.isEmpty() && shown[i].message == message)
                return void(AlertCenter::shared().press(0, i));
    });
}

// Tells the Q&A screens how the answer went; "uploadResult" NO means published.
void postAnswerResult(const DraftModel& answer, bool failed)
{
    QVariantMap result{{"uploadResult", failed},
                       {"upLoadTime",
                        Clock::current()
                            .now()
                            .toTimeZone(SharedHelpers::serverZone())
                            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}};
    if (answer.question_indexPath.hasValue() && !answer.question_indexPath.isNull())
        result.insert("question_indexPath", answer.question_indexPath.variant());
    NotificationCenter::shared().post(ShellNotifications::answerUploadResult, result);
}
}

PublishViewController::PublishViewController(const PublishRequest& request, QWidget* parent)
    : ViewController(parent), request_(request), activityId_(request.activityId)
{
    setObjectName(QStringLiteral("PublishViewController"));
    setTitle(QStringLiteral("添加描述"));
}

PublishViewController::~PublishViewController()
{
    NotificationCenter::shared().removeObserver(this);
}

QString PublishViewController::albumFolder()
{
    // The album the chooser lists, so a clip saved here is there to pick again.
    return Sandbox::album();
}

QString PublishViewController::descriptionText() const
{
    return textView_ ? textView_->text() : QString();
}

void PublishViewController::viewDidLoad()
{
    const QSize screen = DeviceProfile::screenSize();
    setBackgroundColor(Look::pageGrey);
    const PublishPageParts parts(this, screen, request_.comeFromActivityDetail,
                                 {[this]() { goBack(); }, [this]() { saveTapped(); }, [this]() { coverTapped(); },
                                  [this]() { mentionTapped(); }, [this]() { choiceTapped(); },
                                  [this]() { publishTapped(); }});
    topView_ = parts.topView;
    bottomView_ = parts.bottomView;
    cutImage_ = parts.cutImage;
    textView_ = parts.textView;
    placeHold_ = parts.placeHold;
    counter_ = parts.counter;
    textView_->setShouldChangeText([this](const QString& replacement) { return allowsDescriptionChange(replacement); });
    textView_->setDidBeginEditing([this]() { placeHold_->hide(); });
    textView_->setDidEndEditing([this]() { placeHold_->setVisible(textView_->text().isEmpty()); });
    connect(textView_, &QPlainTextEdit::textChanged, this, &PublishViewController::descriptionChanged);
    overlay_ = new UploadOverlayView(this);
    KeyboardLift::attach(this, QStringLiteral("完成"));
    for (QWidget* part : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        part->setVisible(part != overlay_);
    readDefaultCover();
    writeToAlbum();
    readQuestion();
    readReopenedDraft();
}

// Read on the pool: the screen answers while the clip is opened. Saving and publishing wait
// for the cover; a cover the user chose meanwhile is kept.
void PublishViewController::readDefaultCover()
{
    coverReader_ = new ClipReader(this);
    coverReader_->start(localPath(request_.videoUrl), true, [this](const ClipReader::Result& read) {
        if (!read.info || !read.info->hasVideo)
            return Toast::show(QStringLiteral("视频格式错误"));
        videoSeconds_ = int(read.info->wholeSeconds());
        if (read.firstFrame.isNull() || hasFrame_)
            return;
        hasFrame_ = true;
        setCover(ClipFrames::centredSquare(read.firstFrame));
    });
}

void PublishViewController::setCover(const QImage& image)
{
    cover_ = image;
    cutImage_->setPixmap(QPixmap::fromImage(image));
}

void PublishViewController::writeToAlbum()
{
    // The album is a folder of the sandbox; a folder that cannot be made is the user's refusal.
    const QString folder = albumFolder();
    const QString source = localPath(request_.videoUrl);
    if (QDir().mkpath(folder) && QFileInfo(folder).isDir()) {
        // A long clip takes a while to copy, and the screen answers meanwhile. The copy lands
        // whole or not at all.
        Dispatch::global([source, target = folder + '/' + ClipLocation(request_.videoUrl).fileName()]() {
            QFile::copy(source, target);
        });
        return;
    }
    AlertCenter::shared().show({QStringLiteral("无法访问相册"),
                                QStringLiteral("“卢米可”想访问您的照片，选择“设置”，当前视频将自动存入草稿箱。"),
                                {QStringLiteral("设置"), QStringLiteral("取消")},
                                0,
                                [self = QPointer(this)](int button) {
                                    if (self && button == 0)
                                        self->saveDraft();
                                }});
}

void PublishViewController::readQuestion()
{
    if (auto stored = MyQuestionModel::readQuestionFile(AppFilePaths::answeringQuestion()))
        question_ = *stored;
    if (!question_.comefromQuestion)
        return;
    answer_.takeQuestion(question_);
    enterAnswerMode();
}

void PublishViewController::readReopenedDraft()
{
    if (!request_.indexPath)
        return;
    const QList<DraftModel> drafts = DraftStore::read();
    const int index = DraftStore::arrayIndexForRow(request_.indexPath->row, int(drafts.size()));
    if (index < 0 || index >= drafts.size())
        return;
    const DraftModel& draft = drafts[index];
    if (draft.fromQuestion.boolValue()) {
        question_.comefromQuestion = true;
        answer_ = draft;
        enterAnswerMode();
    }
    if (!draft.videoDescribe.isEmpty()) {
        textView_->blockSignals(true);
        textView_->setText(draft.videoDescribe.text());
        textView_->blockSignals(false);
        placeHold_->hide();
    }
}

void PublishViewController::enterAnswerMode()
{
    bottomView_->hide();
    setBackgroundColor(Qt::white);
}

bool PublishViewController::allowsDescriptionChange(const QString& replacement)
{
    const QTextCursor cursor = textView_->textCursor();
    const int replaced = int(cursor.selectionEnd() - cursor.selectionStart());
    const int length = int(textView_->text().size());
    const QString fitting = DescriptionText::fitting(replacement, length, replaced);
    if (fitting.size() == replacement.size())
        return true;
    if (!fitting.isEmpty())
        textView_->textCursor().insertText(fitting);
    return false;
}

void PublishViewController::descriptionChanged()
{
    const QString text = textView_->text();
    counter_->setText(DescriptionText::counter(int(text.size())));
    if (text.size() > DescriptionText::limit) {
        const QSignalBlocker quiet(textView_);
        textView_->setText(DescriptionText::cut(text));
    }
}

void PublishViewController::mentionTapped()
{
    Analytics::shared().event(QStringLiteral("视频录制3@好友"));
    textView_->clearFocus();
    FriendPickerSettings settings;
    settings.delegate = this;
    navigationController()->pushViewController(Router::open(PlaybackRoutes::friendPicker, settings), true);
}

void PublishViewController::friendsChosen(const QList<std::shared_ptr<UserInfoModel>>& friends)
{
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
    placeHold_->setVisible(textView_->text().isEmpty());
}

void PublishViewController::choiceTapped()
{
    Analytics::shared().event(QStringLiteral("视频录制3参与专题"));
    textView_->clearFocus();
    if (request_.comeFromActivityDetail) {
        FriendPickerSettings settings;
        settings.opener = FriendPickerSettings::Opener::TopicPublish;
        return navigationController()->pushViewController(Router::open(PlaybackRoutes::friendPicker, settings), true);
    }
    navigationController()->pushViewController(new ChooseTopicViewController(this, request_.indexPath.has_value()),
                                               true);
}

void PublishViewController::cancelActivity()
{
    activityId_.clear();
    invited_.clear();
}

void PublishViewController::topicChosen(const TopicModel& topic, bool invitesNext)
{
    if (!invitesNext && !request_.comeFromActivityDetail)
        SharedHelpers::showMessage(QStringLiteral("您已选择了 %1专题").arg(topic.activity_name.text()));
    activityId_ = topic.activity_id.text();
    activityName_ = topic.activity_name.text();
}

void PublishViewController::observeInvitation()
{
    NotificationCenter::shared().addObserver(this, FriendPickerSettings::invitedNotification,
                                             [this](const Notification& note) {
                                                 friendInvited(note.userInfo.value("textOne").toMap());
                                             });
}

void PublishViewController::friendInvited(const QVariantMap& user)
{
    NotificationCenter::shared().removeObserver(this, FriendPickerSettings::invitedNotification);
    invited_.clear();
    const bool fromTopic = request_.comeFromActivityDetail;
    const QString userId = user.value("user_id").toString();
    const QString name = user.value("user_name").toString();
    if (!userId.isEmpty()) {
        SharedHelpers::showMessage(fromTopic ? QStringLiteral("您已邀请了%1").arg(name)
                                             : QStringLiteral("您已邀请了 %1 参加 %2专题").arg(name, activityName_));
        invited_ << userId;
    } else if (!fromTopic) {
        SharedHelpers::showMessage(QStringLiteral("您已选择了 %1专题").arg(activityName_));
    }
}

void PublishViewController::coverTapped()
{
    auto* picker = new CoverPickerViewController(request_.videoUrl);
    presentViewController(picker, true);
}

void PublishViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    StatusBar::setHidden(true);
    if (NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(true, animated);
    NotificationCenter::shared().addObserver(this, CoverPickerViewController::coverCutNotification,
                                             [this](const Notification& note) {
                                                 const QImage image = note.object.value<QImage>();
                                                 if (image.isNull())
                                                     return;
                                                 hasFrame_ = true;
                                                 setCover(image);
                                             });
}

void PublishViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    observeInvitation();
}

void PublishViewController::goBack()
{
    NotificationCenter::shared().removeObserver(this, FriendPickerSettings::invitedNotification);
    if (isWrite_ || request_.isDraft)
        return void(navigationController()->popViewController(true));
    AlertCenter::shared().show({QString(),
                                QStringLiteral("存入草稿箱"),
                                {QStringLiteral("否"), QStringLiteral("是")},
                                0,
                                [self = QPointer(this)](int button) {
                                    if (!self)
                                        return;
                                    if (button == 1)
                                        return self->coverReader_->whenRead([self]() {
                                            self->saveDraft();
                                            StatusBar::setHidden(false);
                                            self->navigationController()->dismissViewController(true);
                                        });
                                    QFile::remove(AppFilePaths::answeringQuestion());
                                    self->navigationController()->popViewController(true);
                                }});
}

void PublishViewController::saveTapped()
{
    coverReader_->whenRead([this]() { saveDraft(); });
}

void PublishViewController::saveDraft()
{
    if (const QString toast = storeDraft(); !toast.isEmpty())
        Toast::show(toast);
}

// Keeps the clip among the drafts; the toast that says so is the caller's to show.
QString PublishViewController::storeDraft()
{
    Analytics::shared().event(QStringLiteral("视频录制3草稿箱"));
    DraftSaver::Clip clip{request_.videoUrl, textView_->text(), cover_,     hasFrame_, uploadFailure_,
                          activityId_,       invited_,          mentioned_, question_};
    switch (DraftSaver::save(clip)) {
    case DraftSaver::Result::AlreadyThere:
        isWrite_ = true;
        return QStringLiteral("该视频在草稿箱已存在");
    case DraftSaver::Result::NoCover:
        SharedHelpers::showMessage(QStringLiteral("加载视频封面错误！"));
        return {};
    case DraftSaver::Result::NotWritten:
        SharedHelpers::showMessage(QStringLiteral("草稿保存失败"));
        return {};
    case DraftSaver::Result::Saved:
        isWrite_ = true;
        return QStringLiteral("视频已存入草稿箱");
    }
    return {};
}

QString PublishViewController::publishPath() const
{
    return ClipLocation(request_.videoUrl).publishPath(request_.indexPath.has_value() || isWrite_);
}

void PublishViewController::publishTapped()
{
    coverReader_->whenRead([this]() { publish(); });
}

void PublishViewController::publish()
{
    pathFile_ = publishPath();
    if (!QFileInfo::exists(pathFile_))
        return;
    if (isAnswerMode())
        uploadAnswerVideo();
    else
        uploadCommonVideo();
}

void PublishViewController::uploadCommonVideo()
{
    Analytics::shared().event(QStringLiteral("视频录制3发布"));
    const QString note = DescriptionText::normalised(textView_->text());
    {
        const QSignalBlocker quiet(textView_);
        textView_->setText(note);
    }
    if (note.isEmpty())
        return SharedHelpers::showMessage(QStringLiteral("视频描述内容不能为空！"));
    UploadParameters parameters;
    parameters.command = QStringLiteral("uploadvideo");
    parameters.videoNote = TextDigests::base64OfText(note);
    parameters.activityId = activityId_;
    parameters.inviteUsers = invited_;
    parameters.notifyUsers = mentioned_;
    startUpload(parameters);
}

void PublishViewController::uploadAnswerVideo()
{
    UploadParameters parameters;
    parameters.command = QStringLiteral("uploadanswervideo");
    parameters.questionId = answer_.question_id.text();
    startUpload(parameters);
}

void PublishViewController::startUpload(const UploadParameters& common)
{
    UploadParameters parameters = common;
    parameters.imageData = DraftSaver::jpegBytes(cover_);
    if (parameters.imageData.isEmpty())
        return Toast::show(QStringLiteral("封面图片处理错误"));
    parameters.videoPath = pathFile_;
    parameters.videoSecond = QString::number(videoSeconds_);
    overlay_->setFraction(0);
    overlay_->show();
    overlay_->raise();
    VideoUploader::shared().upload(
        parameters, this, [this](const QString&, float fraction) { overlay_->setFraction(fraction); },
        [this](const UploadOutcome& outcome) { uploadFinished(outcome); });
}

void PublishViewController::uploadFinished(const UploadOutcome& outcome)
{
    if (outcome.succeeded())
        publishSucceeded(outcome);
    else
        publishFailed(outcome.message);
}

void PublishViewController::publishSucceeded(const UploadOutcome& outcome)
{
    const bool answer = isAnswerMode();
    auto* finish = new PublishFinishedViewController;
    finish->setCover(cover_);
    finish->setVideoText(answer ? answer_.question_text.text() : textView_->text());
    finish->setIsQuestion(answer);
    finish->setVideoId(answer ? answer_.question_id.text() : outcome.videoId());
    finish->setComeFromActivityDetail(request_.comeFromActivityDetail);
    uploadFailure_ = false;
    QFile::remove(pathFile_);
    if (answer)
        QFile::remove(AppFilePaths::answeringQuestion());
    if (isWrite_ || request_.indexPath)
        dropDraft();
    ClipCleanup::cleanNativeVideo();
    navigationController()->pushViewController(finish, true);
    if (answer)
        postAnswerResult(answer_, false);
}

void PublishViewController::publishFailed(const QString& message)
{
    const bool answer = isAnswerMode();
    if (answer)
        QFile::remove(AppFilePaths::answeringQuestion());
    overlay_->hide();
    // The save's toast waits for the alert to go, so it never lies over the message.
    auto toast = std::make_shared<QString>();
    showSelfClosingAlert(message, [toast]() {
        if (!toast->isEmpty())
            Toast::show(*toast);
    });
    uploadFailure_ = true;
    *toast = storeDraft();
    if (!answer)
        return;
    navigationController()->popToRootViewController(false);
    NotificationCenter::shared().post(RecordingViewController::closeRoadNotification);
    postAnswerResult(answer_, true);
}

void PublishViewController::dropDraft()
{
    DraftStore::dropPublished(ClipLocation(request_.videoUrl).fileName());
    isWrite_ = false;
}
