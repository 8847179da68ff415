#pragma once

#include <QLabel>
#include <QWidget>
#include <memory>

namespace Ui {
class IconAlertView;
}

// The icon alert's box, from the layout file of the same name: the hint icon over a short text.
class IconAlertView : public QWidget {
    Q_OBJECT
public:
    explicit IconAlertView(QWidget* parent = nullptr);
    ~IconAlertView() override;

    QLabel* showAlertImgView() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<Ui::IconAlertView> ui_;
};
