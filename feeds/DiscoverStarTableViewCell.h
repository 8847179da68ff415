#pragma once

#include "feeds/RankingTableViewCell.h"

#include <memory>

namespace Ui {
class DiscoverStarTableViewCell;
}

// A row of the "明星榜" ranking, from the layout file of the same name: besides the shared
// parts, the user's note, the fans count and, for a user who answers paid questions, the Q&A
// tag and the onlooker count (the name then gets 44 points less).
class DiscoverStarTableViewCell : public RankingTableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("discoverVip");

    explicit DiscoverStarTableViewCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);
    ~DiscoverStarTableViewCell() override;

    void setValueForCell(qint64 position, const ListedUserModel& user);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr int noteGap = 8;

    // The count is shown whole, however many digits: it grows leftwards from under the follow
    // button, whose right edge it shares at every screen width.
    void placeOnlookers();
    void fitNote();

    std::unique_ptr<Ui::DiscoverStarTableViewCell> ui_;
    QString note_;
};
