#pragma once

#include "feeds/RankingTableViewCell.h"

#include <memory>

namespace Ui {
class DiscoverHotTableViewCell;
}

// A row of the "啵榜" ranking, from the layout file of the same name: the shared parts and the
// heat value.
class DiscoverHotTableViewCell : public RankingTableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("discoverHot");

    explicit DiscoverHotTableViewCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);
    ~DiscoverHotTableViewCell() override;

    void setValueForCell(qint64 position, const ListedUserModel& user);

private:
    std::unique_ptr<Ui::DiscoverHotTableViewCell> ui_;
};
