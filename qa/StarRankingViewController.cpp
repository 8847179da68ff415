/*
 * Feeds the star ranking into the generic tab list: the paged list passes the wanted page number
 * on to the server command, and the base class asks here for the cell class, the filled cell and
 * what a tapped record opens. The reload and first-visit notifications are handed to the base
 * class, which does the loading.
 */
#include "qa/StarRankingViewController.h"
#include "platform/ui/TableView.h"

#include "qa/QuestionTabViewController.h"
#include "qa/StarRankingTableViewCell.h"
#include "shared/PersonOpener.h"

StarRankingViewController::StarRankingViewController()
    : TabListPage(QStringLiteral("perSonTableView"),
                  {QuestionTabViewController::reloadStarRankingNotification,
                   QuestionTabViewController::firstShowStarRankingNotification}),
      stars_(makeList<StarRankingModel>([](int pageIndex, const PagedList<StarRankingModel>::Reply& reply) {
          QuestionCommands::starRanking(pageIndex, reply.context(), reply.done(), reply.failed());
      }))
{
    setObjectName("StarRankingViewController");
}

qreal StarRankingViewController::heightForRow(TableView& table, const IndexPath& path)
{
    // Rows from the record count on are not stars, so their height is left to the base class.
    return path.row < recordCount() ? StarRankingTableViewCell::rowHeight : TabListPage::heightForRow(table, path);
}

void StarRankingViewController::registerRecordCell(TableView& table)
{
    table.registerClass<StarRankingTableViewCell>(StarRankingTableViewCell::reuseIdentifier);
}

TableViewCell* StarRankingViewController::recordCell(TableView& table, int row)
{
    auto* cell =
        static_cast<StarRankingTableViewCell*>(table.dequeueReusableCell(StarRankingTableViewCell::reuseIdentifier));
    cell->setStar(stars_->rows()[row]);
    return cell;
}

void StarRankingViewController::openRecord(int row)
{
    PersonOpener::open(this, stars().at(row).user_id.text());
}
