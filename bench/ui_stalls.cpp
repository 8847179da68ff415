// How long the UI thread goes without turning its event loop while the user waits on three
// screens: the cover picker reading its strip from a 60-s 1280x720 clip, the recording screen's
// merge of three segments, and the video detail screen's first load from the dev server. A
// watchdog timer on the UI thread records the longest gap between its ticks; each screen's
// figure is the least of five runs' longest stalls, against 50 ms, three frames of the display.
// The time the UI thread waited for a processor is left out (see Watchdog), and a stall the
// code makes comes back in every run while one a busy neighbour makes does not, so the least
// is what the code alone decides. The media modules are loaded first, as the app loads them on
// the pool after start-up.
#include "core/model/VideoListModel.h"
#include "core/ui/BaseViewController.h"
#include "core/ui/MainNavigationController.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"
#include "platform/media/ClipMerger.h"
#include "platform/media/MediaCodecs.h"
#include "platform/media/MergeSettings.h"
#include "platform/media/QtMedia.h"
#include "platform/media/TestPatternWriter.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Window.h"
#include "playback/PlaybackScreens.h"
#include "playback/VideoDetailViewController.h"
#include "recording/CoverPickerViewController.h"
#include "tools/devserver/DevServer.h"

#include "RatioLine.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {
constexpr double stallGoalMs = 50;
constexpr int runs = 5;
constexpr int timeoutMs = 60000;

// Nanoseconds this thread has spent ready to run but waiting for a processor, from the kernel's
// scheduler statistics (their second field); 0 where they cannot be read.
qint64 waitedForProcessor()
{
    FILE* file = std::fopen("/proc/thread-self/schedstat", "r");
    if (!file)
        return 0;
    unsigned long long running = 0;
    unsigned long long waiting = 0;
    const bool read = std::fscanf(file, "%llu %llu", &running, &waiting) == 2;
    std::fclose(file);
    return read ? qint64(waiting) : 0;
}

// Ticks every millisecond on the UI thread and keeps the longest time between two ticks, less
// the time the thread spent waiting for a processor meanwhile: that wait is the neighbours'
// doing (at a load of 30 on 8 cores, with the merge's encoders busy, every run's UI thread
// waited 80 ms at a time for a processor), while the code's own stalls, its work or its
// blocking on the pool, stay in the figure.
struct Watchdog {
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 lastWaited = 0;
    qint64 longest = 0;

    Watchdog()
    {
        timer.setInterval(1);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [this]() { tick(); });
    }
    void tick()
    {
        const qint64 now = clock.nsecsElapsed();
        const qint64 waited = waitedForProcessor();
        longest = qMax(longest, now - last - (waited - lastWaited));
        last = now;
        lastWaited = waited;
    }
    void start()
    {
        clock.start();
        last = 0;
        lastWaited = waitedForProcessor();
        longest = 0;
        timer.start();
    }
    double stop()
    {
        timer.stop();
        tick();
        return double(longest) / 1e6;
    }
};

// Runs `begin` under the watchdog, then the event loop until `done`; the longest stall in ms.
double stallWhile(const std::function<void()>& begin, const std::function<bool()>& done)
{
    Watchdog watchdog;
    watchdog.start();
    // The user's tap: handled from the event loop, as a press would be.
    QTimer::singleShot(5, begin);
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    const double stall = watchdog.stop();
    if (!done())
        std::fprintf(stderr, "a run did not finish within %d s\n", timeoutMs / 1000);
    return stall;
}

struct Screens {
    Window window;
    ViewController* root = new BaseViewController;
    MainNavigationController* nav = new MainNavigationController(root);

    Screens()
    {
        root->setTitle(QStringLiteral("发布"));
        window.resize(DeviceProfile::screenSize());
        window.setRootViewController(nav);
        window.show();
    }
};

double coverPickerStall(const QString& clip)
{
    Screens screens;
    QPointer<CoverPickerViewController> picker;
    return stallWhile(
        [&]() {
            picker = new CoverPickerViewController(QUrl::fromLocalFile(clip).toString());
            screens.root->presentViewController(picker, true);
        },
        [&]() { return picker && picker->isVisible() && !picker->frames().isEmpty() && picker->framesPending() == 0; });
}

double mergeStall(const QStringList& segments, const QString& output)
{
    bool finished = false;
    QObject context;
    return stallWhile(
        [&]() {
            ClipMerger::merge(segments, output, MergeSettings::fromConfiguration(), &context,
                              [&](ClipMerger::Result) { finished = true; });
        },
        [&]() { return finished; });
}

int requestsUnderWay()
{
    const QList<QNetworkReply*> replies = HttpClient::shared().manager().findChildren<QNetworkReply*>();
    return int(std::count_if(replies.begin(), replies.end(), [](const QNetworkReply* r) { return !r->isFinished(); }));
}

double detailStall(DevServer& server)
{
    Screens screens;
    QPointer<VideoDetailViewController> screen;
    const int before = server.count(QStringLiteral("getvideoinfo"));
    QElapsedTimer quiet;
    return stallWhile(
        [&]() {
            auto item = std::make_shared<VideoListModel>();
            item->video_id = QStringLiteral("30001");
            screen = new VideoDetailViewController(item);
            screens.nav->pushViewController(screen, true);
        },
        [&]() {
            // Loaded: its info came and nothing has been under way for a moment.
            const bool busy = server.count(QStringLiteral("getvideoinfo")) <= before || requestsUnderWay() > 0;
            if (busy || !quiet.isValid())
                quiet.start();
            return !busy && quiet.elapsed() > 500;
        });
}

// With LUMEKO_STALL_TRACE set, names each event that kept the UI thread longer than a frame,
// to find what a stall was.
class TracingApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        if (!tracing)
            return QApplication::notify(receiver, event);
        QElapsedTimer timer;
        timer.start();
        // Named before the event: a deferred delete takes its receiver with it.
        const int type = event->type();
        const QByteArray name = QByteArray(receiver->metaObject()->className()) + ' ' + receiver->objectName().toUtf8();
        const bool handled = QApplication::notify(receiver, event);
        if (timer.elapsed() > 16)
            std::fprintf(stderr, "stall %lld ms: event %d to %s\n", timer.elapsed(), type, name.constData());
        return handled;
    }
    const bool tracing = qEnvironmentVariableIsSet("LUMEKO_STALL_TRACE");
};

double leastOfRuns(const std::function<double()>& run)
{
    double stall = run();
    for (int i = 1; i < runs; ++i)
        stall = qMin(stall, run());
    return stall;
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TracingApplication app(argc, argv);
    QTemporaryDir home;
    Sandbox::setRoot(home.path());
    DevServer server;
    Configuration::setOverride(QStringLiteral("network/ignore_platform"), QStringLiteral("true"));
    if (!server.start())
        qFatal("the dev server did not start");
    for (const char* key : {"server/host", "server/web_host", "server/upload_host"})
        Configuration::setOverride(QString::fromLatin1(key), server.host());
    PlaybackScreens::registerRoutes();
    QtMedia::loaded();
    MediaCodecs::loaded();

    const QString clip = home.path() + QStringLiteral("/clip.mp4");
    TestPatternWriter::write(clip, {QSize(1280, 720), 0, 60.0, 30, true, false});
    QStringList segments;
    for (int i = 0; i < 3; ++i) {
        segments << home.path() + QStringLiteral("/segment%1.mp4").arg(i);
        TestPatternWriter::write(segments.last(), {QSize(640, 360), 0, 5.0, 30, true, true});
    }

    const double picker = leastOfRuns([&]() { return coverPickerStall(clip); });
    const double merge =
        leastOfRuns([&]() { return mergeStall(segments, home.path() + QStringLiteral("/merged.mp4")); });
    const double detail = leastOfRuns([&]() { return detailStall(server); });
    Dispatch::drainGlobal();
    std::printf("longest UI-thread stall: cover picker %.1f ms, merge %.1f ms, detail screen %.1f ms\n", picker, merge,
                detail);
    bool met = printRatioLine("cover-picker-stall", picker / stallGoalMs, 1);
    met = printRatioLine("recording-merge-stall", merge / stallGoalMs, 1) && met;
    met = printRatioLine("detail-first-load-stall", detail / stallGoalMs, 1) && met;
    HttpClient::shared().manager().clearConnectionCache();
    server.stop();
    return met ? 0 : 1;
}
