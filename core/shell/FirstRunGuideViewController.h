#pragma once

#include "core/shell/FirstRunGuideViewControllerDelegate.h"
#include "core/shell/WeakDelegate.h"
#include "platform/ui/ViewController.h"

#include "core/shell/PagingScrollView.h"

#include <QPointer>

class PagingScrollView;
class QPushButton;

// The first-run guide: three full-screen pictures to swipe through; a tap on the bottom 150
// points of the last one starts the app.
class FirstRunGuideViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr int pageCount = 3;
    static constexpr int startAreaHeight = 150;

    explicit FirstRunGuideViewController(QWidget* parent = nullptr);

    void setDelegate(FirstRunGuideViewControllerDelegate* delegate) { delegate_.set(delegate); }
    PagingScrollView* scrollView() const { return scrollView_; }
    // The page the scroll offset is nearest to.
    int currentPage() const { return currentPage_; }
    // The picture names for this screen, in page order.
    static QStringList pictureNames();

    void startClick();

protected:
    void viewDidLoad() override;

private:
    void scrollViewDidScroll(int offset);

    WeakDelegate<FirstRunGuideViewControllerDelegate> delegate_;
    QPointer<PagingScrollView> scrollView_;
    int currentPage_ = 0;
};
