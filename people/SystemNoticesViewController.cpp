/*
 * Sets up the shared notice list for system messages by handing it the titles and names, a maker
 * for the cells and a function for the row heights.
 */
#include "people/SystemNoticesViewController.h"

#include "core/ui/RowHeights.h"
#include "people/SystemNoticeCell.h"
#include "platform/ui/DeviceProfile.h"

SystemNoticesViewController::SystemNoticesViewController()
    : NoticeListScreen({QStringLiteral("系统消息"), QStringLiteral("pmsgreceivesystem"),
                        QStringLiteral("systemMessageTable"), QStringLiteral("暂无系统消息"), QStringLiteral("system"),
                        false, [](const QString& identifier) { return new SystemNoticeCell(identifier); },
                        [](const PushedNoticeModel& notice) {
                            const QString& text = notice.messageText;
                            // This must be the width the cell wraps its text at, or rows come out
                            // too short or too tall. On a screen 375 wide the text is measured at
                            // 265; a text 30 high gives a row of 100, an empty one 70.
                            const qreal width = DeviceProfile::screenSize().width() - SystemNoticeCell::textMargin;
                            return (text.isEmpty() ? 0 : RowHeights::textHeight(text, 12, width)) + 70;
                        }})
{
    setObjectName("SystemNoticesViewController");
}

void SystemNoticesViewController::openNotice(const PushedNoticeModel& notice)
{
    Q_UNUSED(notice);
}
