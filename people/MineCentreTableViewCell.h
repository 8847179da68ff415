#pragma once

#include "platform/ui/TableViewCell.h"

#include <QLabel>

// A row of the mine tab and the message centre: icon, title, a red count badge and the arrow
// at the right end.
class MineCentreTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    explicit MineCentreTableViewCell(const QString& identifier = {}, QWidget* parent = nullptr);

    // The badge for a count text: none for 0 or "-1", the number below 100, "..." from 100 up.
    void setCount(const QString& count);
    static QString badgeText(const QString& count);

    QLabel* mineCellHeaderImgView() const { return icon_; }
    QLabel* mineTitleLabel() const { return title_; }
    QLabel* mineCountLabel() const { return count_; }
    QLabel* enterImgView() const { return arrow_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* icon_;
    QLabel* title_;
    QLabel* count_;
    QLabel* arrow_;
};
