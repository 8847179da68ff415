#pragma once

#include "feeds/HomeFeedPage.h"
#include "platform/ui/ViewController.h"

class QLabel;

// What the home tab shows for a page whose screen is not built yet (recommendation, following,
// server channels): the page's title on the page colour, nothing to load.
class PlainHomePage : public ViewController, public HomeFeedPage {
    Q_OBJECT
public:
    explicit PlainHomePage(const QString& title, QWidget* parent = nullptr);

    void refreshCurrentPage() override { ++refreshes_; }
    void setScrollsToTop(bool on) override { scrollsToTop_ = on; }
    bool scrollsToTop() const override { return scrollsToTop_; }
    int refreshCount() const { return refreshes_; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* label_ = nullptr;
    int refreshes_ = 0;
    bool scrollsToTop_ = false;
};
