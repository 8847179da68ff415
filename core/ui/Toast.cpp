/*
 * Shows short-lived messages. The text forms build a label, showToast hands it to the current
 * window's toast layer, and a timer later clears the layer through removeLabel. The icon alert
 * takes a separate path: it lives on a host widget and is deleted by its own timer.
 */
#include "core/ui/Toast.h"

#include "core/ui/IconAlertView.h"
#include "core/ui/Look.h"
#include "helpers/ColorCommon.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Window.h"

#include <QLabel>
#include <QPointer>
#include <memory>

namespace {
// One line that shrinks its font until the text fits the label's width.
void shrinkToFit(QLabel* label)
{
    // Needs a font sized in pixels: pixelSize() is -1 for a point-sized one and the loop would not
    // run. It stops at 6 even if the text is still too wide.
    QFont f = label->font();
    const int available = label->width() - 4;
    while (f.pixelSize() > 6 && QFontMetrics(f).horizontalAdvance(label->text()) > available)
        f.setPixelSize(f.pixelSize() - 1);
    label->setFont(f);
}

QLabel* makeToast(const QString& text, const QRect& frame, const QColor& background, const QColor& foreground)
{
    auto* label = new QLabel(text);
    label->setObjectName("toast");
    label->setProperty("tag", Toast::toastTag);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(frame);
    label->setFont(Look::systemFont(15));
    // The whole label is at 0.65, text included.
    QColor back = background;
    back.setAlphaF(0.65f);
    QColor fore = foreground;
    fore.setAlphaF(0.65f);
    Look::setTextLook(label, {.text = fore, .background = back, .radius = 4});
    // Comes last because it reads the text, frame and font set above.
    shrinkToFit(label);
    return label;
}

// The window's toast layer owns its toasts: one is taken off the layer at once and freed once
// the current event is over.
void takeOff(QLabel* label)
{
    label->hide();
    // Unparented now, so visibleToasts and removeLabel stop finding it before the deferred delete
    // runs.
    label->setParent(nullptr);
    label->deleteLater();
}
}

void Toast::showToast(QLabel* label)
{
    // Frees the label if there is no window to take it.
    std::unique_ptr<QLabel> made(label);
    Window* window = Window::current();
    if (!window)
        return;
    // From here the layer owns the label. setParent hides a widget, hence the show that follows.
    made.release()->setParent(window->toastLayer());
    label->show();
    // An earlier toast's expiry may already have freed this one. With toasts at 0 s and 1.5 s,
    // both go at 2 s and the timer at 3.5 s finds null.
    QPointer<QLabel> guard(label);
    Dispatch::after(toastMs, window, [guard]() {
        if (guard)
            removeLabel(guard);
    });
}

void Toast::show(const QString& text)
{
    const QSize screen = DeviceProfile::screenSize();
    showToast(
        makeToast(text, QRect((screen.width() - 300) / 2, (screen.height() - 42) / 2, 300, 42), Qt::black, Qt::white));
}

void Toast::showIconAlert(const QString& text)
{
    const QSize screen = DeviceProfile::screenSize();
    // Measured in the font makeToast uses: a text 80 wide gets a label of 100, leaving 96 in
    // shrinkToFit, so it is not shrunk.
    const int w = QFontMetrics(Look::systemFont(15)).horizontalAdvance(text);
    showToast(makeToast(text, QRect((screen.width() - w - 20) / 2, (screen.height() - 60) / 2, w + 20, 60),
                        colorWithHexColor("#dfdfdf"), Qt::black));
}

void Toast::removeLabel(QLabel* label)
{
    // Read first, since takeOff clears the parent.
    QWidget* layer = label->parentWidget();
    takeOff(label);
    if (!layer)
        return;
    for (QLabel* other : layer->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        takeOff(other);
}

QList<QLabel*> Toast::visibleToasts()
{
    Window* window = Window::current();
    if (!window)
        return {};
    return window->toastLayer()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
}

void Toast::showIconAlert(QWidget* host)
{
    if (!host || host->findChild<IconAlertView*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto* alert = new IconAlertView(host);
    alert->setGeometry((host->width() - 115) / 2, (host->height() - 115) / 2, 115, 115);
    alert->show();
    alert->raise();
    QPointer<IconAlertView> guard(alert);
    // If the host has already deleted the alert, the guard is null and delete does nothing.
    Dispatch::after(toastMs, host, [guard]() { delete guard.data(); });
}
