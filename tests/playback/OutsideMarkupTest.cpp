#include "core/model/CommentInfoModel.h"
#include "core/model/GiftModel.h"
#include "core/model/ReceivedGiftModel.h"
#include "core/model/VideoListModel.h"
#include "people/LikeGivenCell.h"
#include "platform/ui/TableView.h"
#include "playback/CommentInputBar.h"
#include "playback/GiftSenderCollectionViewCell.h"
#include "playback/GiftSendersCardView.h"
#include "playback/ReceivedGiftCell.h"
#include "playback/SendGiftCardView.h"
#include "playback/SendGiftCollectionViewCell.h"
#include "playback/VideoCommentLists.h"
#include "playback/VideoCommentTableViewCell.h"
#include "playback/VideoDetailTableViewCell.h"
#include "tests/playback/DetailStage.h"
#include "tests/playback/GiftCardHost.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QLabel>
#include <QTest>
#include <functional>
#include <memory>

// Names, notes and texts of other users and of the server, with markup in them, must show as
// typed: a label that renders them as rich text would load pictures named in them from the
// viewer's own disk.
namespace {
const QString tag = QStringLiteral("<img src=\"/nonexistent/lumeko-probe.png\">");
const QString markup = tag + QStringLiteral("<b>粗</b>");

// A record of any type with markup in every field, then the fields a widget needs to show it.
template <class Record> Record markedUp(const QVariantMap& needed = {})
{
    Record record;
    record.forEachField([](const char*, RecordValue& value) { value = markup; });
    record.setValuesForKeysWithDictionary(needed);
    return record;
}

// The same as a server map, with `needed` over it (keys the record may not have, too).
template <class Record> QVariantMap markedUpMap(const QVariantMap& needed = {})
{
    QVariantMap map = markedUp<Record>().encodeWithCoder();
    map.insert(needed);
    return map;
}

template <class Record> QVariantList rowsOf(int count, const QVariantMap& needed = {})
{
    return QVariantList(count, markedUpMap<Record>(needed));
}

using Maker = std::function<QWidget*()>;

// A row of `Cell` filled with a record of markup through `fill`.
template <class Cell, class Record> Maker filled(void (Cell::*fill)(const Record&))
{
    return [fill]() {
        auto* cell = new Cell;
        (cell->*fill)(markedUp<Record>());
        return cell;
    };
}

// The labels under `root` that render the markup instead of showing it.
QStringList labelsRenderingMarkup(QWidget* root)
{
    QList<QLabel*> labels = root->findChildren<QLabel*>();
    if (auto* self = qobject_cast<QLabel*>(root))
        labels.prepend(self);
    QStringList found;
    for (QLabel* label : labels) {
        const bool rich = label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        if (rich && label->text().contains(tag))
            found.append(label->objectName().isEmpty() ? label->text() : label->objectName());
    }
    return found;
}

// How many labels under `root` show the markup as text.
// The label shows the markup as typed: whole, or its start where a narrow name box ends it in "…".
bool showsMarkup(const QString& text)
{
    if (text.contains(tag) || text.contains(tag.toHtmlEscaped()))
        return true;
    if (!text.endsWith(QChar(0x2026)))
        return false;
    const QStringView shown = QStringView(text).chopped(1);
    const qsizetype start = shown.indexOf(QStringView(tag).left(4));
    return start >= 0 && tag.startsWith(shown.mid(start));
}

int labelsShowingMarkup(QWidget* root)
{
    int shown = 0;
    for (QLabel* label : root->findChildren<QLabel*>())
        shown += showsMarkup(label->text());
    return shown;
}
}

class OutsideMarkupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyRowShowsMarkupAsTyped_data()
    {
        QTest::addColumn<Maker>("make");
        QTest::newRow("comment on the video") << Maker([] {
            auto* cell = new VideoCommentTableViewCell;
            cell->setValueForCell(markedUp<CommentInfoModel>({{"commented_type", "2"}}), "topNomarl",
                                  IndexPath::forRow(0));
            return cell;
        });
        QTest::newRow("reply to a commenter") << Maker([] {
            auto* cell = new VideoCommentTableViewCell;
            cell->setValueForCell(markedUp<CommentInfoModel>({{"commented_type", "3"}}), "topNomarl",
                                  IndexPath::forRow(0));
            return cell;
        });
        QTest::newRow("video and its uploader") << Maker([] {
            auto* cell = new VideoDetailTableViewCell;
            cell->setValueForCell(markedUp<VideoListModel>({{"user_name", ""}}), markup);
            return cell;
        });
        QTest::newRow("a like given") << filled(&LikeGivenCell::setLikeItem);
        QTest::newRow("a gift received") << filled(&ReceivedGiftCell::setReceiveGiftModel);
        QTest::newRow("a gift's giver") << filled(&GiftSenderCollectionViewCell::setValueForGiftSenders);
        QTest::newRow("a gift to give") << filled(&SendGiftCollectionViewCell::setValueForGiftSenders);
    }
    void everyRowShowsMarkupAsTyped()
    {
        QFETCH(Maker, make);
        TestHarness h;
        std::unique_ptr<QWidget> row(make());
        h.settle();
        QCOMPARE(labelsRenderingMarkup(row.get()).join(", "), QString());
    }

    void theDetailScreenShowsMarkupAsTyped()
    {
        DetailStage s;
        s.harness.signIn();
        s.server().overrideCommand("getvideoinfo", [](const QVariantMap&) {
            return CommandReply::ok(markedUpMap<VideoListModel>(
                {{"video_id", "30001"}, {"video_state", "10"}, {"user_name", ""}, {"video_note", markup}}));
        });
        s.server().overrideCommand("getusercommentinfo", [](const QVariantMap&) {
            return CommandReply::ok(QVariantMap{{"page_result", rowsOf<CommentInfoModel>(2, {{"commented_type", "2"}})},
                                                {"comment_count", "2"},
                                                {"vip_comment_count", "0"}});
        });
        QVERIFY(s.open("30001"));
        QVERIFY(s.harness.waitFor([&]() { return s.screen->comments()->dataArray().size() == 2; }));
        // The video's uploader, note and plays; then, scrolled down, the comments.
        QVERIFY(labelsShowingMarkup(&s.window) >= 3);
        QCOMPARE(labelsRenderingMarkup(&s.window).join(", "), QString());
        s.screen->tableView()->setContentOffset(QPointF(0, 400));
        s.harness.settle();
        QVERIFY(labelsShowingMarkup(&s.window) >= 4);
        QCOMPARE(labelsRenderingMarkup(&s.window).join(", "), QString());
        // Replying to a commenter puts the name in the input's placeholder.
        s.screen->tableView()->tapRow(IndexPath::forRow(1, 1));
        s.harness.settle();
        QVERIFY(s.screen->commentBar()->placeholder()->text().contains(tag));
        QCOMPARE(labelsRenderingMarkup(&s.window).join(", "), QString());
    }

    void theGiftCardsShowMarkupAsTyped()
    {
        TestHarness h;
        h.signIn("13900139000");
        h.server().overrideCommand("giftspecification", [](const QVariantMap&) {
            return CommandReply::ok(QVariantMap{
                {"gift_result", rowsOf<GiftModel>(3, {{"gift_type", "10"}, {"gift_state", "10"}, {"icon_uri", ""}})}});
        });
        h.server().overrideCommand("giftreceivedbyvideo", [](const QVariantMap&) {
            return CommandReply::ok(QVariantMap{{"page_result", rowsOf<GiftModel>(3, {{"gift_icon_uri", ""}})}});
        });
        GiftCardHost host;
        auto* send = new SendGiftCardView(host.centred({300, 355}, {340, 427.33}), "30001", "10002", &host);
        auto* senders = new GiftSendersCardView(host.centred({300, 381}, {340, 449.67}), "30001", &host);
        send->setDelegate(&host);
        senders->setDelegate(&host);
        QVERIFY(h.waitForReplies("giftspecification") && h.waitForReplies("giftreceivedbyvideo"));
        QVERIFY(host.tapStripItem(send, 0));
        h.settle();
        QVERIFY(labelsShowingMarkup(&host) >= 3);
        QCOMPARE(labelsRenderingMarkup(&host).join(", "), QString());
    }
};

LUMEKO_TEST(OutsideMarkupTest)
#include "OutsideMarkupTest.moc"
