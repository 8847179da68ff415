#pragma once

#include "core/model/MyQuestionModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/TestPatternClip.h"
#include "recording/PublishViewController.h"
#include "tests/recording/RecordingStage.h"

#include <QPointer>
#include <optional>

// The publish screen for a recorded clip on its own road, signed in, as the preview pushes it.
struct PublishStage {
    struct Options {
        QString clipName = QStringLiteral("20260101120000merge.mp4");
        TestPatternClip clip;
        bool comeFromActivityDetail = false;
        // Written as the question file before the screen loads: the answer road.
        std::optional<MyQuestionModel> question;
        QSize screenSize;
        // Who is signed in: the fan, or the star for an answer.
        QString mobile = QStringLiteral("13800138000");
        // Whether the stage waits for what the screen reads on the pool (its clip) before the
        // test goes on.
        bool waitForReads = true;
        // The album cannot be reached, as when the user refused the app access to it.
        bool albumRefused = false;
    };

    RecordingStage stage;
    QPointer<PublishViewController> screen;
    // The notifications heard since listen(), in order.
    QList<Notification> posted;

    explicit PublishStage(const Options& options);
    PublishStage() : PublishStage(Options()) {}

    // A question the server says was asked `hours` before the stage's clock starts (its times
    // are UTC+8, with ".0"), as the answer road carries it.
    static MyQuestionModel questionAskedHoursAgo(double hours);
    // A recorded clip of the test pattern in Documents' "videos", as the merge leaves it.
    static QString writeClip(const QString& name, TestPatternClip clip = {});

    void listen(const QStringList& names);
    QStringList postedNames() const;

    // Types the description; the user then waits for the screen to come up above the keyboard
    // before reaching for its buttons.
    bool typeDescription(const QString& text);
    // "完成" over the keyboard, and the wait for the keyboard and the screen to go back down.
    bool closeKeyboard();
    bool publishWith(const QString& text);
    bool uploadEnded();
    QString description() const;
};
