#include "tools/devserver/transport/EnvelopeLog.h"

#include <QJsonDocument>
#include <QSet>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Besides anything named like a token: the password digest ("login", "register",
// "forgetpassword"), the SMS code, and the social account ids a sign-in or payout binding sends.
// Keys are matched in any case: a client that writes "Password" sends the same secret.
const QSet<QString> secretFields{"password", "verify_number", "login_name_id", "weixin_open_id", "weixin_union_id"};

bool isSecret(const QString& key)
{
    const QString name = key.toLower();
    return name.contains(QLatin1String("token")) || secretFields.contains(name);
}

// Whatever form a secret is sent in (a text, a number, a list of them, an object), it is masked
// whole; an empty one shows that it was empty.
bool holdsSomething(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantList:
        return !value.toList().isEmpty();
    case QMetaType::QVariantMap:
        return !value.toMap().isEmpty();
    default:
        return !value.toString().isEmpty();
    }
}
}

EnvelopeLog::EnvelopeLog(std::unique_ptr<QFile> file) : file_(std::move(file)) {}

std::unique_ptr<EnvelopeLog> EnvelopeLog::open(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0)
        return nullptr;
    // A file that was there before is made the owner's alone too.
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || ::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        ::close(fd);
        return nullptr;
    }
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<EnvelopeLog>(new EnvelopeLog(std::move(file)));
}

void EnvelopeLog::write(const QVariantMap& envelope)
{
    const QByteArray line = QJsonDocument::fromVariant(masked(envelope)).toJson(QJsonDocument::Compact) + '\n';
    std::lock_guard lock(mutex_);
    file_->write(line);
    file_->flush();
}

QVariant EnvelopeLog::masked(const QVariant& tree)
{
    if (tree.typeId() == QMetaType::QVariantList) {
        QVariantList list = tree.toList();
        for (QVariant& item : list)
            item = masked(item);
        return list;
    }
    if (tree.typeId() != QMetaType::QVariantMap)
        return tree;
    QVariantMap map = tree.toMap();
    for (auto it = map.begin(); it != map.end(); ++it) {
        const bool secret = isSecret(it.key()) && holdsSomething(it.value());
        it.value() = secret ? QVariant(QStringLiteral("***")) : masked(it.value());
    }
    return map;
}
