#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

namespace Ui {
class CoverFrameCollectionViewCell;
}
class QImage;
class QLabel;

// One frame of the cover picker's strip, from the layout file of the same name: the frame
// fills the cell.
class CoverFrameCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("cell");

    explicit CoverFrameCollectionViewCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);
    ~CoverFrameCollectionViewCell() override;

    void showFrame(const QImage& frame);
    QLabel* imageView() const;

private:
    std::unique_ptr<Ui::CoverFrameCollectionViewCell> ui_;
};
