#include "core/ui/HintBubbleView.h"
#include "core/ui/Toast.h"
#include "feeds/ChannelStripView.h"
#include "feeds/HomeViewController.h"
#include "people/MineCentreHeaderView.h"
#include "people/PersonPageVideoTableViewCell.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TouchRouter.h"
#include "tests/support/Phone.h"
#include "tests/support/SampleAccounts.h"
#include "tests/support/TestRegistry.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <functional>

namespace {
using namespace SampleAccounts;

// From start-up to the list, by taps and drags.
using Road = std::function<bool(Phone&)>;

struct SweptList {
    Road reach;
    // What one pull of the list sends, sorted, or nothing when the list has no pull-down header.
    QStringList reload;
};

Road signedIn(const QString& mobile, const QString& password, int tab)
{
    return [=](Phone& phone) {
        return Phone::step(phone.signIn(mobile, password), "sign in") && Phone::step(phone.tapTab(tab), "tab");
    };
}

Road then(Road first, std::function<bool(Phone&)> next)
{
    return [=](Phone& phone) { return first(phone) && next(phone); };
}

Road tapText(const QString& text, const QString& answered = {})
{
    return [=](Phone& phone) {
        return Phone::step(phone.tapText(text), qPrintable(text))
            && (answered.isEmpty() || phone.waitAndSettle(answered));
    };
}

Road tapSegment(int segment)
{
    return [=](Phone& phone) { return Phone::step(phone.tapSegment(segment), "segment"); };
}

// The star's own page, from the header of 我的.
Road ownPage()
{
    return then(signedIn(starMobile, starPassword, 3), [](Phone& phone) {
        auto* mine = phone.top()->view()->findChild<MineCentreHeaderView*>();
        return Phone::step(mine && phone.driver().tap(mine, QPoint(mine->width() / 2, 40)), "mine header")
            && phone.waitAndSettle("userachievement") && phone.waitAndSettle("useranswer");
    });
}

// The star's page as a fan sees it, from the Q&A tab's ranking of people.
Road starPage()
{
    return then(signedIn(fanMobile, fanPassword, 1),
                then(tapText(QStringLiteral("人物榜"), "topquestionvip"),
                     then(tapText(QStringLiteral("林教练"), "userachievement"),
                          [](Phone& phone) { return phone.waitAndSettle("useranswer"); })));
}

// The window's widget under the middle of `widget` is it or inside it: the user sees it there.
bool onTop(Phone& phone, QWidget* widget)
{
    QWidget* hit = phone.f.window()->childAt(widget->mapTo(phone.f.window(), widget->rect().center()));
    return hit && (hit == widget || widget->isAncestorOf(hit));
}

Road channel(const QString& title)
{
    return then(signedIn(fanMobile, fanPassword, 0), [=](Phone& phone) {
        auto* home = phone.topAs<HomeViewController>();
        QPushButton* button = nullptr;
        for (QPushButton* candidate : home ? home->navView()->channelButtons() : QList<QPushButton*>())
            if (candidate->text() == title)
                button = candidate;
        // On a narrow phone the title lies past the strip's edge: the finger brings it in.
        for (int stroke = 0; button && stroke < 4 && !onTop(phone, button); ++stroke) {
            QWidget* strip = home->navView()->navBarScroll();
            const QPoint middle = strip->mapTo(phone.f.window(), strip->rect().center());
            phone.driver().drag(middle + QPoint(strip->width() / 4, 0), middle - QPoint(strip->width() / 4, 0), 10);
            phone.settle();
        }
        const bool tapped = button && onTop(phone, button) && phone.driver().tap(button);
        phone.settle();
        return Phone::step(tapped, qPrintable(title));
    });
}

Road ranking(int which)
{
    return then(signedIn(fanMobile, fanPassword, 2), [=](Phone& phone) {
        const bool tapped = phone.driver().tap(QStringLiteral("rankingButton%1").arg(1000 + which));
        phone.settle();
        return Phone::step(tapped, "ranking");
    });
}

Road mineRow(const QString& mobile, const QString& password, const QString& row)
{
    return then(signedIn(mobile, password, 3),
                [=](Phone& phone) { return Phone::step(phone.tapMineRow(row), qPrintable(row)); });
}

Road videoComments()
{
    return then(starPage(), [](Phone& phone) {
        // On a short screen the first video row is made only once the page is dragged up to it.
        const auto commentsButton = [&phone]() -> QWidget* {
            auto* row = phone.top()->view()->findChild<PersonPageVideoTableViewCell*>();
            return row ? row->toolButton(PersonPageVideoTableViewCell::Comment) : nullptr;
        };
        const bool tapped = phone.dragAndTap(commentsButton);
        return Phone::step(tapped, "comments") && phone.waitAndSettle("getusercommentinfo");
    });
}

// Where a widget lies in the window.
QRect inWindow(const QWidget* widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// The list the user sees: the shown scrolling view of the screen with the most of it in view;
// of views one inside the other, the one with the pull-down header, else the inner one.
ScrollView* shownList(Phone& phone)
{
    ScrollView* best = nullptr;
    auto rank = [&phone](ScrollView* scroll) {
        const QRect shown = inWindow(scroll) & phone.f.window()->rect();
        return std::make_pair(shown.width() * shown.height(), scroll->refreshHeader() != nullptr);
    };
    for (auto* scroll : phone.top()->view()->findChildren<ScrollView*>()) {
        if (!ScreenDriver::isShown(scroll) || !scroll->isScrollEnabled())
            continue;
        if (!best || rank(scroll) > rank(best) || (rank(scroll) == rank(best) && best->isAncestorOf(scroll)))
            best = scroll;
    }
    return best;
}

bool isTextInput(const QObject* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)
        || qobject_cast<const QPlainTextEdit*>(widget);
}

// Follows the finger itself, or is a box round a text input that a touch puts the caret in.
bool followsFinger(const QWidget* widget)
{
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        if (isTextInput(at) || qobject_cast<const QAbstractSlider*>(at) || qobject_cast<const QAbstractSpinBox*>(at)
            || at->property("keepsDrags").toBool())
            return true;
        const QObjectList children = at->children();
        if (std::any_of(children.cbegin(), children.cend(), isTextInput))
            return true;
    }
    return false;
}

QString describe(const QWidget* widget)
{
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(widget))
        text = label->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text();
    text = text.left(12);
    return QStringLiteral("%1 %2%3").arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
                                         text.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(text));
}

struct Start {
    QPoint at;
    QString what;
};

// The middle of every widget of the list in view, one per kind and place among repeated rows.
QList<Start> startingPoints(Phone& phone, ScrollView* list, QStringList& leftOut)
{
    QWidget* window = phone.f.window();
    QRect view = inWindow(list) & window->rect();
    if (QWidget* bar = phone.f.tabs()->tabBar(); ScreenDriver::isShown(bar))
        view.setBottom(std::min(view.bottom(), inWindow(bar).top() - 1));
    QList<Start> starts;
    QSet<QString> kinds;
    QList<QWidget*> widgets{list};
    widgets += list->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!widget->isVisible())
            continue;
        const QPoint middle = widget->mapTo(window, widget->rect().center());
        QWidget* hit = window->childAt(middle);
        if (!view.contains(middle) || !hit
            || !(hit == widget || widget->isAncestorOf(hit) || hit->isAncestorOf(widget)))
            continue;
        if (followsFinger(hit)) {
            leftOut.append(describe(widget));
            continue;
        }
        // Rows of one kind repeat the same widgets at the same places: one of each is enough.
        QString kind = QString::number(quintptr(widget));
        for (QWidget* up = widget; up && up != list; up = up->parentWidget())
            if (qobject_cast<TableViewCell*>(up) || qobject_cast<CollectionViewCell*>(up)) {
                const QPoint place = widget->mapTo(up, QPoint(0, 0));
                // Named widgets are one per row; a nameless one is told by where it lies.
                kind = QStringLiteral("%1/%2/%3/%4")
                           .arg(QString::fromLatin1(up->metaObject()->className()),
                                QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
                                widget->objectName().isEmpty() ? QStringLiteral("%1,%2").arg(place.x()).arg(place.y())
                                                               : QString());
                break;
            }
        if (!kinds.contains(kind)) {
            kinds.insert(kind);
            starts.append({middle, describe(widget)});
        }
    }
    return starts;
}

struct Gesture {
    const char* name;
    // Where the finger ends, from where it began, in a window of this height.
    std::function<QPoint(QPoint from, int height)> end;
};

// Past the pull-down header's height at the half speed a list follows a finger beyond its top.
constexpr int pullDrag = RefreshHeader::headerHeight * 2 + 40;
// Short of it, with room either way.
constexpr int shortDrag = RefreshHeader::headerHeight * 2 - 20;

const Gesture gestures[] = {
    {"down inside the window",
     [](QPoint from, int height) {
         // Too near the edge for a drag that ends inside: the next gesture covers the place.
         const int room = height - 1 - from.y();
         if (room < 2 * TouchRouter::dragDistance())
             return from;
         return from + QPoint(0, room >= pullDrag ? pullDrag : std::min(room, shortDrag));
     }},
    {"down past the window's bottom edge",
     [](QPoint from, int height) { return QPoint(from.x(), std::max(from.y() + pullDrag, height + 30)); }},
    {"short diagonal",
     // More down than across, so that it stays the list's and no pager's.
     [](QPoint from, int) { return from + QPoint(from.x() > 60 ? -40 : 40, 44); }},
};

// What the user sees of where they are: the screen in front, what lies over the window. A hint
// bubble is left out: it bounces and goes by the clock, whatever the finger does.
QString whereTheUserIs(Phone& phone)
{
    QStringList over;
    for (QObject* child : phone.f.window()->children())
        if (auto* widget = qobject_cast<QWidget*>(child);
            widget && widget->isVisible() && !qobject_cast<HintBubbleView*>(widget))
            over.append(describe(widget));
    return QStringLiteral("%1 over %2; toasts %3")
        .arg(QString::fromLatin1(phone.top()->metaObject()->className()), over.join(','), Phone::toasts().join(','));
}

// A point near the top of the list in view where a drag is the list's: none of the widgets there
// follows the finger itself.
QPoint freePoint(Phone& phone, ScrollView* list)
{
    QWidget* window = phone.f.window();
    const QRect view = inWindow(list) & window->rect();
    QPoint at(view.center().x(), view.top() + 2 * TouchRouter::dragDistance());
    while (at.y() < view.bottom() && followsFinger(window->childAt(at)))
        at.ry() += 20;
    return at;
}

bool atTop(ScrollView* list)
{
    return list->contentOffset().y() <= list->minimumOffset().y() + 0.5;
}

// Drags the list down, as a finger would, until it rests at its top: the sweep begins where a
// pull begins, since a drag down a list scrolled away from its top only scrolls it. No stroke
// pulls beyond the top as far as the header's height, so none reloads.
bool dragToTop(Phone& phone, ScrollView* list)
{
    for (int stroke = 0; stroke < 6 && !atTop(list); ++stroke) {
        const QPoint from = freePoint(phone, list);
        const int way = int(list->contentOffset().y() - list->minimumOffset().y()) + RefreshHeader::headerHeight / 2
            + TouchRouter::dragDistance();
        phone.driver().drag(from, QPoint(from.x(), std::min(phone.f.window()->height() - 1, from.y() + way)), 10);
        phone.settle();
    }
    return atTop(list);
}

// Puts the list back as it was after a drag that went wrong, so the sweep goes on.
bool recover(Phone& phone, ViewController* screen, ScrollView* list, const QString& where)
{
    for (int i = 0; i < 3 && (phone.top() != screen || whereTheUserIs(phone) != where); ++i) {
        if (phone.top() != screen)
            phone.driver().tap("backControl");
        else if (Phone::toasts().isEmpty())
            // A viewer or a panel over the list goes at a tap.
            phone.driver().tapAt(phone.f.window()->rect().center());
        else
            phone.f.harness.advance(3000);
        phone.settle();
    }
    if (list->refreshHeader() && list->refreshHeader()->state() != RefreshState::Idle) {
        const QPoint from = freePoint(phone, list);
        phone.driver().drag(from, from + QPoint(0, pullDrag), 10);
        phone.settle();
    }
    return whereTheUserIs(phone) == where && phone.top() == screen && dragToTop(phone, list);
}
}
Q_DECLARE_METATYPE(SweptList)

// A finger that goes down on any widget of a list and drags never taps it and never leaves the
// list hanging: no screen opens and nothing but the list's own reload is sent, wherever the
// drag began and ended, and the list rests at its top again.
class DragSweepTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aDragNeverTapsOrSticks_data()
    {
        QTest::addColumn<SweptList>("list");
        const QString segments[] = {"videos", "answers", "fans", "follows"};
        // The page asks for the person again with the segment's list.
        const QStringList lists[] = {{"getuserinfo", "userachievement"},
                                     {"getuserinfo", "useranswer"},
                                     {"getuserinfo", "userfans"},
                                     {"getuserinfo", "userattention"}};
        for (int segment = 0; segment < 4; ++segment) {
            QTest::addRow("own page, %s", qPrintable(segments[segment]))
                << SweptList{then(ownPage(), tapSegment(segment)), lists[segment]};
            QTest::addRow("star's page, %s", qPrintable(segments[segment]))
                << SweptList{then(starPage(), tapSegment(segment)), lists[segment]};
        }
        QTest::newRow("mine") << SweptList{signedIn(starMobile, starPassword, 3), {}};
        QTest::newRow("following") << SweptList{channel(QStringLiteral("关注")), {"homepageattention"}};
        QTest::newRow("hot") << SweptList{channel(QStringLiteral("热门")), {"homepagehot"}};
        QTest::newRow("channel") << SweptList{channel(QStringLiteral("足球")), {"getvideobykindtag"}};
        QTest::newRow("discover, stars") << SweptList{ranking(0), {"topvip"}};
        QTest::newRow("discover, hot") << SweptList{ranking(1), {"tophot"}};
        const std::pair<const char*, const char*> questionLists[] = {{"精选榜", "topquestionrecommend"},
                                                                     {"新vu", "topquestionnew"},
                                                                     {"人物榜", "topquestionvip"}};
        for (const auto& [title, reload] : questionLists)
            QTest::addRow("Q&A %s", title)
                << SweptList{then(signedIn(fanMobile, fanPassword, 1), tapText(QString::fromUtf8(title))), {reload}};
        QTest::newRow("questions to me") << SweptList{then(mineRow(starMobile, starPassword, QStringLiteral("vu")),
                                                           tapText(QStringLiteral("问我的"))),
                                                      {"getquestionfromuser"}};
        QTest::newRow("my questions") << SweptList{then(mineRow(fanMobile, fanPassword, QStringLiteral("vu")),
                                                        tapText(QStringLiteral("我问的"))),
                                                   {"getquestiontovip"}};
        QTest::newRow("message centre") << SweptList{mineRow(fanMobile, fanPassword, QStringLiteral("消息")), {}};
        // A notice list marks its kind read with every page it gets.
        for (const char* title : {"系统消息", "新的粉丝", "评论", "@我的", "收到的赞", "受邀"})
            QTest::addRow("notices, %s", title)
                << SweptList{then(mineRow(fanMobile, fanPassword, QStringLiteral("消息")),
                                  tapText(QString::fromUtf8(title))),
                             {qstrcmp(title, "新的粉丝") ? "getpushedmsg" : "userfans", "setpushedmsgstatebytime"}};
        QTest::newRow("video comments") << SweptList{videoComments(), {}};
    }
    void aDragNeverTapsOrSticks()
    {
        QFETCH(SweptList, list);
        Phone phone;
        DevServer& server = phone.f.server();
        QVERIFY(list.reach(phone));
        phone.settle();
        ViewController* screen = phone.top();
        ScrollView* scroller = shownList(phone);
        QVERIFY(scroller);
        QVERIFY(dragToTop(phone, scroller));
        RefreshHeader* header = scroller->refreshHeader();
        const QPointF top = scroller->contentOffset();
        const QString where = whereTheUserIs(phone);
        TestHarness::grab(phone.f.window(), QStringLiteral("drag-sweep-%1").arg(QTest::currentDataTag()));

        QStringList leftOut;
        const QList<Start> starts = startingPoints(phone, scroller, leftOut);
        qInfo("%s: %lld starting widgets; left out: %s", QTest::currentDataTag(), qlonglong(starts.size()),
              qPrintable(leftOut.join("; ")));
        QStringList faults;
        const int height = phone.f.window()->height();
        bool lost = false;
        for (const Start& start : starts) {
            for (const Gesture& gesture : gestures) {
                if (lost)
                    break;
                const QPoint end = gesture.end(start.at, height);
                if (end == start.at)
                    continue;
                server.clearReceived();
                phone.driver().drag(start.at, end, 10);
                phone.settle();
                const bool pulled = header && end.x() == start.at.x() && end.y() - start.at.y() >= pullDrag;
                QStringList wrong;
                QStringList sent = phone.f.harness.commandsReceived();
                sent.sort();
                QStringList reload = list.reload;
                reload.sort();
                if (sent != (pulled ? reload : QStringList()))
                    wrong.append(QStringLiteral("sent [%1]").arg(sent.join(',')));
                if (const QString now = whereTheUserIs(phone); now != where)
                    wrong.append(QStringLiteral("shows %1").arg(now));
                if (header && header->state() != RefreshState::Idle)
                    wrong.append(QStringLiteral("header in state %1").arg(int(header->state())));
                if (scroller->contentOffset() != top)
                    wrong.append(QStringLiteral("list at %1").arg(scroller->contentOffset().y()));
                if (wrong.isEmpty())
                    continue;
                faults.append(QStringLiteral("%1 from %2 at %3,%4: %5")
                                  .arg(QString::fromLatin1(gesture.name), start.what)
                                  .arg(start.at.x())
                                  .arg(start.at.y())
                                  .arg(wrong.join("; ")));
                lost = !recover(phone, screen, scroller, where);
                if (lost)
                    faults.append(QStringLiteral("could not go back to the list"));
            }
        }
        for (const QString& fault : faults)
            qWarning("%s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 drags went wrong").arg(faults.size())));
    }
};

LUMEKO_TEST(DragSweepTest)
#include "DragSweepTest.moc"
