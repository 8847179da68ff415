#pragma once

#include "core/ui/LargeTouchButton.h"

// A player control with a normal and a selected picture (drawn as its image or as its
// background), selected only when the player says so. The name of the picture it shows is
// kept as the "imageName" property.
class PlayerButton : public LargeTouchButton {
    Q_OBJECT
public:
    explicit PlayerButton(QWidget* parent = nullptr);

    void setImages(const QString& normal, const QString& selected);
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    QString imageName() const { return selected_ ? selectedImage_ : normalImage_; }
    // A soft light behind the picture while a finger is on the button.
    void setShowsTouchWhenHighlighted(bool on) { glow_ = on; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString normalImage_, selectedImage_;
    bool selected_ = false;
    bool glow_ = false;
};
