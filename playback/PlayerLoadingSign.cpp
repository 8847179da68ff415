/*
 * Sets up a fixed-size spinner and ties its visibility to its animation. It does not follow the
 * player's size itself, so centre() must be called after each resize.
 */
#include "playback/PlayerLoadingSign.h"

PlayerLoadingSign::PlayerLoadingSign(QWidget* player, const QString& name, const QColor& colour, int side)
    : SpinnerView(player)
{
    setObjectName(name);
    setColors({colour});
    resize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PlayerLoadingSign::centre()
{
    const QWidget* player = parentWidget();
    move(player->width() / 2 - width() / 2, player->height() / 2 - height() / 2);
}

void PlayerLoadingSign::start()
{
    show();
    // Siblings created or raised later would otherwise cover it.
    raise();
    startAnimation();
}

void PlayerLoadingSign::stop()
{
    stopAnimation();
    hide();
}
