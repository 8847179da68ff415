/*
 * Saves window pictures of the friend finder, the suggested stars, the friend picker in two uses
 * and the message centre, once per phone size. For the screens that load data, a helper pushes the
 * screen, waits for its reply, grabs and pops again. It checks that replies arrive and that the
 * window keeps its size; it does not compare the pictures themselves. The screen size is global,
 * so it is put back at the end.
 */
#include "core/notices/NoticeKinds.h"
#include "people/FindFriendsViewController.h"
#include "people/FriendPickerViewController.h"
#include "people/MessageCentreViewController.h"
#include "people/SuggestedPeopleViewController.h"
#include "platform/services/MessagingClient.h"
#include "platform/ui/DeviceProfile.h"
#include "tests/people/PeopleHost.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

// Pictures of the people screens at both phone sizes, each once loaded.
class PeopleGrabsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachScreenAtBothSizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("375x667") << QSize(375, 667);
        QTest::newRow("320x480") << QSize(320, 480);
    }
    void eachScreenAtBothSizes()
    {
        QFETCH(QSize, size);
        const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        {
            // The host has a block of its own, so it and its screens are gone before the global
            // size changes back below.
            PeopleHost host;
            // The harness starts at the large size; the window follows the phone chosen here.
            DeviceProfile::setScreenSize(size);
            host.window.setFixedSize(size);
            auto grabLoaded = [&](ViewController* screen, const QString& command, const QString& name) {
                // Counted afresh because the two friend pickers use the same command: the second
                // must wait for its own reply, not be content with the first one's.
                const int before = host.harness.server().count(command);
                host.push(screen);
                QVERIFY(host.harness.waitForReplies(command, before + 1));
                TestHarness::grab(&host.window, name + suffix);
                host.nav->popViewController(false);
                host.nav->finishTransition();
            };
            grabLoaded(new FindFriendsViewController, "searchuser", "people-find-friends");
            auto* stars = new SuggestedPeopleViewController;
            // Set before the push, so that the screen knows its type when it loads.
            stars->setStartType(SuggestedPeopleViewController::stars);
            grabLoaded(stars, "hopeattention", "people-suggested-stars");
            grabLoaded(new FriendPickerViewController, "searchfriend", "people-friend-picker-mention");
            grabLoaded(new FriendPickerViewController({nullptr, FriendPickerSettings::Opener::TopicChooser}),
                       "searchfriend", "people-friend-picker-invitation");
            auto* centre = new MessageCentreViewController;
            const QStringList kinds = NoticeKinds::sixCounted();
            // Paired with the kinds by index, so there must be at least as many counts as kinds.
            // They cover no badge, one, two and three digits, and are set before the screen is
            // pushed so that it opens with them.
            const int counts[] = {3, 0, 12, 100, 0, 1};
            for (int i = 0; i < kinds.size(); ++i)
                MessagingClient::shared().setUnreadCountForTesting(kinds[i], counts[i]);
            host.push(centre);
            QCOMPARE(host.window.size(), size);
            TestHarness::grab(&host.window, "people-message-centre" + suffix);
        }
        DeviceProfile::setScreenSize(QSize(375, 667));
    }
};

LUMEKO_TEST(PeopleGrabsTest)
#include "PeopleGrabsTest.moc"
