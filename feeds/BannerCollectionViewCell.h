#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <QLabel>
#include <QPointer>

// One banner of the carousel: the picture over the whole cell and two caption lines on it.
class BannerCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("cycleCell");

    explicit BannerCollectionViewCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);

    QLabel* imageView() const { return imageView_; }
    QLabel* labelOne() const { return labelOne_; }
    QLabel* labelTwo() const { return labelTwo_; }
    QString title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    bool hasConfigured() const { return hasConfigured_; }
    // The caption strip's settings, handed over once by the carousel.
    void configure(qreal titleLabelHeight, const QColor& titleLabelBackground);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QLabel> imageView_;
    QLabel* labelOne_;
    QLabel* labelTwo_;
    QString title_;
    qreal titleLabelHeight_ = 30;
    QColor titleLabelBackground_;
    bool hasConfigured_ = false;
};
