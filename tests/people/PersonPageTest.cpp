/*
 * Runs the whole person page against the development server: which requests it sends, how its four
 * lists page and switch, how a follow travels between pages, and what sharing and the ask box do.
 * Each page test makes its own PersonStage, sets any special replies first, opens a page by user
 * id (an empty id is the signed-in user's own) and then compares the page with the requests
 * received. The zodiac and count tests call static functions and need no stage.
 */
#include "core/session/Session.h"
#include "core/shell/Router.h"
#include "core/shell/ShellRoutes.h"
#include "core/ui/LoadingButton.h"
#include "core/ui/Toast.h"
#include "people/Constellation.h"
#include "people/PersonFollowTableViewCell.h"
#include "people/PersonHomePageHeaderView.h"
#include "people/PersonHomePageViewController.h"
#include "people/ProfileEditorViewController.h"
#include "people/SegmentControllerView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "qa/AskQuestionView.h"
#include "shared/TopicPersonQuestionSharePanelView.h"
#include "tests/people/PersonStage.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>

namespace {
// The commands behind the four lists. Tests loop over them to check or replace the requests
// together, so a new list on the page has to be added here too.
const QStringList listCommands{"userachievement", "userfans", "userattention", "useranswer"};

// Picks the page's own commands out of the requests received and leaves out others, such as those
// of signing in. Repeats are kept, so a command sent twice makes the result longer and a
// comparison fails.
QStringList pageCommands(DevServer& server)
{
    QStringList order;
    for (const ReceivedRequest& request : server.received()) {
        const QString command = request.envelope.value("base").toMap().value("command").toString();
        if (listCommands.contains(command) || command == QLatin1String("getuserinfo"))
            order.append(command);
    }
    return order;
}

// One fan, not followed by the signed-in user, in whichever fans list is asked for.
void serveOneFan(PersonStage& s)
{
    s.serveRows("userfans",
                {QVariantMap{{"user_id", "10105"}, {"user_name", "跑者10105"}, {"attention_state", "false"}}});
}

// Looks the row up afresh at each call, since a reload may put another cell in its place and a
// kept pointer would go stale. The result is null when there is no first row on show or its cell
// is of another class.
LoadingButton* fanButton(PersonHomePageViewController* page)
{
    auto* row = qobject_cast<PersonFollowTableViewCell*>(page->table()->cellForRow(IndexPath::forRow(0)));
    return row ? row->homePageAttentionBtn() : nullptr;
}

QStringList toastTexts()
{
    QStringList texts;
    for (QLabel* toast : Toast::visibleToasts())
        texts.append(toast->text());
    return texts;
}
}

class PersonPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anotherUsersPageAsksForItsListsThenTheRecord()
    {
        PersonStage s;
        auto* page = s.open("10002");
        // Sent in that order, but on parallel connections: the server may see them in any.
        QStringList seen = pageCommands(s.server());
        seen.sort();
        // Comparing whole sorted lists means one request of each kind: neither a missing nor a
        // repeated one passes.
        QStringList expected = listCommands + QStringList{"getuserinfo"};
        expected.sort();
        QCOMPARE(seen, expected);
        for (const QString& command : listCommands)
            QCOMPARE(s.lastInfo(command),
                     (QVariantMap{{"user_id", "10002"}, {"page_size", "20"}, {"page_index", "0"}}));
        QCOMPARE(s.lastInfo("getuserinfo"), (QVariantMap{{"user_id", "10002"}}));
        QCOMPARE(page->videos().size(), 20);
        QVERIFY(!page->isOwnPage());
        QCOMPARE(page->header()->personBtn()->text(), QString("+关注"));
    }

    // The owner's page names no user in its requests. The record request has no "info" at all,
    // while the list requests still carry one for the paging, only without "user_id". The id 10001
    // seen in the editor therefore comes from the record, not from what the page was opened with.
    void ownPageSendsNoIdsAndEditsInModeNo()
    {
        PersonStage s;
        auto* page = s.open("");
        QVERIFY(!s.server().last("getuserinfo")->envelope.contains("info"));
        for (const QString& command : listCommands)
            QVERIFY2(!s.lastInfo(command).contains("user_id"), qPrintable(command));
        QVERIFY(page->isOwnPage());
        QCOMPARE(page->header()->personBtn()->text(), QString("编辑"));
        QVERIFY(s.host.driver.tap(page->header()->personBtn()));
        s.host.finishTransitions();
        auto* editor = qobject_cast<ProfileEditorViewController*>(s.host.nav->topViewController());
        QVERIFY(editor);
        QVERIFY(!editor->completesProfile());
        QCOMPARE(editor->model()->user_id.text(), QString("10001"));
    }

    // Pages through the videos until they run out, then has a reload refused. With 20 to a page
    // the list grows 20, 40, 48; the fourth request asks for page 3 and gets nothing, so the index
    // goes back to 2 and a later attempt asks for page 3 again.
    void pagingStepsBackOnAnEmptyPageAndKeepsListsOnARefusal()
    {
        PersonStage s;
        auto* page = s.open("10002");
        page->loadMoreOfShownList();
        QVERIFY(s.waitFor("userachievement", 2));
        QCOMPARE(page->videos().size(), 40);
        QCOMPARE(page->pageIndex(PersonHomePageViewController::Videos), 1);
        page->loadMoreOfShownList();
        QVERIFY(s.waitFor("userachievement", 3));
        QCOMPARE(page->videos().size(), 48);
        page->loadMoreOfShownList();
        QVERIFY(s.waitFor("userachievement", 4));
        QCOMPARE(s.lastInfo("userachievement").value("page_index").toString(), QString("3"));
        QCOMPARE(page->videos().size(), 48);
        QCOMPARE(page->pageIndex(PersonHomePageViewController::Videos), 2);

        s.server().overrideCommand("userachievement",
                                   [](const QVariantMap&) { return CommandReply::fail("稍后再试"); });
        // The rows may not be cleared when the reload starts, only replaced by a good reply: after
        // the refusal the 48 are still there.
        page->reloadShownList();
        QVERIFY(s.waitFor("userachievement", 5));
        QCOMPARE(page->videos().size(), 48);
        QCOMPARE(s.host.alertTexts(), QStringList{"稍后再试"});
    }

    void aRecordWithMissingKeysShowsZeros()
    {
        PersonStage s;
        s.server().overrideCommand("getuserinfo", [](const QVariantMap&) {
            return CommandReply::ok(
                QVariantMap{{"user_id", "10002"}, {"user_name", QVariant()}, {"fans_count", "100000"}});
        });
        auto* page = s.open("10002");
        // The counts come from the record and not from the rows loaded, so the videos show "0"
        // because the key is missing, whatever the list holds. Only fans_count is present, and
        // 100000 is shortened to "10.0万".
        QCOMPARE(s.segmentCounts(page), (QStringList{"0", "0", "10.0万", "0"}));
        QCOMPARE(page->header()->personBtn()->text(), QString("+关注"));
    }

    void segmentsReadInOrderAndPickTheirList_data()
    {
        QTest::addColumn<int>("homeType");
        QTest::addColumn<int>("selected");
        // The type of a list and its place in the strip are different numbers: the answers are
        // type 3 but stand second, which moves fans and follows one place to the right.
        QTest::newRow("videos") << 0 << 0;
        QTest::newRow("answers") << 3 << 1;
        QTest::newRow("fans") << 1 << 2;
        QTest::newRow("follows") << 2 << 3;
    }
    void segmentsReadInOrderAndPickTheirList()
    {
        QFETCH(int, homeType);
        QFETCH(int, selected);
        PersonStage s;
        auto* page = s.open("10001", homeType);
        const QList<SegmentModel>& items = page->header()->segmentView()->items();
        QStringList titles;
        QList<bool> chosen;
        for (const SegmentModel& item : items) {
            titles.append(item.typeContentStr);
            chosen.append(item.selected);
        }
        QCOMPARE(titles, (QStringList{"视频", "vu", "粉丝", "关注"}));
        QList<bool> expected{false, false, false, false};
        expected[selected] = true;
        QCOMPARE(chosen, expected);
        // A tap on another item switches the list without asking the server again.
        const int before = int(s.server().received().size());
        // Taps the item after the chosen one, going round at the end. Opened with type 3 the page
        // has place 1 chosen, the tap goes to place 2, and typeOf[2] is 1, the fans; from place 3
        // it goes to (3 + 1) % 4 = 0, the videos.
        QVERIFY(s.tapSegment(page, (selected + 1) % 4));
        static const int typeOf[] = {0, 3, 1, 2};
        QCOMPARE(page->homeType(), typeOf[(selected + 1) % 4]);
        QCOMPARE(int(s.server().received().size()), before);
    }

    void emptyListsSayWhoseTheyAre_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<int>("segment");
        QTest::addColumn<QString>("text");
        QTest::newRow("own videos") << "" << 0 << "快来发布你的第一个视频吧!";
        QTest::newRow("own answers") << "" << 1 << "你还没有提问和围观任何问题哦";
        QTest::newRow("own fans") << "" << 2 << "还没有人关注你T_T";
        QTest::newRow("own follows") << "" << 3 << "你还没有关注别人，快去发现有趣的人吧!";
        QTest::newRow("other videos") << "10002" << 0 << "这里空空的,什么也没有...";
        QTest::newRow("other answers") << "10002" << 1 << "Ta还没有提问和围观任何问题哦";
        QTest::newRow("other fans") << "10002" << 2 << "Ta还没有粉丝，要成为Ta的第一个粉丝吗?";
        QTest::newRow("other follows") << "10002" << 3 << "Ta还没有关注的人,看起来很高冷的样子...";
    }
    void emptyListsSayWhoseTheyAre()
    {
        QFETCH(QString, userId);
        QFETCH(int, segment);
        PersonStage s;
        // All four lists are emptied before the page opens, so whichever segment is tapped has
        // only its placeholder to show.
        for (const QString& command : listCommands)
            s.serveRows(command, {});
        auto* page = s.open(userId);
        QVERIFY(s.tapSegment(page, segment));
        QTEST(s.placeholderText(page), "text");
    }

    void zodiacSigns_data()
    {
        QTest::addColumn<QString>("birthday");
        QTest::addColumn<QString>("sign");
        // 19 and 20 January stand on either side of a change of sign, and 22 December already has
        // the sign that runs on into January.
        QTest::newRow("19 Jan") << "1990-01-19"
                                << "摩羯座";
        QTest::newRow("20 Jan") << "1990-01-20"
                                << "水瓶座";
        QTest::newRow("22 Dec") << "1990-12-22"
                                << "摩羯座";
        // 1990 is no leap year, yet 29 February gets a sign: the day is checked against the month
        // alone, and only 30 February is refused.
        QTest::newRow("29 Feb") << "1990-02-29"
                                << "双鱼座";
        QTest::newRow("30 Feb") << "1990-02-30"
                                << "错误日期格式!!";
        // The error texts differ in their exclamation marks: one for a bad month, two for a day
        // too many in February, three for a 31st in a month of 30 days.
        QTest::newRow("31 Apr") << "1990-04-31"
                                << "错误日期格式!!!";
        QTest::newRow("month 13") << "1990-13-01"
                                  << "错误日期格式!";
        // A birthday without a month and a day gives an empty text, not an error.
        QTest::newRow("no date") << "1990"
                                 << "";
    }
    void zodiacSigns()
    {
        QFETCH(QString, birthday);
        QFETCH(QString, sign);
        QCOMPARE(Constellation::forBirthday(birthday), sign);
    }

    void anAnswerOpensTheQuestionDetail()
    {
        PersonStage s;
        auto* page = s.open("10002");
        QVERIFY(s.tapSegment(page, 1));
        QVERIFY(s.host.tapRow(page->table(), 0));
        s.host.finishTransitions();
        // The class is compared by name, so the test does not need the question page's header.
        QCOMPARE(s.host.nav->topViewController()->metaObject()->className(), "QuestionDetailViewController");
        QVERIFY(s.waitFor("getquestioninfo"));
        QVERIFY(!s.lastInfo("getquestioninfo").value("question_id").toString().isEmpty());
    }

    // Up to 99999 the count is written out; from 100000 it is in units of 10000 with one decimal,
    // so 123456 is 12.3456 units and reads "12.3万".
    void segmentCounts()
    {
        QCOMPARE(SegmentControllerView::countText("99999"), QString("99999"));
        QCOMPARE(SegmentControllerView::countText("100000"), QString("10.0万"));
        QCOMPARE(SegmentControllerView::countText("123456"), QString("12.3万"));
    }
    // The follows count belongs to the owner of the page. Following a fan raises it on the
    // signed-in user's own page, by followsChange 1, but must leave it alone on the page of 10002,
    // where only the row's button turns.
    void aFollowInTheFansListTurnsTheRow_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<int>("followsChange");
        QTest::newRow("own page: the follows count too") << "" << 1;
        QTest::newRow("another's page: only the row") << "10002" << 0;
    }
    void aFollowInTheFansListTurnsTheRow()
    {
        QFETCH(QString, userId);
        QFETCH(int, followsChange);
        PersonStage s;
        serveOneFan(s);
        auto* page = s.open(userId, PersonHomePageViewController::Fans);
        const int follows = s.segmentCounts(page).at(3).toInt();
        QVERIFY(s.host.driver.tap(fanButton(page)));
        QVERIFY(s.waitFor("attentiondo"));
        s.host.harness.settle();
        QCOMPARE(s.lastInfo("attentiondo"), (QVariantMap{{"action_mark", "true"}, {"user_id", "10105"}}));
        QCOMPARE(fanButton(page)->text(), QString("已关注"));
        QCOMPARE(s.segmentCounts(page).at(3).toInt(), follows + followsChange);

        QVERIFY(s.host.driver.tap(fanButton(page)));
        QVERIFY(s.waitFor("attentiondo", 2));
        s.host.harness.settle();
        QCOMPARE(s.lastInfo("attentiondo").value("action_mark").toString(), QString("false"));
        QCOMPARE(fanButton(page)->text(), QString("+关注"));
        QCOMPARE(s.segmentCounts(page).at(3).toInt(), follows);
        // Unfollowing the fan does not take the row away: the list holds those who follow the
        // owner, and that has not changed.
        QCOMPARE(page->fans().size(), 1);
    }

    // Follows a fan on the page opened from their row, then goes back. The served row has
    // attention_state "false", so the "true" found in the first page's list has to come from the
    // opened page's report.
    void aPageOpenedFromAFanRowReportsItsFollowBack()
    {
        PersonStage s;
        serveOneFan(s);
        auto* page = s.open("", PersonHomePageViewController::Fans);
        // The first page has already asked for a record, so the count is taken here and the wait
        // is for one more than that.
        const int records = s.server().count("getuserinfo");
        QVERIFY(s.host.tapRow(page->table(), 0));
        auto* opened = qobject_cast<PersonHomePageViewController*>(s.host.nav->topViewController());
        QVERIFY(opened && opened != page);
        QVERIFY(s.waitFor("getuserinfo", records + 1));
        s.host.harness.settle();
        QCOMPARE(opened->personModel().user_id.text(), QString("10105"));
        QVERIFY(s.host.driver.tap(opened->header()->personBtn()));
        QVERIFY(s.waitFor("attentiondo"));
        s.host.harness.settle();

        s.host.nav->popViewController(false);
        s.host.finishTransitions();
        QCOMPARE(page->fans().first()->attention_state.text(), QString("true"));
        QCOMPARE(fanButton(page)->text(), QString("已关注"));
    }

    // Each visit asks for the record again; a reply that leaves keys out changes only the keys
    // it has, so the name and the other counts stay as the first reply gave them.
    void theRecordIsRefilledKeyByKey()
    {
        PersonStage s;
        serveOneFan(s);
        auto* page = s.open("10002", PersonHomePageViewController::Fans);
        const QString name = page->personModel().user_name.text();
        QVERIFY(!name.isEmpty());
        const QStringList before = s.segmentCounts(page);
        s.server().overrideCommand("getuserinfo", [](const QVariantMap& envelope) {
            // The reply repeats the id it was asked for, because two pages use it: the fan's page
            // and, on the way back, the page of 10002. A fixed id would turn one of them into the
            // other person.
            const QString id = envelope.value("info").toMap().value("user_id").toString();
            return CommandReply::ok(QVariantMap{{"user_id", id}, {"fans_count", "7"}});
        });
        const int records = s.server().count("getuserinfo");
        QVERIFY(s.host.tapRow(page->table(), 0));
        s.host.finishTransitions();
        s.host.nav->popViewController(false);
        s.host.finishTransitions();
        // One record for the fan's page and one for the return to the first page.
        QVERIFY(s.waitFor("getuserinfo", records + 2));
        s.host.harness.settle();
        QCOMPARE(page->personModel().user_name.text(), name);
        QCOMPARE(page->personModel().user_id.text(), QString("10002"));
        QStringList expected = before;
        // Only the fans, at index 2, were in the second reply; the other three counts must still
        // be those of the first.
        expected[2] = QStringLiteral("7");
        QCOMPARE(s.segmentCounts(page), expected);
    }

    void sharingThePersonOffersTheLinkToTheirPage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("named") << "林教练";
        QTest::newRow("no name: nothing to share") << "";
    }
    void sharingThePersonOffersTheLinkToTheirPage()
    {
        QFETCH(QString, name);
        PersonStage s;
        s.server().overrideCommand("getuserinfo", [name](const QVariantMap&) {
            return CommandReply::ok(QVariantMap{{"user_id", "10002"}, {"user_name", name}});
        });
        auto* page = s.open("10002");
        QVERIFY(s.host.driver.tap(page->navigationItem()->rightViews().value(0)));
        s.host.harness.settle();
        auto* panel = s.host.window.findChild<TopicPersonQuestionSharePanelView*>();
        if (name.isEmpty()) {
            // Without a name the panel may be missing or merely hidden; either way nothing is
            // offered.
            QVERIFY(!panel || !panel->isVisible());
            return;
        }
        QVERIFY(panel && ScreenDriver::isShown(panel));
        QCOMPARE(panel->kind(), TopicPersonQuestionSharePanelView::Kind::Person);
        QCOMPARE(panel->shareName(), name);
        // Only the path and the query are checked, so the test does not depend on which host the
        // links use.
        QVERIFY2(panel->shareUrl().endsWith("/lumekoh5/body.html?userid=10002"), qPrintable(panel->shareUrl()));

        // The entry is found by its title, so the order of the panel may change; indexOf() gives
        // -1 when it is gone, and that must stop the test before a frame is asked for.
        const qsizetype entry = panel->shareTitleArray().indexOf("复制链接");
        QVERIFY(entry >= 0);
        CollectionView* list = panel->shareCollectionView();
        const QRectF frame = list->layout()->frameForItem(IndexPath::forItem(int(entry)));
        // The item's frame is in the list's content, so the scroll offset is taken off before
        // mapping to the window: a centre at x 400 in a list scrolled by 100 is tapped at 300 from
        // the list's left edge.
        QVERIFY(s.host.driver.tapAt(list->mapTo(&s.host.window, (frame.center() - list->contentOffset()).toPoint())));
        s.host.harness.settle();
        QCOMPARE(QGuiApplication::clipboard()->text(), panel->shareUrl());
        QCOMPARE(toastTexts(), QStringList{"链接复制成功"});
        QVERIFY(!panel->isVisible());
    }

    void theAskBoxFitsThePageWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("320") << 320;
        QTest::newRow("375") << 375;
    }
    void theAskBoxFitsThePageWidth()
    {
        QFETCH(int, width);
        PersonStage s;
        // The size is set after the stage is made and before the page opens, so that the page and
        // its ask box are laid out at this width from the start.
        DeviceProfile::setScreenSize(QSize(width, 568));
        s.host.window.setFixedSize(DeviceProfile::screenSize());
        auto* ask = qobject_cast<AskQuestionView*>(s.open("10002")->header()->askBox());
        QVERIFY(ask && ask->isVisible());
        const QRect box(ask->mapTo(&s.host.window, QPoint()), ask->size());
        // QRect::right() is the last column inside, so a box from 0 that is 320 wide ends at 319
        // and just fits a width of 320.
        QVERIFY(box.left() >= 0 && box.right() < width);
        for (QWidget* part : ask->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect frame = part->geometry();
            QVERIFY2(part->isHidden() || (frame.left() >= 0 && frame.right() <= ask->rect().right()),
                     qPrintable(part->objectName()));
        }
        // The note, the counts line and the question follow each other without a blank band.
        const QLabel* note = ask->homeQuestionLabel();
        const QLabel* counts = ask->questionNumberLabel();
        // The note's end is taken from the height its text needs at this width, not from the
        // label's own height, so a label stretched past its text shows up as a gap. With the note
        // at y 100 and 40 of text, the counts may start at 148 at the latest.
        QVERIFY(counts->y() - (note->y() + note->heightForWidth(note->width())) <= 8);
        QVERIFY(ask->questionEditor()->y() - (counts->y() + counts->height()) <= 8);
    }
};

LUMEKO_TEST(PersonPageTest)
#include "PersonPageTest.moc"
