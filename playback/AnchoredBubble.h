#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

class HintBubbleView;
class QWidget;

// A hint bubble pointing at a view, drawn in that view's window so that neither the view nor
// the rows around it clip it. Its frame is given in the view's coordinates and kept while the
// view moves, scrolls, hides or changes parents; the bubble goes with the view or this object.
class AnchoredBubble : public QObject {
    Q_OBJECT
public:
    explicit AnchoredBubble(QObject* parent = nullptr);
    ~AnchoredBubble() override;

    // The bubble, made on first use.
    HintBubbleView* bubble();
    // The bubble while it shows, else nullptr.
    HintBubbleView* shownBubble() const { return anchor_ ? bubble_.data() : nullptr; }
    QWidget* anchor() const { return anchor_; }
    // Shows the bubble at `frame` of `anchor` with a new hint.
    void show(QWidget* anchor, const QRect& frame, const QString& type, const QString& imageName);
    void remove();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    void watchAncestors();

    QPointer<HintBubbleView> bubble_;
    QPointer<QWidget> anchor_;
    QRect frame_;
    QList<QPointer<QWidget>> watched_;
};
