/*
 * Works out the keyboard's state from Qt's focus changes. focusChanged() calls show() or hide(),
 * which set visible_ and announce it; updateSystemKeyboard() then combines visible_ with the
 * focused input's own view to get systemUp_. An application-wide event filter takes the focus away
 * when an input is hidden or a registered area is pressed, which leads back into focusChanged().
 */
#include "platform/ui/KeyboardService.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/DeviceProfile.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

KeyboardService::KeyboardService()
{
    connect(qApp, &QApplication::focusChanged, this, &KeyboardService::focusChanged);
    qApp->installEventFilter(this);
}

KeyboardService& KeyboardService::shared()
{
    // Never deleted, so no destructor runs at exit. The constructor uses qApp, so the application
    // object must exist before the first call.
    static KeyboardService* service = new KeyboardService;
    return *service;
}

int KeyboardService::height()
{
    return DeviceProfile::screenSize().width() >= 414 ? 226 : 216;
}

bool KeyboardService::isTextInput(const QWidget* widget)
{
    if (auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly();
    if (auto* text = qobject_cast<const QTextEdit*>(widget))
        return !text->isReadOnly();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    return false;
}

void KeyboardService::focusChanged(QWidget* old, QWidget* now)
{
    if (old)
        old->removeEventFilter(this);
    // A null widget, when nothing has the focus any more, fails every cast in isTextInput() and so
    // hides the keyboard.
    if (isTextInput(now)) {
        now->installEventFilter(this);
        show();
    } else {
        hide();
    }
    // Moving between two inputs leaves visible_ true and show() returns early, yet only one of
    // them may have an input view, so the state is worked out again here.
    updateSystemKeyboard();
}

bool KeyboardService::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Hide:
        if (watched == QApplication::focusWidget())
            static_cast<QWidget*>(watched)->clearFocus();
        break;
    case QEvent::Polish:
        // Only a touch or the screen itself gives an input the focus: no tab key moves it there.
        if (auto* widget = qobject_cast<QWidget*>(watched);
            widget && isTextInput(widget) && (widget->focusPolicy() & Qt::TabFocus))
            widget->setFocusPolicy(Qt::ClickFocus);
        break;
    case QEvent::MouseButtonPress:
        if (auto* widget = qobject_cast<QWidget*>(watched))
            endEditingOutside(widget);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void KeyboardService::endEditingOnTapOutside(QWidget* area)
{
    tapOutsideAreas_.removeAll(nullptr);
    if (!tapOutsideAreas_.contains(area))
        tapOutsideAreas_.append(area);
}

void KeyboardService::endEditingOutside(QWidget* pressed)
{
    QWidget* focus = QApplication::focusWidget();
    // A text edit receives presses on its viewport, a child widget, so presses inside the focused
    // input must count as its own.
    if (!visible_ || !focus || !isTextInput(focus) || focus == pressed || focus->isAncestorOf(pressed))
        return;
    for (const QPointer<QWidget>& area : std::as_const(tapOutsideAreas_))
        if (area && area->isVisible() && (area == pressed || area->isAncestorOf(pressed))) {
            focus->clearFocus();
            return;
        }
}

void KeyboardService::show()
{
    if (visible_)
        return;
    // Set before the announcements, so a listener that calls show() again returns at once.
    visible_ = true;
    Q_EMIT willShow(height());
    NotificationCenter::shared().post(willShowName, {}, {{"height", height()}, {"duration", slideMs}});
    updateSystemKeyboard();
}

void KeyboardService::hide()
{
    if (!visible_)
        return;
    visible_ = false;
    Q_EMIT willHide();
    NotificationCenter::shared().post(willHideName, {}, {{"height", height()}, {"duration", slideMs}});
    updateSystemKeyboard();
}

void KeyboardService::setInputView(QWidget* input, QWidget* view)
{
    if (view) {
        // Replacing the view of a known input must not connect a second time. The key is a raw
        // pointer, so the entry has to go when the input is destroyed.
        if (!inputViews_.contains(input))
            connect(input, &QObject::destroyed, this, [this, input]() {
                inputViews_.remove(input);
                updateSystemKeyboard();
            });
        inputViews_.insert(input, view);
    } else if (inputViews_.remove(input)) {
        disconnect(input, &QObject::destroyed, this, nullptr);
    }
    updateSystemKeyboard();
}

void KeyboardService::updateSystemKeyboard()
{
    const QWidget* focus = QApplication::focusWidget();
    // An input without an entry and one whose view has been destroyed both read as null here,
    // which leaves the system keyboard up.
    const bool up = visible_ && !(focus && inputViews_.value(focus));
    if (up == systemUp_)
        return;
    systemUp_ = up;
    Q_EMIT systemKeyboardChanged(up);
}
