#pragma once

#include <QWidget>

class QLabel;

// One amount of the earnings screen: an icon, the amount and its caption.
class EarningsTileView : public QWidget {
    Q_OBJECT
public:
    EarningsTileView(const QString& icon, const QString& title, QWidget* parent = nullptr);

    QLabel* wealthImgView() const { return icon_; }
    QLabel* wealthLabel() const { return amount_; }
    QLabel* titleLabel() const { return title_; }

    // "￥ 123.45" of an amount in fen; a text that is no number shows as 0.
    static QString amountText(const QString& fen);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* icon_;
    QLabel* amount_;
    QLabel* title_;
};
