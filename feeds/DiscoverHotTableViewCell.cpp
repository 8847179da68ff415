/*
 * Fills one ranking row from a form: the constructor hands the form's widgets to the base class,
 * and setValueForCell has the base fill the shared parts before the heat text is set here.
 */
#include "feeds/DiscoverHotTableViewCell.h"

#include "core/model/ListedUserModel.h"
#include "core/ui/Look.h"
#include "platform/ui/DeviceProfile.h"
#include "ui_DiscoverHotTableViewCell.h"

DiscoverHotTableViewCell::DiscoverHotTableViewCell(const QString& identifier, QWidget* parent)
    : RankingTableViewCell(identifier, parent), ui_(new Ui::DiscoverHotTableViewCell)
{
    ui_->setupUi(this);
    setObjectName("discoverHot");
    adopt({ui_->numLabel, ui_->headImage, ui_->nameLabel, ui_->sexImage, ui_->vipBadge, ui_->hotLabel,
           ui_->followButton},
          Look::slate);
}

DiscoverHotTableViewCell::~DiscoverHotTableViewCell() = default;

void DiscoverHotTableViewCell::setValueForCell(qint64 position, const ListedUserModel& user)
{
    // On a 375-wide screen the limit passed on is 375 - 195 = 180.
    fillCommon(position, user, float(DeviceProfile::screenSize().width() - 195));
    ui_->hotLabel->setText(countText(QStringLiteral("热度值："), user.hot_count));
}
