#pragma once

#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QString>

// Usage analytics: page views, named events and sign-in reports, appended as one JSON line each
// to a log in the app's home (Library/Analytics/events.log). Nothing is read back by the app.
// Callers pass labels and ids only; no token, password or key is ever handed in or written.
class Analytics {
public:
    static Analytics& shared();

    // Start-up of a reporter with its channel ("AppStore", "App Store"); the app key stays out.
    void startWithChannel(const QString& channel);
    void setAppVersion(const QString& version);

    void beginLogPageView(const QString& page);
    void endLogPageView(const QString& page);
    void event(const QString& name);
    // A sign-in: the account's id as the app knows it, and the provider ("" for a phone login).
    void profileSignIn(const QString& userId, const QString& provider = {});
    void profileSignOff();

    static QString logPath();
    // Tests: every entry written to the log so far, oldest first.
    static QList<QJsonObject> entries();

private:
    void append(QJsonObject entry);
    QMutex mutex_;
};
