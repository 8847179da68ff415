#pragma once

#include "platform/ui/TableViewCell.h"

#include <QLabel>
#include <memory>

namespace Ui {
class ProfileSexTableViewCell;
}

// The sex row of the profile editor, from the layout file of the same name: title, the sex as
// text and its icon just left of it.
class ProfileSexTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    explicit ProfileSexTableViewCell(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);
    ~ProfileSexTableViewCell() override;

    QLabel* titleLabel() const;
    QLabel* sexLabel() const;
    QLabel* sexImageLabel() const;
    // The icon's file name, as last set.
    QString sexIcon() const { return sexIcon_; }
    void setSex(const QString& text, const QString& iconName);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<Ui::ProfileSexTableViewCell> ui_;
    QString sexIcon_;
};
