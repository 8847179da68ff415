#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace Ui {
class TopicCell;
}
class QLabel;
class RecordValue;
class TopicModel;

// One card of the topic list, from the layout file of the same name: the topic's picture with
// its caption and its participants and works counts over it.
class TopicCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("activity");

    explicit TopicCell(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);
    ~TopicCell() override;

    void setValueForSelfCell(const TopicModel& topic);
    // The count as received up to 100000, above it "%.1f万" of the count / 10000.
    static QString countText(const RecordValue& count);

    QLabel* activityImage() const;
    QLabel* titleLabel() const;
    QLabel* peopleAndWorksLabel() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<Ui::TopicCell> ui_;
};
