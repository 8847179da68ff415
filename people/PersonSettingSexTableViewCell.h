#pragma once

#include "platform/ui/TableViewCell.h"

#include <QLabel>

namespace Ui {
class PersonSettingSexTableViewCell;
}

// The sex row of the profile editor, from the layout file of the same name: title, the sex as
// text and its icon just left of it.
class PersonSettingSexTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    explicit PersonSettingSexTableViewCell(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);
    ~PersonSettingSexTableViewCell() override;

    QLabel* setTitleNameLabel() const;
    QLabel* setInfoLabel() const;
    QLabel* setUserSexImgage() const;
    // The icon's file name, as last set.
    QString sexIcon() const { return sexIcon_; }
    void setSex(const QString& text, const QString& iconName);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Ui::PersonSettingSexTableViewCell* ui_;
    QString sexIcon_;
};
