#pragma once

#include <QLabel>

// The picture views of the Q&A rows: named, framed, scaled to their frame, with an optional
// picture from the resources.
class PictureLabel {
public:
    static QLabel* make(QWidget* parent, const QString& name, const QRect& frame, const QString& image = {});
};
