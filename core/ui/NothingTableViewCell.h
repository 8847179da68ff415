#pragma once

#include "platform/ui/TableViewCell.h"

#include <QLabel>

namespace Ui {
class NothingTableViewCell;
}

// The one row an empty list shows, from the layout file of the same name; the host sets the
// texts of `titleLabel` and `contentLabel` (plain text).
class NothingTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("NothingTableViewCell");

    explicit NothingTableViewCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);
    ~NothingTableViewCell() override;

    QLabel* titleLabel() const;
    QLabel* contentLabel() const;

private:
    Ui::NothingTableViewCell* ui_;
};
