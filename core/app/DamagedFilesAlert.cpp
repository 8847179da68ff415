/*
 * Turns the paths of damaged files into Chinese sentences for the user and shows them together,
 * one to a line, in a single alert.
 */
#include "core/app/DamagedFilesAlert.h"

#include "core/session/AppFilePaths.h"
#include "platform/foundation/StoredFile.h"
#include "platform/ui/AlertCenter.h"

#include <QFileInfo>

QStringList DamagedFilesAlert::sentences(const QStringList& paths)
{
    // Files are told apart by bare name, whatever folder they lie in; these two names come from
    // AppFilePaths, so a rename there is followed here.
    const QString session = QFileInfo(AppFilePaths::sessionModel()).fileName();
    const QString profile = QFileInfo(AppFilePaths::displayProfile()).fileName();
    QStringList said;
    for (const QString& path : paths) {
        const QString name = QFileInfo(path).fileName();
        QString sentence;
        if (name == session)
            sentence = QStringLiteral("登录信息已损坏，请重新登录。");
        else if (name == profile)
            sentence = QStringLiteral("个人资料缓存已损坏，将重新获取。");
        else if (name == QLatin1String("defaults.ini"))
            sentence = QStringLiteral("应用设置已损坏，已恢复默认设置。");
        else if (name == QLatin1String("vendor-identifier"))
            sentence = QStringLiteral("设备标识已损坏，已重新生成。");
        else
            sentence = QStringLiteral("配置文件无法读取，已使用默认配置。");
        // Files that fall to the same sentence are told once: two unlisted names give one fallback
        // line, at the place of the first.
        if (!said.contains(sentence))
            said.append(sentence);
    }
    return said;
}

void DamagedFilesAlert::showIfAny()
{
    const QStringList lines = sentences(StoredFile::takeDamaged());
    if (lines.isEmpty())
        return;
    AlertCenter::shared().show(
        {QStringLiteral("提示"), lines.join(QLatin1Char('\n')), {QStringLiteral("确定")}, 0, {}});
}
