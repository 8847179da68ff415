#pragma once

#include "core/ui/BaseViewController.h"

// A screen with a title and nothing else: what the shell shows for a tab root or the recorder
// until the part of the app that owns it plugs its own screen in. At the root of a presented
// flow its back control closes the flow.
class PlainScreen : public BaseViewController {
    Q_OBJECT
public:
    explicit PlainScreen(const QString& title, QWidget* parent = nullptr);

    void goBack() override;

protected:
    void viewDidLoad() override;
};
