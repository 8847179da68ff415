#pragma once

#include <QColor>
#include <QWidget>

// A row of page dots. A tap right of the current dot goes one page on, left of it one page
// back, and reports valueChanged; setting the page from code reports nothing.
class PageControl : public QWidget {
    Q_OBJECT
public:
    static constexpr int dotSize = 7;
    static constexpr int dotPitch = 16;

    explicit PageControl(QWidget* parent = nullptr);

    int numberOfPages() const { return pages_; }
    void setNumberOfPages(int pages);
    int currentPage() const { return current_; }
    void setCurrentPage(int page);
    void setPageIndicatorTintColor(const QColor& color);
    void setCurrentPageIndicatorTintColor(const QColor& color);
    QColor pageIndicatorTintColor() const { return dot_; }
    QColor currentPageIndicatorTintColor() const { return currentDot_; }
    // What the dots of `pages` pages need.
    static QSize sizeForNumberOfPages(int pages);

Q_SIGNALS:
    void valueChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRectF dotRect(int page) const;

    int pages_ = 0;
    int current_ = 0;
    QColor dot_{0xaa, 0xaa, 0xaa};
    QColor currentDot_{Qt::white};
};
