#pragma once

#include <QWidget>

class QLabel;
class SpinnerView;

// A progress overlay on a host view: a clear layer over the whole host that takes its touches,
// with a dark rounded box in the middle holding a spinner and a short text. With `dimmed` the
// layer darkens what lies below. One per host.
class ProgressHUD : public QWidget {
    Q_OBJECT
public:
    static ProgressHUD* showHUDAddedTo(QWidget* host, const QString& text, bool dimmed = false);
    // Removes the host's overlay; false when it had none.
    static bool hideHUDForView(QWidget* host);
    static ProgressHUD* hudForView(QWidget* host);

    QString text() const;
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProgressHUD(QWidget* host, bool dimmed);
    void layoutBox();

    bool dimmed_;
    QLabel* label_;
    SpinnerView* spinner_;
};
