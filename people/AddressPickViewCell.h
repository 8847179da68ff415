#pragma once

#include <QLabel>
#include <QWidget>

namespace Ui {
class AddressPickViewCell;
}

// One row of the birthday and region wheels, from the layout file of the same name: a centred
// label, blue on the chosen row and dark grey on the others.
class AddressPickViewCell : public QWidget {
    Q_OBJECT
public:
    explicit AddressPickViewCell(QWidget* parent = nullptr);
    ~AddressPickViewCell() override;

    QLabel* addressPickLabel() const;
    void setEntry(const QString& text, bool chosen);

    // The cell to show: `reusing` when the wheel offers one of ours, else a new one.
    static AddressPickViewCell* dequeue(QWidget* reusing);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Ui::AddressPickViewCell* ui_;
};
