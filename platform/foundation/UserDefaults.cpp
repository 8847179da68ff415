#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/Sandbox.h"
#include "platform/foundation/StoredFile.h"

#include <QLockFile>
#include <QStringDecoder>

namespace {
// The settings store reads any bytes as some settings, so a file it never wrote (random bytes,
// another program's) would pass as one and be written over unnoticed. What it writes is UTF-8
// text of "[section]" lines, "key=value" lines and blank lines, with no control character.
bool looksWrittenByTheStore(const QByteArray& bytes)
{
    for (const char c : bytes)
        if ((uchar(c) < 0x20 && c != '\n' && c != '\r' && c != '\t') || uchar(c) == 0x7f)
            return false;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8(bytes);
    if (utf8.hasError())
        return false;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const QStringView trimmed = line.trimmed();
        const bool section = trimmed.startsWith(u'[') && trimmed.endsWith(u']');
        if (!trimmed.isEmpty() && !section && !trimmed.contains(u'=') && !trimmed.startsWith(u';')
            && !trimmed.startsWith(u'#'))
            return false;
    }
    return true;
}

std::unique_ptr<UserDefaults>& loadedStore()
{
    static std::unique_ptr<UserDefaults> defaults;
    return defaults;
}
}

UserDefaults::UserDefaults(const QString& path)
{
    StoredFile::State state = StoredFile::State::Missing;
    const std::optional<QByteArray> bytes = StoredFile::read(path, StoredFile::settingsLimit, &state);
    if (state == StoredFile::State::Refused || (bytes && !looksWrittenByTheStore(*bytes)))
        StoredFile::noteDamaged(path);
    // The store locks the file while it writes; a process killed then leaves the lock behind.
    // Taking it and letting go clears one whose owner is gone (the lock tells its process) and
    // leaves a live writer's alone.
    QLockFile lock(path + QStringLiteral(".lock"));
    if (lock.tryLock(0))
        lock.unlock();
    // The store writes the file itself (in one piece, beside it, then renamed): the place is
    // made ready before every change, so that no write goes through a link.
    StoredFile::claim(path);
    settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
    if (settings_->status() != QSettings::NoError) {
        StoredFile::noteDamaged(path);
        settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
    }
}

UserDefaults& UserDefaults::shared()
{
    auto& defaults = loadedStore();
    if (!defaults)
        defaults.reset(new UserDefaults(Sandbox::preferences() + "/defaults.ini"));
    return *defaults;
}

void UserDefaults::reset()
{
    loadedStore().reset();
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
