#pragma once

#include <QStringList>
#include <memory>

class QWidget;

// Reads the command line, sets up the app's home, look and services, and shows the window.
class AppStartup {
public:
    explicit AppStartup(const QStringList& arguments);
    ~AppStartup();
    bool launch();

    // Fusion style, the app font and a fixed scale, so every machine draws the same pixels.
    static void applyAppearance();

private:
    QStringList arguments_;
    std::unique_ptr<QWidget> window_;
};
