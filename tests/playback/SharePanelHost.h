#pragma once

#include "platform/services/ShareClient.h"
#include "platform/ui/Window.h"

#include <QList>
#include <QStringList>

class SharePanelView;

// A window that share panels are added to, with the installed apps a test asks for.
class SharePanelHost {
public:
    static const QList<SocialClient::Platform> allApps;

    explicit SharePanelHost(const QList<SocialClient::Platform>& installed);

    void add(SharePanelView* panel);
    bool isOpen(const SharePanelView* panel) const;
    // Taps the entry with that title where it stands in the panel's list.
    bool tapEntry(SharePanelView* panel, const QString& title);
    static QStringList toasts();
    // Every installed app takes the next shares (the stand-in says "not shared" otherwise).
    static void sharesSucceed();

    Window window;
};
