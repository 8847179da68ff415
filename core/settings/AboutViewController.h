#pragma once

#include "core/ui/BaseViewController.h"
#include "platform/ui/TableView.h"

#include <QPointer>
#include <QStringList>

class AboutHeaderView;
struct AlertSpec;

// The about screen: logo and version, the agreement and rules pages, and a check with the
// server for a newer version each time the screen is made.
class AboutViewController : public BaseViewController, public TableViewDataSource {
    Q_OBJECT
public:
    explicit AboutViewController(QWidget* parent = nullptr);

    TableView* aboutTableView();
    AboutHeaderView* protocolHeaderView();
    QStringList titleArray() const { return titleArray_; }
    void setTitleArray(const QStringList& titles) { titleArray_ = titles; }
    QString cancelButton() const { return cancelButton_; }

    void getVersionInfo();
    void alertView(const AlertSpec& alert, int buttonIndex);

    // The page behind each row, on the web page host.
    static QString pageAddress(int row);

    // TableViewDataSource
    int numberOfRows(TableView& table, int section) override;
    TableViewCell* cellForRow(TableView& table, const IndexPath& path) override;
    void didSelectRow(TableView& table, const IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void showUpdateAlert(const QString& message);

    QPointer<TableView> aboutTableView_;
    QPointer<AboutHeaderView> protocolHeaderView_;
    QStringList titleArray_;
    QString cancelButton_;
};
