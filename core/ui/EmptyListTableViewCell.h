#pragma once

#include "platform/ui/TableViewCell.h"

#include <QLabel>
#include <memory>

namespace Ui {
class EmptyListTableViewCell;
}

// The one row an empty list shows, from the layout file of the same name; the host sets the
// texts of `titleLabel` and `contentLabel` (plain text).
class EmptyListTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("NothingTableViewCell");

    explicit EmptyListTableViewCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);
    ~EmptyListTableViewCell() override;

    QLabel* titleLabel() const;
    QLabel* contentLabel() const;

private:
    std::unique_ptr<Ui::EmptyListTableViewCell> ui_;
};
