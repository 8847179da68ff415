#pragma once

#include "platform/ui/TableViewCell.h"

#include <QLabel>

class StarRankingModel;

// A row of the star ranking: avatar, name, title with note, and the answer and onlooker counts.
class StarRankingTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("perSonBang");
    static constexpr qreal rowHeight = 130;

    explicit StarRankingTableViewCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);

    // An absent title or note becomes "" in the record itself.
    void setStar(StarRankingModel& model);

    QLabel* iconImage() const { return icon_; }
    QLabel* nameLabel() const { return name_; }
    QLabel* personDescriptionLabel() const { return description_; }
    QLabel* bottomNumberLabel() const { return counts_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitDescription();

    QLabel* icon_;
    QLabel* name_;
    QLabel* description_;
    QLabel* counts_;
    QString descriptionText_;
};
