#include "tests/support/TestHarness.h"

#include "tests/support/LimitsWorld.h"
#include "tests/support/MarkupReplies.h"
#include "tests/support/ScreenCheck.h"
#include "tools/devserver/transport/MessagingHub.h"

#include "app/routes/AppRoutes.h"
#include "core/net/RequestService.h"
#include "core/notices/NoticeStore.h"
#include "core/session/Session.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/HttpClient.h"
#include "platform/services/ImagePickerController.h"
#include "platform/services/ShareClient.h"
#include "platform/services/SocialClient.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/ClockAnimation.h"
#include "platform/ui/ImageLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <QTest>
#include <QWidget>

namespace {
// The world a variant of the tests asks for: markup in every typed text, or every text at its limit.
void installWorld(DevServer& server)
{
    if (MarkupReplies::wanted())
        MarkupReplies::install(server);
    else if (LimitsWorld::wanted())
        LimitsWorld::install(server);
}
}

TestHarness::TestHarness()
{
    Sandbox::setRoot(home_.path());
    Clock::install(&clock_);
    // The server's world is dated from the test's clock.
    server_ = std::make_unique<DevServer>();
    resetScreenAndAnimations();
    Configuration::setOverride("network/ignore_platform", "true");
    if (!server_->start())
        qFatal("dev server did not start");
    installWorld(*server_);
    ScreenCheck::forgetMissingPictures();
    for (const char* key : {"server/host", "server/web_host", "server/upload_host"})
        Configuration::setOverride(key, server_->host());
    Configuration::setOverride("server/store_page", server_->url("/store/lumeko"));
    Session::resetForTesting();
    // Tests read the notice store's file right after a change.
    NoticeStore::setWaitsForEachWrite(true);
    SocialClient::shared().reset();
    ShareClient::shared().reset();
    ImagePickerController::resetForTesting();
    AlertCenter::shared().dismissAll();
    NotificationCenter::shared().clearPosted();
    // Every screen as the app registers them; a test that swaps one gets them all back here.
    AppRoutes::registerAll();
}

QString TestHarness::restartServer(const QString& dataFolder, const std::function<void()>& whileDown)
{
    const quint16 port = server_->port();
    const quint16 hubPort = server_->messaging().port();
    HttpClient::shared().manager().clearConnectionCache();
    server_.reset();
    if (whileDown)
        whileDown();
    server_ = std::make_unique<DevServer>();
    if (const QString refusal = server_->useDataFolder(dataFolder); !refusal.isEmpty())
        return refusal;
    if (!server_->start(port))
        return QStringLiteral("the port %1 is taken").arg(port);
    server_->messaging().setListenAddress(QStringLiteral("127.0.0.1"), hubPort);
    if (hubPort != 0 && !server_->messaging().ensureStarted())
        return QStringLiteral("the messaging port %1 is taken").arg(hubPort);
    installWorld(*server_);
    return {};
}

QStringList TestHarness::commandsReceived() const
{
    QStringList commands;
    for (const ReceivedRequest& request : server_->received())
        commands.append(request.command);
    return commands;
}

TestHarness::~TestHarness()
{
    settle();
    // A request the test did not wait for (the launch's version check, say) would otherwise
    // end in the next test: failing against this server once it is stopped, with the network
    // alert over that test's screens, or handing it this server's reply.
    dropRequests();
    // A reply that finished while the test settled is still being decoded on the reply worker.
    // The key comes from this test's sandbox: decoded after the next test has made its own, it
    // would read as garbage, and the next test would meet "服务器返回的数据无法识别" over its
    // screens.
    settle();
    Session::resetForTesting();
    AlertCenter::shared().dismissAll();
    // Idle kept-alive connections would hold the dev server's workers, and so its stop, for
    // seconds.
    HttpClient::shared().manager().clearConnectionCache();
    server_->stop();
    Clock::install(nullptr);
    resetScreenAndAnimations();
}

void TestHarness::dropRequests()
{
    HttpClient::shared().resetForTesting();
    // The pictures whose downloads went with them would wait for good, and hold back every later
    // load of their addresses.
    ImageLoader::shared().resetForTesting();
}

void TestHarness::resetScreenAndAnimations()
{
    // The screen size is a configuration override; the other overrides go with it.
    Configuration::clearOverrides();
    ClockAnimation::setInstant(false);
}

bool TestHarness::waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool TestHarness::waitUntilQuiet()
{
    do {
        if (!waitFor([]() { return requestsUnderWay() == 0; }))
            return false;
        settle();
    } while (requestsUnderWay() > 0);
    return true;
}

bool TestHarness::waitForReplies(const QString& command, int count)
{
    const bool done = waitFor([&]() { return server_->count(command) >= count && requestsUnderWay() == 0; });
    settle();
    return done;
}

int TestHarness::requestsUnderWay()
{
    const QList<QNetworkReply*> replies = HttpClient::shared().manager().findChildren<QNetworkReply*>();
    // A reply that has come back is still under way while the pool decodes it.
    return int(std::count_if(replies.begin(), replies.end(),
                             [](const QNetworkReply* reply) { return !reply->isFinished(); }))
        + RequestService::shared().repliesUnderWay();
}

void TestHarness::settle()
{
    RequestService::shared().waitForReplyWorker();
    Dispatch::drainGlobal();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void TestHarness::signIn(const QString& mobile)
{
    const auto user = server_->data().userWhere("mobile_number", mobile);
    if (!user)
        qFatal("no sample user with that phone");
    // As a sign-in: the server issues the session and messaging tokens.
    const SampleData::SessionTokens tokens = server_->data().openSession(user->value("user_id").toString());
    Session& session = Session::shared();
    session.sessionModel().lumeko_token = tokens.session;
    session.sessionModel().user_id = user->value("user_id").toString();
    session.sessionModel().user_name = user->value("user_name").toString();
    session.sessionModel().rong_token = tokens.messaging;
    session.sessionModel().user_type = user->value("user_type").toString();
    session.sessionModel().answer_droit = user->value("answer_droit").toString();
    for (const char* kind : {"icon", "image", "video"})
        session.sessionModel().setValue(QString("qiniu_upload_%1_token").arg(kind),
                                        server_->data().uploadToken(kind, user->value("user_id").toString()));
    session.sessionModel().qiniu_web_icon_base = server_->host() + "/media";
    session.sessionModel().qiniu_web_image_base = server_->host() + "/media";
    session.sessionModel().qiniu_web_video_base = server_->host() + "/media";
    session.saveSessionModel();
}

QString TestHarness::grab(QWidget* widget, const QString& name)
{
    QString folder = qEnvironmentVariable("LUMEKO_GRABS");
    if (folder.isEmpty())
        folder = QStringLiteral(LUMEKO_GRABS_DIR);
    QDir().mkpath(folder);
    const QString path = folder + "/" + name + ".png";
    widget->grab().save(path);
    // A grab is what a user sees: it must be right, not only drawn.
    // With markup in every text the layout is not the real one: that run checks the markup only.
    QStringList problems = MarkupReplies::wanted() ? QStringList() : ScreenCheck::problems(widget);
    for (const QString& picture : ScreenCheck::missingPictures())
        problems << "picture \"" + picture + "\" is missing";
    for (const QString& label : ScreenCheck::markupDrawn(widget))
        problems << label + " draws markup from outside";
    for (const QString& label : ScreenCheck::shownInPart(widget))
        problems << label + " shows only a part of its text (it holds U+009C)";
    if (!problems.isEmpty())
        QTest::qFail(qPrintable(name + ": " + problems.join("; ")), __FILE__, __LINE__);
    return path;
}

QString TestHarness::testData(const QString& name)
{
    // ctest names the folder; a test program run by hand reads the source tree's.
    const QString folder = qEnvironmentVariable("LUMEKO_TEST_DATA", QStringLiteral(LUMEKO_TEST_DATA_DIR));
    return folder + "/" + name;
}

void TestHarness::flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
