#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/Sandbox.h"
#include "platform/foundation/StoredFile.h"

namespace {
std::unique_ptr<UserDefaults>& instance()
{
    static std::unique_ptr<UserDefaults> defaults;
    return defaults;
}
}

UserDefaults::UserDefaults(const QString& path)
{
    if (StoredFile::check(path, StoredFile::settingsLimit) == StoredFile::State::Refused)
        StoredFile::noteDamaged(path);
    // The store writes the file itself (in one piece, beside it, then renamed): the place is
    // made ready before every change, so that no write goes through a link.
    StoredFile::claim(path);
    settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
    if (settings_->status() != QSettings::NoError) {
        StoredFile::noteDamaged(path);
        settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
    }
}

UserDefaults& UserDefaults::standard()
{
    auto& defaults = instance();
    if (!defaults)
        defaults.reset(new UserDefaults(Sandbox::preferences() + "/defaults.ini"));
    return *defaults;
}

void UserDefaults::reset()
{
    instance().reset();
}

QVariant UserDefaults::objectForKey(const QString& key) const
{
    return settings_->value(key);
}

QString UserDefaults::stringForKey(const QString& key) const
{
    return settings_->value(key).toString();
}

bool UserDefaults::boolForKey(const QString& key) const
{
    return settings_->value(key).toBool();
}

qint64 UserDefaults::integerForKey(const QString& key) const
{
    return settings_->value(key).toLongLong();
}

bool UserDefaults::hasKey(const QString& key) const
{
    return settings_->contains(key);
}

void UserDefaults::setObject(const QString& key, const QVariant& value)
{
    if (writable())
        settings_->setValue(key, value);
}

void UserDefaults::setBool(const QString& key, bool value)
{
    if (writable())
        settings_->setValue(key, value);
}

void UserDefaults::removeObjectForKey(const QString& key)
{
    if (writable())
        settings_->remove(key);
}

void UserDefaults::synchronize()
{
    if (writable())
        settings_->sync();
}

bool UserDefaults::writable() const
{
    // A change is kept only where it can be written safely; a store whose place leads out of the
    // home keeps nothing.
    return StoredFile::claim(settings_->fileName());
}
