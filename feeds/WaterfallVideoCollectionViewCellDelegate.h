#pragma once

#include <QString>

// A tap on the uploader's avatar or name in a video cell.
class WaterfallVideoCollectionViewCellDelegate {
public:
    virtual ~WaterfallVideoCollectionViewCellDelegate() = default;
    virtual void enterPersonHomePage(const QString& userId) = 0;
};
