#include "core/ui/HintBubbleView.h"
#include "platform/ui/KeyboardPanel.h"
#include "platform/ui/TableView.h"
#include "playback/VideoCommentTableViewCell.h"
#include "playback/VideoDetailViewController.h"
#include "qa/AskQuestionView.h"
#include "tests/support/Phone.h"
#include "tests/support/ReplyWalk.h"
#include "tests/support/SampleAccounts.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/DevServer.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocumentFragment>
#include <functional>

namespace {
using namespace SampleAccounts;

// Runs with no break point in them, as people paste them: a long number and a link.
const QString digitRun = QStringLiteral("0123456789").repeated(10).left(99);
const QString linkRun = QStringLiteral("https://lumeko.example/watch?v=") + QStringLiteral("aZ09").repeated(20);

// The texts people type under a video or a question: questions, notes, comments, answers' notes.
const QStringList typedTexts{"question_text", "video_note", "comment_text", "answer_note"};

// Every text a person wrote under one of `keys` in every reply becomes `text`, and so do the
// texts inside notices (a system notice is the text itself).
QVariant written(const QVariant& value, const QString& text, const QStringList& keys)
{
    return ReplyWalk::changedWithNotices(value, [&](const QString& key, const QString& shown) -> QVariant {
        return keys.contains(key) || key == QLatin1String("msg_content") ? text : shown;
    });
}

bool vuList(Phone& phone, const QString& title, const QString& command)
{
    return Phone::step(phone.signIn(fanMobile, fanPassword), "sign in") && Phone::step(phone.tapTab(1), "vu")
        && (title.isEmpty() || Phone::step(phone.tapText(title), "list title")) && phone.waitAndSettle(command);
}

// The star's page as it opens, its ask box at the top.
bool starHome(Phone& phone)
{
    return vuList(phone, QStringLiteral("人物榜"), "topquestionvip")
        && Phone::step(phone.tapText(QStringLiteral("林教练")), "star") && phone.waitAndSettle("userachievement");
}

bool starPage(Phone& phone, int segment, const QString& command)
{
    return starHome(phone) && Phone::step(phone.tapSegment(segment), "segment") && phone.waitAndSettle(command);
}

// The first label named `name` in view that shows the long run.
QLabel* shownLabel(Phone& phone, const QString& name, const QString& run);

bool questionDetail(Phone& phone, const QString& run)
{
    if (!starPage(phone, 1, "useranswer"))
        return false;
    QLabel* question = shownLabel(phone, QStringLiteral("questionLabel"), run);
    const bool tapped = question && phone.driver().tap(question);
    phone.settle();
    return Phone::step(tapped, "answer row") && phone.waitAndSettle("getquestioninfo");
}

bool videoDetail(Phone& phone)
{
    return starPage(phone, 0, "userachievement") && phone.openFirstVideoByComments();
}

bool ownQuestions(Phone& phone, const QString& mobile, const QString& password, const QString& tab,
                  const QString& command)
{
    return Phone::step(phone.signIn(mobile, password), "sign in") && Phone::step(phone.tapTab(3), "mine")
        && Phone::step(phone.tapMineRow(QStringLiteral("vu")), "vu row") && Phone::step(phone.tapText(tab), "tab")
        && phone.waitAndSettle(command);
}

bool notices(Phone& phone, const QString& list)
{
    return Phone::step(phone.signIn(fanMobile, fanPassword), "sign in") && Phone::step(phone.tapTab(3), "mine")
        && Phone::step(phone.tapMineRow(QStringLiteral("消息")), "messages") && Phone::step(phone.tapText(list), "list")
        && phone.waitAndSettle("getpushedmsg");
}

QString plainTextOf(const QLabel* label)
{
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    QString text = rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
    return text.remove(QChar(0x200b));
}

QLabel* shownLabel(Phone& phone, const QString& name, const QString& run)
{
    for (QLabel* label : phone.f.window()->findChildren<QLabel*>(name))
        if (ScreenDriver::isShown(label) && plainTextOf(label).contains(run))
            return label;
    return nullptr;
}

// Where a widget lies in the window.
QRect inWindow(const QWidget* widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// The thumb drags the detail's list up a stroke at a time until `seen` finds what it looks for.
template <class Seen> auto dragDetailUntil(Phone& phone, Seen seen)
{
    auto* detail = phone.topAs<VideoDetailViewController>();
    if (!detail)
        return decltype(seen())();
    // Short strokes with a look between them, so that the hints of what comes into view have
    // their time, and a hint that shows is seen before it goes.
    const QRect table = inWindow(detail->tableView());
    for (int stroke = 0; stroke < 60 && !seen(); ++stroke) {
        const QPoint start(12, table.bottom() - 60);
        phone.driver().drag(start, start - QPoint(0, 30), 10);
        phone.settle();
        for (int look = 0; look < 8 && !seen(); ++look) {
            phone.f.harness.advance(250);
            phone.f.harness.settle();
        }
    }
    return seen();
}

HintBubbleView* commentHint(Phone& phone)
{
    return dragDetailUntil(phone, [&phone]() -> HintBubbleView* {
        for (auto* bubble : phone.f.window()->findChildren<HintBubbleView*>())
            if (bubble->isVisible() && bubble->titleLabel()->text() == QStringLiteral("只看大咖评论?看这看这~"))
                return bubble;
        return nullptr;
    });
}

struct RowKind {
    std::function<bool(Phone&, const QString& run)> reach;
    QString label;
    // Room the row keeps round its text on top of the text's measured height.
    int room;
};
}
Q_DECLARE_METATYPE(RowKind)

// What a user reads or types is shown whole, on the phone the run names: text a person wrote
// wraps inside its row however long a run without a break point it holds, a hint covers no
// comment, and the keyboard covers no ask box.
class ShownWholeRoadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A word that fits stays whole and a longer run wraps at the label's edge, and the row is
    // measured with the same lines, so nothing is cut and no blank line is left.
    void aLongRunWrapsInsideItsRow_data()
    {
        QTest::addColumn<RowKind>("kind");
        QTest::addColumn<QString>("run");
        QTest::addColumn<QStringList>("keys");
        const QList<std::pair<const char*, RowKind>> kinds{
            {"featured question",
             {[](Phone& p, const QString&) { return vuList(p, {}, "topquestionrecommend"); }, "questionLabel", 0}},
            {"new question",
             {[](Phone& p, const QString&) { return vuList(p, QStringLiteral("新vu"), "topquestionnew"); },
              "questionLabel", 0}},
            {"star's answer",
             {[](Phone& p, const QString&) { return starPage(p, 1, "useranswer"); }, "questionLabel", 0}},
            {"question detail", {questionDetail, "questionLabel", 0}},
            {"answer note", {questionDetail, "vipText", 0}},
            {"person page video note",
             {[](Phone& p, const QString&) { return starPage(p, 0, "userachievement"); }, "personPageDesLabel", 0}},
            {"video description", {[](Phone& p, const QString&) { return videoDetail(p); }, "descLabel", 0}},
            {"comment",
             {[](Phone& p, const QString& run) {
                  return videoDetail(p)
                      && dragDetailUntil(p, [&]() { return shownLabel(p, QStringLiteral("commentText"), run); });
              },
              "commentText", 0}},
            {"asked of me",
             {[](Phone& p, const QString&) {
                  return ownQuestions(p, starMobile, starPassword, QStringLiteral("问我的"), "getquestionfromuser");
              },
              "questionContentLabel", 40}},
            {"my question",
             {[](Phone& p, const QString&) {
                  return ownQuestions(p, fanMobile, fanPassword, QStringLiteral("我问的"), "getquestiontovip");
              },
              "questionTitleLabel", 0}},
            {"comment notice",
             {[](Phone& p, const QString&) { return notices(p, QStringLiteral("评论")); }, "welcomeLabel", 40}},
            {"system notice",
             {[](Phone& p, const QString&) { return notices(p, QStringLiteral("系统消息")); }, "contentLabel", 30}},
        };
        for (const auto& [name, kind] : kinds) {
            QTest::addRow("%s, digits", name) << kind << digitRun << typedTexts;
            QTest::addRow("%s, link", name) << kind << linkRun << typedTexts;
        }
        // A star's own introduction, which the ask box on the star's page shows above its counts.
        const RowKind introduction{[](Phone& p, const QString&) { return starHome(p); }, "homeQuestionLabel", 0};
        QTest::addRow("star's introduction, digits") << introduction << digitRun << QStringList{"user_note"};
        QTest::addRow("star's introduction, link") << introduction << linkRun << QStringList{"user_note"};
    }

    void aLongRunWrapsInsideItsRow()
    {
        QFETCH(RowKind, kind);
        QFETCH(QString, run);
        QFETCH(QStringList, keys);
        Phone phone;
        const QString text = QStringLiteral("请看 ") + run + QStringLiteral(" 谢谢");
        phone.f.server().setReplyFilter(
            [text, keys](const QVariantMap& reply) { return written(reply, text, keys).toMap(); });
        QVERIFY(kind.reach(phone, run));
        QLabel* label = shownLabel(phone, kind.label, run);
        QVERIFY2(label, "no row shows the text");
        TestHarness::grab(phone.f.window(), QStringLiteral("long-text-") + QTest::currentDataTag());

        // What the label draws, by its own measure: its widest line and the height of its lines.
        const int widest = label->minimumSizeHint().width();
        QVERIFY2(widest <= label->width(),
                 qPrintable(QStringLiteral("a line %1 wide in a label %2 wide").arg(widest).arg(label->width())));
        const int drawn = label->heightForWidth(label->width());
        const int measured = label->height() - kind.room;
        QVERIFY2(qAbs(drawn - measured) <= 1,
                 qPrintable(QStringLiteral("lines %1 high where the row measured %2").arg(drawn).arg(measured)));
    }

    // The hint at the star comments' button shows its text on one line, in the header, over no
    // comment's time, all the while it bounces.
    void theCommentHintCoversNoComment()
    {
        Phone phone;
        QVERIFY(videoDetail(phone));
        HintBubbleView* bubble = commentHint(phone);
        QVERIFY2(bubble, "no comment hint");
        QLabel* text = bubble->titleLabel();
        QVERIFY2(text->heightForWidth(text->width()) < 2 * text->fontMetrics().height(), "the hint takes two lines");
        QVERIFY(text->heightForWidth(text->width()) <= text->height());
        const auto rows = phone.f.window()->findChildren<VideoCommentTableViewCell*>();
        QVERIFY(std::any_of(rows.begin(), rows.end(), [](auto* row) { return ScreenDriver::isShown(row); }));
        for (int step = 0; step < 2 * HintBubbleView::bounces && bubble->isVisible(); ++step) {
            const QRect frame = inWindow(bubble);
            QVERIFY(phone.f.window()->rect().contains(frame));
            for (auto* row : rows)
                if (ScreenDriver::isShown(row) && !row->commentTime()->text().isEmpty())
                    QVERIFY2(!frame.intersects(inWindow(row->commentTime())), "the hint covers a comment's time");
            if (step == 1)
                TestHarness::grab(phone.f.window(), "shown-whole-comment-hint");
            phone.f.harness.advance(HintBubbleView::bounceMs / 2);
            phone.f.harness.settle();
        }
    }

    // A tap into a star's ask box brings the keyboard up under it: the box and its count of
    // characters left stay whole above the keyboard and below the bar.
    void theAskBoxStaysAboveTheKeyboard()
    {
        Phone phone;
        QVERIFY(starHome(phone));
        auto* ask = phone.top()->view()->findChild<AskQuestionView*>();
        QVERIFY(ask);
        QWidget* box = ask->questionEditor();
        QVERIFY(phone.dragIntoView(box));
        QVERIFY(phone.driver().tap(box));
        phone.settle();
        auto* keyboard = phone.f.window()->findChild<KeyboardPanel*>();
        QVERIFY(keyboard && keyboard->isVisible());
        TestHarness::grab(phone.f.window(), "shown-whole-ask-box-typing");
        const QRect keys = inWindow(keyboard);
        auto* left = box->findChild<QLabel*>(QStringLiteral("wordLabel"));
        QVERIFY(left && ScreenDriver::isShown(left));
        for (QWidget* part : {box, static_cast<QWidget*>(left)}) {
            QVERIFY2(!inWindow(part).intersects(keys), qPrintable(part->objectName() + " lies under the keyboard"));
            QVERIFY2(inWindow(part).top() >= 64, qPrintable(part->objectName() + " lies under the bar"));
        }
    }
};

LUMEKO_TEST(ShownWholeRoadTest)
#include "ShownWholeRoadTest.moc"
