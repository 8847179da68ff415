#pragma once

#include <QPointer>
#include <QWidget>

class QGraphicsProxyWidget;
class QGraphicsView;

// A player's control bar that can lie turned. The window stays portrait, so a full-screen
// picture is drawn a quarter turn round; its bar then lies along the long side of the window
// that is the picture's bottom, with its controls drawn and touched turned the same way.
// Controls go into row(), which is laid out upright at the bar's size, or at its turned size
// (long side along the picture's width) while the bar is turned.
class PlayerControlBar : public QWidget {
    Q_OBJECT
public:
    explicit PlayerControlBar(QWidget* parent = nullptr);
    ~PlayerControlBar() override;

    QWidget* row() const { return row_; }
    // The row's size: the bar's own, or turned while the bar is.
    QSize rowSize() const;
    int quarterTurns() const { return turns_; }

    // Lays the bar along the bottom edge of a picture that fills `area` (parent coordinates)
    // turned by `turns` quarter turns (1 clockwise, -1 counter-clockwise, 0 upright).
    void lay(const QRect& area, int thickness, int turns);
    // The strip of `area` that is the bottom of a picture drawn there turned by `turns`.
    static QRect bottomEdge(const QRect& area, int thickness, int turns);
    // A point of the row in the bar's coordinates.
    QPointF mapFromRow(const QPointF& point) const;

private:
    void setQuarterTurns(int turns);
    void placeRow();

    QWidget* row_ = nullptr;
    QGraphicsView* view_ = nullptr;
    QGraphicsProxyWidget* proxy_ = nullptr;
    int turns_ = 0;
};
