#pragma once

#include "platform/ui/TableViewCell.h"

#include <QLabel>
#include <memory>

namespace Ui {
class ProfileAvatarCell;
}

// The avatar row of the profile editor, from the layout file of the same name: its title on the
// left and the avatar on the right, cut to a circle 50 points across.
class ProfileAvatarCell : public TableViewCell {
    Q_OBJECT
public:
    explicit ProfileAvatarCell(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);
    ~ProfileAvatarCell() override;

    QLabel* iconImage() const;
    QLabel* nicknameText() const;
    void setAvatar(const QImage& image);
    // The picture shown, as it was handed in.
    QImage avatar() const { return avatar_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<Ui::ProfileAvatarCell> ui_;
    QImage avatar_;
};
