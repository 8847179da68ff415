#pragma once

#include "core/model/MyQuestionModel.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QPushButton;
class ViewController;

// Before a star answers: asks the server whether earnings have a WeChat wallet to go to. Bound,
// the question goes to the recorder; not yet, the user is told why and offered the binding
// screen, after whose success the question goes to the recorder. The question file is written
// only right before a recorder opens, and removed when the user declines, so a later plain
// recording never starts as an answer.
class PayoutBindingCheck : public QObject {
    Q_OBJECT
public:
    // Opens the recorder: for the question given (its file written), or a plain one when a
    // binding succeeded with no question waiting.
    using PresentRecorder = std::function<void(const std::optional<MyQuestionModel>& question)>;

    PayoutBindingCheck(ViewController* screen, PresentRecorder presentRecorder);

    // The button stays disabled until the server has answered.
    void check(const MyQuestionModel& question, QPushButton* button);
    // The binding screen reported success.
    void bindingSucceeded();

private:
    void answer(bool bound);
    void openRecorder();
    void declined(int buttonIndex);

    ViewController* screen_;
    PresentRecorder presentRecorder_;
    std::optional<MyQuestionModel> pending_;
};
