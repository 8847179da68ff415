#pragma once

#include <QLineEdit>
#include <QWidget>

class QLabel;

// A grey box with rounded corners holding a magnifier and a one-line field for what to search;
// the field's return key is the search key.
class SearchBox : public QWidget {
    Q_OBJECT
public:
    SearchBox(const QString& placeholder, int iconSide, int fontSize, QWidget* parent = nullptr);
    // A box at `frame` in a white strip across the screen, `stripHeight` high (the box's parent).
    static SearchBox* inStrip(const QString& stripName, int stripHeight, const QRect& frame, const QString& placeholder,
                              int iconSide, int fontSize);

    QLineEdit* field() const { return field_; }
    QString text() const { return field_->text(); }

Q_SIGNALS:
    // The search key was pressed; the keyboard has closed.
    void searchRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* icon_;
    QLineEdit* field_;
};
