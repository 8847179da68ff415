#include "recording/PublishViewController.h"

#include "core/session/Session.h"
#include "core/shell/Router.h"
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
void showSelfClosingAlert(QObject* context, const QString& message)
{
    AlertCenter::shared().showNow({QString(), message, {failureCloseMessage}, 0, {}});
    Dispatch::after(1000, context, [message]() {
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
    NotificationCenter::defaultCenter().post(QStringLiteral("questionUploadResult"), result);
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
    NotificationCenter::defaultCenter().removeObserver(this);
}

QString PublishViewController::albumFolder()
{
    return Sandbox::root() + QStringLiteral("/Album");
}

QString PublishViewController::descriptionText() const
{
    return textView_ ? textView_->text() : QString();
}

void PublishViewController::viewDidLoad()
{
    const QSize screen = DeviceProfile::screenSize();
    setBackgroundColor(Look::pageGrey);
    buildTopArea(screen.width(), screen.height());
    buildBottomPanel(screen.width(), screen.height());
    buildPublishButton(screen.width(), screen.height());
    overlay_ = new UploadOverlayView(this);
    KeyboardLift::attach(this, QStringLiteral("完成"));
    for (QWidget* part : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        part->setVisible(part != overlay_);
    readDefaultCover();
    writeToAlbum();
    readQuestion();
    readReopenedDraft();
}

void PublishViewController::buildTopArea(int w, int h)
{
    const int topHeight = h * 2 / 5 + 60;
    topView_ = new QWidget(this);
    topView_->setObjectName(QStringLiteral("topView"));
    topView_->setGeometry(0, 0, w, topHeight);
    Look::setBackground(topView_, Qt::white);

    auto* back = new QWidget(topView_);
    back->setObjectName(QStringLiteral("backControl"));
    back->setGeometry(0, 15, 70, 40);
    auto* arrow = Look::picture(back, QStringLiteral("backArrow"), Look::frame(QRectF(8, 10.5, 19, 19)));
    Look::setPicture(arrow, QStringLiteral("1.5vfanhui.svg"));
    Look::label(back, QStringLiteral("backLabel"), QRectF(27, 10, 40, 20), Look::slate, 14)
        ->setText(QStringLiteral("返回"));
    TapRecognizer::attach(back, [this]() { goBack(); });

    Look::label(topView_, QStringLiteral("titleLabel"), QRectF((w - 100) / 2.0, 20, 100, 30), Look::slate, 17,
                Qt::AlignCenter)
        ->setText(QStringLiteral("添加描述"));
    auto* save = new PaintedButton(topView_);
    save->setObjectName(QStringLiteral("saveDraftButton"));
    save->setGeometry(w - 80, 20, 70, 30);
    save->setText(QStringLiteral("存草稿箱"));
    save->setFont(Look::systemFont(14));
    save->setTitleColor(Look::slate);
    connect(save, &QPushButton::clicked, this, &PublishViewController::saveTapped);
    auto* line = new QWidget(topView_);
    line->setGeometry(Look::frame(QRectF(0, 59.5, w, 0.5)));
    Look::setFill(line, Look::hairline);

    const int side = topHeight - 60;
    cutImage_ = new QLabel(topView_);
    cutImage_->setObjectName(QStringLiteral("cutImage"));
    cutImage_->setGeometry((w - side) / 2, topHeight / 2 + 30 - side / 2, side, side);
    cutImage_->setScaledContents(true);
    Look::setBackground(cutImage_, Qt::gray);
    auto* band = Look::label(cutImage_, QStringLiteral("chooseCoverBand"), QRectF(0, side - 40, side, 40), Qt::white,
                             14, Qt::AlignCenter);
    band->setText(QStringLiteral("选择封面"));
    Look::setBackground(band, Look::shade);
    TapRecognizer::attach(cutImage_, [this]() { coverTapped(); });
}

QPushButton* PublishViewController::choiceButton(QWidget* parent, const QString& name, const QString& title,
                                                 const QRect& frame)
{
    auto* button = new PaintedButton(parent);
    button->setObjectName(name);
    button->setGeometry(frame);
    button->setText(title);
    button->setFont(Look::systemFont(14));
    button->setTitleColor(Look::actionBlue);
    button->setBackgroundColor(Look::white);
    return button;
}

void PublishViewController::buildBottomPanel(int w, int h)
{
    const int top = h * 2 / 5 + 60;
    bottomView_ = new QWidget(this);
    bottomView_->setObjectName(QStringLiteral("bottomView"));
    bottomView_->setGeometry(0, top, w, h - 49 - top);
    Look::setBackground(bottomView_, Look::pageGrey);
    const int boxHeight = bottomView_->height() - 20 - 39 - 10;
    auto* box = new QWidget(bottomView_);
    box->setObjectName(QStringLiteral("descriptionBox"));
    box->setGeometry(10, 10, w - 20, boxHeight);
    Look::setPanel(box, Qt::white, 5);
    textView_ = new TextView(box);
    textView_->setObjectName(QStringLiteral("textView"));
    textView_->setGeometry(4, 4, box->width() - 8, boxHeight - 24);
    Look::setEditorLook(textView_, {Look::darkGrey, Qt::white, 0, 15, true});
    textView_->setShouldChangeText([this](const QString& replacement) { return allowsDescriptionChange(replacement); });
    textView_->setDidBeginEditing([this]() { placeHold_->hide(); });
    textView_->setDidEndEditing([this]() { placeHold_->setVisible(textView_->text().isEmpty()); });
    connect(textView_, &QPlainTextEdit::textChanged, this, &PublishViewController::descriptionChanged);
    placeHold_ = Look::label(box, QStringLiteral("placeHold"), QRectF(10, 10, 200, 20), Look::slate, 15);
    placeHold_->setText(QStringLiteral("点击添加描述"));
    placeHold_->setAttribute(Qt::WA_TransparentForMouseEvents);
    counter_ = Look::label(box, QStringLiteral("lbNums"), QRectF(box->width() - 110, boxHeight - 20, 100, 16),
                           Qt::lightGray, 12, Qt::AlignRight | Qt::AlignVCenter);

    const int y = bottomView_->height() - 39;
    auto* mention =
        choiceButton(bottomView_, QStringLiteral("mentionButton"), QStringLiteral("@好友"), QRect(0, y, w / 2, 39));
    connect(mention, &QPushButton::clicked, this, &PublishViewController::mentionTapped);
    const bool fromTopic = request_.comeFromActivityDetail == QLatin1String("YES");
    auto* choice = choiceButton(bottomView_, QStringLiteral("choiceButton"),
                                fromTopic ? QStringLiteral("邀请好友") : QStringLiteral("参加专题"),
                                QRect(w / 2, y, w - w / 2, 39));
    connect(choice, &QPushButton::clicked, this, &PublishViewController::choiceTapped);
    auto* divider = new QWidget(bottomView_);
    divider->setGeometry(Look::frame(QRectF(w / 2.0, y + 8, 0.5, 23)));
    Look::setFill(divider, Look::hairline);
}

void PublishViewController::buildPublishButton(int w, int h)
{
    auto* publish = new PaintedButton(this);
    publish->setObjectName(QStringLiteral("publishButton"));
    publish->setGeometry(0, h - 49, w, 49);
    publish->setText(QStringLiteral("发布"));
    publish->setFont(Look::systemFont(16));
    publish->setTitleColor(Look::white);
    publish->setBackgroundColor(Look::actionBlue);
    connect(publish, &QPushButton::clicked, this, &PublishViewController::publishTapped);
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
        QFile::copy(source, folder + '/' + ClipLocation(request_.videoUrl).fileName());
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
    if (auto stored = MyQuestionModel::readQuestionFile(Session::answeringQuestionPath()))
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
    if (request_.comeFromActivityDetail == QLatin1String("YES")) {
        FriendPickerSettings settings;
        settings.comeFromActivityDetail = QStringLiteral("YES");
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

void PublishViewController::topicChosen(const TopicModel& topic, const QString& state)
{
    if (state == QLatin1String("NO") && request_.comeFromActivityDetail != QLatin1String("YES"))
        SharedHelpers::showMessage(QStringLiteral("您已选择了 %1专题").arg(topic.activity_name.text()));
    activityId_ = topic.activity_id.text();
    activityName_ = topic.activity_name.text();
}

void PublishViewController::observeInvitation()
{
    NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("mygoodfrend"),
                                                    [this](const Notification& note) {
                                                        friendInvited(note.userInfo.value("textOne").toMap());
                                                    });
}

void PublishViewController::friendInvited(const QVariantMap& user)
{
    NotificationCenter::defaultCenter().removeObserver(this, QStringLiteral("mygoodfrend"));
    invited_.clear();
    const bool fromTopic = request_.comeFromActivityDetail == QLatin1String("YES");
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
    NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("updateCutImage"),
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
    NotificationCenter::defaultCenter().removeObserver(this, QStringLiteral("mygoodfrend"));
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
                                    QFile::remove(Session::answeringQuestionPath());
                                    self->navigationController()->popViewController(true);
                                }});
}

void PublishViewController::saveTapped()
{
    coverReader_->whenRead([this]() { saveDraft(); });
}

void PublishViewController::saveDraft()
{
    Analytics::shared().event(QStringLiteral("视频录制3草稿箱"));
    DraftSaver::Clip clip{request_.videoUrl, textView_->text(), cover_,     hasFrame_, uploadFailure_,
                          activityId_,       invited_,          mentioned_, question_};
    switch (DraftSaver::save(clip)) {
    case DraftSaver::Result::AlreadyThere:
        isWrite_ = true;
        return Toast::show(QStringLiteral("该视频在草稿箱已存在"));
    case DraftSaver::Result::NoCover:
        return SharedHelpers::showMessage(QStringLiteral("加载视频封面错误！"));
    case DraftSaver::Result::NotWritten:
        return SharedHelpers::showMessage(QStringLiteral("草稿保存失败"));
    case DraftSaver::Result::Saved:
        Toast::show(QStringLiteral("视频已存入草稿箱"));
        isWrite_ = true;
        break;
    }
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
    parameters.videoNote = Session::base64OfText(note);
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
    VideoUploader::instance().upload(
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
        QFile::remove(Session::answeringQuestionPath());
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
        QFile::remove(Session::answeringQuestionPath());
    overlay_->hide();
    showSelfClosingAlert(this, message);
    uploadFailure_ = true;
    saveDraft();
    if (!answer)
        return;
    navigationController()->popToRootViewController(false);
    NotificationCenter::defaultCenter().post(QStringLiteral("MakeVideoPop"));
    postAnswerResult(answer_, true);
}

void PublishViewController::dropDraft()
{
    DraftStore::dropPublished(ClipLocation(request_.videoUrl).fileName());
    isWrite_ = false;
}
