/*
 * Drives the drafts box as a user would, by taps and swipes, against a test server. Drafts and
 * their clips are stored first, then the box is opened, which drops expired drafts and lists the
 * rest with the last stored on top. From there the tests delete rows, open a preview or send a
 * clip again, and compare three things: what the rows show, what DraftStore holds and what the
 * server received. The last tests look at how long or multiple lines fit into a row on narrow
 * screens.
 */
#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "core/ui/MainNavigationController.h"
#include "helpers/SharedHelpers.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/TestPatternWriter.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "recording/ClipPreviewViewController.h"
#include "recording/DraftStore.h"
#include "recording/DraftTableViewCell.h"
#include "recording/DraftsViewController.h"
#include "tests/recording/RecordingStage.h"
#include "tests/support/Phone.h"
#include "tests/support/PlainScreen.h"
#include "tests/support/SampleAccounts.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
// What a test says about one draft; addDraft turns it into a stored draft and a clip. The field
// order matters, as the tests fill it by position: name, age, failed, answer, description.
struct SavedDraft {
    QString name;
    double ageHours = 1;
    bool failed = false;
    bool answer = false;
    QString description;
};

// A draft in the archive with its clip copy (a short test-pattern clip) in "draftVideos".
void addDraft(const SavedDraft& saved)
{
    const QDateTime now = Clock::current().now();
    // Works in milliseconds so that fractions of an hour survive: 10.5 hours become -37800000 ms.
    const QDateTime savedAt = now.addMSecs(qint64(-saved.ageHours * 3600 * 1000));
    DraftModel draft;
    draft.fileURL = "file:///home/videos/" + saved.name;
    draft.fileName = saved.name;
    draft.videoDescribe = saved.description;
    // This text is in the device's zone, unlike question_time below, which is written in the
    // server's.
    draft.dateStr = savedAt.toString("yyyy-MM-dd HH:mm:ss");
    draft.failedUpload = QVariant(saved.failed);
    draft.fromQuestion = QVariant(saved.answer);
    if (saved.answer) {
        // An open question the sample fan put to the star.
        draft.question_id = "41001";
        // The question is given the same moment as the saving, so ageHours is the age of an answer
        // by either measure. At 10.5 hours, 47 - 10.5 = 36.5 are left, which the row shows as 37.
        draft.question_time = savedAt.toTimeZone(SharedHelpers::serverZone()).toString("yyyy-MM-dd HH:mm:ss");
    }
    draft.setRecordDateTime(DraftModel::recordDateFor(saved.answer, draft.question_time.text(), savedAt));
    // One flat colour lets a test recognise the cover by a single pixel after it has been stored
    // as PNG, decoded and scaled.
    QImage cover(32, 32, QImage::Format_RGB32);
    cover.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    cover.save(&buffer, "PNG");
    draft.imgDate = QVariant(png);
    QVERIFY(DraftStore::append(draft) == DraftStore::AppendResult::Saved);
    // The directory must exist before the clip is written. The clip takes the draft's own name,
    // which is how the box finds it for the preview and the upload.
    QDir().mkpath(AppFilePaths::draftVideos());
    TestPatternWriter::write(AppFilePaths::draftVideos() + '/' + saved.name, TestPatternClip{});
}

QStringList namesOf(const QList<DraftModel>& drafts)
{
    QStringList names;
    for (const DraftModel& draft : drafts)
        names << draft.fileName.text();
    return names;
}
}

// The drafts box as the mine tab pushes it: two tabs, the box on the second.
class DraftsBoxTest : public QObject {
    Q_OBJECT
private:
    // The phone with the box open. Members are built in the order they stand in: the harness
    // first, then the screen size, then the window, so useScreen has run before the window exists.
    // The driver comes after the window whose address it takes.
    struct Box {
        TestHarness harness;
        QSize screenSize;
        Window window;
        ScreenDriver driver{&window};
        TabBarController* tabs = new TabBarController;
        MainNavigationController* mine = new MainNavigationController(new PlainScreen("我的"));
        // Turns null by itself if the box is destroyed, which can happen once a successful upload
        // takes it off the stack.
        QPointer<DraftsViewController> box;
        QStringList posted;

        explicit Box(const QList<SavedDraft>& drafts, bool fromQuestion = false, QSize screen = {})
            : screenSize(RecordingStage::useScreen(screen))
        {
            // Answers come from the star's question list.
            harness.signIn(fromQuestion ? QStringLiteral("13900139000") : QStringLiteral("13800138000"));
            // Has to come before the box is pushed, because the box expires and lists the archive
            // as it opens. The first draft given ends up in the lowest row.
            for (const SavedDraft& saved : drafts)
                addDraft(saved);
            // The first tab has index 0 and the mine tab index 1. Starting on 1 is what makes the
            // later move to the first tab visible.
            tabs->setViewControllers({new MainNavigationController(new PlainScreen("首页")), mine});
            tabs->setSelectedIndex(1);
            window.setRootViewController(tabs);
            window.show();
            // Records the names in the order they are posted, so a test can check the sequence as
            // well as the presence of the notices.
            for (const char* name : {"MakePopQuestionVC", "Makepresent"})
                NotificationCenter::shared().addObserver(&window, QString::fromLatin1(name),
                                                         [this](const Notification& note) { posted << note.name; });
            box = new DraftsViewController;
            // Set before the push, so the box already knows where it was opened from when its view
            // appears.
            box->setComeFromQuestion(fromQuestion);
            mine->pushViewController(box, false);
            mine->finishTransition();
            harness.settle();
        }
        DraftTableViewCell* row(int index) const
        {
            return qobject_cast<DraftTableViewCell*>(box->table()->cellForRow(IndexPath::forRow(index)));
        }
        QStringList titles() const
        {
            QStringList texts;
            for (int i = 0; i < box->table()->numberOfRows(0); ++i)
                texts << row(i)->titleLabel()->text();
            return texts;
        }
        // The banner is the table's header. No header, or one that is not a label, gives empty
        // text, so "no banner" and "empty banner" look the same to the tests.
        QString banner() const
        {
            auto* label = qobject_cast<QLabel*>(box->table()->tableHeaderView());
            return label ? label->text() : QString();
        }
        // Drags from the middle of the row 150 pixels to the left, lets one second pass for the
        // movement to end, and then taps the delete button the swipe has uncovered. The button is
        // looked up inside this cell, so another row's button cannot be hit by mistake.
        void swipeDelete(int index)
        {
            DraftTableViewCell* cell = row(index);
            const QPoint middle = cell->mapTo(&window, QPoint(cell->width() / 2, cell->height() / 2));
            driver.drag(middle, middle - QPoint(150, 0));
            harness.advance(1000);
            QWidget* button = cell->findChild<QWidget*>("deleteButton");
            QVERIFY(button && driver.tap(button));
        }
        // Taps the row's share button, the same control that reads "编辑" on a draft that has not
        // failed. The result tells whether the tap was delivered, not whether the upload went
        // through.
        bool reupload(int index) { return driver.tap(row(index)->shareButton()); }
    };

private Q_SLOTS:
    void rowsShowNewestFirstAndSwipeDeletesOne()
    {
        // Stored oldest first, so third.mp4 is row 0. Having no description, it shows the default
        // title "我的视频".
        Box box({{"first.mp4", 3, false, false, "first"},
                 {"second.mp4", 2, false, false, "second"},
                 {"third.mp4", 1, false, false, ""}});
        QCOMPARE(box.titles(), QStringList({"我的视频", "second", "first"}));
        QCOMPARE(box.row(0)->shareButton()->text(), QString("编辑"));
        // Each row's cover came decoded from the pool, in its own colour.
        for (int i = 0; i < 3; ++i) {
            // The pixel in the middle is away from the edges, where rounding or scaling could
            // change the colour.
            const QImage shown = box.row(i)->findChild<QLabel*>("headImage")->pixmap().toImage();
            QVERIFY(!shown.isNull());
            QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::darkCyan));
        }
        QVERIFY(box.banner().isEmpty());

        box.swipeDelete(0);
        QCOMPARE(namesOf(DraftStore::read()), QStringList({"first.mp4", "second.mp4"}));
        QCOMPARE(box.titles(), QStringList({"second", "first"}));
        // Deleting by swipe removes the draft from the archive but leaves its clip on disk, unlike
        // expiry, which removes both.
        QVERIFY(QFile::exists(AppFilePaths::draftVideos() + "/third.mp4"));

        // "编辑" and a tap on the row open the draft's copy in the preview.
        QVERIFY(box.driver.tap(box.row(1)->shareButton()));
        box.mine->finishTransition();
        auto* preview = qobject_cast<ClipPreviewViewController*>(box.mine->topViewController());
        QVERIFY(preview);
        // After the deletion row 1 is first.mp4. The preview must play the copy in the drafts
        // directory, not the address under /home/videos that the draft holds in fileURL.
        QCOMPARE(preview->videoUrl(), "file://" + AppFilePaths::draftVideos() + "/first.mp4");
    }

    void openingDropsExpiredDraftsAndFlagsFailedOnes()
    {
        // 48.01 hours is 36 seconds over the limit, so old.mp4 is dropped on opening. The other
        // two are listed by order of storing, not by age: answer.mp4 is older than failed.mp4 but
        // was stored last, so it is row 0.
        Box box({{"old.mp4", 48.01, false, false, ""},
                 {"failed.mp4", 5, true, false, ""},
                 {"answer.mp4", 10.5, false, true, ""}});
        QCOMPARE(namesOf(box.box->drafts()), QStringList({"failed.mp4", "answer.mp4"}));
        QCOMPARE(namesOf(DraftStore::read()), QStringList({"failed.mp4", "answer.mp4"}));
        QVERIFY(!QFile::exists(AppFilePaths::draftVideos() + "/old.mp4"));
        QCOMPARE(box.banner(), QString("您有视频上传失败，请重新上传"));

        QCOMPARE(box.row(0)->titleLabel()->text(), QString("我的vu"));
        // Whole, or cut with an ellipsis where the phone is narrow.
        const QString hoursLeft = QStringLiteral("离过期还有37小时，过期后卡片自动消失");
        const QString shown = box.row(0)->timeLabel()->text();
        // chopped(1) takes off the ellipsis, and what is left must be the beginning of the full
        // line. Text that is wrong before the cut therefore still fails.
        QVERIFY2(shown == hoursLeft || (shown.endsWith(QChar(0x2026)) && hoursLeft.startsWith(shown.chopped(1))),
                 qPrintable(shown));
        QCOMPARE(box.row(1)->failureLabel()->text(), QString("我的视频上传失败"));
        QVERIFY(box.row(1)->failureLabel()->isVisible());
        QCOMPARE(box.row(1)->failureLabel()->alignment(), Qt::AlignCenter);
        // The label is centred but must end before the button starts, so the two never overlap.
        QVERIFY(box.row(1)->failureLabel()->geometry().right() < box.row(1)->shareButton()->x());
        QCOMPARE(box.row(1)->shareButton()->text(), QString("重新上传"));

        // Row 1 holds the single failed draft, so with it gone the banner has nothing left to
        // report.
        box.swipeDelete(1);
        QVERIFY(box.banner().isEmpty());
    }

    void reuploadSucceedsAndGoesToTheFirstTab_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("fromQuestion");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("notices");
        QTest::newRow("video from the mine tab") << false << false << "uploadvideo" << QStringList{"Makepresent"};
        // An answer posts both notices, MakePopQuestionVC first; a plain video posts just
        // Makepresent.
        QTest::newRow("answer from the question list")
            << true << true << "uploadanswervideo" << QStringList{"MakePopQuestionVC", "Makepresent"};
    }
    void reuploadSucceedsAndGoesToTheFirstTab()
    {
        QFETCH(bool, answer);
        QFETCH(bool, fromQuestion);
        QFETCH(QString, command);
        QFETCH(QStringList, notices);
        // again.mp4 is stored last and so is row 0, the row sent below. kept.mp4 is there to show
        // that a success leaves other drafts alone.
        Box box({{"kept.mp4", 2, false, false, ""}, {"again.mp4", 1, true, answer, "ab"}}, fromQuestion);
        QVERIFY(box.reupload(0));
        QVERIFY(box.box->isUploading());
        // While the upload runs, the sending row's button loses its text and the other row's
        // button is disabled, so a second upload cannot be started from there.
        QCOMPARE(box.row(0)->shareButton()->text(), QString());
        QVERIFY(!box.row(1)->shareButton()->isEnabled());
        // The request reaching the server and the notice after its reply are separate moments, so
        // each is waited for. The archive is checked only after the second.
        QVERIFY(box.harness.waitFor([&]() { return box.harness.server().count(command) == 1; }));
        QVERIFY(box.harness.waitFor([&]() { return !box.posted.isEmpty(); }));

        const QVariantMap info = box.harness.server().last(command)->envelope.value("info").toMap();
        if (answer)
            QCOMPARE(info.value("question_id").toString(), QString("41001"));
        else
            QCOMPARE(info.value("video_note").toString(), QString("YWI="));
        // A draft with no activity and no invited users must leave these keys out altogether, not
        // send them empty.
        QVERIFY(!info.contains("activity_id") && !info.contains("notify_user"));
        QCOMPARE(info.value("duration_second").toString(), QString("1"));
        // Success removes the draft and, in the next check, its clip, while kept.mp4 stays.
        QCOMPARE(namesOf(DraftStore::read()), QStringList({"kept.mp4"}));
        QVERIFY(!QFile::exists(AppFilePaths::draftVideos() + "/again.mp4"));
        QCOMPARE(box.tabs->selectedIndex(), 0);
        QCOMPARE(box.posted, notices);
        box.harness.settle();
        // The box has left the top of the mine tab's stack, so returning to that tab does not show
        // it again.
        QVERIFY(box.mine->topViewController() != box.box.data());
    }

    void failedReuploadMarksOnlyThatDraft()
    {
        Box box({{"bottom.mp4", 2, true, false, "b"}, {"top.mp4", 1, false, false, "t"}});
        // Set before the tap, so the upload itself completes but the server's reply is a refusal
        // with its own message.
        box.harness.server().overrideCommand("uploadvideo",
                                             [](const QVariantMap&) { return CommandReply::fail("视频太短"); });
        QCOMPARE(box.row(1)->shareButton()->text(), QString("重新上传"));

        // The newest draft as it stands before the upload. Its encoded form is compared
        // afterwards, which covers every stored field at once.
        const DraftModel topBefore = DraftStore::read().constLast();
        QVERIFY(box.reupload(1));
        // While it runs, rows do not open and back refuses.
        QVERIFY(box.driver.tap(box.row(0), QPoint(30, 30)));
        // The tap at (30, 30) lands on the row away from its button and would normally open the
        // preview. Any push it caused is finished here, so the check below sees the final stack.
        box.mine->finishTransition();
        QCOMPARE(box.mine->topViewController(), box.box.data());
        QVERIFY(box.driver.tap("backControl"));
        box.harness.settle();
        QCOMPARE(AlertCenter::shared().visible().last().message, QString("视频正在上传，请耐心等待！"));
        // Clears the alert about the running upload, so that the last visible alert checked below
        // can only be the server's refusal.
        AlertCenter::shared().dismissAll();

        QVERIFY(box.harness.waitFor([&]() { return !box.box->isUploading(); }));
        box.harness.settle();
        QCOMPARE(AlertCenter::shared().visible().last().message, QString("视频太短"));
        const QList<DraftModel> drafts = DraftStore::read();
        QCOMPARE(namesOf(drafts), QStringList({"bottom.mp4", "top.mp4"}));
        // The failed draft keeps its place, its flag and its clip, so it can be sent again.
        QVERIFY(drafts.first().failedUpload.boolValue());
        QCOMPARE(drafts.last().encodeWithCoder(), topBefore.encodeWithCoder());
        QVERIFY(QFile::exists(AppFilePaths::draftVideos() + "/bottom.mp4"));
        QCOMPARE(box.banner(), QString("您有视频上传失败，请重新上传"));
        // The buttons of the other rows come back once the upload has ended, also when it ended in
        // failure.
        QVERIFY(box.row(0)->shareButton()->isEnabled());
    }

    void expiredAnswerIsListedButNotSent()
    {
        // 47.5 hours is past the 47 an answer may take but within the 48 after which a draft is
        // dropped. So it is listed, and the refusal has to come from the box before anything is
        // sent.
        Box box({{"late.mp4", 47.5, true, true, ""}});
        QCOMPARE(box.box->drafts().size(), 1);
        QVERIFY(box.reupload(0));
        box.harness.settle();
        QCOMPARE(AlertCenter::shared().visible().last().message, QString("该视频已过期"));
        QVERIFY(!box.box->isUploading());
        QVERIFY(box.row(0)->shareButton()->isEnabled());
        QCOMPARE(box.harness.server().count("uploadanswervideo"), 0);
    }

    // On a narrow screen a line too long for its room ends in "…" before the button.
    void longLinesEndInAnEllipsisOnANarrowScreen()
    {
        // Each draft has one line too long for 320 pixels: the video its description, the answer
        // its countdown.
        Box box({{"a.mp4", 30, false, false, "今天早上沿着江边跑了十公里，配速五分半，感觉很好"},
                 {"c.mp4", 10.5, false, true, ""}},
                false, QSize(320, 480));
        // The newer draft, the answer, comes first.
        for (QLabel* line : {box.row(0)->timeLabel(), box.row(1)->titleLabel()}) {
            QVERIFY2(line->text().endsWith(QChar(0x2026)), qPrintable(line->text()));
            // An ellipsis alone does not prove a fit, so the shortened text is also measured with
            // the label's own font against the label's width.
            QVERIFY(line->fontMetrics().horizontalAdvance(line->text()) <= line->width());
            QVERIFY(line->geometry().right() < box.row(0)->shareButton()->x());
        }
        // The cut has to fall after the number, or the line would lose the one thing the user
        // needs from it.
        QVERIFY(box.row(0)->timeLabel()->text().startsWith("离过期还有37小时"));
    }

    // The box as a user opens it from the mine tab: a description ending in a line break is the
    // row's one whole line, the break shown as nothing.
    void aDescriptionEndingInALineBreakIsOneWholeLine()
    {
        Phone phone;
        QVERIFY(phone.signIn(SampleAccounts::fanMobile, SampleAccounts::fanPassword));
        addDraft({"n.mp4", 1, false, false, QStringLiteral("江边晨跑十公里\n")});
        addDraft({"m.mp4", 2, false, false, QStringLiteral("第一行\n第二行")});
        QVERIFY(phone.tapTab(3));
        QVERIFY(phone.tapMineRow(QStringLiteral("草稿箱")));
        TestHarness::grab(phone.f.window(), "drafts-line-breaks");
        QStringList titles;
        // Searches the widgets instead of asking the table by index. Cells that are not on screen
        // can be among the children, so they are skipped.
        for (auto* row : phone.top()->view()->findChildren<DraftTableViewCell*>()) {
            QLabel* title = row->titleLabel();
            if (!ScreenDriver::isShown(row))
                continue;
            titles << title->text();
            // heightForWidth gives the height the text needs at this width. More than the label
            // has would mean a second line that is cut off.
            QVERIFY2(title->heightForWidth(title->width()) <= title->height(), qPrintable(title->text()));
        }
        // findChildren gives no promise of row order, so both sides are compared sorted. A break
        // inside a description becomes a space, while one at the end disappears.
        titles.sort();
        QCOMPARE(titles, (QStringList{QStringLiteral("江边晨跑十公里"), QStringLiteral("第一行 第二行")}));
    }

    // A failed answer still counts down: its hours left show above the failure, each line
    // whole in the row.
    void aFailedAnswerShowsItsHoursLeft_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("375x667") << QSize(375, 667);
        QTest::newRow("320x480") << QSize(320, 480);
    }
    void aFailedAnswerShowsItsHoursLeft()
    {
        QFETCH(QSize, screen);
        // Both flags are set, so the row has three lines to hold: title, countdown and failure.
        // The smaller screen is where they are most likely to collide.
        Box box({{"answer.mp4", 10.5, true, true, ""}}, false, screen);
        DraftTableViewCell* row = box.row(0);
        QVERIFY(row);
        QLabel* time = row->timeLabel();
        QLabel* failure = row->failureLabel();
        QVERIFY(ScreenDriver::isShown(time));
        QVERIFY2(time->text().startsWith(QStringLiteral("离过期还有37小时")), qPrintable(time->text()));
        QVERIFY(ScreenDriver::isShown(failure));
        QCOMPARE(failure->text(), QString("我的vu上传失败"));
        QCOMPARE(row->shareButton()->text(), QString("重新上传"));
        // Listed from top to bottom. Each line must lie inside the row and be at least as tall as
        // its font, and each must end above the start of the next.
        const QList<QLabel*> lines{row->titleLabel(), time, failure};
        for (int i = 0; i < lines.size(); ++i) {
            QVERIFY(row->rect().contains(lines[i]->geometry()));
            QVERIFY(lines[i]->height() >= lines[i]->fontMetrics().height());
            if (i > 0)
                QVERIFY(lines[i - 1]->geometry().bottom() < lines[i]->geometry().top());
        }
        // The screen size is part of the name, so the picture of one data row does not replace
        // that of the other.
        TestHarness::grab(&box.window,
                          QStringLiteral("drafts-failed-answer-%1x%2").arg(screen.width()).arg(screen.height()));
    }

    void grabTheBoxWithItsBanner_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("375x667") << QSize(375, 667);
        QTest::newRow("320x480") << QSize(320, 480);
    }
    void grabTheBoxWithItsBanner()
    {
        QFETCH(QSize, screen);
        // One draft of each kind: a plain video, a failed one, which brings up the banner, and an
        // answer with its countdown. The test compares nothing itself; it sets up the screen and
        // takes the picture.
        Box box({{"a.mp4", 30, false, false, "晨跑十公里"},
                 {"b.mp4", 3, true, false, ""},
                 {"c.mp4", 10.5, false, true, ""}},
                false, screen);
        TestHarness::grab(&box.window, QStringLiteral("drafts-box-%1x%2").arg(screen.width()).arg(screen.height()));
    }
};

// The .moc file is included below because the Q_OBJECT class is defined in this source file and
// not in a header, so its generated code has to be compiled here, after the class.
LUMEKO_TEST(DraftsBoxTest)
#include "DraftsBoxTest.moc"
