#pragma once

#include <QString>

// Class helpers every screen uses.
class TolvanKit {
public:
    // The standard alert: title "提示", the text, one button "确定". Callable from any thread;
    // made and shown on the main thread.
    static void alertViewMySelf(const QString& message);

    // Per-key last-read time stamps (milliseconds as text) in user defaults.
    static void savecurrentData(const QString& key);
    // The stored stamp, or the current time in milliseconds when none is stored.
    static QString getcurrentData(const QString& key);
};
