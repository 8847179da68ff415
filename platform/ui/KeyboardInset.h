#pragma once

#include <QObject>

class ScrollView;

// Keeps the input typed into inside a scroll view clear of the soft keyboard, as a phone's list
// does: while the keyboard is up the view has room for it below its content, and an input the
// keyboard would cover scrolls up to lie whole above it. It lives as long as the view.
class KeyboardInset : public QObject {
    Q_OBJECT
public:
    // The room kept between the input and the keyboard.
    static constexpr int gap = 10;

    static KeyboardInset* attach(ScrollView* view);

private:
    explicit KeyboardInset(ScrollView* view);
    void shown(int height);
    void hidden();

    ScrollView* view_;
    qreal added_ = 0;
};
