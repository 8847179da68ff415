#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/media/FakeMediaEngine.h"
#include "platform/ui/ClockAnimation.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Window.h"
#include "tests/support/TestHarness.h"

#include <QLinearGradient>
#include <QPainter>

// A window with a host view where players are put, with the fake media engine in place of the
// real one for as long as the stage lives.
struct PlayerStage {
    TestHarness harness;
    // The players' geometry is checked on the large phone; the screens that host them are
    // grabbed at both sizes by their own tests.
    bool sized = (DeviceProfile::setScreenSize(QSize(375, 667)), true);
    Window window;
    QWidget* host;

    explicit PlayerStage(QRect hostFrame = QRect(0, 64, 375, 375))
    {
        FakeMediaEngine::install();
        NotificationCenter::shared().clearPosted();
        host = new QWidget(&window);
        host->setObjectName(QStringLiteral("videoView"));
        host->setGeometry(hostFrame);
        window.show();
    }
    ~PlayerStage() { FakeMediaEngine::uninstall(); }

    FakeMediaEngine* engine() const { return FakeMediaEngine::last(); }
    void advance(qint64 ms) { harness.advance(ms); }

    // A picture for the fake engine to show: a landscape test card.
    static QImage testFrame()
    {
        QImage image(320, 180, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 320, 180);
        gradient.setColorAt(0, QColor(20, 120, 60));
        gradient.setColorAt(1, QColor(30, 60, 160));
        painter.fillRect(image.rect(), gradient);
        painter.setPen(Qt::white);
        painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
        painter.drawLine(0, 0, 320, 180);
        return image;
    }
};
