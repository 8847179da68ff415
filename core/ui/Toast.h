#pragma once

#include <QString>

class QLabel;
class QWidget;

// Transient feedback on the app's window: two-second toasts and a small icon alert on a host
// view. Main thread only.
class Toast {
public:
    static constexpr qint64 toastMs = 2000;
    static constexpr int toastTag = 244;

    // Dark toast, 300 x 42, centred on the screen.
    static void show(const QString& text);
    // Light toast, 20 points wider than its text, 60 high, centred.
    static void showIconAlert(const QString& text);
    // The icon alert in the middle of `host` for 2 s; one per host at a time.
    static void showIconAlert(QWidget* host);

    // Toasts on the window now (tests read them).
    static QList<QLabel*> visibleToasts();

private:
    static void showToast(QLabel* label);
    // Removes `label`, then every other toast on the window: the first toast to expire takes
    // the others with it. Only toasts live in the toast layer, so nothing else goes.
    static void removeLabel(QLabel* label);
};
