/*
 * Builds the login icons and lays them out by which apps are installed. The positions come from a
 * pure function of three flags, where -1 means hidden; placing then applies them to labels made
 * earlier. Each call works from the current install state, so it can be repeated.
 */
#include "core/accounts/SocialIconRow.h"

#include "platform/services/SocialClient.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/TapRecognizer.h"

#include <QLabel>
#include <QList>
#include <QPair>

namespace {
constexpr int iconSize = 30;
}

SocialIconRow::Placement SocialIconRow::placementFor(bool wechat, bool qq, bool weibo)
{
    // Made at QQ 0, WeChat 80, Weibo 160; two icons move apart to 15 and 145, a single one to
    // the middle, except QQ and Weibo, which keep their places.
    Placement row{wechat ? 80 : -1, qq ? 0 : -1, weibo ? 160 : -1};
    // Each layout is centred on x 95: icons at 15 and 145, 30 wide, span 15 to 175, and a single
    // one at 80 spans 80 to 110. WeChat alone is at 80 already, so it has no branch.
    if (wechat && qq && !weibo)
        row = {145, 15, -1};
    else if (wechat && !qq && weibo)
        row = {15, -1, 145};
    else if (!wechat && qq && !weibo)
        row.qq = 80;
    else if (!wechat && !qq && weibo)
        row.weibo = 80;
    return row;
}

QLabel* SocialIconRow::makeIcon(QWidget* row, const QString& svg, int x, const QString& name,
                                std::function<void()> action)
{
    auto* icon = new QLabel(row);
    icon->setObjectName(name);
    icon->setGeometry(x, 0, iconSize, iconSize);
    icon->setScaledContents(true);
    icon->setPixmap(ImageAssets::svg(svg, QSize(iconSize, iconSize)));
    icon->setCursor(Qt::PointingHandCursor);
    TapRecognizer::attach(icon, std::move(action));
    return icon;
}

bool SocialIconRow::place(QLabel* weixin, QLabel* qq, QLabel* weibo)
{
    SocialClient& client = SocialClient::shared();
    const bool hasWechat = client.isInstalled(SocialClient::WechatSession);
    const bool hasQq = client.isInstalled(SocialClient::QQ);
    const bool hasWeibo = client.isInstalled(SocialClient::Sina);
    const Placement row = placementFor(hasWechat, hasQq, hasWeibo);
    const QList<QPair<QLabel*, int>> icons{{weixin, row.weixin}, {qq, row.qq}, {weibo, row.weibo}};
    // All three labels must exist, hidden ones too, as each is dereferenced.
    for (const auto& [icon, x] : icons) {
        icon->setVisible(x >= 0);
        if (x >= 0)
            icon->move(x, 0);
    }
    return hasWechat || hasQq || hasWeibo;
}
