/*
 * Keeps a centred picture label stretched over the whole cell, refitting it on each resize, so the
 * constructor sets no geometry.
 */
#include "playback/EmojiCollectionViewCell.h"

#include <QLabel>

EmojiCollectionViewCell::EmojiCollectionViewCell(const QString& identifier, QWidget* parent)
    : CollectionViewCell(identifier, parent), emojiImage_(new QLabel(this))
{
    emojiImage_->setObjectName("emojiImage");
    emojiImage_->setAlignment(Qt::AlignCenter);
}

void EmojiCollectionViewCell::resizeEvent(QResizeEvent*)
{
    emojiImage_->setGeometry(rect());
}
