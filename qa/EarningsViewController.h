#pragma once

#include "core/ui/BaseViewController.h"

class EarningsTileView;
class QPushButton;

// "财富": what the user has earned and spent in the Q&A feature, fetched once when the screen
// loads, with a help page. Nothing in the app opens it yet.
class EarningsViewController : public BaseViewController {
    Q_OBJECT
public:
    EarningsViewController() = default;

    EarningsTileView* wealthRevenueBackView() const { return income_; }
    EarningsTileView* wealthExpenditureBackView() const { return expense_; }
    QPushButton* helpButton() const { return help_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void openHelp();

    EarningsTileView* income_ = nullptr;
    EarningsTileView* expense_ = nullptr;
    QPushButton* help_ = nullptr;
};
