/*
 * Runs the publish page from opening to leaving. Loading builds the views, hands them to the form,
 * adds the hidden upload overlay, and then reads the clip, the answered question and a reopened
 * draft. The save and publish buttons go through the clip reader, so they act only once the clip
 * has been read. Two things shape the later steps: whether the recording answers a question, and
 * whether the clip is already among the drafts, which decides the path to publish, the question
 * asked on going back and the clearing of the draft after a success.
 */
#include "recording/PublishViewController.h"

#include "core/session/AppFilePaths.h"
#include "core/ui/Look.h"
#include "core/ui/Toast.h"
#include "helpers/SharedHelpers.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"
#include "platform/services/Analytics.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/KeyboardLift.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusBar.h"
#include "recording/ClipFrames.h"
#include "recording/ClipLocation.h"
#include "recording/ClipReader.h"
#include "recording/DraftSaver.h"
#include "recording/DraftStore.h"
#include "recording/PublishForm.h"
#include "recording/PublishPageParts.h"
#include "recording/PublishUpload.h"
#include "recording/UploadOverlayView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>

namespace {
QString localPath(const QString& url)
{
    return url.startsWith(QLatin1String("file:")) ? QUrl(url).toLocalFile() : url;
}
}

// The header declares the form before the upload, and members are built in that order, so the
// upload receives a finished form. Swapping the two fields would pass it an unset pointer.
PublishViewController::PublishViewController(const PublishRequest& request, QWidget* parent)
    : ViewController(parent), request_(request), form_(new PublishForm(this)), upload_(new PublishUpload(this, form_))
{
    setObjectName(QStringLiteral("PublishViewController"));
    setTitle(QStringLiteral("添加描述"));
}

PublishViewController::~PublishViewController() = default;

QString PublishViewController::albumFolder()
{
    // The album the chooser lists, so a clip saved here is there to pick again.
    return Sandbox::album();
}

QString PublishViewController::descriptionText() const
{
    return form_->description();
}

QImage PublishViewController::cover() const
{
    return form_->cover();
}

QString PublishViewController::activityId() const
{
    return form_->activityId();
}

QStringList PublishViewController::invitedUsers() const
{
    return form_->invitedUsers();
}

QStringList PublishViewController::mentionedUsers() const
{
    return form_->mentionedUsers();
}

UploadOverlayView* PublishViewController::overlay() const
{
    return upload_->overlay();
}

void PublishViewController::topicChosen(const TopicModel& topic, bool invitesNext)
{
    form_->topicChosen(topic, invitesNext);
}

void PublishViewController::viewDidLoad()
{
    const QSize screen = DeviceProfile::screenSize();
    setBackgroundColor(Look::pageGrey);
    // The parts object is gone when this method ends; the views stay on the page, and the form and
    // this screen keep the pointers they need. The actions only run on a tap, when the form has
    // long been attached.
    const PublishPageParts parts(this, screen, request_.comeFromActivityDetail,
                                 {[this]() { goBack(); }, [this]() { saveTapped(); },
                                  [this]() { form_->coverTapped(); }, [this]() { form_->mentionTapped(); },
                                  [this]() { form_->choiceTapped(); }, [this]() { publishTapped(); }});
    bottomView_ = parts.bottomView;
    form_->attach(parts);
    upload_->buildOverlay();
    KeyboardLift::attach(this, QStringLiteral("完成"));
    // Shows all that was built directly on the page except the overlay, which waits for an upload.
    // This must come before the question and the draft are read: answer mode hides the bottom
    // view, and a later pass would show it again.
    for (QWidget* part : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        part->setVisible(part != overlay());
    readDefaultCover();
    writeToAlbum();
    readQuestion();
    // Comes after the question, so that a reopened answer draft replaces whatever the question
    // file put into the answer.
    readReopenedDraft();
}

// Read on the pool: the screen answers while the clip is opened. Saving and publishing wait
// for the cover; a cover the user chose meanwhile is kept.
void PublishViewController::readDefaultCover()
{
    coverReader_ = new ClipReader(this);
    coverReader_->start(localPath(request_.videoUrl), true, [this](const ClipReader::Result& read) {
        // Without a video track the length stays 0 and no default cover is taken; the page itself
        // stays open.
        if (!read.info || !read.info->hasVideo)
            return Toast::show(QStringLiteral("视频格式错误"));
        videoSeconds_ = int(read.info->wholeSeconds());
        // The test is made when the frame arrives, not when reading starts, because the user may
        // have picked a cover in between.
        if (!read.firstFrame.isNull() && !form_->hasCover())
            form_->takeFirstFrame(ClipFrames::centredSquare(read.firstFrame));
    });
}

void PublishViewController::writeToAlbum()
{
    // The album is a folder of the sandbox; a folder that cannot be made is the user's refusal.
    const QString folder = albumFolder();
    const QString source = localPath(request_.videoUrl);
    // Both tests are needed: making the path must succeed, and what stands there must be a folder
    // that can take files.
    if (QDir().mkpath(folder) && QFileInfo(folder).isDir()) {
        // A long clip takes a while to copy, and the screen answers meanwhile. The copy lands
        // whole or not at all.
        Dispatch::global([source, target = folder + '/' + ClipLocation(request_.videoUrl).fileName()]() {
            // Works on copied strings alone, so it may finish after the screen is gone.
            // QFile::copy does not overwrite, so a clip opened a second time leaves the copy
            // already in the album as it is.
            QFile::copy(source, target);
        });
        return;
    }
    AlertCenter::shared().show({QStringLiteral("无法访问相册"),
                                QStringLiteral("“卢米可”想访问您的照片，选择“设置”，当前视频将自动存入草稿箱。"),
                                {QStringLiteral("设置"), QStringLiteral("取消")},
                                0,
                                [self = QPointer(this)](int button) {
                                    // The alert may outlive the screen, so the guarded pointer is
                                    // tested before anything is saved.
                                    if (self && button == 0)
                                        self->saveDraft();
                                }});
}

void PublishViewController::readQuestion()
{
    // A file that gives no question leaves the default one in place, and its flag then decides
    // whether this is an answer.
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
    // The row comes from the opener and the drafts are read afresh, so an index outside the list
    // leaves the page as a new one.
    if (index < 0 || index >= drafts.size())
        return;
    const DraftModel& draft = drafts[index];
    if (draft.fromQuestion.boolValue()) {
        // Answer mode is read from the question's flag, not from the answer, so a reopened answer
        // must set it by hand. The draft itself then serves as the answer and brings the
        // question's id and text.
        question_.comefromQuestion = true;
        answer_ = draft;
        enterAnswerMode();
    }
    if (!draft.videoDescribe.isEmpty())
        form_->showDescription(draft.videoDescribe.text());
}

void PublishViewController::enterAnswerMode()
{
    // Needs the bottom view, so it may run only after the page's parts are built.
    bottomView_->hide();
    setBackgroundColor(Qt::white);
}

void PublishViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    StatusBar::setHidden(true);
    if (NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(true, animated);
    form_->observeCoverCuts();
}

void PublishViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    form_->observeInvitation();
}

void PublishViewController::goBack()
{
    form_->stopObservingInvitation();
    // A clip already kept, or opened from the drafts, has nothing to lose, so the page closes
    // without asking.
    if (isWrite_ || request_.isDraft)
        return void(navigationController()->popViewController(true));
    AlertCenter::shared().show({QString(),
                                QStringLiteral("存入草稿箱"),
                                {QStringLiteral("否"), QStringLiteral("是")},
                                0,
                                [self = QPointer(this)](int button) {
                                    if (!self)
                                        return;
                                    // Index 1 is "是": the clip is saved once its cover is read,
                                    // and then the whole flow is dismissed. "否" goes back one
                                    // screen only and forgets the question, so that the next
                                    // publish page does not open as an answer to it.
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
    // An empty text means the save failed and has already shown its own message.
    if (const QString toast = storeDraft(); !toast.isEmpty())
        Toast::show(toast);
}

QString PublishViewController::storeDraft()
{
    Analytics::shared().event(QStringLiteral("视频录制3草稿箱"));
    // Filled by position, so the order here must follow the fields of the clip struct.
    DraftSaver::Clip clip{request_.videoUrl,     form_->description(),    form_->cover(),
                          form_->hasCover(),     upload_->failed(),       form_->activityId(),
                          form_->invitedUsers(), form_->mentionedUsers(), question_};
    switch (DraftSaver::save(clip)) {
    case DraftSaver::Result::AlreadyThere:
        // A clip found there counts as kept, just like a fresh save: going back no longer asks,
        // and publishing takes the path of a kept clip.
        isWrite_ = true;
        return QStringLiteral("该视频在草稿箱已存在");
    case DraftSaver::Result::NoCover:
        // The failed cases show their message here and return nothing, and the kept flag stays as
        // it was, so going back still offers to save.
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
    // True for a reopened draft as well as for a clip kept during this visit. For example, a
    // failed upload saves the clip, and the next try then asks for the kept clip's path.
    return ClipLocation(request_.videoUrl).publishPath(request_.indexPath.has_value() || isWrite_);
}

void PublishViewController::publishTapped()
{
    // The path is worked out inside the callback, so a save that was waiting for the same reading
    // and ran first is taken into account.
    coverReader_->whenRead([this]() { upload_->publish(publishPath()); });
}

void PublishViewController::dropKeptDraft()
{
    if (!isWrite_ && !request_.indexPath)
        return;
    // Found by file name, not by row, because a clip kept during this visit has no row in the
    // request.
    DraftStore::dropPublished(ClipLocation(request_.videoUrl).fileName());
    isWrite_ = false;
}
