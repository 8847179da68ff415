#pragma once

#include <QLabel>
#include <QWidget>
#include <memory>

namespace Ui {
class SexPickerView;
}

// One row of the profile editor's sex wheel, from the layout file of the same name: the Chinese
// word and, beside it, the English one.
class SexPickerView : public QWidget {
    Q_OBJECT
public:
    explicit SexPickerView(QWidget* parent = nullptr);
    ~SexPickerView() override;

    QLabel* sexTitleLabel() const;
    QLabel* sexLabel() const;
    // Both labels Look::blue on the chosen row, Look::hairline on the other.
    void setEntry(const QString& title, const QString& english, bool chosen);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<Ui::SexPickerView> ui_;
};
