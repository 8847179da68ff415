/*
 * Takes a purchase from permission check to payment queue. validateAuthorization() comes first,
 * since it registers this object for the transaction updates; requestProductData() then looks the
 * product up and queues a payment for it. The outcome arrives later in updatedTransactions(),
 * which decides what is finished on the queue.
 */
#include "qa/CoinPurchase.h"

#include "platform/services/Store.h"
#include "platform/ui/AlertCenter.h"

#include <QDebug>

namespace {
const QStringList products{QStringLiteral("com.quorvalabs.lumeko.football"),
                           QStringLiteral("com.quorvalabs.lumeko.watercup"),
                           QStringLiteral("ccom.quorva.lumekai.bobi")};
}

// Unregisters only if validateAuthorization() registered it, so the store keeps no pointer to a
// destroyed observer.
CoinPurchase::~CoinPurchase()
{
    if (watching_)
        Store::shared().removeTransactionObserver(this);
}

QString CoinPurchase::productIdentifier(int number)
{
    // value() yields an empty string for a negative number or one past the end, where indexing
    // would be out of bounds.
    return products.value(number);
}

bool CoinPurchase::validateAuthorization()
{
    if (!Store::shared().canMakePayments()) {
        AlertCenter::shared().show({QStringLiteral("提示"),
                                    QStringLiteral("您的手机没有打开程序内付费购买"),
                                    {QStringLiteral("关闭")},
                                    0,
                                    {}});
        // Returns without watching the queue, so the destructor has nothing to undo.
        return false;
    }
    Store::shared().addTransactionObserver(this);
    watching_ = true;
    return true;
}

void CoinPurchase::requestProductData(int number)
{
    const QString identifier = productIdentifier(number);
    Store::shared().requestProducts(
        identifier.isEmpty() ? QStringList() : QStringList{identifier}, this,
        [](const QList<Store::Product>& found) {
            // One identifier was asked for, so the first product is the one to buy; an empty
            // result ends here with no payment and no message.
            if (!found.isEmpty())
                Store::shared().addPayment(found.first());
        },
        [](const QString& error) {
            AlertCenter::shared().show({QStringLiteral("Alert"), error, {QStringLiteral("Close")}, 0, {}});
        });
}

void CoinPurchase::updatedTransactions(const QList<StoreTransaction>& transactions)
{
    for (const StoreTransaction& transaction : transactions) {
        switch (transaction.state) {
        case StoreTransaction::State::Purchasing:
            qInfo().noquote() << "商品添加进列表";
            break;
        case StoreTransaction::State::Purchased:
            // Left unfinished on purpose: nothing credits the coin yet (no server command takes
            // it), and a finished transaction could never be delivered later.
            qInfo().noquote() << "transactionIdentifier =" << transaction.transactionIdentifier;
            break;
        case StoreTransaction::State::Failed:
        case StoreTransaction::State::Restored:
            Store::shared().finishTransaction(transaction);
            break;
        // Still undecided: it stays on the queue until an update brings another state.
        case StoreTransaction::State::Deferred:
            break;
        }
    }
}
