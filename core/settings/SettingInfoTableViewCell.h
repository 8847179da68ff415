#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

class QLabel;

namespace Ui {
class SettingInfoTableViewCell;
}

// A settings or about row, from the layout file of the same name: a title, and at the right
// end a value text or an arrow, both hidden until the screen shows what the row needs.
class SettingInfoTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("SettingInfoTableViewCell");

    explicit SettingInfoTableViewCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);
    ~SettingInfoTableViewCell() override;

    QLabel* titleLabel() const;
    QLabel* enterImageView() const;
    QLabel* countLabel() const;

    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<Ui::SettingInfoTableViewCell> ui_;
};
