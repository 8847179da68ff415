/*
 * Holds the question in pending_ while the server, and then perhaps the user, decides whether it
 * can be answered now. A bound account leads straight to openRecorder(); an unbound one leads to
 * the alert, and from there to the binding screen or to declined(). After the binding screen,
 * bindingSucceeded() picks up the same waiting question.
 */
#include "qa/PayoutBindingCheck.h"

#include "core/net/MyQuestionCommands.h"
#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "helpers/SharedHelpers.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationController.h"
#include "qa/WeChatBindingViewController.h"

#include <QFile>
#include <QPushButton>
#include <utility>

PayoutBindingCheck::PayoutBindingCheck(ViewController* screen, PresentRecorder presentRecorder)
    : QObject(screen), screen_(screen), presentRecorder_(std::move(presentRecorder))
{
}

void PayoutBindingCheck::check(const MyQuestionModel& question, QPushButton* button)
{
    pending_ = question;
    pending_->comefromQuestion = true;
    // The reply can come after the button is destroyed; the QPointer then reads null and enabling
    // is skipped.
    QPointer<QPushButton> guard(button);
    if (button)
        button->setEnabled(false);
    auto enable = [guard]() {
        if (guard)
            guard->setEnabled(true);
    };
    MyQuestionCommands::payoutAccountBound(
        this,
        [this, enable](bool bound) {
            enable();
            answer(bound);
        },
        [enable](const CommandFailure& failure) {
            enable();
            CommandFailure::showRefusal(failure);
        });
}

void PayoutBindingCheck::answer(bool bound)
{
    if (bound)
        return openRecorder();
    const QStringList lines{QStringLiteral("1.您回答问题后的收益会存入此次授权的微信钱包内。"),
                            QStringLiteral(" 2.问题被其他用户付费围观后，所获收益也会存入此次授权的微信钱包内。"),
                            QStringLiteral("3.绑定成功后，您可以直接使用您的微信号登录卢米可")};
    AlertCenter::shared().show({QStringLiteral("请注意"),
                                lines.join('\n'),
                                {QStringLiteral("取消"), QStringLiteral("去绑定")},
                                0,
                                [guard = QPointer(this)](int index) {
                                    if (guard)
                                        guard->declined(index);
                                }});
}

void PayoutBindingCheck::declined(int buttonIndex)
{
    // Index 1 is the second button, the one that goes to binding. pending_ is kept on this path
    // because bindingSucceeded() still needs it.
    if (buttonIndex == 1) {
        if (NavigationController* nav = screen_->navigationController())
            nav->pushViewController(new WeChatBindingViewController, true);
        return;
    }
    pending_.reset();
    QFile::remove(AppFilePaths::answeringQuestion());
}

void PayoutBindingCheck::bindingSucceeded()
{
    openRecorder();
}

void PayoutBindingCheck::openRecorder()
{
    // Taking the question out empties pending_, so a second success cannot open the same question
    // again. With nothing waiting, the recorder gets an empty optional and no file is written.
    const std::optional<MyQuestionModel> question = std::exchange(pending_, std::nullopt);
    // The file has to be written before the recorder is presented; if writing fails, no recorder
    // opens and the question must go through check() again.
    if (question && !question->writeQuestionFile(AppFilePaths::answeringQuestion())) {
        SharedHelpers::showMessage(QStringLiteral("问题保存失败，请重试"));
        return;
    }
    presentRecorder_(question);
}
