/*
 * Shows the drafts box newest first and sends failed drafts again. drafts_ is the screen's copy of
 * the stored list: it is refreshed on each appearance, and later changes go to it first and are
 * then written back. A re-upload runs from reupload through startReupload to reuploadFinished,
 * which removes the draft or marks it failed. Meanwhile uploading_, uploadingClip_ and progress_
 * tell the cells what to show, and opening a draft, starting another upload and going back are
 * refused.
 */
#include "recording/DraftsViewController.h"

#include "core/session/Session.h"
#include "core/session/TextDigests.h"
#include "core/shell/ShellNotifications.h"
#include "core/ui/Look.h"
#include "core/ui/Toast.h"
#include "helpers/SharedHelpers.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "recording/ClipFrames.h"
#include "recording/ClipPreviewViewController.h"
#include "recording/DraftSaver.h"
#include "recording/DraftStore.h"
#include "recording/DraftTableViewCell.h"
#include "recording/VideoUploader.h"

#include <QFile>
#include <QLabel>

namespace {
// A re-upload starts only for a draft younger than this.
constexpr double reuploadHours = 47;

void alertWithOk(const QString& message)
{
    AlertCenter::shared().show({QString(), message, {QStringLiteral("好")}, 0, {}});
}

// What a draft sends again: its own command and question or description; no topic, invited or
// mentioned users.
UploadParameters reuploadParameters(const DraftModel& draft, const QString& videoPath)
{
    UploadParameters parameters;
    if (draft.fromQuestion.boolValue()) {
        parameters.command = QStringLiteral("uploadanswervideo");
        parameters.questionId = draft.question_id.text();
    } else {
        parameters.command = QStringLiteral("uploadvideo");
        parameters.videoNote = TextDigests::base64OfText(draft.videoDescribe.text());
    }
    // The stored cover may be PNG or JPEG, so it is decoded and encoded again as JPEG. Bytes that
    // do not decode leave imageData empty, which startReupload checks for.
    QImage cover;
    cover.loadFromData(draft.imgDate.variant().toByteArray());
    parameters.imageData = DraftSaver::jpegBytes(cover);
    parameters.videoPath = videoPath;
    const auto info = ClipFrames::probe(videoPath);
    // A clip that cannot be probed is sent with a length of "0".
    parameters.videoSecond = QString::number(info ? info->wholeSeconds() : 0);
    return parameters;
}
}

DraftsViewController::DraftsViewController(QWidget* parent) : BaseViewController(parent)
{
    setObjectName(QStringLiteral("DraftsViewController"));
}

DraftsViewController::~DraftsViewController() = default;

void DraftsViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("草稿箱"));
    const QSize screen = DeviceProfile::screenSize();
    table_ = new TableView(TableView::Style::Plain, view());
    table_->setObjectName(QStringLiteral("draftsTable"));
    // The table starts 64 below the top and is shortened by as much: a screen 568 high leaves it
    // 504.
    table_->setGeometry(0, 64, screen.width(), screen.height() - 64);
    table_->registerClass<DraftTableViewCell>(DraftTableViewCell::reuseIdentifier);
    table_->setRowHeight(DraftTableViewCell::rowHeight);
    table_->setBackgroundColor(Look::pageGrey);
    table_->setSeparatorColor(Look::hairline);
    table_->setTableFooterView(new QWidget);
    table_->setDataSource(this);
    table_->show();
}

void DraftsViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // Old drafts are dropped before the table asks for rows, so an expired one is not shown on
    // return to this screen.
    drafts_ = DraftStore::expire(Clock::current().now());
    DraftStore::write(drafts_);
    table_->reloadData();
    refreshBanner();
}

int DraftsViewController::numberOfRows(TableView&, int)
{
    return int(drafts_.size());
}

TableViewCell* DraftsViewController::cellForRow(TableView& table, const IndexPath& path)
{
    // The cast relies on viewDidLoad having registered DraftTableViewCell under this identifier.
    auto* cell = static_cast<DraftTableViewCell*>(table.dequeueReusableCell(DraftTableViewCell::reuseIdentifier));
    const DraftModel& draft = drafts_.at(indexOfRow(path.row));
    // The uploading row is recognised by clip name, not by number, because rows move when a draft
    // is deleted.
    const bool uploadingThis = uploading_ && draft.fileName.text() == uploadingClip_;
    cell->configure(draft, Clock::current().now(), uploading_, uploadingThis);
    // configure replaces the percentage label, so the last known fraction has to be put on the new
    // one. Without this, a reload during an upload would lose the number until the next progress
    // report.
    if (uploadingThis)
        cell->setProgress(progress_);
    // Cells are reused. Without dropping the old connections, a cell filled twice would answer one
    // tap twice.
    cell->disconnect(this);
    // The row is looked up at the time of the tap, since deletions may have moved the cell since
    // it was filled.
    connect(cell, &DraftTableViewCell::editTapped, this,
            [this](DraftTableViewCell* row) { openDraft(table_->indexPathForCell(row).row); });
    connect(cell, &DraftTableViewCell::reuploadTapped, this, &DraftsViewController::reupload);
    return cell;
}

void DraftsViewController::didSelectRow(TableView& table, const IndexPath& path)
{
    openDraft(path.row);
    table.deselectRow(path, true);
}

bool DraftsViewController::canDeleteRow(TableView&, const IndexPath&)
{
    return true;
}

void DraftsViewController::commitDeleteRow(TableView&, const IndexPath& path)
{
    deleteDraft(path.row);
}

// Gives -1 when the draft has left the list, which can happen during an upload because rows stay
// deletable.
int DraftsViewController::rowOfClip(const QString& fileName) const
{
    for (int row = 0; row < drafts_.size(); ++row)
        if (drafts_.at(indexOfRow(row)).fileName.text() == fileName)
            return row;
    return -1;
}

void DraftsViewController::openDraft(int row)
{
    if (uploading_ || row < 0 || row >= drafts_.size())
        return;
    const DraftModel& draft = drafts_.at(indexOfRow(row));
    auto* preview = new ClipPreviewViewController;
    // Plays the copy in the drafts' folder; the draft's stored address supplies only the file
    // name.
    preview->setVideoUrl(QStringLiteral("file://") + DraftStore::clipCopyPath(draft));
    preview->setIndexPath(IndexPath::forRow(row));
    preview->setIsDraft(true);
    preview->setActivityId(draft.activeId.text());
    navigationController()->pushViewController(preview, true);
}

void DraftsViewController::deleteDraft(int row)
{
    // A row of -1 from rowOfClip ends here, so reuploadFinished may pass it on unchecked.
    if (row < 0 || row >= drafts_.size())
        return;
    // The list shrinks before the table removes its row, because numberOfRows answers from drafts_
    // and the two have to agree.
    drafts_.removeAt(indexOfRow(row));
    table_->deleteRows(0, row, 1);
    refreshBanner();
    DraftStore::write(drafts_);
}

void DraftsViewController::replaceDraft(int row, const DraftModel& draft)
{
    if (row < 0 || row >= drafts_.size())
        return;
    drafts_[indexOfRow(row)] = draft;
    DraftStore::write(drafts_);
    table_->reloadData();
    // The new record may have changed failedUpload, which decides whether the banner is shown.
    refreshBanner();
}

void DraftsViewController::refreshBanner()
{
    // One failed draft is enough for the banner; when none is left, the header is taken away.
    const bool anyFailed =
        std::any_of(drafts_.cbegin(), drafts_.cend(), [](const DraftModel& d) { return d.failedUpload.boolValue(); });
    if (!anyFailed)
        return table_->setTableHeaderView(nullptr);
    auto* banner = Look::label(nullptr, QStringLiteral("failureBanner"), QRectF(0, 0, table_->width(), 29), Look::coral,
                               12, Qt::AlignCenter);
    Look::setBackground(banner, Look::warningPink);
    banner->setText(QStringLiteral("您有视频上传失败，请重新上传"));
    table_->setTableHeaderView(banner);
}

void DraftsViewController::setUploading(bool uploading)
{
    uploading_ = uploading;
    if (!uploading)
        uploadingClip_.clear();
    // The cells read uploading_ and uploadingClip_ while reloading, so whoever starts an upload
    // sets the clip name before calling this.
    table_->reloadData();
}

void DraftsViewController::reupload(DraftTableViewCell* cell)
{
    const int row = table_->indexPathForCell(cell).row;
    if (uploading_ || row < 0 || row >= drafts_.size())
        return;
    const DraftModel draft = drafts_.at(indexOfRow(row));
    uploadingClip_ = draft.fileName.text();
    progress_ = 0;
    setUploading(true);
    // The row already shows its percentage at this point; if the upload could not start, the
    // buttons return to normal.
    if (!startReupload(draft))
        setUploading(false);
}

bool DraftsViewController::startReupload(const DraftModel& draft)
{
    // Written as a negated "less than" so that a draft without a valid date, whose age is NaN, is
    // refused too. At 46.9 hours a draft may go; from 47 it may not, although one without isVIP
    // stays listed until 48.
    if (!(draft.ageInHours(Clock::current().now()) < reuploadHours)) {
        alertWithOk(QStringLiteral("该视频已过期"));
        return false;
    }
    const QString videoPath = DraftStore::clipCopyPath(draft);
    const UploadParameters parameters = reuploadParameters(draft, videoPath);
    if (parameters.imageData.isEmpty()) {
        Toast::show(QStringLiteral("封面图片处理错误"));
        return false;
    }
    // The callbacks hold the clip's name and look the row up each time, as other drafts may be
    // deleted while the upload runs.
    const QString fileName = draft.fileName.text();
    VideoUploader::shared().upload(
        parameters, this,
        [this, fileName](const QString&, float fraction) {
            // Kept even when no cell is there to show it, so that cellForRow can hand it to a cell
            // filled later.
            progress_ = fraction;
            const int row = rowOfClip(fileName);
            if (auto* cell = static_cast<DraftTableViewCell*>(table_->cellForRow(IndexPath::forRow(row))))
                cell->setProgress(fraction);
        },
        [this, fileName, videoPath](const UploadOutcome& outcome) { reuploadFinished(fileName, videoPath, outcome); });
    return true;
}

void DraftsViewController::reuploadFinished(const QString& fileName, const QString& videoPath,
                                            const UploadOutcome& outcome)
{
    const int row = rowOfClip(fileName);
    // Comes first for both outcomes: it unlocks the buttons and goBack before the list changes.
    setUploading(false);
    if (outcome.succeeded()) {
        // deleteDraft handles the record alone, so the clip's copy is removed here.
        QFile::remove(videoPath);
        deleteDraft(row);
        return completeVideoUpload();
    }
    SharedHelpers::showMessage(outcome.message);
    // The draft was deleted during the upload, so there is no record left to mark as failed.
    if (row < 0)
        return;
    DraftModel draft = drafts_.at(indexOfRow(row));
    draft.failedUpload = QVariant(true);
    // Saves the mark and redraws, which brings up the banner and the row's failure line with its
    // retry button.
    replaceDraft(row, draft);
}

void DraftsViewController::completeVideoUpload()
{
    TabBarController* tabs = tabBarController();
    // When the controller has no tab bar controller of its own, the window's root is tried; the
    // cast gives null if that is something else, and the tab is then left alone.
    if (!tabs && hostWindow())
        tabs = qobject_cast<TabBarController*>(hostWindow()->rootViewController());
    if (tabs)
        tabs->setSelectedIndex(0);
    if (NavigationController* road = navigationController())
        road->popViewController(false);
    NotificationCenter& centre = NotificationCenter::shared();
    // An answer posts its own notification in addition to roadDone, and before it.
    if (comeFromQuestion_)
        centre.post(ShellNotifications::answerSentFromDrafts);
    centre.post(ShellNotifications::roadDone);
}

void DraftsViewController::goBack()
{
    // Leaving is refused until reuploadFinished clears uploading_; the user gets an alert instead.
    if (uploading_)
        return alertWithOk(QStringLiteral("视频正在上传，请耐心等待！"));
    BaseViewController::goBack();
}
