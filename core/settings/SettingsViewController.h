#pragma once

#include "core/ui/BaseViewController.h"
#include "platform/ui/TableView.h"

#include <QPointer>
#include <functional>

class QLabel;
class QPushButton;
struct AlertSpec;

// The settings screen: the switch for server notices, the cache size and its clearing, the
// ways to feedback and about, the app's version and signing out.
class SettingsViewController : public BaseViewController, public TableViewDataSource {
    Q_OBJECT
public:
    // Posted after the user logged out.
    static inline const QString loggedOutNotification = QStringLiteral("loginOutTomine");

    static constexpr int logoutAlertTag = 888;

    explicit SettingsViewController(QWidget* parent = nullptr);

    TableView* settingsTable() const { return settingsTable_; }

    void logoutClick();
    void alertView(const AlertSpec& alert, int buttonIndex);
    // Empties the cache folder, keeping its top-level archives; the argument is not used.
    void clearCacheTapped(QObject* sender = nullptr);
    static float folderSizeAtPath(const QString& folderPath);
    static qint64 fileSizeAtPath(const QString& filePath);

    // TableViewDataSource
    int numberOfSections(TableView& table) override;
    int numberOfRows(TableView& table, int section) override;
    TableViewCell* cellForRow(TableView& table, const IndexPath& path) override;
    void didSelectRow(TableView& table, const IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void pushSwitchChanged(bool on);
    void confirmCacheClearing();
    void askToClearCache(float megabytes);
    // Walks the cache folder on the pool; `done` gets its size on the main thread while the
    // screen lives.
    void measureCache(std::function<void(float megabytes)> done);
    void showCacheSize(float megabytes);

    QPointer<TableView> settingsTable_;
    QLabel* versionLabel_ = nullptr;
    QPushButton* logoutButton_ = nullptr;
    QString cacheSizeText_;
    quint64 cacheWalks_ = 0;
};
