/*
 * Builds a strip cell from its generated layout and puts frames into the layout's image label.
 */
#include "recording/CoverFrameCollectionViewCell.h"

#include "ui_CoverFrameCollectionViewCell.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

CoverFrameCollectionViewCell::CoverFrameCollectionViewCell(const QString& identifier, QWidget* parent)
    : CollectionViewCell(identifier, parent), ui_(new Ui::CoverFrameCollectionViewCell)
{
    ui_->setupUi(this);
}

// Defined here because deleting `ui_` needs the complete Ui type, which the header only
// forward-declares.
CoverFrameCollectionViewCell::~CoverFrameCollectionViewCell() = default;

void CoverFrameCollectionViewCell::showFrame(const QImage& frame)
{
    // A null frame gives a null pixmap, which clears whatever picture a reused cell still held.
    ui_->imageView->setPixmap(QPixmap::fromImage(frame));
}

QLabel* CoverFrameCollectionViewCell::imageView() const
{
    return ui_->imageView;
}
