#pragma once

#include "platform/ui/SpinnerView.h"

// A player's loading sign: a spinner in the middle of the player, over its picture, that lets
// every tap through to the player under it. It turns only while shown.
class PlayerLoadingSign : public SpinnerView {
    Q_OBJECT
public:
    PlayerLoadingSign(QWidget* player, const QString& name, const QColor& colour, int side);

    // Back to the middle of the player, after the player's size changed.
    void centre();
    // Shown on top of the player's other layers, turning.
    void start();
    void stop();
};
