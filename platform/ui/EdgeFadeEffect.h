#pragma once

#include <QGraphicsEffect>

// Fades a view out towards its right edge: drawn whole up to `fadeWidth + clearWidth` points
// before the edge, then ever fainter, and not at all in the last `clearWidth` points. A row that
// scrolls under its edge then never ends in a sliver of its next item.
class EdgeFadeEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    EdgeFadeEffect(int fadeWidth, int clearWidth, QObject* parent = nullptr);

protected:
    void draw(QPainter* painter) override;

private:
    int fadeWidth_;
    int clearWidth_;
};
