#pragma once

// The number on the app's icon. There is no home screen here; the number is kept for the app
// and the tests to read. Main thread only.
class ApplicationIconBadge {
public:
    static ApplicationIconBadge& shared();

    int applicationIconBadgeNumber() const { return number_; }
    void setApplicationIconBadgeNumber(int number) { number_ = number < 0 ? 0 : number; }

private:
    int number_ = 0;
};
