/*
 * Checks how a video's comments are fetched page by page, kept in a separate list for each type,
 * counted in a header and deleted. The tests drive VideoCommentLists against the harness's server
 * through Lists, whose answered() sends a request and waits for requestEnded. The signal spies
 * then tell whether the page was taken, failed or came back empty, and the server's record of
 * requests shows which pages were asked for. Lists and header are read only after that wait, since
 * answers arrive later than the call.
 */
#include "platform/ui/AlertCenter.h"
#include "playback/VideoCommentLists.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// The lists of a video as the detail screen holds them, with what they told the screen.
struct Lists {
    // The getter reads videoId whenever it is called, not once at construction, so a test can
    // change the id later and the next request sees it. videoId is declared before lists and is
    // therefore ready when lists is built.
    explicit Lists(TestHarness& harness, const QString& id = QStringLiteral("30001"))
        : h(harness), videoId(id), lists([this]() { return videoId; })
    {
    }
    // Sends and waits until the answer was handled.
    bool answered(const std::function<void()>& request)
    {
        // Counted before the request goes out, so an answer handled inside request() itself is
        // noticed too. The wait is for one more than before, whatever earlier requests left in the
        // spy.
        const int before = int(ended.size());
        request();
        return h.waitFor([&]() { return ended.size() > before; });
    }
    // Taken from what the server received rather than from pageIndex(), so a page asked for twice
    // shows up twice.
    QStringList pagesAsked(const QString& command)
    {
        QStringList pages;
        for (const ReceivedRequest& request : h.server().received(command))
            pages.append(request.envelope.value("info").toMap().value("page_index").toString());
        return pages;
    }

    TestHarness& h;
    QString videoId;
    VideoCommentLists lists;
    // The spies connect to lists as they are constructed. Members are built in the order of
    // declaration and destroyed in reverse, so they have to stay below it.
    QSignalSpy ended{&lists, &VideoCommentLists::requestEnded};
    QSignalSpy taken{&lists, &VideoCommentLists::pageTaken};
    QSignalSpy failed{&lists, &VideoCommentLists::pageFailed};
    QSignalSpy noMore{&lists, &VideoCommentLists::noMorePages};
};

// One row with a count of the caller's choice. As the two need not agree, the header can be seen
// to follow comment_count and not the number of rows.
QVariantMap pageWithCount(const QString& count)
{
    const QVariantMap row{{"comment_id", "1"}, {"comment_text", "hi"}, {"commented_type", "2"}};
    return CommandReply::ok(QVariantMap{{"page_result", QVariantList{row}}, {"comment_count", count}});
}
}

class VideoCommentListsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagesAppendUntilAnEmptyPageStepsBack()
    {
        TestHarness h;
        Lists l(h);
        QVERIFY(l.answered([&]() { l.lists.reloadFirstPage(); }));
        // The video has 25 comments and a page holds 20, so the header already gives the full
        // total while the list is still short of it.
        QCOMPARE(l.lists.dataArray().size(), 20);
        QCOMPARE(l.lists.commentHeaderText(), QString("总评论 25"));
        QCOMPARE(l.lists.totalCommentNumber(), QString("25"));
        QVERIFY(l.lists.dataArray().first().cellHeight > 0);
        QVERIFY(l.answered([&]() { l.lists.loadNextPage(); }));
        // The second page adds the remaining 5 behind the first 20.
        QCOMPARE(l.lists.dataArray().size(), 25);
        QCOMPARE(l.lists.dataArray().last().comment_text.text(), QString("第25条评论"));
        QCOMPARE(l.taken.size(), 2);

        // The empty third page steps back, so the next pull asks for it again.
        QVERIFY(l.answered([&]() { l.lists.loadNextPage(); }));
        QCOMPARE(l.noMore.size(), 1);
        QCOMPARE(l.taken.size(), 2);
        // The index went to 2 for the request and back to 1 when the page proved empty. Such a
        // page is reported through noMorePages and not as taken.
        QCOMPARE(l.lists.pageIndex(), 1);
        QCOMPARE(l.lists.dataArray().size(), 25);
        QVERIFY(l.answered([&]() { l.lists.loadNextPage(); }));
        // Had the index stayed at 2 after the empty page, the last pull would have asked for page
        // 3.
        QCOMPARE(l.pagesAsked("getusercommentinfo"), (QStringList{"0", "1", "2", "2"}));

        // Page 0 again replaces the list rather than adding to it.
        QVERIFY(l.answered([&]() { l.lists.reloadFirstPage(); }));
        QCOMPARE(l.lists.dataArray().size(), 20);
    }

    void eachTypeKeepsItsOwnList()
    {
        TestHarness h;
        Lists l(h);
        QVERIFY(l.answered([&]() { l.lists.reloadFirstPage(); }));
        QVERIFY(l.answered([&]() { l.lists.loadNextPage(); }));
        // Showing another type sends the request for its page 0 by itself, through a command of
        // its own.
        QVERIFY(l.answered([&]() { l.lists.showType(VideoCommentLists::StarComments); }));
        QCOMPARE(l.pagesAsked("getvipcommentinfo"), QStringList{"0"});
        QCOMPARE(l.lists.currentComments().size(), 3);
        QCOMPARE(l.lists.commentHeaderText(), QString("大咖评论 3"));
        // dataArray() stays with the full comments, both pages of them, while currentComments()
        // follows the type shown.
        QCOMPARE(l.lists.dataArray().size(), 25);

        // Choosing the type shown reloads it from page 0.
        QVERIFY(l.answered([&]() { l.lists.showType(VideoCommentLists::AllComments); }));
        QCOMPARE(l.pagesAsked("getusercommentinfo").constLast(), QString("0"));
        // The reload replaces the 25 rows with the first 20 and leaves the star list as it was.
        QCOMPARE(l.lists.currentComments().size(), 20);
        QCOMPARE(l.lists.starComments().size(), 3);
    }

    void theRequestNamesTheVideoKnownWhenItIsSent()
    {
        TestHarness h;
        Lists l(h, QString());
        QVERIFY(l.answered([&]() { l.lists.reloadFirstPage(); }));
        QVariantMap info = h.server().last("getusercommentinfo")->envelope.value("info").toMap();
        const QVariantMap withoutVideo{{"root_type", "2"},
                                       {"user_level", "0"},
                                       {"page_size", "20"},
                                       {"page_index", "0"}};
        // The whole map is compared, so root_id must be left out when there is no video id; an
        // empty root_id would fail.
        QCOMPARE(info, withoutVideo);
        // The same lists object is used again, which shows that the id is asked for at each of the
        // two requests.
        l.videoId = QStringLiteral("30001");
        QVERIFY(l.answered([&]() { l.lists.reloadFirstPage(); }));
        info = h.server().last("getusercommentinfo")->envelope.value("info").toMap();
        QCOMPARE(info.value("root_id").toString(), QString("30001"));
    }

    void refusedAndFailedPagesChangeNothing()
    {
        TestHarness h;
        Lists l(h);
        QVERIFY(l.answered([&]() { l.lists.reloadFirstPage(); }));
        // Two ways for a page to go wrong follow: an answer that refuses with a message, and a
        // command that fails. Both must raise pageFailed and leave the 20 rows alone.
        h.server().overrideCommand("getusercommentinfo",
                                   [](const QVariantMap&) { return CommandReply::fail("评论加载失败"); });
        QVERIFY(l.answered([&]() { l.lists.reloadFirstPage(); }));
        // requestEnded does not promise that the alert is up yet, so it gets a wait of its own.
        QVERIFY(h.waitFor([]() { return !AlertCenter::shared().visible().isEmpty(); }));
        QCOMPARE(AlertCenter::shared().visible().value(0).message, QString("评论加载失败"));
        AlertCenter::shared().pressTitle("确定");
        QCOMPARE(l.failed.size(), 1);
        QCOMPARE(l.lists.dataArray().size(), 20);

        // The override goes first, so that the next request meets the failure and not the refusal
        // again.
        h.server().clearOverrides();
        h.server().failCommand("getusercommentinfo");
        QVERIFY(l.answered([&]() { l.lists.loadNextPage(); }));
        QCOMPARE(l.failed.size(), 2);
        QCOMPARE(l.lists.dataArray().size(), 20);
        QCOMPARE(l.taken.size(), 1);
    }

    void largeCountsReadInTenThousands_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("header");
        // 100000 is the last count written out. Above it the header gives ten thousands with one
        // decimal: 100001 becomes 10.0万, and 123456, which is 12.3456 ten thousands, becomes
        // 12.3万.
        QTest::newRow("100000 in full") << "100000"
                                        << "总评论 100000";
        QTest::newRow("100001") << "100001"
                                << "总评论 10.0万";
        QTest::newRow("123456") << "123456"
                                << "总评论 12.3万";
    }
    void largeCountsReadInTenThousands()
    {
        QFETCH(QString, count);
        QFETCH(QString, header);
        TestHarness h;
        Lists l(h);
        h.server().overrideCommand("getusercommentinfo", [count](const QVariantMap&) { return pageWithCount(count); });
        QVERIFY(l.answered([&]() { l.lists.reloadFirstPage(); }));
        QCOMPARE(l.lists.commentHeaderText(), header);
    }

    void onlyTheViewersOwnCommentsAreDeleted()
    {
        TestHarness h;
        Lists l(h);
        QVERIFY(l.answered([&]() { l.lists.reloadFirstPage(); }));
        // Row 1 can be deleted once the viewer has signed in, so it is the missing session that
        // refuses it here.
        QVERIFY(!l.lists.canDelete(1));
        h.signIn();
        // Row 0 is the coach's, row 1 the viewer's.
        QVERIFY(!l.lists.canDelete(0));
        QVERIFY(l.lists.canDelete(1));
        // The rows run from 0 to 19. An index just past the end is refused.
        QVERIFY(!l.lists.canDelete(20));
        // deleteComment() applies the rule itself, so a caller that did not ask canDelete() first
        // changes nothing.
        l.lists.deleteComment(0);
        QCOMPARE(l.lists.dataArray().size(), 20);
        // Read before the deletion, because afterwards row 1 is a different comment.
        const QString id = l.lists.dataArray()[1].comment_id.text();
        l.lists.deleteComment(1);
        // The row goes at once, without waiting for the server's reply.
        QCOMPARE(l.lists.dataArray().size(), 19);
        QVERIFY(h.waitForReplies("deletecomment"));
        // A count of 1 also shows that the refused deletion of row 0 sent nothing.
        QCOMPARE(h.server().count("deletecomment"), 1);
        QCOMPARE(h.server().last("deletecomment")->envelope.value("info").toMap().value("comment_id").toString(), id);
        // The header keeps the total that came with the last page; deleting a row does not lower
        // it.
        QCOMPARE(l.lists.commentHeaderText(), QString("总评论 25"));
    }
};

LUMEKO_TEST(VideoCommentListsTest)
#include "VideoCommentListsTest.moc"
