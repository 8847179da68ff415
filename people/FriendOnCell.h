#pragma once

#include "platform/ui/TableViewCell.h"

#include <QLabel>

namespace Ui {
class FriendOnCell;
}

// A title and value row of the profile editor (nickname, region, birthday), from the layout
// file of the same name.
class FriendOnCell : public TableViewCell {
    Q_OBJECT
public:
    explicit FriendOnCell(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);
    ~FriendOnCell() override;

    QLabel* nicheng() const;
    QLabel* nickname() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Ui::FriendOnCell* ui_;
};
