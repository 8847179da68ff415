/*
 * Checks what a comment row shows for given comment fields: the text and its accent-coloured
 * mentions, the star badge and name colour, the relative time, the avatar tap and the row height.
 * Field maps go through `comment`, which yields a filled and measured model; the model goes into a
 * cell, and the tests read the cell's child widgets back. Label text is read through `Shown`,
 * which parses the label's HTML, so the checks concern visible characters and not markup. Every
 * test builds its `TestHarness` before it makes a model or a cell.
 */
#include "core/model/CommentInfoModel.h"
#include "helpers/ColorCommon.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageLoader.h"
#include "playback/VideoCommentLists.h"
#include "playback/VideoCommentTableViewCell.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QDateTime>
#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {
using Ranges = QList<QPair<qsizetype, qsizetype>>;

// Records the user ids the cell reports, in order, so a test can tell no call from one call or
// several.
struct Opener : VideoCommentTableViewCellDelegate {
    void enterPerson(const QString& userId) override { opened.append(userId); }
    QStringList opened;
};

CommentInfoModel comment(const QVariantMap& fields)
{
    CommentInfoModel model;
    model.setValuesForKeysWithDictionary(fields);
    // Measured last, because the height depends on the fields just set; a model changed after this
    // would keep a stale height.
    model.cellHeight = VideoCommentLists::textHeight(model);
    return model;
}

// What the text label shows, and the colour of each character.
struct Shown {
    // Lets QTextDocument interpret the label's HTML, then walks its blocks and fragments. Escaped
    // tags therefore come out as typed characters, while real tags would vanish from `text`.
    explicit Shown(QLabel* label)
    {
        QTextDocument document;
        document.setHtml(label->text());
        text = document.toPlainText();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                // A fragment with no foreground set gets an invalid colour, so it can't be
                // confused with text explicitly coloured black.
                const QColor color = fragment.charFormat().foreground().style() == Qt::NoBrush
                    ? QColor()
                    : fragment.charFormat().foreground().color();
                // Adds one entry per UTF-16 unit, so `colors[i]` belongs to `text[i]`. This holds
                // for text in a single block, since the newline between blocks gets no entry.
                for (int i = 0; i < fragment.length(); ++i)
                    colors.append(color);
            }
    }
    // The characters drawn in the accent colour, joined with "|" between runs.
    QString accented() const
    {
        // The first plain character after a run adds one "|", and later ones add none. "@小明 你好
        // @小红" gives "@小明|@小红"; a separator left at the end is chopped off.
        QString runs;
        for (int i = 0; i < text.size(); ++i) {
            if (colors.value(i) == colorWithHexColor("#00a0e9"))
                runs += text.at(i);
            else if (!runs.isEmpty() && !runs.endsWith('|'))
                runs += '|';
        }
        return runs.endsWith('|') ? runs.chopped(1) : runs;
    }
    QString text;
    QList<QColor> colors;
};

QString serverTime(qint64 secondsAgo)
{
    // Builds a wall-clock time at UTC+8 from the current `Clock`. With the clock at 00:10:00 UTC,
    // 30 seconds ago becomes 08:09:30, and the suffix makes it "08:09:30.0".
    const QDateTime when = Clock::current().now().toUTC().addSecs(8 * 3600 - secondsAgo);
    return when.toString("yyyy-MM-dd HH:mm:ss") + ".0";
}
}

class CommentRowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mentionsRunFromTheAtToTheNextSpace_data()
    {
        QTest::addColumn<QString>("text");
        // Each pair is a start and a length, not a start and an end: in the first row the second
        // mention starts at index 7 and is 3 long.
        QTest::addColumn<Ranges>("ranges");
        QTest::addColumn<QString>("accented");
        QTest::newRow("two mentions") << "@小明 你好 @小红" << Ranges{{0, 3}, {7, 3}} << "@小明|@小红";
        // Both spaces must also survive the label's HTML, where a run of spaces would normally
        // collapse into one.
        QTest::newRow("two spaces") << "看  @A" << Ranges{{3, 2}} << "@A";
        QTest::newRow("no space before the at") << "你好@小明" << Ranges{} << "";
        // Only a space ends a mention here, so the full-width comma and the character after it
        // count: 5 in all.
        QTest::newRow("punctuation up to the space") << "@小明，好" << Ranges{{0, 5}} << "@小明，好";
        QTest::newRow("a lone at") << "@ 好" << Ranges{{0, 1}} << "@";
        // The emoji takes indexes 0 and 1 and the space index 2, which puts the "@" at 3.
        QTest::newRow("surrogate pairs count twice") << "😀 @A" << Ranges{{3, 2}} << "@A";
        QTest::newRow("markup stays text") << "@<b>x</b> <i>" << Ranges{{0, 9}} << "@<b>x</b>";
    }
    void mentionsRunFromTheAtToTheNextSpace()
    {
        QFETCH(QString, text);
        QFETCH(Ranges, ranges);
        QFETCH(QString, accented);
        TestHarness h;
        // The ranges are checked on the model first, then their effect in the label, so a failure
        // shows which of the two went wrong.
        QCOMPARE(CommentInfoModel::mentionRanges(text), ranges);
        VideoCommentTableViewCell cell;
        cell.setValueForCell(comment({{"commented_type", "2"}, {"comment_text", text}}), "topNomarl",
                             IndexPath::forRow(0));
        const Shown shown(cell.commentText());
        QCOMPARE(shown.text, text);
        QCOMPARE(shown.accented(), accented);
    }

    void aReplyNamesWhomItAnswers()
    {
        TestHarness h;
        VideoCommentTableViewCell cell;
        const CommentInfoModel reply =
            comment({{"commented_type", "3"}, {"commented_user_name", "小红"}, {"comment_text", "谢谢"}});
        cell.setValueForCell(reply, "topNomarl", IndexPath::forRow(0));
        const Shown shown(cell.commentText());
        QCOMPARE(shown.text, QString("回复@小红:谢谢"));
        // The accent covers the colon after the name, but neither the "回复" before it nor the reply
        // text.
        QCOMPARE(shown.accented(), QString("@小红:"));
        QCOMPARE(reply.shownText(), QString("回复@小红:谢谢"));

        // A name with tags in it is shown as typed.
        cell.setValueForCell(comment({{"commented_type", "3"},
                                      {"commented_user_name", "<a href='x'>坏</a>"},
                                      {"comment_text", "<img src=x>"}}),
                             "topNomarl", IndexPath::forRow(0));
        QCOMPARE(Shown(cell.commentText()).text, QString("回复@<a href='x'>坏</a>:<img src=x>"));
    }

    void starsShowTheBadgeAndTheOrangeName_data()
    {
        // A QVariant column lets the rows pass a string, a number or nothing at all for the same
        // field.
        QTest::addColumn<QVariant>("type");
        QTest::addColumn<bool>("star");
        QTest::newRow("11") << QVariant("11") << true;
        QTest::newRow("12 as a number") << QVariant(12) << true;
        QTest::newRow("10") << QVariant("10") << false;
        QTest::newRow("not a number") << QVariant("vip") << false;
        QTest::newRow("missing") << QVariant() << false;
    }
    void starsShowTheBadgeAndTheOrangeName()
    {
        QFETCH(QVariant, type);
        QFETCH(bool, star);
        TestHarness h;
        VideoCommentTableViewCell cell;
        // The type is inserted only when valid, so the "missing" row tests an absent key and not a
        // null value.
        QVariantMap fields{{"commented_type", "2"}, {"comment_user_name", "林教练"}};
        if (type.isValid())
            fields.insert("comment_user_type", type);
        cell.setValueForCell(comment(fields), "topVip", IndexPath::forRow(0));
        // The cell itself is never shown, so `isVisible()` would be false for every row;
        // `isVisibleTo` asks whether the badge would appear along with its cell.
        QCOMPARE(cell.vipImage()->isVisibleTo(&cell), star);
        QCOMPARE(cell.nickName()->palette().color(QPalette::WindowText),
                 colorWithHexColor(star ? "#FE6600" : "#8497a2"));
        QCOMPARE(cell.nickName()->text(), QString("林教练"));
    }

    void theTimeIsRelativeOrEmpty_data()
    {
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<int>("secondsAgo");
        QTest::addColumn<QString>("shown");
        QTest::newRow("half a minute ago") << "" << 30 << "刚刚";
        // 305 seconds lies five seconds past the minute boundary, so the expected text doesn't
        // hang on an exact edge.
        QTest::newRow("five minutes ago") << "" << 5 * 60 + 5 << "5分钟前";
        QTest::newRow("too short") << "1" << 0 << "";
        QTest::newRow("unreadable") << "yesterday!" << 0 << "";
    }
    void theTimeIsRelativeOrEmpty()
    {
        QFETCH(QString, fixed);
        QFETCH(int, secondsAgo);
        QFETCH(QString, shown);
        TestHarness h;
        // The relative time is computed here because Qt Test runs the data function before this
        // body, and so before the harness exists.
        const QString time = fixed.isEmpty() ? serverTime(secondsAgo) : fixed;
        VideoCommentTableViewCell cell;
        cell.setValueForCell(comment({{"commented_type", "2"}, {"comment_time", time}}), "topNomarl",
                             IndexPath::forRow(0));
        QCOMPARE(cell.commentTime()->text(), shown);
    }

    void aTapOnTheAvatarOpensTheCommenter()
    {
        TestHarness h;
        // Declared before `screen`, so it is destroyed after the cell that `screen` owns and the
        // cell's delegate pointer doesn't outlive its target.
        Opener opener;
        QWidget screen;
        screen.resize(DeviceProfile::screenSize().width(), 200);
        auto* cell = new VideoCommentTableViewCell(VideoCommentTableViewCell::reuseIdentifier, &screen);
        cell->setGeometry(0, 0, screen.width(), 100);
        cell->setValueForCell(comment({{"commented_type", "2"}, {"comment_user_id", "10002"}}), "topNomarl",
                              IndexPath::forRow(0));
        cell->setDelegate(&opener);
        screen.show();
        ScreenDriver driver(&screen);
        // The text is tapped first, while the list is still empty, to prove that only the avatar
        // tap adds the id.
        QVERIFY(driver.tap(cell->commentText()));
        QVERIFY(opener.opened.isEmpty());
        QVERIFY(driver.tap(cell->headImage()));
        QCOMPARE(opener.opened, QStringList{"10002"});
        QCOMPARE(cell->userID(), QString("10002"));
    }

    void theRowHeightFollowsTheText()
    {
        TestHarness h;
        const CommentInfoModel shortOne = comment({{"commented_type", "2"}, {"comment_text", "好"}});
        // 120 characters must wrap onto enough lines to exceed three times the one-character
        // height.
        const CommentInfoModel longOne =
            comment({{"commented_type", "2"}, {"comment_text", QString("跑步").repeated(60)}});
        const CommentInfoModel reply = comment(
            {{"commented_type", "3"}, {"commented_user_name", QString("长名字").repeated(12)}, {"comment_text", "好"}});
        QVERIFY(shortOne.cellHeight > 0);
        QVERIFY(longOne.cellHeight > 3 * shortOne.cellHeight);
        // A reply measures its prefix and name too.
        QVERIFY(reply.cellHeight > shortOne.cellHeight);

        QWidget list;
        list.setAutoFillBackground(true);
        QPalette page = list.palette();
        page.setColor(QPalette::Window, colorWithHexColor("#f6f7f9"));
        list.setPalette(page);
        const int width = DeviceProfile::screenSize().width();
        int y = 0;
        const QList<CommentInfoModel> rows{
            comment({{"commented_type", "2"},
                     {"comment_user_name", "林教练"},
                     {"comment_user_type", "12"},
                     {"comment_text", "@陈跑跑 步频再快一点 @小红 加油"},
                     {"comment_time", serverTime(400)},
                     {"comment_user_portrait_uri", h.server().url("/media/avatar-10002.png")}}),
            comment({{"commented_type", "3"},
                     {"comment_user_name", "陈跑跑"},
                     {"comment_user_type", "1"},
                     {"commented_user_name", "林教练"},
                     {"comment_text", QString("谢谢教练！").repeated(8)},
                     {"comment_time", serverTime(20)}}),
        };
        for (const CommentInfoModel& row : rows) {
            auto* cell = new VideoCommentTableViewCell(VideoCommentTableViewCell::reuseIdentifier, &list);
            cell->setBackgroundColor(colorWithHexColor("#f6f7f9"));
            cell->setValueForCell(row, "topNomarl", IndexPath::forRow(0));
            // The model's height covers the text alone, so 50 points are added for the rest of the
            // row. `y` sums the heights to stack the rows without gaps, and finally sizes the
            // list.
            cell->setGeometry(0, y, width, int(row.cellHeight + 50));
            y += cell->height();
        }
        list.resize(width, y);
        list.show();
        // The first row's portrait loads asynchronously; grabbing before it is cached could give a
        // picture without the avatar. The second row sets no portrait, so there is nothing to wait
        // for.
        QVERIFY(h.waitFor([&] {
            return !ImageLoader::shared().cachedImage(rows.first().comment_user_portrait_uri.text()).isNull();
        }));
        h.settle();
        TestHarness::grab(&list, "playback-comment-rows");
    }
};

LUMEKO_TEST(CommentRowTest)
#include "CommentRowTest.moc"
