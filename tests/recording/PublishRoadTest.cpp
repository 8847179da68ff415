/*
 * Drives the publish screen by taps and typing against a development server inside the test, then
 * checks what was sent, what the user is told and what is left on disk. The first test goes the
 * whole way from recording a clip to the finished screen; the others start at the publish screen
 * through PublishStage and each look at one branch: failed uploads, repeated saving, a slow read,
 * a refused album and a clip without a picture. Work on the pool ends during settle, so the checks
 * on its results come after that call.
 */
#include "core/session/Session.h"
#include "core/ui/Toast.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/media/TestPatternWriter.h"
#include "platform/services/SocialClient.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/KeyboardLift.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"
#include "recording/ClipPreviewViewController.h"
#include "recording/CoverPickerViewController.h"
#include "recording/DraftStore.h"
#include "recording/PublishFinishedViewController.h"
#include "recording/PublishViewController.h"
#include "recording/UploadOverlayView.h"
#include "tests/recording/HeldClipReads.h"
#include "tests/recording/PublishStage.h"
#include "tests/recording/RecordingStage.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

namespace {
// Shared by the observers that listen() adds, which append to it in the order the notifications
// come.
QStringList posted;

void listen(QObject* owner)
{
    // Cleared before the observers are added, so names left by an earlier use cannot satisfy a
    // later check.
    posted.clear();
    for (const char* name : {"Makepresent", "goToFocusVC", "MakeVideoPop", "questionUploadResult", "videoSavedDraft"})
        NotificationCenter::shared().addObserver(owner, QString::fromLatin1(name),
                                                 [](const Notification& note) { posted << note.name; });
}

// The object key is what follows the last slash: "bucket/abcMovie" gives "abcMovie".
QString keyOf(const QString& address)
{
    return address.section('/', -1);
}
}

// The publish road through the screens, and what the object store and the server receive.
class PublishRoadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recordedClipIsPublishedAndShared()
    {
        RecordingStage stage;
        stage.harness.signIn();
        // The shipped settings: no social app is on this machine.
        listen(this);
        stage.open();
        stage.chooseMode(2);
        stage.recordTapped(70);
        QVERIFY(stage.tapNext());
        stage.settle();
        stage.settle();
        QVERIFY(stage.preview());
        stage.road->finishTransition();
        QVERIFY(stage.driver.tap("nextButton"));
        stage.road->finishTransition();
        stage.settle();
        auto* publish = qobject_cast<PublishViewController*>(stage.road->topViewController());
        QVERIFY(publish);
        QVERIFY(!publish->cover().isNull());
        // The recorded picture need not be square, but the cover made from it is.
        QCOMPARE(publish->cover().width(), publish->cover().height());

        QVERIFY(stage.driver.tap("cutImage"));
        stage.window.finishTransition();
        // The clip is opened on the pool, then its frames are read there.
        stage.settle();
        stage.settle();
        auto* picker = publish->findChild<CoverPickerViewController*>();
        // The picker may hang under the publish screen or elsewhere in the window, so both are
        // searched.
        if (!picker)
            picker = stage.window.findChild<CoverPickerViewController*>();
        QVERIFY(picker);
        QVERIFY(!picker->frames().isEmpty());
        // The last frame of the strip, on its part inside the window.
        const int last = int(picker->frames().size()) - 1;
        QVERIFY(stage.driver.tap(picker->findChild<QWidget*>(QString("frameCell%1").arg(last)), QPoint(10, 10)));
        QCOMPARE(picker->selectedFrame(), last);
        // Taken before confirming, while the picker is surely there; the publish screen must end
        // up with exactly this image.
        const QImage chosen = picker->croppedCover();
        QVERIFY(stage.driver.tap("confirmButton"));
        stage.window.finishTransition();
        stage.settle();
        QCOMPARE(publish->cover(), chosen);

        auto* text = publish->findChild<TextView*>("textView");
        // The leading blanks, the line break and the run of blanks are there on purpose: the field
        // must keep them as typed, while the note sent further down is checked separately.
        QVERIFY(stage.driver.type("textView", "  ab"));
        QTest::keyClick(text, Qt::Key_Return);
        QVERIFY(stage.driver.type("textView", "cd   ef "));
        QCOMPARE(text->text(), QString("  ab\ncd   ef "));
        // The screen comes up above the keyboard before the user reaches for "发布".
        stage.harness.advance(KeyboardLift::liftMs);
        QVERIFY(stage.driver.tap("publishButton"));
        QVERIFY(publish->overlay()->isVisible());
        // Leaving the publish screen is the sign that the upload went through, so this waits for
        // the top screen to change rather than for a fixed time.
        QVERIFY(stage.harness.waitFor([&]() { return stage.road->topViewController() != publish; }));
        stage.road->finishTransition();
        // The keyboard goes with the publish screen.
        QVERIFY(!KeyboardService::shared().isVisible());
        stage.harness.advance(KeyboardService::slideMs);
        stage.settle();

        const auto sent = stage.harness.server().last("uploadvideo");
        QVERIFY(sent);
        const QVariantMap info = sent->envelope.value("info").toMap();
        // QVariantMap keeps its keys sorted, so the expected names stand in alphabetical order,
        // and an extra or missing field fails the comparison.
        QCOMPARE(QStringList(info.keys()), QStringList({"cover_uri", "duration_second", "video_note", "video_uri"}));
        // The note travels encoded, not as plain text. The expected string belongs to the text
        // typed above, so the two must be changed together.
        QCOMPARE(info.value("video_note").toString(), QString("YWIgY2QgZWY="));
        // The ending "vedioCoverImage" has 15 characters and "Movie" has 5, so keys of 70 and 60
        // both leave 55 characters before the ending. The spelling of the ending is part of what
        // is checked.
        QCOMPARE(keyOf(info.value("cover_uri").toString()).size(), 70);
        QVERIFY(keyOf(info.value("cover_uri").toString()).endsWith("vedioCoverImage"));
        QCOMPARE(keyOf(info.value("video_uri").toString()).size(), 60);
        QVERIFY(keyOf(info.value("video_uri").toString()).endsWith("Movie"));
        QCOMPARE(info.value("duration_second").toString(), QString("3"));
        // Where the progress last stood is not fixed, so only its form is checked: whole digits
        // and a percent sign, no decimals.
        static const QRegularExpression progress("^视频上传中\\.\\.\\.\\d+%$");
        QVERIFY(progress.match(publish->overlay()->progressText()).hasMatch());

        auto* finish = qobject_cast<PublishFinishedViewController*>(stage.road->topViewController());
        QVERIFY(finish);
        // With no social app on the machine, copying the link is the one way of sharing left.
        QCOMPARE(finish->itemTitles(), QStringList({"复制链接"}));
        QVERIFY(!finish->findChild<QLabel*>("finishedBadge")->pixmap().isNull());
        // The id is what follows the last "=" of the link, and the server must know a video by
        // that id, which ties the link to the clip just published.
        const QString videoId = finish->shareLink().section('=', -1);
        QVERIFY(stage.harness.server().data().catalogue().videoInfo(videoId, {}));
        QVERIFY(stage.driver.tap("shareItem_复制链接"));
        QCOMPARE(QGuiApplication::clipboard()->text(), finish->shareLink());
        QVERIFY(finish->shareLink().endsWith("/lumekoh5/shi.html?id=" + videoId));

        QVERIFY(stage.driver.tap("doneButton"));
        stage.settle();
        QVERIFY(posted.contains("Makepresent"));
        QVERIFY(posted.contains("goToFocusVC"));
        stage.harness.settle();
        // A published clip leaves neither its file in the videos folder nor a draft behind.
        QCOMPARE(QDir(Sandbox::documents() + "/videos").entryList(QDir::Files), QStringList());
        QVERIFY(DraftStore::read().isEmpty());
    }

    void progressReadsInWholePercent()
    {
        TestHarness harness;
        QWidget host;
        UploadOverlayView overlay(&host);
        // As a float, 0.42 is stored a little low, at about 0.41999999. Widened to double,
        // multiplied by 100 and cut off it would read 41, so the text has to come from a
        // calculation that gives 42.
        overlay.setFraction(0.42f);
        QCOMPARE(overlay.progressText(), QString("视频上传中...42%"));
    }

    // The rows fail at ever later points: the cover, then the clip, then the command to the
    // server. clipSent says whether the clip's upload made progress, commandSent whether the
    // server was asked to publish. An empty message means that the alert must say something, but
    // its wording is left open.
    void failedUploadsKeepAFailedDraft_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("clipSent");
        QTest::addColumn<bool>("commandSent");
        QTest::newRow("cover without body") << "nobody:cover"
                                            << ""
                                            << "视频上传失败" << false << false;
        QTest::newRow("cover with empty key") << "emptykey:cover"
                                              << ""
                                              << "上传失败" << false << false;
        QTest::newRow("clip without hash") << "nohash:video"
                                           << ""
                                           << "上传失败" << true << false;
        QTest::newRow("server refusal") << "none"
                                        << "视频太短"
                                        << "视频太短" << true << true;
        QTest::newRow("transport") << "none"
                                   << "http"
                                   << "" << true << true;
    }

    void failedUploadsKeepAFailedDraft()
    {
        QFETCH(QString, fault);
        QFETCH(QString, refusal);
        QFETCH(QString, message);
        QFETCH(bool, clipSent);
        QFETCH(bool, commandSent);
        PublishStage publish;
        DevServer& server = publish.stage.harness.server();
        // The parsed value is dereferenced unchecked, so each row needs a fault that parse knows;
        // "none" counts as one.
        server.data().setUploadFault(*UploadFault::parse(fault));
        // "http" makes the command fail with status 500, any other text is returned as the
        // server's refusal, and an empty one leaves the command alone.
        if (refusal == QLatin1String("http"))
            server.failCommand("uploadvideo", 500);
        else if (!refusal.isEmpty())
            server.overrideCommand("uploadvideo",
                                   [refusal](const QVariantMap&) { return CommandReply::fail(refusal); });

        QVERIFY(publish.publishWith("ab"));
        QVERIFY(publish.uploadEnded());
        publish.stage.settle();
        // The overlay's fraction counts the clip alone: when the cover fails it is still 0, and
        // once the clip has been sent it is above 0 even if the publishing fails later.
        QCOMPARE(publish.screen->overlay()->fraction() > 0, clipSent);
        QCOMPARE(server.count("uploadvideo"), commandSent ? 1 : 0);
        // The uploader's alert (a transport failure also brings the request service's own).
        const auto uploaderAlerts = []() {
            QList<AlertSpec> found;
            // An empty title and a single button tell the uploader's alert from others that are up
            // at the same time.
            for (const AlertSpec& alert : AlertCenter::shared().visible())
                if (alert.title.isEmpty() && alert.buttons == QStringList{"确定"})
                    found << alert;
            return found;
        };
        const QList<AlertSpec> alerts = uploaderAlerts();
        QCOMPARE(alerts.size(), 1);
        if (!message.isEmpty())
            QCOMPARE(alerts.first().message, message);
        else
            QVERIFY(!alerts.first().message.isEmpty());
        // The save's toast does not lie over the message: it comes when the alert goes.
        QVERIFY(Toast::visibleToasts().isEmpty());
        // One second is enough for the alert to go by itself, and the toast held back until then
        // appears.
        publish.stage.harness.advance(1000);
        QVERIFY(uploaderAlerts().isEmpty());
        QCOMPARE(Toast::visibleToasts().size(), 1);
        QCOMPARE(Toast::visibleToasts().constFirst()->text(), QString("视频已存入草稿箱"));

        const QList<DraftModel> drafts = DraftStore::read();
        QCOMPARE(drafts.size(), 1);
        // The flag marks the draft as coming from a failed upload, and its own copy of the clip
        // must exist for the draft to be of use.
        QVERIFY(drafts.first().failedUpload.boolValue());
        QVERIFY(QFileInfo::exists(DraftStore::clipCopyPath(drafts.first())));
    }

    void savingTwiceKeepsOneDraft()
    {
        PublishStage publish;
        QVERIFY(publish.stage.driver.tap("saveDraftButton"));
        // The second tap finds the draft saved by the first and only tells the user so.
        QVERIFY(publish.stage.driver.tap("saveDraftButton"));
        QCOMPARE(DraftStore::read().size(), 1);
        QCOMPARE(Toast::visibleToasts().constLast()->text(), QString("该视频在草稿箱已存在"));
    }

    // The clip is opened on the pool: the screen takes typing and taps before its cover is read,
    // and "存草稿箱" tapped meanwhile saves the draft with the cover once it comes.
    void theScreenAnswersBeforeItsCoverIsRead()
    {
        // Must come before the stage, whose opening of the clip is the read to be held. Being
        // declared first, it is also destroyed last, after the stage.
        HeldClipReads held;
        PublishStage::Options options;
        // Waiting for the reads while building the stage would mean waiting for the very read that
        // is held here.
        options.waitForReads = false;
        PublishStage publish(options);
        // The read begins on another thread, so the test waits until it is really held; otherwise
        // the missing cover below would prove nothing.
        QVERIFY(publish.stage.harness.waitFor([&held]() { return held.holding(); }));
        QVERIFY(publish.screen->cover().isNull());
        QVERIFY(publish.stage.driver.type("textView", "ab"));
        QCOMPARE(publish.description(), QString("ab"));
        QVERIFY(publish.stage.driver.tap("saveDraftButton"));
        // A cover still on its way is not an error: the tap brings up no alert and writes no draft
        // yet, and the save is left pending.
        QVERIFY(AlertCenter::shared().visible().isEmpty());
        QVERIFY(DraftStore::read().isEmpty());

        held.letGo();
        // No second tap follows, so the draft found below can only come from the one made while
        // the read was held.
        publish.stage.settle();
        QVERIFY(!publish.screen->cover().isNull());
        QCOMPARE(publish.screen->cover().width(), publish.screen->cover().height());
        const QList<DraftModel> drafts = DraftStore::read();
        QCOMPARE(drafts.size(), 1);
        QCOMPARE(drafts.first().videoDescribe.text(), QString("ab"));
        QVERIFY(!drafts.first().imgDate.variant().toByteArray().isEmpty());
        QCOMPARE(Toast::visibleToasts().constLast()->text(), QString("视频已存入草稿箱"));
    }

    // The clip is kept in the album whole; where the album cannot be reached the user is asked,
    // and "设置" keeps the clip among the drafts instead.
    void theClipGoesToTheAlbumOrTheDrafts()
    {
        {
            // This stage lives in its own block so that it is gone, with its files and alerts,
            // before the one with the refused album is built.
            PublishStage publish;
            QFile clip(Sandbox::documents() + "/videos/20260101120000merge.mp4");
            // Where the album chooser looks for the movies it offers.
            QFile kept(Sandbox::album() + "/20260101120000merge.mp4");
            QVERIFY(clip.open(QIODevice::ReadOnly) && kept.open(QIODevice::ReadOnly));
            // Compared byte for byte, as a copy cut short would still have the right name.
            QCOMPARE(kept.readAll(), clip.readAll());
            QVERIFY(AlertCenter::shared().visible().isEmpty());
            QVERIFY(DraftStore::read().isEmpty());
        }
        PublishStage::Options refused;
        // The refusal has to be set before the stage is built, because the alert is already up
        // when the constructor returns.
        refused.albumRefused = true;
        PublishStage publish(refused);
        QCOMPARE(AlertCenter::shared().visible().size(), 1);
        QCOMPARE(AlertCenter::shared().visible().constFirst().title, QString("无法访问相册"));
        QVERIFY(publish.stage.driver.tapAlertButton(QStringLiteral("设置")));
        publish.stage.settle();
        // One draft shows that the button's answer saved the clip, without any tap on the save
        // button.
        QCOMPARE(DraftStore::read().size(), 1);
    }

    void clipWithoutPictureHasNoCover()
    {
        TestPatternClip soundOnly;
        // The clip is a proper file with sound but no video track, so opening it yields no frame
        // to make a cover from.
        soundOnly.video = false;
        PublishStage::Options options;
        options.clipName = QStringLiteral("sound.mp4");
        options.clip = soundOnly;
        PublishStage publish(options);
        // The first message comes from opening the clip, before the user does anything.
        QCOMPARE(Toast::visibleToasts().constLast()->text(), QString("视频格式错误"));
        QVERIFY(publish.screen->cover().isNull());
        QVERIFY(publish.stage.driver.tap("saveDraftButton"));
        publish.stage.settle();
        // Here the read has ended without a cover, so unlike a save made during the read this one
        // is refused with an alert, and no draft is written.
        QCOMPARE(AlertCenter::shared().visible().last().message, QString("加载视频封面错误！"));
        QVERIFY(DraftStore::read().isEmpty());
    }
};

// The moc output has to be included below because the Q_OBJECT class is declared in a source file
// and not in a header.
LUMEKO_TEST(PublishRoadTest)
#include "PublishRoadTest.moc"
