#pragma once

#include "platform/ui/ReusableView.h"

#include <QColor>

// An item of a CollectionView: a plain widget with a background colour.
class CollectionViewCell : public ReusableView {
    Q_OBJECT
public:
    explicit CollectionViewCell(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);
    void setBackgroundColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor background_{Qt::transparent};
};
