#pragma once

// Told when the user taps the start area of the first-run guide's last page.
class FirstRunGuideViewControllerDelegate {
public:
    virtual ~FirstRunGuideViewControllerDelegate() = default;
    virtual void firstRunGuideFinished() = 0;
};
