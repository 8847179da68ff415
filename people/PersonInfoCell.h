#pragma once

#include "platform/ui/TableViewCell.h"

#include <QLabel>

namespace Ui {
class PersonInfoCell;
}

// The avatar row of the profile editor, from the layout file of the same name: its title on the
// left and the avatar on the right, cut to a circle 50 points across.
class PersonInfoCell : public TableViewCell {
    Q_OBJECT
public:
    explicit PersonInfoCell(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);
    ~PersonInfoCell() override;

    QLabel* iconImage() const;
    QLabel* nicktName() const;
    void setAvatar(const QImage& image);
    // The picture shown, as it was handed in.
    QImage avatar() const { return avatar_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Ui::PersonInfoCell* ui_;
    QImage avatar_;
};
