#pragma once

#include <QSettings>
#include <QVariant>
#include <memory>

// Small typed settings of the app, kept in the sandbox's preferences folder. Main thread only.
class UserDefaults {
public:
    static UserDefaults& shared();
    // Forget the loaded store (the sandbox changed).
    static void reset();

    QVariant objectForKey(const QString& key) const;
    QString stringForKey(const QString& key) const;
    bool boolForKey(const QString& key) const;
    qint64 integerForKey(const QString& key) const;
    bool hasKey(const QString& key) const;

    void setObject(const QString& key, const QVariant& value);
    void setBool(const QString& key, bool value);
    void removeObjectForKey(const QString& key);
    void synchronize();

private:
    explicit UserDefaults(const QString& path);
    bool writable() const;
    std::unique_ptr<QSettings> settings_;
};
