/*
 * Simulates product lookups and a payment queue. A lookup fixes its answer when it is requested
 * and posts it. A payment is queued at once, then observers hear of it in two posted steps: first
 * as purchasing, then with the scripted outcome. It stays in the queue until finishTransaction
 * takes it out.
 */
#include "platform/services/Store.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Dispatch.h"

Store& Store::shared()
{
    static Store* store = new Store;
    return *store;
}

bool Store::canMakePayments() const
{
    return allowed_.value_or(Configuration::boolValue(QStringLiteral("store/payments_allowed")));
}

void Store::requestProducts(const QStringList& identifiers, QObject* context, ProductsReceived received,
                            RequestFailed failed)
{
    // A list set by a test replaces the setting even when it is empty, which makes every product
    // unknown.
    const QStringList known =
        products_.value_or(Configuration::value(QStringLiteral("store/products")).split(' ', Qt::SkipEmptyParts));
    // Results follow the order asked for and keep repeats: with "a b" known, asking for b, x, b
    // finds b, b.
    QList<Product> found;
    for (const QString& identifier : identifiers)
        if (known.contains(identifier))
            found.append({identifier});
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    // The capture copies the products and the error now, so later test settings do not alter this
    // answer. A non-empty error wins over found products.
    Dispatch::main(this, [=, error = requestError_]() {
        if (hasContext && !guard)
            return;
        if (!error.isEmpty())
            failed(error);
        else
            received(found);
    });
}

void Store::addTransactionObserver(StoreTransactionObserver* observer)
{
    if (!observers_.contains(observer))
        observers_.append(observer);
}

void Store::removeTransactionObserver(StoreTransactionObserver* observer)
{
    observers_.removeAll(observer);
}

void Store::addPayment(const Product& product)
{
    // The counter makes the identifiers distinct: "store-1", "store-2" and so on, starting again
    // at 1 after reset().
    ++payments_;
    StoreTransaction transaction{QStringLiteral("store-%1").arg(payments_), product.productIdentifier,
                                 StoreTransaction::State::Purchasing};
    queue_.append(transaction);
    Dispatch::main(this, [this, transaction]() {
        tellObservers(transaction);
        settle(transaction);
    });
}

void Store::settle(StoreTransaction transaction)
{
    // The outcome is read here rather than in addPayment, so a script set while the payment was
    // waiting still applies.
    transaction.state = outcome_;
    // The queue holds its own copy of the transaction, which must change too or transactions()
    // would go on showing it as purchasing.
    for (StoreTransaction& queued : queue_)
        if (queued.transactionIdentifier == transaction.transactionIdentifier)
            queued.state = outcome_;
    Dispatch::main(this, [this, transaction]() { tellObservers(transaction); });
}

void Store::tellObservers(const StoreTransaction& transaction)
{
    // An observer may remove itself while it hears.
    const QList<StoreTransactionObserver*> observers = observers_;
    // The loop walks a copy, and the check against the live list skips an observer that an earlier
    // one removed, since its pointer may no longer be valid. One added during the round waits for
    // the next.
    for (StoreTransactionObserver* observer : observers)
        if (observers_.contains(observer))
            observer->updatedTransactions({transaction});
}

void Store::finishTransaction(const StoreTransaction& transaction)
{
    for (qsizetype i = 0; i < queue_.size(); ++i)
        if (queue_.at(i).transactionIdentifier == transaction.transactionIdentifier) {
            // Only a transaction still queued is recorded, so finishing it twice lists it once.
            queue_.removeAt(i);
            finished_.append(transaction.transactionIdentifier);
            return;
        }
}

void Store::reset()
{
    allowed_.reset();
    products_.reset();
    requestError_.clear();
    outcome_ = StoreTransaction::State::Purchased;
    observers_.clear();
    queue_.clear();
    finished_.clear();
    payments_ = 0;
}
