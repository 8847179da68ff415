#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

struct AlertSpec {
    QString title;
    QString message;
    QStringList buttons;  // in index order
    int tag = 0;
    std::function<void(int buttonIndex)> onButton;
};

// Every alert the app shows goes through here: the window draws the top one, and tests read
// and press them. Alerts may be requested from any thread; they are made and shown on the main
// thread, after the current event (never inside the caller's stack).
class AlertCenter : public QObject {
    Q_OBJECT
public:
    static AlertCenter& shared();

    void show(AlertSpec alert);
    // Main thread only: shown at once, not on a later turn.
    void showNow(AlertSpec alert);
    QList<AlertSpec> visible() const { return alerts_; }
    // Presses button `index` of the alert at `position` (0 = oldest); false when there is none.
    bool press(int index, int position = 0);
    bool pressTitle(const QString& buttonTitle);
    void dismissAll();

Q_SIGNALS:
    void changed();

private:
    QList<AlertSpec> alerts_;
};
