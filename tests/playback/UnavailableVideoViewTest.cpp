/*
 * Checks the view that stands in for missing content, in its two forms. Given a state, it shows a
 * fixed picture and a text that says why the video is unavailable; given an image rectangle and a
 * picture name, it shows that picture with a text of its own. Both tests build the view directly
 * and read its label, picture and geometry back at once, with no request or wait between.
 */
#include "helpers/ColorCommon.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "playback/VideoDetailNoDataView.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QLabel>
#include <QTest>
#include <cmath>

class UnavailableVideoViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theStateNamesWhyTheVideoIsUnavailable_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("text");
        QTest::newRow("8") << "8"
                           << "视频未定义";
        QTest::newRow("6") << "6"
                           << "视频冻结";
        QTest::newRow("4") << "4"
                           << "视频隐藏";
        QTest::newRow("-1") << "-1"
                            << "视频已删除";
        QTest::newRow("-3") << "-3"
                            << "视频已过期";
        // From here on the states are ones without a text of their own, and they share the general
        // failure text.
        QTest::newRow("0") << "0"
                           << "视频加载失败";
        QTest::newRow("9") << "9"
                           << "视频加载失败";
        QTest::newRow("-2") << "-2"
                            << "视频加载失败";
        // Read as a number, 08 would equal 8 and give 视频未定义. The state is therefore matched as
        // text.
        QTest::newRow("08 is not 8") << "08"
                                     << "视频加载失败";
        QTest::newRow("empty") << ""
                               << "视频加载失败";
    }
    void theStateNamesWhyTheVideoIsUnavailable()
    {
        QFETCH(QString, state);
        QFETCH(QString, text);
        TestHarness h;
        const QSize screen = DeviceProfile::screenSize();
        VideoDetailNoDataView view(QRect(QPoint(0, 0), screen), state);
        QCOMPARE(view.videoState(), state);
        QCOMPARE(view.textLabel()->text(), text);
        QCOMPARE(view.imageView()->property("imageName").toString(), QString("nodata"));
        // The 112 by 83 picture is centred by taking half its size, 56 and 41.5, from the middle
        // of the screen. On a screen of 375 by 667, 187.5 - 56 = 131.5 rounds to 132, and 333.5 -
        // 41.5 gives 292.
        QCOMPARE(view.imageView()->geometry(),
                 QRect(int(std::lround(screen.width() / 2.0 - 56)), int(std::lround(screen.height() / 2.0 - 41.5)), 112,
                       83));
        // QRect::bottom() is the last row inside the rectangle, so 1 is added before the gap of
        // 13. A picture from 292 with height 83 ends at 374, and the label starts at 388.
        QCOMPARE(view.textLabel()->geometry(),
                 QRect(0, view.imageView()->geometry().bottom() + 1 + 13, screen.width(), 20));
        QCOMPARE(view.textLabel()->palette().color(QPalette::WindowText), colorWithHexColor("#2f3437"));
        QCOMPARE(view.textLabel()->font().pixelSize(), 19);
        // The rows differ just in their text, so one picture will do. The grey is set after the
        // checks and cannot affect them.
        if (state == "-1") {
            view.setAutoFillBackground(true);
            QPalette grey = view.palette();
            grey.setColor(QPalette::Window, colorWithHexColor("#dfdfdf"));
            view.setPalette(grey);
            TestHarness::grab(&view, "playback-unavailable-video");
        }
    }

    void thePictureFormIgnoresTheImageOrigin()
    {
        TestHarness h;
        const QSize screen = DeviceProfile::screenSize();
        // The frame is 64 shorter than the screen, so a picture centred on the screen instead
        // would sit 32 too low and fail the check below.
        const QRect frame(0, 0, screen.width(), screen.height() - 64);
        // The two views differ in nothing but the origin of the image rectangle. Equal geometry
        // shows that the origin is dropped, while the size of 127 by 92 is kept.
        VideoDetailNoDataView moved(frame, QRect(50, 50, 127, 92), "无关注");
        VideoDetailNoDataView plain(frame, QRect(0, 0, 127, 92), "无关注");
        QCOMPARE(moved.imageView()->geometry(), plain.imageView()->geometry());
        QCOMPARE(plain.imageView()->geometry().size(), QSize(127, 92));
        // Centred, to the half point that whole points allow.
        QVERIFY((plain.imageView()->geometry().center() - frame.center()).manhattanLength() <= 1);
        QVERIFY(!ImageAssets::named("无关注").isNull());
        // No text was passed in, so the view has to supply this one itself.
        QCOMPARE(plain.textLabel()->text(), QString("你还没有关注别人,快去发现有趣的人吧"));
        QCOMPARE(plain.textLabel()->palette().color(QPalette::WindowText), colorWithHexColor("#8497a2"));
        QCOMPARE(plain.textLabel()->font().pixelSize(), 14);
        TestHarness::grab(&plain, "playback-nobody-followed");
    }
};

LUMEKO_TEST(UnavailableVideoViewTest)
#include "UnavailableVideoViewTest.moc"
