#pragma once

#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QString>

// Usage analytics: page views, named events and sign-in reports, appended as one JSON line each
// to a log in the app's home (Library/Analytics/events.log). Nothing is read back by the app.
// Callers pass labels and ids only; no token, password or key is ever handed in or written.
// Reports are kept in memory and written on the worker pool a few seconds later (on the Clock),
// and at the end of the app, so a report costs the screen no file access.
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

    static constexpr qint64 flushDelayMs = 5000;

    // Writes what is kept now, on this thread (at the end of the app).
    void flush();

    static QString logPath();
    // Tests: every entry reported so far, oldest first.
    static QList<QJsonObject> entries();

private:
    struct Line {
        QString root;  // the app home the report belongs to
        QByteArray text;
    };
    void append(QJsonObject entry);
    static QString logPathIn(const QString& root);

    QMutex mutex_;
    QList<Line> kept_;
    bool flushScheduled_ = false;
    // Held while lines are written, so that two writes keep their order.
    QMutex writing_;
};
