#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class AppDelegate;

// Reads the command line, sets up the app's home and look, and hands over to the app delegate.
class AppStartup {
public:
    explicit AppStartup(const QStringList& arguments);
    ~AppStartup();
    bool launch();

    // Fusion style, the app font and a fixed scale, so every machine draws the same pixels.
    static void applyAppearance();

    AppDelegate* delegate() const { return delegate_.get(); }

private:
    static void followApplicationState();
    static void finishWritesAtQuit();
    void grabLater(const QString& file, qint64 delayMs);

    QStringList arguments_;
    std::unique_ptr<AppDelegate> delegate_;
};
