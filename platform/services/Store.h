#pragma once

#include "platform/services/StoreTransactionObserver.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

// The app store's stand-in. There is no store on this machine, so whether the device allows
// payments and which products exist come from the settings ("store/payments_allowed",
// "store/products") or from a test; a payment added to the queue goes through "purchasing" and
// then ends as the test (or, unscripted, "purchased") says. Every answer arrives later, on the
// main thread.
class Store : public QObject {
    Q_OBJECT
public:
    struct Product {
        QString productIdentifier;
    };
    using ProductsReceived = std::function<void(const QList<Product>& products)>;
    using RequestFailed = std::function<void(const QString& errorDescription)>;

    static Store& shared();

    bool canMakePayments() const;
    // Looks the identifiers up; exactly one callback runs, never once `context` is gone.
    void requestProducts(const QStringList& identifiers, QObject* context, ProductsReceived received,
                         RequestFailed failed);

    // The payment queue. Observers are not owned; they must remove themselves before they go.
    void addTransactionObserver(StoreTransactionObserver* observer);
    void removeTransactionObserver(StoreTransactionObserver* observer);
    void addPayment(const Product& product);
    void finishTransaction(const StoreTransaction& transaction);
    // Transactions not finished yet.
    QList<StoreTransaction> transactions() const { return queue_; }

    // Tests.
    void setPaymentsAllowed(bool allowed) { allowed_ = allowed; }
    void setProducts(const QStringList& identifiers) { products_ = identifiers; }
    void failProductRequests(const QString& errorDescription) { requestError_ = errorDescription; }
    void scriptPaymentOutcome(StoreTransaction::State state) { outcome_ = state; }
    int paymentCount() const { return payments_; }
    QStringList finishedTransactions() const { return finished_; }
    void reset();

private:
    Store() = default;
    void settle(StoreTransaction transaction);
    void tellObservers(const StoreTransaction& transaction);

    std::optional<bool> allowed_;
    std::optional<QStringList> products_;
    QString requestError_;
    StoreTransaction::State outcome_ = StoreTransaction::State::Purchased;
    QList<StoreTransactionObserver*> observers_;
    QList<StoreTransaction> queue_;
    QStringList finished_;
    int payments_ = 0;
};
