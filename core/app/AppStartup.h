#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class AppDelegate;
class UrlHandOff;

// Reads the command line, sets up the app's home and look, and hands over to the app delegate.
class AppStartup {
public:
    explicit AppStartup(const QStringList& arguments);
    ~AppStartup();
    // False when the app cannot start. A start with a URL while the app already runs hands the
    // URL over and starts nothing (handedOff()).
    bool launch();
    bool handedOff() const { return handedOff_; }

    // Fusion style, the app font and a fixed scale, so every machine draws the same pixels.
    static void applyAppearance();

    AppDelegate* delegate() const { return delegate_.get(); }

private:
    static void followApplicationState();
    static void finishWritesAtQuit();
    void grabLater(const QString& file, qint64 delayMs);
    void listenForUrls();

    QStringList arguments_;
    std::unique_ptr<AppDelegate> delegate_;
    std::unique_ptr<UrlHandOff> urlHandOff_;
    bool handedOff_ = false;
};
