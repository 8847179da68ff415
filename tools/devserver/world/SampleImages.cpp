/*
 * Draws simple PNG pictures in memory and hands them to the dev server under the file names it
 * serves them by; install() makes four splash pictures and six avatars, each through png().
 */
#include "tools/devserver/world/SampleImages.h"

#include "tools/devserver/DevServer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

QByteArray SampleImages::png(int width, int height, unsigned rgbTop, unsigned rgbBottom)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, QColor::fromRgb(rgbTop));
    gradient.setColorAt(1, QColor::fromRgb(rgbBottom));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 60));
    // The radius is a third of the width on both axes, so a 120 by 120 avatar gets a circle of
    // radius 40 around its centre.
    painter.drawEllipse(QPoint(width / 2, height / 2), width / 3, width / 3);
    // Drawing must be finished before the image is saved below.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void SampleImages::install(DevServer& server)
{
    for (int height : {480, 568, 667, 736}) {
        // Heights 480 and 568 share the width 320; 667 gets 375 and 736 gets 414.
        const int width = height == 480 || height == 568 ? 320 : height == 667 ? 375 : 414;
        server.putMedia(QString("splash-%1.png").arg(height), png(width, height, 0x00a0e9, 0x0b2a4a), "image/png");
    }
    server.putMedia("avatar-10001.png", png(120, 120, 0xf5a623, 0xd0021b), "image/png");
    server.putMedia("avatar-10002.png", png(120, 120, 0x7ed321, 0x417505), "image/png");
    // The other stars and the fans who ask them, as the question lists name them.
    for (int id = 10003; id <= 10006; ++id)
        server.putMedia(QString("avatar-%1.png").arg(id), png(120, 120, 0x4a90e2 + id % 7 * 0x100, 0x1b3a5c),
                        "image/png");
}
