#pragma once

#include "core/shell/WeakDelegate.h"
#include "qa/QuestionTabTitleBarViewDelegate.h"

#include <QList>
#include <QWidget>

class QPushButton;

// The title bar of the "vu" tab: "精选榜", "新vu" and "人物榜" (tags 100 to 102), the chosen one
// white over a white underline, the others Look::hairline. It fills whatever holds it.
class QuestionTabTitleBarView : public QWidget {
    Q_OBJECT
public:
    static constexpr int firstTag = 100;
    static constexpr int underlineWidth = 68;
    static constexpr qint64 tapMs = 100;
    static constexpr qint64 swipeMs = 300;

    explicit QuestionTabTitleBarView(QWidget* parent = nullptr);

    void setDelegate(QuestionTabTitleBarViewDelegate* delegate) { delegate_.set(delegate); }
    // Moves the selection to page 0, 1 or 2, as a tap would but without telling the delegate.
    void setBtnIndexValue(int page);

    QPushButton* titleButton(int page) const { return buttons_.value(page); }
    QWidget* lineLabel() const { return underline_; }
    int selectedPage() const { return selected_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void select(int page, qint64 durationMs);
    int buttonWidth() const;
    int underlineX(int page) const;

    QList<QPushButton*> buttons_;
    QWidget* underline_;
    int selected_ = 0;
    WeakDelegate<QuestionTabTitleBarViewDelegate> delegate_;
};
