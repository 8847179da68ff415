/*
 * Shows one video cell in a 375-wide window, fills it from a dictionary-built model and checks
 * both its labels and its taps. The cell is given its index path together with the video, and a
 * tap hands that path to the delegate, whose record is compared at the end.
 */
#include "core/model/VideoListModel.h"
#include "people/UserVideoCell.h"
#include "platform/ui/DeviceProfile.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestRegistry.h"

#include <QLabel>
#include <QTest>

namespace {
// Writes each call down as text, so one list comparison checks the kind of call, the section and
// the order.
struct Taps : UserVideoCellDelegate {
    QStringList heard;
    void openPersonPage(const IndexPath& path, Place place) override
    {
        heard.append(QStringLiteral("person %1 %2").arg(path.section).arg(place == Place::Avatar ? "avatar" : "head"));
    }
    void play(const IndexPath& path) override { heard.append(QStringLiteral("play %1").arg(path.section)); }
};
}

class UserVideoCellTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fillsFromTheVideoAndSendsItsTaps()
    {
        DeviceProfile::setScreenSize(QSize(375, 667));
        QWidget window;
        window.resize(375, 400);
        auto* cell = new UserVideoCell(UserVideoCell::reuseIdentifier, &window);
        cell->resize(375, 330);
        window.show();
        QVERIFY(!cell->findChild<QLabel*>("briefLabel")->text().isEmpty());

        VideoListModel video;
        video.setValuesForKeysWithDictionary(
            {{"user_name", "<b>跑者</b>"}, {"upload_time", "2026-11-28 08:00:00.0"}, {"video_note", "间歇跑八组"}});
        cell->setValue(video, IndexPath(4, 0));
        Taps taps;
        cell->setDelegate(&taps);
        ScreenDriver driver(&window);
        // The tags belong to the expected text: a name that looks like markup is kept letter for
        // letter.
        QCOMPARE(driver.text("name"), QString("<b>跑者</b>"));
        QCOMPARE(driver.text("time"), QString("2026-11-28 08:00:00.0"));
        QCOMPARE(driver.text("briefLabel"), QString("间歇跑八组"));

        QVERIFY(driver.tap("iconImage"));
        QVERIFY(driver.tap("time"));
        QVERIFY(driver.tap("videoImage"));
        // The time label reports the head, not the avatar, and 4 is the section of IndexPath(4,
        // 0).
        QCOMPARE(taps.heard, (QStringList{"person 4 avatar", "person 4 head", "play 4"}));
    }
};

LUMEKO_TEST(UserVideoCellTest)
#include "UserVideoCellTest.moc"
