#include "platform/ui/TextView.h"
#include "playback/CommentInputBar.h"
#include "playback/VideoCommentLists.h"
#include "playback/VideoCommentTableViewCell.h"
#include "tests/playback/DetailStage.h"
#include "tests/support/RowFinger.h"
#include "tests/support/TestRegistry.h"

#include <QCoreApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

namespace {
const QString longWord = QString(60, QLatin1Char('w'));
const QString longLink = QStringLiteral("https://example.com/clips/winter-morning-run/highlights?from=lumeko");
const QString emoji = QStringLiteral("😀");

// Pixels of a clear colour (the emoji's yellow), as opposed to text greys and white.
int colouredPixels(QWidget* view)
{
    const QImage image = view->grab().toImage();
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            coloured +=
                pixel.hsvSaturation() > 120 && pixel.value() > 120 && pixel.hsvHue() >= 30 && pixel.hsvHue() <= 60;
        }
    return coloured;
}

// The comment row the user sees whose text holds `text`, scrolling down to it as a finger does.
VideoCommentTableViewCell* rowShowing(DetailStage& s, const QString& text)
{
    RowFinger finger(s.driver, [&s] {
        s.harness.advance(1000);
        s.harness.settle();
    });
    const auto whole = [&s, &text]() -> QWidget* {
        for (auto* row : s.window.findChildren<VideoCommentTableViewCell*>()) {
            QString shown = row->commentText()->text();
            shown.remove(QChar(0x200b));
            if (ScreenDriver::isShown(row) && shown.contains(text.toHtmlEscaped())
                && row->mapTo(&s.window, QPoint(0, row->height())).y() < s.window.height() - CommentInputBar::barHeight)
                return row;
        }
        return nullptr;
    };
    return qobject_cast<VideoCommentTableViewCell*>(
        finger.dragUntilShown([&s] { return s.screen->tableView(); }, whole, 10));
}
}

// Comments are read as typed: a long word or link breaks inside the row instead of running out
// of it, the input box grows for it, and emoji are drawn in colour wherever text is.
class CommentTextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { DeviceProfile::setScreenSize(QSize(375, 667)); }

    void aLongWordALinkAndAnEmojiShowWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("375x667") << QSize(375, 667);
    }
    void aLongWordALinkAndAnEmojiShowWhole()
    {
        QFETCH(QSize, size);
        const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        DetailStage s(size);
        s.harness.signIn();
        QVERIFY(s.open("30001"));
        QVERIFY(s.harness.waitFor([&]() { return s.screen->comments()->dataArray().size() == 20; }));

        CommentInputBar* bar = s.screen->commentBar();
        const QString typed = emoji + QStringLiteral(" ") + longWord + QStringLiteral(" ") + longLink;
        // Typed through the input method, as a phone keyboard commits text.
        bar->commentEntry()->setFocus();
        QInputMethodEvent commit;
        commit.setCommitString(typed);
        QCoreApplication::sendEvent(bar->commentEntry(), &commit);
        s.harness.settle();
        QCOMPARE(bar->commentEntry()->text(), typed);
        // The box grows for the broken lines and scrolls without a desktop bar.
        QVERIFY(bar->commentEntry()->height() > CommentInputBar::boxHeight);
        QVERIFY(!bar->commentEntry()->verticalScrollBar()->isVisible());
        QVERIFY(!bar->commentEntry()->horizontalScrollBar()->isVisible());
        QVERIFY2(colouredPixels(bar->commentEntry()) > 20, "the emoji in the box is not in colour");
        TestHarness::grab(&s.window, "comment-long-input" + suffix);

        // The bar comes up above the keyboard before the user reaches for its send button.
        s.harness.advance(DetailKeyboardSlide::slideMs);
        QVERIFY(s.driver.tap("sendBtn"));
        QVERIFY(s.harness.waitFor([&]() { return s.server().count("docomment") == 1; }));
        QVERIFY(s.harness.waitFor(
            [&]() { return s.screen->comments()->dataArray().value(0).comment_text.text() == typed; }));
        // The keyboard went with the send: the screen comes back down.
        s.harness.advance(DetailKeyboardSlide::slideMs);
        s.harness.settle();

        VideoCommentTableViewCell* row = rowShowing(s, longWord.left(20));
        QVERIFY(row);
        QLabel* text = row->commentText();
        // Wrapped within the label: the text needs more than one line, and no more room than it has.
        const int lines = text->heightForWidth(text->width()) / text->fontMetrics().lineSpacing();
        QVERIFY2(lines >= 3, qPrintable(QString::number(lines)));
        QVERIFY(text->heightForWidth(text->width()) <= text->height() + 1);
        QVERIFY(text->geometry().right() < row->width());
        QVERIFY2(colouredPixels(text) > 20, "the emoji in the row is not in colour");
        TestHarness::grab(&s.window, "comment-long-row" + suffix);
    }
};

LUMEKO_TEST(CommentTextTest)
#include "CommentTextTest.moc"
