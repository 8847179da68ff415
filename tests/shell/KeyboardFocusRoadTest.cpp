#include "core/shell/MainTabBar.h"
#include "feeds/TopicDetailViewController.h"
#include "people/FindFriendsViewController.h"
#include "people/FriendPickerViewController.h"
#include "platform/ui/KeyboardService.h"
#include "recording/PublishViewController.h"
#include "tests/support/Phone.h"
#include "tests/support/SampleAccounts.h"
#include "tests/support/TestRegistry.h"

#include <QLineEdit>

namespace {
// The grey panel the keyboard leaves on the window, as a user sees it.
bool keyboardShown(const Phone& phone)
{
    return KeyboardService::shared().isSystemKeyboardUp()
        || ScreenDriver::isShown(phone.f.window()->findChild<QWidget*>("keyboardPanel"));
}

bool openFindFriends(Phone& phone)
{
    return phone.tapTab(3) && phone.tapMineRow(QStringLiteral("找好友")) && phone.f.waitForReplies("searchuser")
        && phone.topAs<FindFriendsViewController>();
}

// "@好友" on the publish screen of a clip just recorded.
bool openFriendPicker(Phone& phone)
{
    if (!phone.driver().tap(phone.f.tabs()->mainTabBar()->plusBtn()))
        return false;
    phone.settle();
    auto* recorder = phone.topAs<RecordingViewController>();
    if (!recorder)
        return false;
    QWidget* record = recorder->bottomPanel()->recordButton();
    phone.driver().hold(record->mapTo(phone.f.window(), record->rect().center()), 4000, [&phone](qint64 ms) {
        for (qint64 done = 0; done < ms; done += 50)
            phone.f.harness.advance(50);
    });
    phone.settle();
    if (!phone.driver().tap(recorder->bottomPanel()->nextButton()))
        return false;
    phone.settle();
    if (!phone.driver().tap("nextButton"))
        return false;
    phone.settle();
    if (!phone.topAs<PublishViewController>() || !phone.driver().tap("mentionButton"))
        return false;
    phone.settle();
    return phone.f.waitForReplies("searchfriend") && phone.topAs<FriendPickerViewController>();
}
}

class KeyboardFocusRoadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Neither search screen puts its field in front of the user: the keyboard comes with a tap
    // on the field, and a tap on the list above the keyboard puts it away again.
    void searchScreensOpenWithoutTheKeyboard_data()
    {
        QTest::addColumn<bool>("picker");
        QTest::newRow("find friends") << false;
        QTest::newRow("friend picker") << true;
    }
    void searchScreensOpenWithoutTheKeyboard()
    {
        QFETCH(bool, picker);
        Phone phone;
        QVERIFY(phone.signIn(SampleAccounts::fanMobile, SampleAccounts::fanPassword));
        QVERIFY(picker ? openFriendPicker(phone) : openFindFriends(phone));
        ViewController* screen = phone.top();
        QVERIFY(!keyboardShown(phone));
        auto* field = phone.driver().find<QLineEdit>("searchField");
        QVERIFY(ScreenDriver::isShown(field));
        QVERIFY(!field->hasFocus());

        QVERIFY(phone.driver().tap(field));
        QVERIFY(keyboardShown(phone));
        // Find friends searches as the user types (the picker on the return key, which ends the
        // typing itself): a name nobody has leaves its list empty above the keyboard.
        QTest::keyClicks(field, QStringLiteral("nobody"));
        if (!picker)
            QVERIFY(phone.f.waitForReplies("searchuser", 2));
        phone.settle();
        QVERIFY(keyboardShown(phone));

        const QSize size = phone.f.window()->size();
        phone.driver().tapAt(QPoint(size.width() / 2, size.height() - KeyboardService::height() - 30));
        phone.settle();
        QVERIFY(!keyboardShown(phone));
        QVERIFY(!field->hasFocus());
        QCOMPARE(phone.top(), screen);
        QCOMPARE(field->text(), QStringLiteral("nobody"));
    }

    // The record button of a topic page asks a visitor to sign in; the sign-in screen opens with
    // no field taken, as it does from the tabs.
    void theLoginFromATopicPageOpensWithoutTheKeyboard()
    {
        Phone phone;
        auto* page = new TopicDetailViewController;
        page->setTopicId(QStringLiteral("7"));
        page->setTopicName(QStringLiteral("冬季晨跑"));
        auto* nav = qobject_cast<NavigationController*>(phone.f.tabs()->selectedViewController());
        QVERIFY(nav);
        nav->pushViewController(page, false);
        phone.settle();
        QVERIFY(phone.f.waitForReplies("getactivitydetail"));
        QVERIFY(phone.driver().tap(page->recordBtn()));
        phone.settle();
        QVERIFY(phone.topAs<LoginViewController>());
        QVERIFY(!keyboardShown(phone));
        QVERIFY(!qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    }
};

LUMEKO_TEST(KeyboardFocusRoadTest)
#include "KeyboardFocusRoadTest.moc"
