#pragma once

#include "platform/ui/TableViewCell.h"

#include <QLabel>
#include <memory>

namespace Ui {
class ProfileFieldCell;
}

// A title and value row of the profile editor (nickname, region, birthday), from the layout
// file of the same name.
class ProfileFieldCell : public TableViewCell {
    Q_OBJECT
public:
    explicit ProfileFieldCell(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);
    ~ProfileFieldCell() override;

    QLabel* titleLabel() const;
    QLabel* nickname() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<Ui::ProfileFieldCell> ui_;
};
