#pragma once

#include "core/ui/HintBubbleView.h"
#include "platform/ui/OwnedOverlay.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>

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
    HintBubbleView* shownBubble() const { return anchor_ ? bubble_.get() : nullptr; }
    QWidget* anchor() const { return anchor_; }
    // Shows the bubble at `frame` of `anchor` with a new hint.
    void show(QWidget* anchor, const QRect& frame, const QString& type, const QString& imageName);
    // What must be seen before a hint shows: its anchor, or its anchor and the bubble's place.
    enum class Seen { Anchor, AnchorAndBubble };
    // The same, but only once `anchor` (with the bubble's place, when `seen` says so) is seen
    // whole (see seenWhole), which may be after a scroll or never; `shown` runs when it shows.
    // Until then nothing shows and nothing counts as shown.
    void showWhenSeen(QWidget* anchor, const QRect& frame, const QString& type, const QString& imageName,
                      std::function<void()> shown = {}, Seen seen = Seen::Anchor);
    void remove();

    // `view` (but for a tenth of its size at its edges), or `view` and `around` (in its
    // coordinates) whole, lie within every view that holds it, up to its window, and it is shown
    // there: a view in a list is seen once the list has scrolled it in; one outside any list
    // once its window shows it.
    static bool seenWhole(const QWidget* view, const QRect& around = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    void watchAncestors();
    void showIfSeen();

    OwnedOverlay<HintBubbleView> bubble_;
    QPointer<QWidget> anchor_;
    QRect frame_;
    QString type_;
    QString imageName_;
    std::function<void()> shown_;
    bool waiting_ = false;
    Seen seenWith_ = Seen::Anchor;
    QList<QPointer<QWidget>> watched_;
};
