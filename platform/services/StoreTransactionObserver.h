#pragma once

#include <QList>
#include <QString>

// One payment in the store's queue.
struct StoreTransaction {
    enum class State { Purchasing, Purchased, Failed, Restored, Deferred };

    QString transactionIdentifier;
    QString productIdentifier;
    State state = State::Purchasing;
};

// Hears what happens to the payments in the store's queue.
class StoreTransactionObserver {
public:
    virtual ~StoreTransactionObserver() = default;
    virtual void updatedTransactions(const QList<StoreTransaction>& transactions) = 0;
};
