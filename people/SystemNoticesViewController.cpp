#include "people/SystemNoticesViewController.h"

#include "people/SystemNoticeCell.h"

SystemNoticesViewController::SystemNoticesViewController()
    : NoticeListScreen({QStringLiteral("系统消息"), QStringLiteral("pmsgreceivesystem"),
                        QStringLiteral("systemMessageTable"), QStringLiteral("暂无系统消息"), QStringLiteral("system"),
                        false, [](const QString& identifier) { return new SystemNoticeCell(identifier); },
                        [](const PushedNoticeModel& notice) { return qreal(notice.cellHeight + 70); }})
{
    setObjectName("SystemNoticesViewController");
}

void SystemNoticesViewController::openNotice(const PushedNoticeModel& notice)
{
    Q_UNUSED(notice);
}
