#pragma once

#include <QLabel>
#include <QWidget>
#include <memory>

namespace Ui {
class PickerRowView;
}

// One row of the birthday and region wheels, from the layout file of the same name: a centred
// label, blue on the chosen row and dark grey on the others.
class PickerRowView : public QWidget {
    Q_OBJECT
public:
    explicit PickerRowView(QWidget* parent = nullptr);
    ~PickerRowView() override;

    QLabel* addressPickLabel() const;
    void setEntry(const QString& text, bool chosen);

    // The cell to show: `reusing` when the wheel offers one of ours, else a new one.
    static PickerRowView* dequeue(QWidget* reusing);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<Ui::PickerRowView> ui_;
};
