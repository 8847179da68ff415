/*
 * Tests the profile editor in a window, from filling in the form to the saved profile. An Editor
 * signs in, fills the record and pushes the screen; tests then change rows through dialogs, wheels
 * and the album, and tap save. A successful save uploads the avatar, sends setuserinfo with the
 * address of the picture, updates the session, and closes the editor. Form rows are addressed by
 * number: 0 avatar, 1 name, 2 sex, 3 region, 4 birthday. Session, notifications, toasts and alerts
 * are shared objects, so the tests check those as well as the screen.
 */
#include "core/net/NetworkState.h"
#include "core/session/Session.h"
#include "core/ui/Toast.h"
#include "people/BirthdayPickerView.h"
#include "people/ProfileAvatarCell.h"
#include "people/ProfileEditorViewController.h"
#include "people/ProfileFieldCell.h"
#include "people/ProfileSexTableViewCell.h"
#include "people/RegionPickerView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/HttpClient.h"
#include "platform/services/AlbumChooser.h"
#include "platform/services/ImagePickerController.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextFieldAlert.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {
// Typing through an input method: the text is committed as the user picked it.
void typeText(QWidget* input, const QString& text)
{
    // sendEvent() delivers before it returns, so the event can live on the stack and the field
    // already holds the text when the caller goes on.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(input, &commit);
}

// The editor pushed on a navigation stack in a window, as the home page or the login flow has it.
struct Editor {
    // Members are built from top to bottom and destroyed in reverse, so the harness is there
    // before the window and outlives it, and the driver is given a window that already exists.
    TestHarness h;
    // The screen size is set before the window takes it; an empty size keeps the default one.
    bool sized;
    Window window;
    // The stack begins with a plain root controller, so one controller is left once the editor has
    // closed.
    NavigationController* nav = new NavigationController(new BaseViewController);
    ProfileEditorViewController* screen = new ProfileEditorViewController;
    ScreenDriver driver{&window};

    // The comma expression sets the screen size when a valid one is given and then yields true. A
    // default QSize is invalid (-1 by -1) and changes nothing. The member has to stay declared
    // above `window`, because declaration order decides when this runs.
    explicit Editor(bool completesProfile, std::function<void(UserInfoModel&)> fill = {}, QSize size = {})
        : sized((size.isValid() ? DeviceProfile::setScreenSize(size) : void(), true))
    {
        h.signIn();
        window.setRootViewController(nav);
        window.show();
        // The record is filled before the push, so the form is first shown with these values and
        // needs no reload.
        if (fill)
            fill(*screen->model());
        screen->setCompletesProfile(completesProfile);
        nav->pushViewController(screen, false);
        h.settle();
    }

    TableViewCell* row(int row) const { return screen->tableView()->cellForRow(IndexPath::forRow(row)); }
    // Meant for rows 1 to 4. The sex row is the one that is not a ProfileFieldCell, so a failed
    // cast leads to the static_cast; asking for row 0, the avatar, would cast to the wrong type.
    QString value(int r) const
    {
        if (auto* cell = qobject_cast<ProfileFieldCell*>(row(r)))
            return cell->nickname()->text();
        return static_cast<ProfileSexTableViewCell*>(row(r))->sexLabel()->text();
    }
    // A failing QVERIFY returns from this helper alone: the test is marked as failed, but its body
    // runs on.
    void tapRow(int r) { QVERIFY(driver.tap(row(r))); }
    QStringList alerts() const
    {
        QStringList messages;
        for (const AlertSpec& alert : AlertCenter::shared().visible())
            messages.append(alert.message);
        return messages;
    }
    // The picture is the one photo of the album; the album opens over the window as a user
    // sees it and a tap on its row takes it.
    void pickPhoto(const QImage& image)
    {
        ImagePickerController::showChooserForTesting();
        const QString path = Sandbox::album() + QStringLiteral("/photo.png");
        // A picture left under this name is removed first, so that the one saved next is the one
        // the album shows.
        QFile::remove(path);
        QVERIFY(image.save(path));
        tapRow(0);
        h.settle();
        // Tapping the avatar row brings up a choice of sources, and this title opens the album.
        QVERIFY(AlertCenter::shared().pressTitle("相册"));
        h.settle();
        // Held weakly, because the chooser may be deleted once a picture is taken; a plain pointer
        // could dangle in the last check.
        QPointer<AlbumChooser> chooser = driver.find<AlbumChooser>("albumChooser");
        QVERIFY(ScreenDriver::isShown(chooser));
        QCOMPARE(chooser->geometry(), window.rect());
        QCOMPARE(driver.text("albumTitle"), QString("相册"));
        QListWidget* list = chooser->list();
        QCOMPARE(list->count(), 1);
        // The item's rect is in the coordinates of the list's viewport, while the driver taps in
        // those of the window.
        driver.tapAt(list->viewport()->mapTo(&window, list->visualItemRect(list->item(0)).center()));
        h.settle();
        QVERIFY(!ScreenDriver::isShown(chooser));
    }
    // The dialog opens with the present name in it, so the field is cleared before the new one is
    // typed; otherwise the two would be joined.
    void rename(const QString& name)
    {
        tapRow(1);
        TextFieldAlert* alert = TextFieldAlert::current();
        QVERIFY(alert);
        alert->textField()->clear();
        typeText(alert->textField(), name);
        QVERIFY(driver.tap(alert->confirmButton()));
        h.settle();
    }
    // A request counted by the server does not mean that the editor has dealt with the answer. The
    // save item is disabled during a save, so its return is awaited too. Replies are counted in
    // total, so a second save would need 2.
    bool waitForReply(const QString& command, int replies = 1)
    {
        return h.waitFor([&] { return h.server().count(command) >= replies && screen->saveItem()->isEnabled(); });
    }
};

// Wider than high on purpose: the 200 by 200 avatar expected later cannot be this 300 by 200
// picture unchanged, so the editor has to have fitted it.
QImage photo()
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(QColor(0x2a, 0x7a, 0xb0));
    return image;
}

// Undoes the form in which the name and the region are sent: Base64 over UTF-8. Base64 text is
// plain ASCII, so toLatin1() loses nothing.
QString fromBase64(const QVariant& value)
{
    return QString::fromUtf8(QByteArray::fromBase64(value.toString().toLatin1()));
}
}

class ProfileEditorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Gender "2" shows 女 and "1" shows 男. The edge cases differ: an empty gender counts as 男,
    // while an unknown "9" counts as 女. The name "undefine" is shown as no name.
    void theFormIsFilledFromTheRecord_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("gender");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<QString>("shownSex");
        QTest::addColumn<QString>("icon");
        QTest::newRow("female") << "跑者"
                                << "2"
                                << "跑者"
                                << "女"
                                << "1.5vnv.svg";
        QTest::newRow("male") << "跑者"
                              << "1"
                              << "跑者"
                              << "男"
                              << "1.5vnan.svg";
        QTest::newRow("no gender") << "跑者"
                                   << ""
                                   << "跑者"
                                   << "男"
                                   << "1.5vnan.svg";
        QTest::newRow("undefine name") << "undefine"
                                       << "9"
                                       << ""
                                       << "女"
                                       << "1.5vnv.svg";
    }
    void theFormIsFilledFromTheRecord()
    {
        QFETCH(QString, name);
        QFETCH(QString, gender);
        QFETCH(QString, shownName);
        QFETCH(QString, shownSex);
        QFETCH(QString, icon);
        Editor e(false, [&](UserInfoModel& m) {
            m.user_name = name;
            m.user_gender = gender;
            m.user_area = QStringLiteral("广东省 深圳市 南山区");
            m.user_birthday = QStringLiteral("1995-06-18");
        });
        QCOMPARE(e.value(1), shownName);
        QCOMPARE(e.value(2), shownSex);
        QCOMPARE(static_cast<ProfileSexTableViewCell*>(e.row(2))->sexIcon(), icon);
        QCOMPARE(e.value(3), QString("广东省 深圳市 南山区"));
        QCOMPARE(e.value(4), QString("1995-06-18"));
        QCOMPARE(e.screen->title(), QString("个人设置"));
        // The editor was opened with completesProfile false, and in that case it has to offer the
        // way back.
        QVERIFY(ScreenDriver::isShown(e.driver.find("backControl")));
    }

    // Each row breaks one rule. The rows about the name come with a photo, so their alert cannot
    // be the one about the avatar, and the row about the avatar has a valid name.
    void savingChecksTheNameAndTheAvatarFirst_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withPhoto");
        QTest::addColumn<QString>("alert");
        QTest::newRow("no name") << "" << true << "昵称不能为空";
        QTest::newRow("eleven characters") << "一二三四五六七八九十一" << true << "昵称不能超过十个字符";
        QTest::newRow("no avatar") << "跑者" << false << "您的头像必须上传";
    }
    void savingChecksTheNameAndTheAvatarFirst()
    {
        QFETCH(QString, name);
        QFETCH(bool, withPhoto);
        QFETCH(QString, alert);
        // The name is put straight into the record, because the dialog would cut the eleven
        // characters down to ten and the check on saving would not be reached.
        Editor e(true, [&](UserInfoModel& m) { m.user_name = name; });
        if (withPhoto)
            e.pickPhoto(photo());
        QVERIFY(e.driver.tap(e.screen->saveItem()));
        e.h.settle();
        QCOMPARE(e.alerts(), QStringList{alert});
        // A refused check has to leave the screen ready for another try: save enabled, no progress
        // display, and nothing sent.
        QVERIFY(e.screen->saveItem()->isEnabled());
        QVERIFY(!ProgressHUD::hudForView(e.screen));
        QCOMPARE(e.h.server().count("setuserinfo"), 0);
    }

    // A picture stored with a two-colour palette shows its two colours in the album's row, not
    // a black-and-white pattern.
    void aPalettePictureShowsItsColoursInTheAlbum()
    {
        Editor e(false, [](UserInfoModel& m) { m.user_name = QStringLiteral("陈跑跑"); });
        ImagePickerController::showChooserForTesting();
        // Format_Mono keeps one bit per pixel, an index into the colour table. Filling with 0
        // makes the whole picture red, and the loop sets the right half to index 1, blue.
        QImage palette(120, 120, QImage::Format_Mono);
        palette.setColorTable({qRgb(230, 40, 40), qRgb(30, 90, 220)});
        palette.fill(0);
        for (int y = 0; y < palette.height(); ++y)
            for (int x = palette.width() / 2; x < palette.width(); ++x)
                palette.setPixel(x, y, 1);
        QVERIFY(palette.save(Sandbox::album() + QStringLiteral("/palette.png")));
        e.tapRow(0);
        e.h.settle();
        QVERIFY(AlertCenter::shared().pressTitle("相册"));
        e.h.settle();
        auto* chooser = e.driver.find<AlbumChooser>("albumChooser");
        QVERIFY(ScreenDriver::isShown(chooser));
        QListWidget* list = chooser->list();
        QCOMPARE(list->count(), 1);
        const QString shot = TestHarness::grab(&e.window, QStringLiteral("album-palette"));
        const QImage drawn(shot);
        const QRect row = list->visualItemRect(list->item(0));
        // The thumbnail is looked for in a square as high as the row at its left end, mapped to
        // the window because the grab shows the window.
        const QRect thumb(list->viewport()->mapTo(&e.window, row.topLeft()), QSize(row.height(), row.height()));
        int red = 0;
        int blue = 0;
        for (int y = thumb.top(); y <= thumb.bottom(); ++y)
            for (int x = thumb.left(); x <= thumb.right(); ++x) {
                const QColor c = drawn.pixelColor(x, y);
                // The limits are wide enough for colours blended in scaling. White fails the red
                // test by its green and the blue test by its red; black fails both. Green is left
                // out of the blue test because the blue used here has a green of exactly 90, which
                // "below 90" would refuse.
                red += c.red() > 180 && c.green() < 90 && c.blue() < 90 ? 1 : 0;
                blue += c.blue() > 180 && c.red() < 90 ? 1 : 0;
            }
        // Each colour covers about half the square: a row 60 high gives 3600 pixels and about 1800
        // of each, so 600 leaves room for margins and blended edges.
        QVERIFY2(red > 600 && blue > 600, qPrintable(QString("red %1, blue %2").arg(red).arg(blue)));
    }

    // Changes each row of the form, saves, and follows the result to the places it has to reach:
    // the request, the object store, the session, the notifications, and the navigation stack.
    void aCompleteSaveUploadsTheAvatarAndSendsTheProfile()
    {
        Editor e(false, [](UserInfoModel& m) { m.user_name = QStringLiteral("陈跑跑"); });
        e.rename(QStringLiteral("新 名字"));
        // The space typed inside the name is taken out before it is shown, so the form and the
        // request agree.
        QCOMPARE(e.value(1), QString("新名字"));
        e.tapRow(2);
        e.screen->myPickerView()->rollToRow(1, 0);
        QVERIFY(e.driver.tap("pickerConfirm"));
        e.tapRow(3);
        RegionPickerView* region = e.screen->addressView();
        // Moving the province is enough: the wheel takes 广州 and 天河区 with it, and the row's text
        // adds 省 and 市.
        region->pickerView()->rollToRow(int(region->provinces().indexOf("广东")), 0);
        QVERIFY(e.driver.tap("pickerConfirm"));
        e.tapRow(4);
        // Row 25 is 1970 + 25 = 1995; moving the year puts month and day at 01.
        e.screen->personDatePicker()->pickerView()->rollToRow(25, 0);
        QVERIFY(e.driver.tap("pickerConfirm"));
        QCOMPARE(e.value(2), QString("女"));
        QCOMPARE(e.value(3), QString("广东省 广州市 天河区"));
        QCOMPARE(e.value(4), QString("1995-01-01"));
        e.pickPhoto(photo());
        QCOMPARE(e.screen->count(), 1);
        QCOMPARE(static_cast<ProfileAvatarCell*>(e.row(0))->avatar().size(), QSize(200, 200));
        TestHarness::grab(&e.window, "profile-editor-375x667");

        QVERIFY(e.driver.tap(e.screen->saveItem()));
        // Busy until the reply: a second tap cannot save twice.
        QVERIFY(!e.screen->saveItem()->isEnabled());
        // The display is there right after the tap, before events are processed, so the user sees
        // at once that the save has begun.
        QCOMPARE(ProgressHUD::hudForView(e.screen)->text(), QString("请稍后，正在保存信息"));
        QVERIFY(e.waitForReply("setuserinfo"));
        e.h.settle();

        // Looks at what was really sent. Name and region are encoded, while birthday and gender
        // are plain text; the 女 shown in the form becomes "2".
        const QVariantMap info = e.h.server().last("setuserinfo")->envelope.value("info").toMap();
        QCOMPARE(fromBase64(info.value("user_name")), QString("新名字"));
        QCOMPARE(fromBase64(info.value("user_area")), QString("广东省 广州市 天河区"));
        QCOMPARE(info.value("user_birthday").toString(), QString("1995-01-01"));
        QCOMPARE(info.value("user_gender").toString(), QString("2"));
        const QString portrait = info.value("portrait_uri").toString();
        // The host is taken from the running server because it can differ from run to run, and
        // only the start of the picture's address is compared, as its end is not fixed here.
        const QString prefix = "http://" + e.h.server().host() + "/media/iconImage";
        QVERIFY2(portrait.startsWith(prefix), qPrintable(portrait));
        QCOMPARE(e.h.server().last("setuserinfo")->envelope.value("base").toMap().value("lumeko_token").toString(),
                 Session::shared().sessionModel().lumeko_token.text());

        // The object store holds the JPEG the save uploaded.
        QByteArray stored;
        // The callback writes into a local variable, so the wait below has to come before the end
        // of the test.
        HttpClient::shared().get(
            QUrl(portrait), nullptr, [&](const QByteArray& b) { stored = b; }, [](const QString&) {});
        QVERIFY(e.h.waitFor([&] { return !stored.isEmpty(); }));
        // A JPEG starts with the bytes FF D8, whatever the format of the picture chosen; photo.png
        // was a PNG.
        QVERIFY(stored.startsWith("\xff\xd8"));
        QCOMPARE(QImage::fromData(stored).size(), QSize(200, 200));

        QCOMPARE(Toast::visibleToasts().value(0)->text(), QString("保存成功"));
        // Saving from an editor that does not complete a profile posts the refresh once and does
        // not post "present".
        QCOMPARE(NotificationCenter::shared().postCount("AfterLoginRefreshFocus"), 1);
        QCOMPARE(NotificationCenter::shared().postCount("present"), 0);
        QCOMPARE(Session::shared().displayProfile().userName.text(), QString("新名字"));
        QCOMPARE(Session::shared().displayProfile().iconStr.text(), portrait);
        QCOMPARE(Session::shared().displayProfile().sexStr.text(), QString("女"));
        QCOMPARE(Session::shared().sessionModel().user_name.text(), QString("新名字"));
        QVERIFY(!ProgressHUD::hudForView(e.screen));
        // The editor leaves with a timed transition, so the clock has to pass it before the stack
        // is counted; what stays is the root.
        e.h.advance(NavigationController::transitionMs);
        QCOMPARE(e.nav->viewControllers().size(), 1);
    }

    // The save must not depend on the screen that began it. Its answer is held at the server until
    // the editor is deleted, then let go, and the session still has to take the new name.
    void aSaveFinishingAfterTheEditorClosedStillKeepsTheProfile()
    {
        Editor e(false, [](UserInfoModel& m) { m.user_name = QStringLiteral("陈跑跑"); });
        // Set before the save is tapped; later, the answer could slip through while the editor is
        // still open.
        e.h.server().holdNextAnswer("setuserinfo");
        e.rename(QStringLiteral("晨跑者"));
        e.pickPhoto(photo());
        QVERIFY(e.driver.tap(e.screen->saveItem()));
        QPointer<ProfileEditorViewController> gone(e.screen);
        e.nav->popViewController(false);
        e.h.settle();
        // Objects released with deleteLater() go when their deferred delete event is delivered, so
        // these are sent by hand. Without that the editor might still be alive when the answer
        // comes, and the test would prove nothing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!gone);
        // The upload comes before setuserinfo, so the request may reach the server only after the
        // editor has gone. One held answer shows that it has arrived.
        QVERIFY(e.h.waitFor([&] { return e.h.server().heldAnswers("setuserinfo") == 1; }));
        // Until the server agrees, the session keeps the old name.
        QVERIFY(Session::shared().sessionModel().user_name.text() != QStringLiteral("晨跑者"));
        e.h.server().releaseHeld("setuserinfo");
        QVERIFY(e.h.waitFor([] { return Session::shared().sessionModel().user_name.text() == "晨跑者"; }));
        e.h.settle();
        QCOMPARE(Session::shared().displayProfile().userName.text(), QString("晨跑者"));
        QCOMPARE(NotificationCenter::shared().postCount("AfterLoginRefreshFocus"), 1);
        // With the editor already popped, the late success must not pop whatever is on top now;
        // the root has to stay.
        QCOMPARE(e.nav->viewControllers().size(), 1);
        QVERIFY(e.alerts().isEmpty());
    }

    // The server refuses this name as taken. The screen stays open with the server's own text in
    // the alert, the session keeps 陈跑跑, and no refresh is posted.
    void aRefusedSaveShowsTheServerTextAndStays()
    {
        Editor e(false, [](UserInfoModel& m) { m.user_name = QStringLiteral("林教练"); });
        e.pickPhoto(photo());
        QVERIFY(e.driver.tap(e.screen->saveItem()));
        QVERIFY(e.waitForReply("setuserinfo"));
        e.h.settle();
        QCOMPARE(e.alerts(), QStringList{"该昵称已被使用"});
        QCOMPARE(NotificationCenter::shared().postCount("AfterLoginRefreshFocus"), 0);
        QCOMPARE(Session::shared().sessionModel().user_name.text(), QString("陈跑跑"));
        QCOMPARE(e.nav->topViewController(), e.screen);
        QVERIFY(!ProgressHUD::hudForView(e.screen));
    }

    // No photo is picked here: the picture loaded from the record's address has to satisfy the
    // avatar check by itself.
    void theDownloadedAvatarIsWhatASaveUploads()
    {
        Editor e(false, [](UserInfoModel&) {});
        // Loaded after the editor exists: the record's avatar address from the server.
        Editor* editor = &e;
        Q_UNUSED(editor);
        auto* screen = new ProfileEditorViewController;
        // Name and address are set before the push, so the screen finds them when it is first
        // shown.
        screen->model()->user_name = QStringLiteral("陈跑跑");
        screen->model()->portrait_uri = e.h.server().url("/media/avatar-10001.png");
        e.nav->pushViewController(screen, false);
        QVERIFY(e.h.waitFor([&] { return !screen->avatarIsPlaceholder(); }));
        // The downloaded picture keeps its own size of 120 by 120, unlike a picked one, which
        // becomes 200 by 200.
        QCOMPARE(screen->personInfoModel().headerImg.size(), QSize(120, 120));
        // A reload builds the avatar row again and must not put the placeholder back over the
        // loaded picture.
        screen->tableView()->reloadData();
        QVERIFY(!screen->avatarIsPlaceholder());
        QVERIFY(e.driver.tap(screen->saveItem()));
        // waitForReply() watches the save item of the Editor's own screen, so this second screen
        // needs a condition of its own.
        QVERIFY(e.h.waitFor([&] { return e.h.server().count("setuserinfo") == 1 && screen->saveItem()->isEnabled(); }));
        QVERIFY(e.alerts().isEmpty());
    }

    // Rolling the wheel writes into the form's data at once: row 0 makes it 男 before anything is
    // confirmed. Cancelling therefore has to bring back the 女 held when the wheel was opened, not
    // just close the panel.
    void cancellingTheSexWheelKeepsTheSexHeldBefore()
    {
        Editor e(false, [](UserInfoModel& m) { m.user_gender = QStringLiteral("2"); });
        e.tapRow(2);
        QCOMPARE(e.screen->pickType(), int(ProfileEditorViewController::SexPicker));
        QCOMPARE(e.screen->myPickerView()->selectedRowInComponent(0), 1);
        e.screen->myPickerView()->rollToRow(0, 0);
        QCOMPARE(e.screen->personInfoModel().sexStr, QString("男"));
        QVERIFY(e.driver.tap("pickerCancel"));
        QCOMPARE(e.value(2), QString("女"));
        QVERIFY(!e.driver.find("pickerPanel"));
    }

    // Abroad the country stands alone. With an area the parts get 省 and 市, giving three words;
    // without one the first part gets 市 and the city follows bare. An areaRow of -1 leaves the
    // area column as the city set it.
    void theRegionTextFollowsWhatTheWheelHolds_data()
    {
        QTest::addColumn<QString>("province");
        QTest::addColumn<QString>("city");
        QTest::addColumn<int>("areaRow");
        QTest::addColumn<QString>("text");
        QTest::newRow("abroad") << "国外"
                                << "日本" << -1 << "日本";
        QTest::newRow("with area") << "广东"
                                   << "深圳" << 1 << "广东省 深圳市 福田区";
        QTest::newRow("no area") << "广东"
                                 << "东莞" << -1 << "广东市 东莞";
    }
    void theRegionTextFollowsWhatTheWheelHolds()
    {
        QFETCH(QString, province);
        QFETCH(QString, city);
        QFETCH(int, areaRow);
        QFETCH(QString, text);
        Editor e(false);
        e.tapRow(3);
        RegionPickerView* wheel = e.screen->addressView();
        // The province has to be rolled first, because it decides which cities cityArray() holds
        // for the next line.
        wheel->pickerView()->rollToRow(int(wheel->provinces().indexOf(province)), 0);
        wheel->pickerView()->rollToRow(int(wheel->cityArray().indexOf(city)), 1);
        if (areaRow >= 0)
            wheel->pickerView()->rollToRow(areaRow, 2);
        QVERIFY(e.driver.tap("pickerConfirm"));
        QCOMPARE(e.value(3), text);
    }

    // The limit of ten counts UTF-16 units, as QString does, so most Chinese characters take one
    // and the runner takes two. Confirming is possible only while the field holds text that
    // differs from the name it opened with.
    void theNicknameDialogCutsAtTenWithoutSplittingACharacter()
    {
        Editor e(false, [](UserInfoModel& m) { m.user_name = QStringLiteral("跑者"); });
        e.tapRow(1);
        TextFieldAlert* alert = TextFieldAlert::current();
        QCOMPARE(alert->textField()->text(), QString("跑者"));
        QVERIFY(!alert->confirmButton()->isEnabled());
        typeText(alert->textField(), QStringLiteral("一二三四五六七"));
        QCOMPARE(alert->textField()->text(), QString("跑者一二三四五六七"));
        QVERIFY(alert->confirmButton()->isEnabled());
        typeText(alert->textField(), QStringLiteral("🏃"));
        // Nine units and a two-unit character: the character does not fit and is left out whole.
        QCOMPARE(alert->textField()->text(), QString("跑者一二三四五六七"));
        alert->textField()->clear();
        QVERIFY(!alert->confirmButton()->isEnabled());
        // Spaces count as text for the button, but they are removed from the name, so confirming
        // leaves the row empty.
        typeText(alert->textField(), QStringLiteral("   "));
        QVERIFY(e.driver.tap(alert->confirmButton()));
        QCOMPARE(e.value(1), QString());
        // Nine units and the runner make 11, so the runner is dropped whole and nine remain. In
        // the second case eight and the runner make exactly 10 and stay, and the last 九 is cut.
        QCOMPARE(ProfileEditorViewController::cutToLimit(QStringLiteral("一二三四五六七八九🏃"), 10),
                 QString("一二三四五六七八九"));
        QCOMPARE(ProfileEditorViewController::cutToLimit(QStringLiteral("一二三四五六七八🏃九"), 10),
                 QString("一二三四五六七八🏃"));
    }

    void withoutNetworkNothingIsUploaded()
    {
        Editor e(false, [](UserInfoModel& m) { m.user_name = QStringLiteral("跑者"); });
        e.pickPhoto(photo());
        // Changed after the photo is picked, so the save is the step that meets the missing
        // network.
        NetworkState::shared().setNetworkStatus(1);
        QVERIFY(e.driver.tap(e.screen->saveItem()));
        QCOMPARE(Toast::visibleToasts().value(0)->text(), QString("您的网络好像有点问题，请稍后重试"));
        QVERIFY(e.screen->saveItem()->isEnabled());
        QVERIFY(!ProgressHUD::hudForView(e.screen));
        // Waiting until nothing is under way gives a request sent by mistake the time to be
        // counted.
        QVERIFY(e.h.waitUntilQuiet());
        QCOMPARE(e.h.server().count("setuserinfo"), 0);
    }

    void anUploadWithoutKeyAndHashEndsTheSaveQuietly()
    {
        Editor e(false, [](UserInfoModel& m) { m.user_name = QStringLiteral("跑者"); });
        // Replaced after signing in, so that the upload runs with a token the store does not
        // accept and brings back no key and hash.
        Session::shared().sessionModel().qiniu_upload_icon_token = QStringLiteral("expired");
        e.pickPhoto(photo());
        QVERIFY(e.driver.tap(e.screen->saveItem()));
        // No setuserinfo follows, so there is no reply to wait for; the save item coming back is
        // the sign that the save has ended.
        QVERIFY(e.h.waitFor([&] { return e.screen->saveItem()->isEnabled(); }));
        QVERIFY(!ProgressHUD::hudForView(e.screen));
        QVERIFY(e.alerts().isEmpty());
        // Without an uploaded picture there is no address to send, so the profile request has to
        // be left out altogether.
        QCOMPARE(e.h.server().count("setuserinfo"), 0);
    }

    void onTheSmallScreenTheWheelsLiftTheTable()
    {
        Editor e(false, {}, QSize(320, 480));
        e.tapRow(4);
        // The table moves over time, so its place is read only after the clock has passed
        // tableMoveMs. It goes from 64 to -64, a lift of 128, and cancelling brings it back to 64.
        e.h.advance(ProfileEditorViewController::tableMoveMs);
        QCOMPARE(e.screen->tableView()->y(), -64);
        QVERIFY(e.driver.tap("pickerCancel"));
        e.h.advance(ProfileEditorViewController::tableMoveMs);
        QCOMPARE(e.screen->tableView()->y(), 64);
        // The sex wheel leaves the table where it is, even on this screen.
        e.tapRow(2);
        e.h.advance(ProfileEditorViewController::tableMoveMs);
        QCOMPARE(e.screen->tableView()->y(), 64);
    }
};

LUMEKO_TEST(ProfileEditorTest)
#include "ProfileEditorTest.moc"
