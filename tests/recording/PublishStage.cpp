/*
 * Sets up a signed-in app with the publish screen on top and offers the steps that tests repeat on
 * it. The constructor prepares the files first and makes the screen afterwards, because the screen
 * reads them as it loads. The other methods drive the screen's widgets or collect the
 * notifications it posts, and those that move the keyboard also wait for the slide to end.
 */
#include "tests/recording/PublishStage.h"

#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "helpers/SharedHelpers.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/Sandbox.h"
#include "platform/media/TestPatternWriter.h"
#include "platform/ui/KeyboardLift.h"
#include "platform/ui/TextView.h"
#include "recording/UploadOverlayView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUrl>

PublishStage::PublishStage(const Options& options) : stage(SmallCamera::settings(), options.screenSize)
{
    stage.harness.signIn(options.mobile);
    // The file has to exist before the screen is made, since its presence is what puts the screen
    // on the answer road.
    if (options.question)
        options.question->writeQuestionFile(AppFilePaths::answeringQuestion());
    PublishRequest request;
    request.videoUrl = QUrl::fromLocalFile(writeClip(options.clipName, options.clip)).toString();
    request.comeFromActivityDetail = options.comeFromActivityDetail;
    if (options.albumRefused) {
        // A file where the album's folder should be: the folder can be neither made nor used.
        const QString album = PublishViewController::albumFolder();
        // The real folder goes first, as a file cannot be opened for writing where a folder
        // stands. Opening the blocker is enough to create it.
        QDir(album).removeRecursively();
        QFile blocker(album);
        if (!blocker.open(QIODevice::WriteOnly))
            qWarning("The album's blocker could not be made");
    }
    screen = new PublishViewController(request);
    stage.road = new NavigationController(screen);
    stage.window.presentViewController(stage.road, false);
    stage.window.finishTransition();
    // Without the wait the events are handled only once, so a test can act while the clip is still
    // being read.
    if (options.waitForReads)
        stage.settle();
    else
        QCoreApplication::processEvents();
}

QString PublishStage::writeClip(const QString& name, TestPatternClip clip)
{
    QDir().mkpath(Sandbox::documents() + "/videos");
    const QString path = Sandbox::documents() + "/videos/" + name;
    // A default QSize is invalid and becomes 64 x 36, small enough to write quickly; a size set by
    // the caller is kept.
    clip.uprightSize = clip.uprightSize.isValid() ? clip.uprightSize : QSize(64, 36);
    TestPatternWriter::write(path, clip);
    return path;
}

bool PublishStage::typeDescription(const QString& text)
{
    if (!stage.driver.type(QStringLiteral("textView"), text))
        return false;
    stage.harness.advance(KeyboardLift::liftMs);
    return true;
}

bool PublishStage::closeKeyboard()
{
    if (!stage.driver.tap(QStringLiteral("keyboardDone")))
        return false;
    stage.harness.advance(KeyboardLift::liftMs);
    return true;
}

bool PublishStage::publishWith(const QString& text)
{
    // The text is set directly and no keyboard comes up, so the button can be tapped without
    // waiting for a lift.
    screen->findChild<TextView*>("textView")->setText(text);
    return stage.driver.tap("publishButton");
}

bool PublishStage::uploadEnded()
{
    // The pointer is checked first because the screen may already be destroyed. An overlay that
    // has not appeared yet also counts as ended.
    return stage.harness.waitFor([this]() { return !screen || !screen->overlay()->isVisible(); });
}

QString PublishStage::description() const
{
    return screen->findChild<TextView*>("textView")->text();
}

void PublishStage::listen(const QStringList& names)
{
    // The handlers hold a pointer to this stage, so it must not be moved or copied after
    // listening.
    for (const QString& name : names)
        NotificationCenter::shared().addObserver(&stage.window, name,
                                                 [this](const Notification& note) { posted << note; });
}

QStringList PublishStage::postedNames() const
{
    QStringList names;
    for (const Notification& note : posted)
        names << note.name;
    return names;
}

MyQuestionModel PublishStage::questionAskedHoursAgo(double hours)
{
    MyQuestionModel question;
    question.comefromQuestion = true;
    // An open question the sample fan put to the star.
    question.question_id = "41001";
    question.question_text = "怎么练核心？";
    // Before the stage's clock is installed: the moment it starts from.
    question.question_time = ManualClock()
                                 .now()
                                 .addSecs(qint64(-hours * 3600))
                                 .toTimeZone(SharedHelpers::serverZone())
                                 .toString("yyyy-MM-dd HH:mm:ss")
        + ".0";
    question.questionIndexPath = IndexPath::forRow(3);
    return question;
}
