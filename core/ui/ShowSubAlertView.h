#pragma once

#include <QLabel>
#include <QWidget>

namespace Ui {
class ShowSubAlertView;
}

// The icon alert's box, from the layout file of the same name: the hint icon over a short text.
class ShowSubAlertView : public QWidget {
    Q_OBJECT
public:
    explicit ShowSubAlertView(QWidget* parent = nullptr);
    ~ShowSubAlertView() override;

    QLabel* showAlertImgView() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Ui::ShowSubAlertView* ui_;
};
