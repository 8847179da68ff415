#pragma once

#include "platform/ui/TableViewCell.h"

#include <QLabel>

// A row of the mine tab and the message centre: icon, title, a red count badge and the arrow
// at the right end.
class MineCentreTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    explicit MineCentreTableViewCell(const QString& identifier = {}, QWidget* parent = nullptr);

    // How a count shows: white on the red badge, or grey on nothing (the drafts row).
    enum class CountStyle { Badge, Plain };

    // The badge for a count text: none for 0 or "-1", the number below 100, "..." from 100 up.
    // Every call sets the style too, so a reused row never keeps another row's.
    void setCount(const QString& count, CountStyle style = CountStyle::Badge);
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
    CountStyle style_ = CountStyle::Badge;
    bool styled_ = false;
};
