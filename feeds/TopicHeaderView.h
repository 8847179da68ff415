#pragma once

#include "core/model/TopicModel.h"
#include "core/shell/WeakDelegate.h"
#include "feeds/TopicHeaderViewDelegate.h"
#include "platform/ui/ReusableView.h"

#include <memory>

class ImageView;
class QLabel;

namespace Ui {
class TopicHeaderView;
}

// The header of the topic page, from the layout file of the same name: the banner (half the
// screen's width high, or nothing without a banner address), the sponsor's round avatar with the
// star badge, name and gender, the description as high as the page measured it, and the
// participant and work counts.
class TopicHeaderView : public ReusableView {
    Q_OBJECT
public:
    static const QString reuseIdentifier;

    explicit TopicHeaderView(const QString& identifier = reuseIdentifier, QWidget* parent = nullptr);
    ~TopicHeaderView() override;

    void setDelegate(TopicHeaderViewDelegate* delegate) { delegate_.set(delegate); }
    void setValueCell(const TopicModel& topic);

    // The heights the banner and the description were given.
    int activityImageH() const;
    int activityDescH() const;

    ImageView* activityImage() const;
    ImageView* headImage() const;
    ImageView* vipImage() const;
    ImageView* sexImage() const;
    QLabel* nameLabel() const;
    QLabel* topicNote() const;
    QLabel* peopleAndWorksLabel() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<Ui::TopicHeaderView> ui_;
    WeakDelegate<TopicHeaderViewDelegate> delegate_;
};
