/*
 * Slides a whole screen up when the keyboard shows for one of its inputs and back when it hides.
 * shown() records the resting place, starts the move and builds the bar; eventFilter() then
 * follows the keyboard panel and has placeBar() keep the bar on it; hidden() undoes all of that.
 * lifted_ pairs the two, so hidden() does nothing unless shown() took effect.
 */
#include "platform/ui/KeyboardLift.h"

#include "platform/ui/ClockAnimation.h"
#include "platform/ui/KeyboardPanel.h"
#include "platform/ui/KeyboardService.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QWidget>

KeyboardLift::KeyboardLift(QWidget* screen, const QString& doneTitle)
    : QObject(screen), screen_(screen), doneTitle_(doneTitle)
{
    connect(&KeyboardService::shared(), &KeyboardService::willShow, this, &KeyboardLift::shown);
    connect(&KeyboardService::shared(), &KeyboardService::willHide, this, &KeyboardLift::hidden);
}

KeyboardLift* KeyboardLift::attach(QWidget* screen, const QString& doneTitle)
{
    return new KeyboardLift(screen, doneTitle);
}

void KeyboardLift::shown(int height)
{
    QWidget* focus = QApplication::focusWidget();
    // A second show while lifted must stop here, or restY_ would record the lifted place as the
    // one to return to.
    if (lifted_ || !focus || !screen_->isAncestorOf(focus) || !screen_->isVisible())
        return;
    lifted_ = true;
    restY_ = screen_->y();
    // The bar belongs to the keyboard, as a phone's accessory bar does: the screen clears both,
    // so nothing at its bottom edge lies under the bar.
    moveScreen(restY_ - height - barHeight);
    // The bar sits on the window, just over the keyboard's top edge.
    QWidget* window = screen_->window();
    auto* bar = new QWidget(window);
    bar->setObjectName(QStringLiteral("keyboardAccessoryBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setAutoFillBackground(true);
    QPalette look = bar->palette();
    look.setColor(QPalette::Window, Qt::black);
    look.setColor(QPalette::ButtonText, Qt::white);
    bar->setPalette(look);
    bar->resize(window->width(), barHeight);
    auto* done = new QPushButton(doneTitle_, bar);
    done->setObjectName(QStringLiteral("keyboardDone"));
    done->setFlat(true);
    // The click must leave focus on the input, as the handler below looks it up to clear it.
    done->setFocusPolicy(Qt::NoFocus);
    done->setGeometry(bar->width() - 60, 0, 60, barHeight);
    connect(done, &QPushButton::clicked, this, []() {
        if (QWidget* input = QApplication::focusWidget())
            input->clearFocus();
        KeyboardService::shared().hide();
    });
    bar_ = bar;
    // The bar rides on the keyboard's top edge as the keyboard slides in.
    panel_ = window->findChild<KeyboardPanel*>(QString(), Qt::FindDirectChildrenOnly);
    if (panel_)
        panel_->installEventFilter(this);
    placeBar(height);
    bar->raise();
}

void KeyboardLift::placeBar(int height)
{
    if (!bar_)
        return;
    const QWidget* window = bar_->parentWidget();
    // Without a panel the bar is put at its final place at once: window 800, keyboard 300 and bar
    // 44 give y 456.
    if (!panel_) {
        bar_->move(0, window->height() - height - barHeight);
        bar_->show();
        return;
    }
    bar_->move(0, panel_->y() - barHeight);
    bar_->setVisible(panel_->isVisible());
}

bool KeyboardLift::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == panel_ && lifted_
        && (event->type() == QEvent::Move || event->type() == QEvent::Show || event->type() == QEvent::Hide))
        placeBar(KeyboardService::height());
    return QObject::eventFilter(watched, event);
}

void KeyboardLift::hidden()
{
    if (!lifted_)
        return;
    lifted_ = false;
    if (panel_)
        panel_->removeEventFilter(this);
    if (bar_) {
        bar_->hide();
        // hidden() may run inside the button's own click, so the bar is not destroyed until
        // control is back in the event loop.
        bar_->deleteLater();
    }
    moveScreen(restY_);
}

void KeyboardLift::moveScreen(int y)
{
    if (move_)
        move_->stop();
    // Starting from the present place lets a hide halfway through the lift turn back without a
    // jump. From 0 to -344, t of 0.5 gives -172.
    const int from = screen_->y();
    move_ = ClockAnimation::run(screen_, liftMs, true,
                                [this, from, y](qreal t) { screen_->move(screen_->x(), from + int((y - from) * t)); });
}
