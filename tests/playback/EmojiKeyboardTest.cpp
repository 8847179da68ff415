/*
 * Drives the emoji keyboard through a small comment box that acts as its delegate, and checks key
 * places, paging, editing and the page dots. Key taps go from the screen driver to the keyboard
 * and back into the box's delegate methods, which change the text field that the tests read. The
 * face list path and the screen size are static settings that outlive a test, so they are set
 * before a box is built and put back after each test.
 */
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "playback/EmojiKeyboardView.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// A comment box as the detail screen hosts the keyboard: faces are appended, a delete key
// removes the last character.
class CommentBox : public QWidget, public EmojiKeyboardViewDelegate {
    Q_OBJECT
public:
    // Passing false builds a host that declines both delegate questions, which is how a test shows
    // that its text then stays untouched.
    explicit CommentBox(bool answers = true) : answers_(answers)
    {
        resize(DeviceProfile::screenSize());
        input = new QLineEdit(this);
        input->setGeometry(10, 10, width() - 20, 36);
        keyboard = new EmojiKeyboardView(input, this);
        // The keyboard becomes a child of the box before show(), so it appears together with the
        // box, and the move below counts from the box's top left corner.
        keyboard->setParent(this);
        keyboard->move(0, height() - keyboard->height());
        show();
    }
    bool answersDidSelectEmoji() const override { return answers_; }
    bool answersDidPressDeleteButton() const override { return answers_; }
    void emojiView(EmojiKeyboardView* view, const QString& face) override
    {
        QVERIFY(view == keyboard);
        input->setText(input->text() + face);
    }
    // This overload receives the key itself instead of a face. It accepts nothing but a delete
    // key; for another key QVERIFY records a failure and returns before the text changes.
    void emojiView(EmojiKeyboardView*, QPushButton* key) override
    {
        QVERIFY(EmojiKeyboardView::isDeleteKey(key));
        QString text = input->text();
        // A face outside the basic plane takes two UTF-16 units: U+1F600 is stored as D83D DE00,
        // so a low surrogate at the end means two units go. Chopping one would leave half a
        // character behind. The size check keeps a lone low surrogate to a chop of one, and empty
        // text is skipped because back() needs a character.
        if (!text.isEmpty())
            text.chop(text.back().isLowSurrogate() && text.size() > 1 ? 2 : 1);
        input->setText(text);
    }

    // Both widgets belong to the box through Qt's parent link, so nothing here deletes them.
    QLineEdit* input;
    EmojiKeyboardView* keyboard;

private:
    bool answers_;
};

// Writes a property list whose first group holds the given number of faces, counted up from
// U+1F600, and points the keyboard at it. Call it before building a CommentBox, whose constructor
// creates the keyboard. If the file can't be opened, QVERIFY leaves this helper early and the path
// stays as it was.
void useFaces(TestHarness& h, int count)
{
    QString faces;
    for (char32_t i = 0; i < char32_t(count); ++i) {
        const char32_t face = 0x1F600 + i;
        faces += "<string>" + QString::fromUcs4(&face, 1) + "</string>";
    }
    const QString path = h.home() + "/faces.plist";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The second group holds a single entry that must not turn into a key: with five faces the
    // tests expect six keys, the five and one delete key.
    file.write(("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><array><array>" + faces
                + "</array><array><string>x</string></array></array></plist>")
                   .toUtf8());
    file.close();
    EmojiKeyboardView::setFaceListPath(path);
}

// Picks keys by whole-number division of their x, which runs on across all pages. On a 375 wide
// keyboard the second page's first key stands at 375 + 19 = 394, and 394 / 375 gives page 1. The
// order of keys() is kept, so callers can index the result by row and column.
QList<QPushButton*> keysOfPage(EmojiKeyboardView* view, int page)
{
    QList<QPushButton*> keys;
    for (QPushButton* key : view->keys())
        if (key->x() / view->width() == page)
            keys.append(key);
    return keys;
}
}

class EmojiKeyboardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, also after a failed one, so a
    // short face list or another screen size can't leak into the next run.
    void cleanup()
    {
        EmojiKeyboardView::setFaceListPath(":/data/QeEmojiList.plist");
        DeviceProfile::setScreenSize(QSize(375, 667));
    }

    void theKeysStandByScreenSize_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("pitch");
        QTest::addColumn<int>("columns");
        // The seventh key starts at 12 + 44 * 6 = 276 and ends at 308, which leaves the same 12
        // points on the right as on the left.
        QTest::newRow("320 x 480") << QSize(320, 480) << 12 << 44 << 7;
        QTest::newRow("320 x 568") << QSize(320, 568) << 12 << 44 << 7;
        QTest::newRow("375 x 667") << QSize(375, 667) << 19 << 51 << 7;
        QTest::newRow("414 x 736") << QSize(414, 736) << 24 << 56 << 7;
    }
    void theKeysStandByScreenSize()
    {
        QFETCH(QSize, screen);
        QFETCH(int, first);
        QFETCH(int, pitch);
        QFETCH(int, columns);
        TestHarness h;
        // The size must be set before the box is built, because its constructor takes its own size
        // from DeviceProfile and places the keyboard by it.
        DeviceProfile::setScreenSize(screen);
        CommentBox box;
        EmojiKeyboardView* view = box.keyboard;
        QCOMPARE(view->geometry().size(), QSize(screen.width(), 252));
        QCOMPARE(view->columns(), columns);
        const QList<QPushButton*> page = keysOfPage(view, 0);
        QCOMPARE(page.size(), 3 * columns);
        // Keys run row by row, so index 8 is the second key of the second row. The rows stand 52
        // and then 54 points apart, which is why their tops are listed and not computed from a
        // pitch.
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < columns; ++column)
                QCOMPARE(page.at(row * columns + column)->geometry(),
                         QRect(first + pitch * column, QList<int>{24, 76, 130}.at(row), 32, 32));
        // The second page starts one keyboard width further.
        QCOMPARE(keysOfPage(view, 1).constFirst()->x(), screen.width() + first);
        QCOMPARE(view->popAnimationEnable(), false);
        TestHarness::grab(&box, QString("playback-emoji-keyboard-%1x%2").arg(screen.width()).arg(screen.height()));
    }

    void pagesEndWithTheirDeleteKey_data()
    {
        QTest::addColumn<int>("faces");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QList<int>>("deleteKeys");  // positions in the walk
        QTest::addColumn<int>("keys");
        // A page has 3 * 7 = 21 places and the last one is the delete key, so it takes 20 faces.
        // With 21 faces the first page ends at index 20, the remaining face is 21 and its delete
        // key is 22.
        QTest::newRow("one full page") << 20 << 1 << QList<int>{20} << 21;
        QTest::newRow("one face more") << 21 << 2 << QList<int>{20, 22} << 23;
        QTest::newRow("two full pages") << 40 << 2 << QList<int>{20, 41} << 42;
        // On a short page the delete key follows the last face directly and does not wait for the
        // corner place.
        QTest::newRow("short page") << 5 << 1 << QList<int>{5} << 6;
        QTest::newRow("no faces") << 0 << 0 << QList<int>{} << 0;
    }
    void pagesEndWithTheirDeleteKey()
    {
        QFETCH(int, faces);
        QFETCH(int, pages);
        QFETCH(QList<int>, deleteKeys);
        QFETCH(int, keys);
        TestHarness h;
        useFaces(h, faces);
        CommentBox box;
        EmojiKeyboardView* view = box.keyboard;
        QCOMPARE(view->pages(), pages);
        QCOMPARE(view->keys().size(), keys);
        QList<int> found;
        for (int i = 0; i < view->keys().size(); ++i)
            if (EmojiKeyboardView::isDeleteKey(view->keys().at(i)))
                found.append(i);
        QCOMPARE(found, deleteKeys);
        // The content is as wide as all pages together, for example 2 * 375 = 750 for two pages,
        // and shrinks to width 0 without faces.
        QCOMPARE(view->scrollView()->contentSize(), QSizeF(pages * DeviceProfile::screenSize().width(), 164));
        // A single page, or none, has nothing to turn to, so the dots are hidden while their count
        // still matches.
        QCOMPARE(view->pageControl()->isVisible(), pages > 1);
        QCOMPARE(view->pageControl()->numberOfPages(), pages);
    }

    void facesAndDeletesEditTheCommentBox()
    {
        TestHarness h;
        // Key places in points of the large phone; each size has its own rows above.
        DeviceProfile::setScreenSize(QSize(375, 667));
        CommentBox box;
        ScreenDriver driver(&box);
        const QList<QPushButton*> keys = box.keyboard->keys();
        QVERIFY(driver.tap(keys.at(0)));
        QVERIFY(driver.tap(keys.at(8)));
        QCOMPARE(box.input->text(), keys.at(0)->text() + keys.at(8)->text());
        QCOMPARE(keys.at(0)->text(), QString::fromUcs4(U"\U0001F600"));
        // Index 20 is the last place of the first page: row 2, column 6, or 2 * 7 + 6.
        QPushButton* deleteKey = keys.at(20);
        QVERIFY(EmojiKeyboardView::isDeleteKey(deleteKey));
        QVERIFY(driver.tap(deleteKey));
        QCOMPARE(box.input->text(), keys.at(0)->text());
        // The key presses in and comes back.
        h.advance(100);
        // 100 ms into the animation the key is narrower than its 32 points; after 300 ms in all it
        // must be back exactly, with its left edge at 19 + 306 = 325.
        QVERIFY(deleteKey->width() < 32);
        h.advance(200);
        QCOMPARE(deleteKey->geometry(), QRect(19 + 51 * 6, 130, 32, 32));
    }

    void aDelegateThatDoesNotAnswerGetsNothing()
    {
        TestHarness h;
        CommentBox box(false);
        ScreenDriver driver(&box);
        QVERIFY(driver.tap(box.keyboard->keys().at(0)));
        QVERIFY(driver.tap(box.keyboard->keys().at(20)));
        QVERIFY(box.input->text().isEmpty());
    }

    void theDotsFollowTheScrollAndMoveIt()
    {
        TestHarness h;
        // Key places in points of the large phone; each size has its own rows above.
        DeviceProfile::setScreenSize(QSize(375, 667));
        CommentBox box;
        EmojiKeyboardView* view = box.keyboard;
        // At 20 faces a page, three pages mean that the bundled list brings between 41 and 60
        // faces.
        QCOMPARE(view->pages(), 3);
        ScrollView* scroll = view->scrollView();
        // The dot changes at half a page: 187 / 375 is just under 0.5 and stays on page 0, while
        // 187.5 / 375 is exactly 0.5 and counts as page 1.
        scroll->setContentOffset(QPointF(187, 0));
        QCOMPARE(view->pageControl()->currentPage(), 0);
        scroll->setContentOffset(QPointF(187.5, 0));
        QCOMPARE(view->pageControl()->currentPage(), 1);
        scroll->setContentOffset(QPointF(0, 0));
        QCOMPARE(view->pageControl()->currentPage(), 0);

        // A tap right of the current dot scrolls one page on.
        ScreenDriver driver(&box);
        PageControl* dots = view->pageControl();
        QVERIFY(driver.tap(dots, QPoint(dots->width() - 2, dots->height() / 2)));
        // Waits a little longer than the scroll's spring, so the offset is compared at rest and
        // not on the way.
        h.advance(ScrollView::springMs + 50);
        QCOMPARE(scroll->contentOffset(), QPointF(375, 0));
        QCOMPARE(dots->currentPage(), 1);
        TestHarness::grab(&box, "playback-emoji-keyboard-page-2");
    }
};

// The moc include after this line is needed because classes with Q_OBJECT are defined in this
// source file; without it their meta-object code would be missing at link time.
LUMEKO_TEST(EmojiKeyboardTest)
#include "EmojiKeyboardTest.moc"
