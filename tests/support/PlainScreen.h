#pragma once

#include "core/ui/BaseViewController.h"

// A screen with a title and nothing else, for tests that need a screen under the one they
// drive. At the root of a presented flow its back control closes the flow.
class PlainScreen : public BaseViewController {
    Q_OBJECT
public:
    explicit PlainScreen(const QString& title, QWidget* parent = nullptr);

    void goBack() override;

protected:
    void viewDidLoad() override;
};
