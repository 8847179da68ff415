#include "qa/PaymentOrder.h"

#include "core/net/PaymentCommands.h"
#include "core/session/Session.h"
#include "helpers/SharedHelpers.h"

namespace {
QString signedInUser()
{
    return Session::isSignedIn() ? Session::shared().sessionModel().user_id.text() : QString();
}
}

PaymentOrder::PaymentOrder(PaymentResultDelegate* receiver) : owner_(signedInUser())
{
    receiver_.set(receiver);
}

bool PaymentOrder::ownerSignedIn() const
{
    return !owner_.isEmpty() && signedInUser() == owner_;
}

void PaymentOrder::place(const OrderRequest& request)
{
    auto self = shared_from_this();
    auto done = [self](const QString& orderId) { self->accepted(orderId); };
    auto failed = [self](const CommandFailure& failure) {
        if (!self->ownerSignedIn())
            return;
        self->report(1);
        CommandFailure::showRefusal(failure);
    };
    switch (request.kind) {
    case OrderRequest::Kind::StarQuestion:
        purchase_ = PaymentCommands::Purchase::StarQuestion;
        PaymentCommands::askStar(request.answerUser, request.questionText, request.questionPrivate, request.price,
                                 nullptr, done, failed);
        break;
    case OrderRequest::Kind::Onlook:
        purchase_ = PaymentCommands::Purchase::Onlook;
        PaymentCommands::onlook(request.questionId, request.price, nullptr, done, failed);
        break;
    }
}

void PaymentOrder::accepted(const QString& orderId)
{
    orderId_ = orderId;
    report(0);
}

bool PaymentOrder::confirm()
{
    // After a sign-out or an account switch the order is someone else's: confirming it would
    // ask under the new user's token, and tell them of an order they never placed.
    if (orderId_.isEmpty() || confirmed_ || !ownerSignedIn())
        return false;
    confirmed_ = true;
    auto self = shared_from_this();
    PaymentCommands::confirmPayment(
        orderId_, purchase_, nullptr,
        [self](const QString& payState) {
            if (payState == QLatin1String("1"))
                self->report(0);
            else
                self->report(payState == QLatin1String("2") ? 1 : 2);
        },
        [self](const CommandFailure& failure) {
            if (!self->ownerSignedIn())
                return;
            // A refused confirmation only shows the server's text.
            if (failure.refused())
                SharedHelpers::showMessage(failure.text);
            else
                self->report(1);
        });
    return true;
}

void PaymentOrder::report(int code)
{
    if (!ownerSignedIn())
        return;
    // Paid is told once per order, whether by the acceptance or a confirmation.
    if (code == 0) {
        if (toldPaid_)
            return;
        toldPaid_ = true;
    }
    if (PaymentResultDelegate* receiver = receiver_.get())
        receiver->paymentFinished(code);
}
