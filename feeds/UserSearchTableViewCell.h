#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace Ui {
class UserSearchTableViewCell;
}
class ListedUserModel;
class LoadingButton;
class QLabel;

// A row of the user search, from the layout file of the same name: avatar, star badge, name
// and the follow button, which the search screen wires.
class UserSearchTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("personCell");
    static constexpr qreal rowHeight = 60;

    explicit UserSearchTableViewCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);
    ~UserSearchTableViewCell() override;

    // A follow state other than "true" and "false" leaves the button as it was.
    void setValueForPersonTableViewCell(const ListedUserModel& user, int row);

    LoadingButton* likeBtn() const;
    QLabel* nameLabel() const;
    QLabel* vipImage() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<Ui::UserSearchTableViewCell> ui_;
};
