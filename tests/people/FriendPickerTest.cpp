#include "core/shell/Router.h"
#include "people/FriendPickerViewController.h"
#include "people/MentionFriendCell.h"
#include "people/SearchBox.h"
#include "platform/foundation/NotificationCenter.h"
#include "shared/FriendPickerViewControllerDelegate.h"
#include "shared/SharedRoutes.h"
#include "tests/people/PeopleHost.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QPushButton>
#include <QTest>

namespace {
class ChosenFriends : public FriendPickerViewControllerDelegate {
public:
    void friendsChosen(const QList<std::shared_ptr<UserInfoModel>>& friends) override
    {
        ++calls;
        ids.clear();
        for (const auto& one : friends)
            ids.append(one->user_id.text());
    }
    int calls = 0;
    QStringList ids;
};

QPushButton* doneButton(PeopleHost& host)
{
    return host.driver.find<QPushButton>("rightBtn");
}

MentionFriendCell* mentionRow(FriendPickerViewController* picker, int row)
{
    return qobject_cast<MentionFriendCell*>(picker->table()->cellForRow(IndexPath::forRow(row)));
}

BaseViewController* pushNamed(PeopleHost& host, const QString& name)
{
    auto* screen = new BaseViewController;
    screen->setObjectName(name);
    return host.push(screen);
}
}

class FriendPickerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mentionHandsBackTheFriendsTickedOncePerUser()
    {
        PeopleHost host;
        ChosenFriends chosen;
        auto* picker = qobject_cast<FriendPickerViewController*>(
            host.push(Router::open(SharedRoutes::friendPicker, FriendPickerSettings{&chosen})));
        QVERIFY(picker);
        QVERIFY(!picker->isInvitation());
        QVERIFY(host.harness.waitForReplies("searchfriend"));
        QCOMPARE(host.lastInfo("searchfriend"),
                 (QVariantMap{{"search_keyword", ""}, {"page_size", "20"}, {"page_index", "0"}}));
        QCOMPARE(picker->friends().size(), 17);
        QVERIFY(ScreenDriver::isShown(doneButton(host)));

        // P, Q and R ticked, then P and Q again: R alone is chosen.
        for (int row : {0, 1, 2, 0, 1})
            QVERIFY(host.tapRow(picker->table(), row));
        QCOMPARE(mentionRow(picker, 2)->isChosen(), true);
        QCOMPARE(mentionRow(picker, 0)->isChosen(), false);
        const QString r = picker->friends().at(2)->user_id.text();
        TestHarness::grab(&host.window, "people-friend-picker-mention");

        // A new search brings new records; R's row still shows ticked and R is handed back once.
        // Chinese comes in through the input method, whole.
        picker->searchBox()->field()->insert(QStringLiteral("达人"));
        QTest::keyClick(picker->searchBox()->field(), Qt::Key_Return);
        QVERIFY(host.harness.waitForReplies("searchfriend", 2));
        QCOMPARE(host.lastInfo("searchfriend").value("search_keyword").toString(),
                 QString::fromLatin1(QStringLiteral("达人").toUtf8().toBase64()));
        QVERIFY(mentionRow(picker, 2)->isChosen());
        QVERIFY(host.driver.tap(doneButton(host)));
        host.finishTransitions();
        QCOMPARE(chosen.calls, 1);
        QCOMPARE(chosen.ids, QStringList{r});
        QCOMPARE(host.nav->viewControllers().size(), 1);
    }

    void withoutFriendsMentionHidesDoneAndInvitationOffersNobody()
    {
        PeopleHost host;
        host.harness.server().overrideCommand("searchfriend", [](const QVariantMap&) {
            return CommandReply::ok(QVariantMap{{"page_result", QVariantList{}}});
        });
        auto* mention = host.push(new FriendPickerViewController);
        QVERIFY(host.harness.waitForReplies("searchfriend"));
        QCOMPARE(mention->table()->numberOfRows(0), 0);
        QVERIFY(!ScreenDriver::isShown(doneButton(host)));

        auto* invitation =
            host.push(new FriendPickerViewController({nullptr, FriendPickerSettings::Opener::TopicPublish}));
        QVERIFY(host.harness.waitForReplies("searchfriend", 2));
        QCOMPARE(invitation->friends().size(), 1);
        QCOMPARE(invitation->friends().first()->user_name.text(), QString("取消邀请"));
        QVERIFY(ScreenDriver::isShown(doneButton(host)));
        // An empty later page leaves the one "取消邀请" row.
        invitation->table()->scrollBy(100000);
        invitation->loadNextPage();
        QVERIFY(host.harness.waitForReplies("searchfriend", 3));
        QCOMPARE(invitation->friends().size(), 1);
    }

    void invitationDonePostsTheChoiceAndReturnsToThePublishScreen_data()
    {
        QTest::addColumn<FriendPickerSettings::Opener>("opener");
        QTest::addColumn<int>("screensAbove");
        QTest::addColumn<int>("tapRow");
        QTest::addColumn<QString>("invited");
        QTest::newRow("publish screen, no tap") << FriendPickerSettings::Opener::TopicPublish << 0 << -1 << "";
        QTest::newRow("topic chooser, nobody") << FriendPickerSettings::Opener::TopicChooser << 1 << 0 << "(nobody)";
        QTest::newRow("chooser of a draft, a friend")
            << FriendPickerSettings::Opener::DraftTopicChooser << 2 << 3 << "(row)";
    }
    void invitationDonePostsTheChoiceAndReturnsToThePublishScreen()
    {
        QFETCH(FriendPickerSettings::Opener, opener);
        QFETCH(int, screensAbove);
        QFETCH(int, tapRow);
        QFETCH(QString, invited);
        PeopleHost host;
        QObject receiver;
        QList<QVariantMap> posted;
        NotificationCenter::shared().addObserver(&receiver, "mygoodfrend",
                                                 [&](const Notification& note) { posted.append(note.userInfo); });
        BaseViewController* publish = pushNamed(host, "PublishViewController");
        for (int i = 0; i < screensAbove; ++i)
            pushNamed(host, "ChooseTopicViewController");
        auto* picker = host.push(new FriendPickerViewController({nullptr, opener}));
        QVERIFY(picker->isInvitation());
        QVERIFY(host.harness.waitForReplies("searchfriend"));
        QCOMPARE(picker->friends().size(), 18);
        QString tappedId;
        if (tapRow >= 0) {
            tappedId = picker->friends().at(tapRow)->user_id.text();
            QVERIFY(host.tapRow(picker->table(), tapRow));
        }
        if (tapRow == 3)
            TestHarness::grab(&host.window, "people-friend-picker-invitation");
        QVERIFY(host.driver.tap(doneButton(host)));
        host.finishTransitions();
        QCOMPARE(posted.size(), 1);
        if (invited.isEmpty()) {
            QVERIFY(posted.first().isEmpty());
        } else {
            const QVariantMap record = posted.first().value("textOne").toMap();
            QCOMPARE(record.value("user_id").toString(), tappedId);
            QCOMPARE(tappedId.isEmpty(), invited == "(nobody)");
            QCOMPARE(record.value("user_name").toString().isEmpty(), false);
        }
        QCOMPARE(host.nav->topViewController(), publish);
    }
};

LUMEKO_TEST(FriendPickerTest)
#include "FriendPickerTest.moc"
