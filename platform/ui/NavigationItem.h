#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

// What the navigation bar shows while its screen is on top: a title (or a title view), a custom
// left view that replaces the back button, and views on the right. The item owns its views; the
// bar borrows them while the screen is on top. A view's own geometry, set before it is handed
// over, gives its size, and its x an offset from the bar's margin.
class NavigationItem : public QObject {
    Q_OBJECT
public:
    explicit NavigationItem(QWidget* owner);
    ~NavigationItem() override;

    QString title() const { return title_; }
    void setTitle(const QString& title);

    QWidget* titleView() const { return titleView_; }
    void setTitleView(QWidget* view);

    QWidget* leftView() const { return leftView_; }
    QRect leftFrame() const { return leftFrame_; }
    void setLeftView(QWidget* view);

    QList<QWidget*> rightViews() const;
    QList<QRect> rightFrames() const { return rightFrames_; }
    void setRightView(QWidget* view) { setRightViews(view ? QList<QWidget*>{view} : QList<QWidget*>{}); }
    void setRightViews(const QList<QWidget*>& views);

    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides);

    // The bar gives the views back when its screen leaves the top.
    void takeBackViews();

    // A view its screen hid stays hidden in the bar until the screen shows it again.
    static bool hiddenByScreen(const QWidget* view);
    // Hides a view for the bar or the item, leaving hiddenByScreen as it was.
    static void putAway(QWidget* view);

Q_SIGNALS:
    void changed();

private:
    void adopt(QWidget* view);
    void release(QWidget* view);

    QWidget* owner_;
    QString title_;
    QPointer<QWidget> titleView_;
    QPointer<QWidget> leftView_;
    QRect leftFrame_;
    QList<QPointer<QWidget>> rightViews_;
    QList<QRect> rightFrames_;
    bool hidesBackButton_ = false;
};
