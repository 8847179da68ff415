#pragma once

#include "platform/ui/TableViewCell.h"

#include <QLabel>

// An entry row of the find-friends screen: a name and an arrow to the list it opens.
class FindFriendsEntryCell : public TableViewCell {
    Q_OBJECT
public:
    explicit FindFriendsEntryCell(const QString& identifier = {}, QWidget* parent = nullptr);

    QLabel* typeNameLabel() const { return name_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* name_;
    QLabel* arrow_;
};
