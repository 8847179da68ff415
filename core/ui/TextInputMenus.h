#pragma once

#include <QObject>

// The menu a text field opens on a right click or a long press (cut, copy, paste, select all),
// in the app's look and its language, for every field of the app. Installed once at start-up.
class TextInputMenus : public QObject {
    Q_OBJECT
public:
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
