#pragma once

#include "core/shell/WeakDelegate.h"
#include "playback/CommentTypePopupViewDelegate.h"

#include <QColor>
#include <QWidget>

class QPushButton;

// The pop-up at the foot of the window that switches the detail screen between all comments
// and star comments. It is kept between openings, so the last choice stays highlighted.
class CommentTypePopupView : public QWidget {
    Q_OBJECT
public:
    static constexpr int allTag = 1001;
    static constexpr int vipTag = 1000;

    explicit CommentTypePopupView(const QRect& frame, QWidget* parent = nullptr);

    void setDelegate(CommentTypePopupViewDelegate* delegate) { delegate_.set(delegate); }
    void tapHidden();
    void typeButtonClicked(QPushButton* button);

    QWidget* backgroundView() const { return backgroundView_; }
    QPushButton* button(int tag) const;

private:
    QPushButton* addButton(const QString& title, const QRectF& frame, const QColor& background);

    WeakDelegate<CommentTypePopupViewDelegate> delegate_;
    QWidget* backgroundView_;
};
