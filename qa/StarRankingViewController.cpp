#include "qa/StarRankingViewController.h"

#include "qa/PersonOpener.h"
#include "qa/StarRankingTableViewCell.h"

StarRankingViewController::StarRankingViewController()
    : TabListPage(QStringLiteral("perSonTableView"),
                  {QStringLiteral("LoadPerSonBanView"), QStringLiteral("firstTouchLoadPerSonBanViewController")})
{
    setObjectName("StarRankingViewController");
}

void StarRankingViewController::fetchPage()
{
    fetchWith<StarRankingPage>(QuestionCommands::starRanking,
                               [this](const StarRankingPage& page) { takePage(stars_, page); });
}

void StarRankingViewController::pageNotTaken(const CommandFailure& failure)
{
    if (failure.refused())
        --page_index_;
}

qreal StarRankingViewController::heightForRow(TableView& table, const IndexPath& path)
{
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
    cell->setStar(stars_[row]);
    return cell;
}

void StarRankingViewController::openRecord(int row)
{
    PersonOpener::open(this, stars_.at(row).user_id.text());
}
