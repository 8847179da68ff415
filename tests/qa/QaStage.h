#pragma once

#include "core/ui/MainNavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"

#include <QStringList>

class QuestionDetailViewController;
class QuestionTabViewController;

// The Q&A screens in a window with the fake media engine and a fresh pay object: the "vu" tab's
// root at the bottom of a navigation stack, or a detail screen pushed over a plain root.
class QaStage {
public:
    // Signed in as `mobile`, or signed out when it is empty; on a screen of `screen` points
    // (the default screen when empty).
    explicit QaStage(const QString& mobile = QStringLiteral("13800138000"), QSize screen = {});
    ~QaStage();

    TestHarness harness;

private:
    bool screenChosen_;

public:
    Window window;
    ScreenDriver driver{&window};
    MainNavigationController* nav = nullptr;

    // The data rows of a grab test: a column "screen" with the two screen sizes grabbed.
    static void addGrabScreens();

    QuestionTabViewController* openTab();
    QuestionDetailViewController* openDetail(const QString& questionId);
    void finishTransitions();

    // A user's gestures: the list scrolled to its end, pulled down from the top; a tap on a
    // widget followed by whatever it animates.
    void pullUp(TableView* table);
    void pullDown(TableView* table);
    bool tap(QWidget* widget);

    // What the dev server was asked.
    QStringList pagesAsked(const QString& command) const;
    QVariantMap lastInfo(const QString& command) const;
    QStringList alertTexts() const;
    // The screen at the root of what is presented over the window, if anything.
    QString presentedScreen() const;
};
