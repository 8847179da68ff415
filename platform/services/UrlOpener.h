#pragma once

#include <QList>
#include <QUrl>

// Opens an address outside the app, as the application object does for the store page. Every
// address asked for is kept for tests to read; headless runs open nothing outside.
class UrlOpener {
public:
    static UrlOpener& shared();

    bool openURL(const QUrl& url);
    // The app's own page of the system settings ("app-settings:"). The desktop has none: the
    // request is kept, nothing opens.
    static QUrl settingsURL();
    QList<QUrl> openedURLs() const { return opened_; }
    void resetForTesting() { opened_.clear(); }

private:
    QList<QUrl> opened_;
};
