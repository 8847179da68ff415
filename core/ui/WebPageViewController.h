#pragma once

#include "core/ui/BaseViewController.h"
#include "platform/ui/WebPage.h"

#include <QPointer>
#include <memory>

namespace Ui {
class WebPageViewController;
}

// Shows one web page (an agreement or rules page) under a given title. Set the title and the
// complete address, then push it. It shows the navigation bar while on screen and hides it
// when it goes (the login screen it returns to has none).
class WebPageViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit WebPageViewController(QWidget* parent = nullptr);
    ~WebPageViewController() override;

    void setTitleStr(const QString& title) { titleStr_ = title; }
    QString titleStr() const { return titleStr_; }
    void setServiceUrlStr(const QString& url) { serviceUrlStr_ = url; }
    QString serviceUrlStr() const { return serviceUrlStr_; }
    WebPage* webView() const { return webView_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setUpNavigation();
    void webViewDidFinishLoad(bool ok);

    std::unique_ptr<Ui::WebPageViewController> ui_;
    QString titleStr_;
    QString serviceUrlStr_;
    QPointer<WebPage> webView_;
    bool firstLoadDone_ = false;
};
