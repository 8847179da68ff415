/*
 * Drives the Discover tab's search screen against a development server and checks both what it
 * asks for and what it then shows. The Search helper opens the tab, taps through to the screen and
 * waits for the first user list; tests then type keywords, switch between users and topics, and
 * read the labels and rows. Reply counts run on from that opening request, so the first typed
 * search is the second "searchuser" reply. A tap or keystroke has to be followed by a wait for its
 * reply before rows are read, because the answers arrive asynchronously. Server overrides and held
 * answers are set after opening, which leaves the initial list intact.
 */
#include "core/net/NetworkState.h"
#include "core/ui/LoadingButton.h"
#include "feeds/DiscoverViewController.h"
#include "feeds/SearchViewController.h"
#include "feeds/TopicDetailViewController.h"
#include "feeds/UserSearchTableViewCell.h"
#include "people/PersonHomePageHeaderView.h"
#include "people/PersonHomePageViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "tests/feeds/DiscoverTab.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QCoreApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {
// Holds one opened search screen for the length of a test. A failed QVERIFY returns from the
// function it stands in and could not end the test from this constructor, so the outcome is kept
// in opened. Tests check it first, since the helpers below use screen without a null check.
struct Search {
    Search()
    {
        opened = d.open() && d.tab.driver().tap("searchButton");
        d.tab.finishTransitions();
        screen = qobject_cast<SearchViewController*>(d.top());
        // The order matters: a null screen or a failed tap ends the expression before the wait for
        // a reply starts.
        opened = opened && screen && d.tab.harness.waitForReplies("searchuser");
    }
    TableView* table() const { return screen->searchTable(); }
    QList<QVariantMap> infos(const QString& command) { return d.infos(command); }
    void tapTab(int which)
    {
        // Tab buttons are named from 10000 upwards: 0, the users, gives "searchTab10000" and 1,
        // the topics, gives "searchTab10001".
        d.tab.driver().tap(QStringLiteral("searchTab%1").arg(10000 + which));
        d.tab.harness.settle();
    }
    // Chinese arrives as an input method's commit, then the return key.
    void type(const QString& text)
    {
        d.tab.driver().tap(screen->textSea());
        // sendEvent delivers the event before it returns and takes no ownership, so the event can
        // live on the stack and the text is in place when the return key follows. The commit
        // inserts at the cursor and does not replace old text; clear the field first for a fresh
        // keyword.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(screen->textSea(), &commit);
        QTest::keyClick(screen->textSea(), Qt::Key_Return);
    }
    // Scrolls to the row before asking for its cell. The result is null if there is no cell or it
    // is of another class.
    UserSearchTableViewCell* row(int row) const
    {
        table()->scrollToRow(IndexPath::forRow(row), TableView::ScrollPosition::Middle, false);
        return qobject_cast<UserSearchTableViewCell*>(table()->cellForRow(IndexPath::forRow(row)));
    }
    // A missing label and a label without text both come back as an empty string, so isEmpty()
    // covers either way of showing no message.
    QString noResult() const { return screen->noDataLabel() ? screen->noDataLabel()->text() : QString(); }
    DiscoverTab d;
    SearchViewController* screen = nullptr;
    bool opened = false;
};

// Answers successfully with zero rows, which is a different case from the refusal built with
// CommandReply::fail further down.
DevServer::Handler none()
{
    return [](const QVariantMap&) { return CommandReply::ok(QVariantMap{{"page_result", QVariantList{}}}); };
}
}

// Each slot builds its own Search, so request counts and server overrides start afresh. The class
// uses Q_OBJECT inside a source file, which is why the generated .moc is included after it.
class SearchScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openingSearchesEveryoneAndTypingSendsBase64()
    {
        Search s;
        QVERIFY(s.opened);
        // Comparing the whole list also proves that opening sent exactly one request, with an
        // empty keyword.
        QCOMPARE(s.infos("searchuser"),
                 (QList<QVariantMap>{{{"page_size", "20"}, {"page_index", "0"}, {"search_keyword", ""}}}));
        QCOMPARE(s.table()->numberOfRows(0), 20);
        QVERIFY(s.noResult().isEmpty());

        s.type("足球");
        QVERIFY(s.d.tab.harness.waitForReplies("searchuser", 2));
        // The keyword travels as Base64 of its UTF-8 bytes: 足 is E8 B6 B3 and becomes "6Laz", 球 is
        // E7 90 83 and becomes "55CD".
        QCOMPARE(s.infos("searchuser").constLast().value("search_keyword").toString(), QString("6Laz55CD"));
        // 足球达人9, 19 and 29 and the five ranked 足球小将, by id.
        QCOMPARE(s.table()->numberOfRows(0), 8);
        QCOMPARE(s.row(0)->nameLabel()->text(), QString("足球达人9"));

        // Switching tabs sends the search by itself, without another return key, and carries the
        // typed keyword over.
        s.tapTab(1);
        QVERIFY(s.d.tab.harness.waitForReplies("searchactivity"));
        QCOMPARE(s.infos("searchactivity").constLast().value("search_keyword").toString(), QString("6Laz55CD"));
        QCOMPARE(s.screen->textSea()->placeholderText(), QString("搜索专题"));
        QCOMPARE(s.table()->numberOfRows(0), 4);

        s.d.tab.driver().tap(s.table()->cellForRow(IndexPath::forRow(0)), QPoint(100, 30));
        s.d.tab.finishTransitions();
        auto* topic = qobject_cast<TopicDetailViewController*>(s.d.top());
        QVERIFY(topic);
        QCOMPARE(topic->topicName(), QString("足球基本功1"));
    }

    void emptyResultsSayWhatWasNotFound()
    {
        Search s;
        QVERIFY(s.opened);
        s.d.tab.server().overrideCommand("searchuser", none());
        s.d.tab.server().overrideCommand("searchactivity", none());
        s.type("没有这个人");
        QVERIFY(s.d.tab.harness.waitForReplies("searchuser", 2));
        QCOMPARE(s.noResult(), QString("未搜到相关人员"));
        QCOMPARE(s.table()->numberOfRows(0), 0);
        s.tapTab(1);
        QVERIFY(s.d.tab.harness.waitForReplies("searchactivity"));
        QCOMPARE(s.noResult(), QString("未搜到相关活动"));

        s.d.tab.server().clearOverrides();
        // Going back to the users asks again, which makes the third reply; the emptied field then
        // makes the fourth.
        s.tapTab(0);
        QVERIFY(s.d.tab.harness.waitForReplies("searchuser", 3));
        s.screen->textSea()->clear();
        // An empty commit adds nothing, so this amounts to pressing return in an empty field,
        // which brings back the full first page of 20.
        s.type("");
        QVERIFY(s.d.tab.harness.waitForReplies("searchuser", 4));
        QVERIFY(s.noResult().isEmpty());
        QCOMPARE(s.table()->numberOfRows(0), 20);
    }

    void aReplyForTheTabLeftBehindIsDropped()
    {
        Search s;
        QVERIFY(s.opened);
        s.d.tab.server().holdNextAnswer("searchuser");
        s.type("林");
        // The request has to be waiting at the server before the tab changes; otherwise the reply
        // would not be a late one.
        QVERIFY(s.d.tab.harness.waitFor([&] { return s.d.tab.server().heldAnswers("searchuser") == 1; }));
        s.tapTab(1);
        // Every request but the held one comes back.
        QVERIFY(s.d.tab.harness.waitFor(
            [&] { return s.d.tab.server().count("searchactivity") == 1 && TestHarness::requestsUnderWay() == 1; }));
        s.d.tab.harness.settle();
        // The users' answer now arrives while the topics are on show. It must change neither the
        // tab, nor the rows, nor the stored users.
        s.d.tab.server().releaseHeld("searchuser");
        QVERIFY(s.d.tab.harness.waitForReplies("searchuser", 2));
        QCOMPARE(s.screen->searchType(), int(SearchViewController::Topics));
        QCOMPARE(s.table()->numberOfRows(0), int(s.screen->dataArray().size()));
        for (const auto& topic : s.screen->dataArray())
            QVERIFY(!topic->activity_id.isEmpty());
        // The users list kept what it had before.
        QCOMPARE(s.screen->userDataArray().size(), 20);
    }

    void followsFromTheRowAndFromThePersonPage()
    {
        Search s;
        QVERIFY(s.opened);
        UserSearchTableViewCell* second = s.row(1);
        QCOMPARE(second->likeBtn()->text(), QString("+关注"));
        QVERIFY(s.d.tab.driver().tap(second->likeBtn()));
        QVERIFY(s.d.tab.harness.waitForReplies("attentiondo"));
        QCOMPARE(s.infos("attentiondo").constLast(), (QVariantMap{{"action_mark", "true"}, {"user_id", "10003"}}));
        // The row is fetched again instead of reusing second, which was taken before the reply
        // came in.
        QCOMPARE(s.row(1)->likeBtn()->text(), QString("已关注"));
        // The same button now unfollows and sends "false".
        QVERIFY(s.d.tab.driver().tap(s.row(1)->likeBtn()));
        QVERIFY(s.d.tab.harness.waitForReplies("attentiondo", 2));
        QCOMPARE(s.infos("attentiondo").constLast().value("action_mark").toString(), QString("false"));

        s.d.tab.driver().tap(s.row(3), QPoint(150, 30));
        s.d.tab.finishTransitions();
        QVERIFY(s.d.top() != s.screen);
        // A follow on the person page, with its own button, comes back to the row.
        NetworkState::shared().setNetworkStatus(3);  // on Wi-Fi: the button asks only when online
        // Lets the person page's own requests finish before its button is tapped.
        QVERIFY(s.d.tab.harness.waitUntilQuiet());
        auto* page = qobject_cast<PersonHomePageViewController*>(s.d.top());
        QVERIFY(page);
        QVERIFY(s.d.tab.driver().tap(page->header()->personBtn()));
        QVERIFY(s.d.tab.harness.waitForReplies("attentiondo", 3));
        QCOMPARE(s.infos("attentiondo").constLast().value("action_mark").toString(), QString("true"));
        s.d.navigation()->popViewController(false);
        s.d.tab.finishTransitions();
        QCOMPARE(s.row(3)->likeBtn()->text(), QString("已关注"));
        // The label alone could be right by chance of redrawing; the stored user behind the row
        // must have changed too.
        QCOMPARE(s.screen->userDataArray().at(3)->attention_state.text(), QString("true"));
    }

    void aBadKeywordIsRefusedAndTheListEmptied()
    {
        Search s;
        QVERIFY(s.opened);
        // Set after opening, so there are 20 rows for the refusal to clear away.
        s.d.tab.server().overrideCommand("searchuser",
                                         [](const QVariantMap&) { return CommandReply::fail("参数错误"); });
        s.type("x");
        QVERIFY(s.d.tab.harness.waitForReplies("searchuser", 2));
        QVERIFY(s.d.tab.alertTexts().contains("参数错误"));
        QCOMPARE(s.table()->numberOfRows(0), 0);
        QCOMPARE(s.noResult(), QString("未搜到相关人员"));
    }

    void theCloseButtonGoesBack()
    {
        Search s;
        QVERIFY(s.opened);
        // The search and close icons are drawn bare: the corners of their buttons show the
        // bar or the box they lie on, not a button frame.
        const QImage seen = s.d.tab.window()->grab().toImage();
        TestHarness::grab(s.d.tab.window(), "feeds-search-icons");
        for (const char* name : {"searchButton", "closeButton"}) {
            QWidget* button = s.d.tab.driver().find(name);
            QVERIFY(button);
            const QPoint corner = button->mapTo(s.d.tab.window(), QPoint(0, 0));
            // The reference colour is taken one pixel up and left of the button, so that spot must
            // lie on the same plain background. pixelColor counts device pixels while mapTo gives
            // logical ones; the two agree at a scale factor of 1.
            const QColor under = seen.pixelColor(corner - QPoint(1, 1));
            for (const QPoint& at :
                 {corner, corner + QPoint(button->width() - 1, 0), corner + QPoint(0, button->height() - 1)})
                QVERIFY2(seen.pixelColor(at) == under,
                         qPrintable(QString("%1 at %2,%3: %4 on %5")
                                        .arg(name)
                                        .arg(at.x())
                                        .arg(at.y())
                                        .arg(seen.pixelColor(at).name(), under.name())));
        }
        QVERIFY(s.d.tab.driver().tap("closeButton"));
        s.d.tab.finishTransitions();
        // Closing must return to the very screen object the tab holds, not to a new one.
        QCOMPARE(s.d.top(), s.d.screen());
    }
};

LUMEKO_TEST(SearchScreenTest)
#include "SearchScreenTest.moc"
