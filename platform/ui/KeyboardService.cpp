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
}

KeyboardService& KeyboardService::shared()
{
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
    Q_UNUSED(old);
    if (isTextInput(now))
        show();
    else
        hide();
}

void KeyboardService::show()
{
    if (visible_)
        return;
    visible_ = true;
    Q_EMIT willShow(height());
    NotificationCenter::defaultCenter().post(willShowName, {}, {{"height", height()}});
}

void KeyboardService::hide()
{
    if (!visible_)
        return;
    visible_ = false;
    Q_EMIT willHide();
    NotificationCenter::defaultCenter().post(willHideName);
}
