/*
 * Adapts the shared people list to two kinds of suggestions, chosen by startType_. The base screen
 * calls these overrides for the title, the request, the cells and the reaction to a follow.
 */
#include "people/SuggestedPeopleViewController.h"

#include "people/SuggestedPersonCell.h"

SuggestedPeopleViewController::SuggestedPeopleViewController()
    : PeopleListScreen(QString(), QStringLiteral("currentTableView"), QString(), QStringLiteral("findfriend"))
{
    coversWhileEmpty_ = true;
    setObjectName("SuggestedPeopleViewController");
}

void SuggestedPeopleViewController::viewDidLoad()
{
    PeopleListScreen::viewDidLoad();
    // The title is set here and not in the constructor because the type is assigned after
    // construction.
    setTitle(startType_ == mayLike ? QStringLiteral("可能感兴趣的人") : QStringLiteral("明星达人"));
}

void SuggestedPeopleViewController::fetchUsers(int pageIndex, const Users::Reply& reply)
{
    // The flag is true for any type other than mayLike, not just for stars.
    PeopleCommands::suggestedPeople(startType_ != mayLike, pageIndex, reply.context(), reply.done(), reply.failed());
}

PersonFollowTableViewCell* SuggestedPeopleViewController::makeCell(const QString& identifier) const
{
    return new SuggestedPersonCell(identifier);
}

TableViewCell* SuggestedPeopleViewController::recordCell(TableView& table, int row)
{
    // The cast relies on makeCell, which creates this cell type. The row must be a valid index
    // into users().
    auto* cell = static_cast<SuggestedPersonCell*>(PeopleListScreen::recordCell(table, row));
    cell->setSuggestion(*users().at(row));
    return cell;
}

int SuggestedPeopleViewController::numberOfRows(TableView& table, int section)
{
    (void)table;
    (void)section;
    // An empty list is an empty table, without any text.
    return recordCount();
}

qreal SuggestedPeopleViewController::heightForRow(TableView& table, const IndexPath& path)
{
    (void)table;
    (void)path;
    return suggestionHeight;
}

void SuggestedPeopleViewController::followApplied(const QString& userId, bool followed)
{
    (void)userId;
    (void)followed;
    // Following and unfollowing both reload, whichever user it was.
    reloadFirstPage();
}
