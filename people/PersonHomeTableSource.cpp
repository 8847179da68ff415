/*
 * Feeds the page's table from whichever list is shown and sends taps on its rows to the right
 * screen. attach registers a factory for each kind of cell, and the table then asks for sections,
 * rows, heights and cells, all of which depend on the current home type and on whether the list is
 * empty. Videos are found by section, while answers and people are found by row. Follow changes
 * come back either from a row's button or from a person's page opened here, and both end in a
 * redraw. attach must precede redraw, which uses the stored table.
 */
#include "people/PersonHomeTableSource.h"

#include "core/shell/Router.h"
#include "core/shell/ShellRoutes.h"
#include "core/ui/Look.h"
#include "core/ui/RowHeights.h"
#include "people/FollowToggle.h"
#include "people/PersonFollowTableViewCell.h"
#include "people/PersonHomeLists.h"
#include "people/PersonHomePageHeaderView.h"
#include "people/PersonHomePageViewController.h"
#include "people/PersonHomeProfile.h"
#include "people/PersonHomeVideoActions.h"
#include "people/PersonHomeVideoPlayer.h"
#include "people/PersonPageVideoTableViewCell.h"
#include "people/PersonPlaceholderCell.h"
#include "platform/services/Analytics.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "playback/DetailPlayerHost.h"
#include "playback/VideoDetailOpener.h"
#include "shared/QuestionTableViewCell.h"

#include <QPushButton>

namespace {
const QString fansCell = QStringLiteral("homepagefanscell");

// `identifier` is the reuse key and `label` is handed to the cell when it is built. `own` is the
// text for the viewer's own page and `other` the one for anyone else's.
struct Placeholder {
    const char* identifier;
    const char* label;
    const char* own;
    const char* other;
};

// The empty list's row, by home type.
const Placeholder& placeholderFor(int homeType)
{
    // The home type is the index, so the order of these rows must follow the order of the types:
    // videos, fans, follows, answers. A type out of range is clamped to the nearest end.
    static const Placeholder rows[] = {
        {"VideoTempTableViewCell", "fansLabel", "快来发布你的第一个视频吧!", "这里空空的,什么也没有..."},
        {"TempTableViewCell", "fansLabel", "还没有人关注你T_T", "Ta还没有粉丝，要成为Ta的第一个粉丝吗?"},
        {"FoucTempTableViewCell", "focuLabel", "你还没有关注别人，快去发现有趣的人吧!",
         "Ta还没有关注的人,看起来很高冷的样子..."},
        {"QuestionTempTableViewCell", "tempLabel", "你还没有提问和围观任何问题哦", "Ta还没有提问和围观任何问题哦"},
    };
    return rows[qBound(0, homeType, 3)];
}
}

PersonHomeTableSource::PersonHomeTableSource(ViewController* page, const Parts& parts)
    : QObject(page), page_(page), parts_(parts)
{
}

void PersonHomeTableSource::attach(TableView* table)
{
    table_ = table;
    table_->setDataSource(this);
    table_->registerCell(PersonPageVideoTableViewCell::reuseIdentifier, [this]() {
        auto* cell = new PersonPageVideoTableViewCell;
        // Connected once, when the cell is built. The signal carries the path, so a cell reused
        // for another row needs no new connection.
        connect(cell, &PersonPageVideoTableViewCell::playTapped, this, [this](const IndexPath& path) {
            const PersonVideos& videos = parts_.lists->videos();
            // The list can shrink after the cell was given its path, so the section is checked
            // again before it is used.
            if (path.section >= 0 && path.section < videos.size())
                parts_.player->play(*videos.at(path.section), path);
        });
        connect(cell, &PersonPageVideoTableViewCell::toolTapped, parts_.actions, &PersonHomeVideoActions::toolTapped);
        return cell;
    });
    table_->registerClass<PersonFollowTableViewCell>(fansCell);
    table_->registerClass<QuestionTableViewCell>(QuestionTableViewCell::reuseIdentifier);
    // cellForRow dequeues placeholders by these same identifiers, so each type needs its own
    // registration. The loop relies on Videos being the first type and Answers the last, with no
    // gaps between them.
    for (int type = PersonHomeLists::Videos; type <= PersonHomeLists::Answers; ++type) {
        const Placeholder& row = placeholderFor(type);
        const QColor background = type == PersonHomeLists::Fans ? QColor(Qt::white) : Look::pageGrey;
        table_->registerCell(row.identifier, [row, background]() {
            return new PersonPlaceholderCell(row.identifier, row.label, background);
        });
    }
}

void PersonHomeTableSource::redraw()
{
    table_->reloadData();
}

// Three videos give three sections of one row each. An empty video list still gives one section,
// or there would be no place for the placeholder row.
int PersonHomeTableSource::numberOfSections(TableView& table)
{
    Q_UNUSED(table);
    PersonHomeLists& lists = *parts_.lists;
    return lists.homeType() == PersonHomeLists::Videos ? qMax(1, int(lists.videos().size())) : 1;
}

int PersonHomeTableSource::numberOfRows(TableView& table, int section)
{
    Q_UNUSED(table);
    Q_UNUSED(section);
    if (parts_.lists->homeType() == PersonHomeLists::Videos)
        return 1;
    // Five fans give five rows, and none gives one, which cellForRow fills with the placeholder.
    return qMax(1, parts_.lists->shownCount());
}

TableViewCell* PersonHomeTableSource::cellForRow(TableView& table, const IndexPath& path)
{
    PersonHomeLists& lists = *parts_.lists;
    const int homeType = lists.homeType();
    // This has to come before the lookups below: the table still asks for one row when the list is
    // empty, and indexing the list with that path would be out of range.
    if (lists.shownCount() == 0) {
        const Placeholder& row = placeholderFor(homeType);
        auto* cell = static_cast<PersonPlaceholderCell*>(table.dequeueReusableCell(row.identifier));
        // The own page is known only once the person's record has loaded, so the text is chosen at
        // each fill and not when the cell is built.
        cell->label()->setText(QString::fromUtf8(parts_.profile->isOwnPage() ? row.own : row.other));
        cell->setSelectionStyle(homeType == PersonHomeLists::Fans ? TableViewCell::SelectionStyle::Default
                                                                  : TableViewCell::SelectionStyle::None);
        return cell;
    }
    if (homeType == PersonHomeLists::Videos) {
        auto* cell = static_cast<PersonPageVideoTableViewCell*>(
            table.dequeueReusableCell(PersonPageVideoTableViewCell::reuseIdentifier));
        cell->fill(*lists.videos().at(path.section), path);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        // When the row being filled is the playing one, the player has to lie above the cell's
        // video area again, or the refilled content could cover it.
        if (parts_.player->isPlaying(path))
            parts_.player->host()->raiseOverVideoArea();
        return cell;
    }
    if (homeType == PersonHomeLists::Answers) {
        auto* cell =
            static_cast<QuestionTableViewCell*>(table.dequeueReusableCell(QuestionTableViewCell::reuseIdentifier));
        cell->setQuestion(*lists.answers().at(path.row), path);
        cell->setDelegate(this);
        return cell;
    }
    auto* cell = static_cast<PersonFollowTableViewCell*>(table.dequeueReusableCell(fansCell));
    cell->setRecord(*lists.shownPeople().at(path.row), path.row);
    cell->setDelegate(this);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    return cell;
}

qreal PersonHomeTableSource::heightForRow(TableView& table, const IndexPath& path)
{
    Q_UNUSED(table);
    PersonHomeLists& lists = *parts_.lists;
    // The placeholder takes the screen height left under the header at its initial height, less
    // 64. As in cellForRow, the empty case is settled before a list is indexed.
    if (lists.shownCount() == 0)
        return DeviceProfile::screenSize().height() - PersonHomePageHeaderView::initialHeight - 64;
    switch (lists.homeType()) {
    case PersonHomeLists::Videos:
        return PersonPageVideoTableViewCell::heightFor(*lists.videos().at(path.section));
    case PersonHomeLists::Answers:
        // An answer's height grows with its question text, measured for the full screen width, on
        // top of a fixed base. The row of a fan or a follow has one fixed height instead.
        return RowHeights::questionTextHeight(lists.answers().at(path.row)->question_text.text(),
                                              DeviceProfile::screenSize().width(), true)
            + RowHeights::answerRowBase;
    default:
        return 61;
    }
}

qreal PersonHomeTableSource::heightForHeader(TableView& table, int section)
{
    Q_UNUSED(table);
    // Only videos after the first are set apart: section 0 gets 0.01 and section 1 gets 10. Other
    // lists have a single section and so get 0.01.
    return parts_.lists->homeType() == PersonHomeLists::Videos && section > 0 ? 10 : 0.01;
}

qreal PersonHomeTableSource::heightForFooter(TableView& table, int section)
{
    Q_UNUSED(table);
    Q_UNUSED(section);
    return 0.01;
}

// The row is deselected first, so the highlight also goes away on a placeholder, whose tap does
// nothing more. Fans and follows share the last branch because shownPeople gives whichever of the
// two is on show.
void PersonHomeTableSource::didSelectRow(TableView& table, const IndexPath& path)
{
    table.deselectRow(path, true);
    PersonHomeLists& lists = *parts_.lists;
    if (lists.shownCount() == 0)
        return;
    if (lists.homeType() == PersonHomeLists::Videos)
        VideoDetailOpener::push(page_->navigationController(), lists.videos().at(path.section), parts_.detailDelegate);
    else if (lists.homeType() == PersonHomeLists::Answers)
        payOrOpenQuestion(path);
    else
        openPerson(lists.shownPeople().at(path.row)->user_id.text(), true);
}

void PersonHomeTableSource::openPerson(const QString& userId, bool tellsThisList)
{
    auto* page = new PersonHomePageViewController(userId);
    // The page reports only whether the viewer follows, not whom, so the id is kept here for
    // followStateChanged. Pages opened through enterHomePage get no delegate and leave the stored
    // id untouched.
    if (tellsThisList) {
        openedUserId_ = userId;
        page->setDelegate(this);
    }
    page_->navigationController()->pushViewController(page, true);
}

void PersonHomeTableSource::followButtonTapped(QPushButton* button)
{
    // The button's tag is the row number plus tagBase, so taking the base away gives the index in
    // the list. A button without the property reads as 0 and falls to the range check if the base
    // is above 0.
    const int row = button->property("tag").toInt() - PersonFollowTableViewCell::tagBase;
    UserList& people = parts_.lists->shownPeople();
    if (row < 0 || row >= people.size())
        return;
    FollowToggle::run(*people.at(row), button, FollowToggle::Feedback::Loading, this,
                      [this](const QString& userId, bool followed) {
                          // The follows counted on this page are the viewer's own only when the
                          // page is the viewer's. On someone else's page the header's numbers stay
                          // as they are.
                          if (parts_.profile->isOwnPage())
                              parts_.profile->changeCount(PersonHomeLists::Follows, followed ? 1 : -1);
                          // The same person can be in both lists, so both are updated and not just
                          // the one on show; otherwise switching lists could show an old state.
                          FollowToggle::apply(parts_.lists->fans(), userId, followed);
                          FollowToggle::apply(parts_.lists->follows(), userId, followed);
                          redraw();
                      });
}

void PersonHomeTableSource::followStateChanged(bool followed)
{
    // The list can have been switched since the page was opened, and shownPeople is meaningful
    // here only for the two lists of people.
    const int homeType = parts_.lists->homeType();
    if (homeType == PersonHomeLists::Fans || homeType == PersonHomeLists::Follows)
        FollowToggle::apply(parts_.lists->shownPeople(), openedUserId_, followed);
    openedUserId_.clear();
    redraw();
}

void PersonHomeTableSource::enterHomePage(const QString& userId)
{
    openPerson(userId, false);
}

// Reached from a tap on the row and also from the question cell through its delegate, so the path
// is checked here and not left to the caller.
void PersonHomeTableSource::payOrOpenQuestion(const IndexPath& path)
{
    const QuestionItems& answers = parts_.lists->answers();
    if (path.row < 0 || path.row >= answers.size())
        return;
    const QuestionListModel& answer = *answers.at(path.row);
    // Only a watchable answer is logged as a play, and one without a question id ends in an alert,
    // as there is no detail to open. An answer that isn't watchable goes straight to the
    // question's screen.
    if (answer.isWatchable()) {
        Analytics::shared().event(QStringLiteral("个人主页-vu视频播放"));
        if (answer.question_id.text().isEmpty()) {
            AlertSpec alert;
            alert.message = QStringLiteral("对应的vu详情不存在");
            alert.buttons = QStringList{QStringLiteral("确定")};
            return AlertCenter::shared().show(alert);
        }
    }
    page_->navigationController()->pushViewController(Router::open(ShellRoutes::questionDetail,
                                                                   answer.question_id.text()),
                                                      true);
}
