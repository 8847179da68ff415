#pragma once

#include <QRect>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QWidget;
class TextView;

// The views of the publish page, made on the page in their stacking order: the top area (back,
// title, "存草稿箱", the cover), the description box with its two choice buttons, and the
// "发布" button along the bottom. The page ties their actions to what it does.
class PublishPageParts {
public:
    struct Actions {
        std::function<void()> back;
        std::function<void()> saveDraft;
        std::function<void()> cover;
        std::function<void()> mention;
        std::function<void()> choice;
        std::function<void()> publish;
    };

    // `fromTopic`: the page was opened from a topic, so the choice invites friends to it.
    PublishPageParts(QWidget* page, QSize screen, bool fromTopic, const Actions& actions);

    QWidget* topView = nullptr;
    QWidget* bottomView = nullptr;
    QLabel* cutImage = nullptr;
    TextView* textView = nullptr;
    QLabel* placeHold = nullptr;
    QLabel* counter = nullptr;

private:
    void buildTopArea(QWidget* page, int w, int h, const Actions& actions);
    void buildBottomPanel(QWidget* page, int w, int h, bool fromTopic, const Actions& actions);
    static void buildPublishButton(QWidget* page, int w, int h, const Actions& actions);
    static QPushButton* choiceButton(QWidget* parent, const QString& name, const QString& title, const QRect& frame);
};
