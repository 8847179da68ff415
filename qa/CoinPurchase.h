#pragma once

#include "platform/services/StoreTransactionObserver.h"

#include <QObject>

// Buys one of the app's store products (the coin is number 2) through the store's payment
// queue. It holds no state between purchases; the pay object keeps the latest purchaser alive
// while its request and transactions are pending. Nothing in the app starts a purchase yet.
class CoinPurchase : public QObject, public StoreTransactionObserver {
    Q_OBJECT
public:
    static constexpr int coin = 2;

    CoinPurchase() = default;
    ~CoinPurchase() override;

    // The product identifier of product `number`; "" for a number the store does not sell.
    static QString productIdentifier(int number);

    // True when the device allows payments (the purchaser then watches the queue); otherwise
    // the user is told, and false.
    bool validateAuthorization();
    void requestProductData(int number);

    void updatedTransactions(const QList<StoreTransaction>& transactions) override;

private:
    bool watching_ = false;
};
