#pragma once

#include "platform/ui/CollectionViewCell.h"

class QLabel;

// An entry of the share panels: an icon over its title.
class ShareCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static constexpr auto reuseIdentifier = "shareCell";

    explicit ShareCollectionViewCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);
    // Shows the title and the icon drawn from its SVG file.
    void show(const QString& title, const QString& iconName);

    QLabel* shareImgView() const { return shareImgView_; }
    QLabel* shareTitleLabel() const { return shareTitleLabel_; }

private:
    QLabel* shareImgView_;
    QLabel* shareTitleLabel_;
};
