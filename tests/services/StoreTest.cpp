/*
 * Exercises the shared Store through its two asynchronous paths. A product request answers through
 * one of two callbacks, and a payment reports its progress to a registered observer; in both cases
 * nothing is checked until settle() has run. The outcome is scripted beforehand, and the store is
 * reset around each test so that transactions and scripted failures do not leak into the next one.
 */
#include "platform/services/Store.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

namespace {
// Keeps the states in the order they arrive, across calls, so that a test can compare the whole
// sequence.
struct Watcher : StoreTransactionObserver {
    QList<StoreTransaction::State> states;
    void updatedTransactions(const QList<StoreTransaction>& transactions) override
    {
        for (const StoreTransaction& transaction : transactions)
            states.append(transaction.state);
    }
};
}

class StoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest also runs init() and cleanup() around each data row, which is why all three payment
    // rows can expect the identifier "store-1".
    void init() { Store::shared().reset(); }
    void cleanup() { Store::shared().reset(); }

    void productsComeFromTheSettings()
    {
        TestHarness harness;
        QVERIFY(Store::shared().canMakePayments());
        QStringList found;
        // An identifier the settings don't know is left out of the answer: two are asked for, one
        // comes back.
        Store::shared().requestProducts({"ccom.quorva.lumekai.bobi", "unknown"}, nullptr,
                                        [&](const QList<Store::Product>& products) {
                                            for (const auto& product : products)
                                                found.append(product.productIdentifier);
                                        },
                                        {});
        QVERIFY(found.isEmpty());  // later, never inside the call
        harness.settle();
        QCOMPARE(found, QStringList{"ccom.quorva.lumekai.bobi"});
    }

    void aFailedRequestSaysWhy()
    {
        TestHarness harness;
        Store::shared().failProductRequests("无法连接到商店");
        QString error;
        Store::shared().requestProducts({"ccom.quorva.lumekai.bobi"}, nullptr, {},
                                        [&](const QString& why) { error = why; });
        harness.settle();
        QCOMPARE(error, QString("无法连接到商店"));
    }

    void aPaymentGoesThroughPurchasingToItsOutcome_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("purchased") << int(StoreTransaction::State::Purchased);
        QTest::newRow("failed") << int(StoreTransaction::State::Failed);
        QTest::newRow("deferred") << int(StoreTransaction::State::Deferred);
    }
    void aPaymentGoesThroughPurchasingToItsOutcome()
    {
        QFETCH(int, code);
        const auto outcome = StoreTransaction::State(code);
        TestHarness harness;
        Watcher watcher;
        Store& store = Store::shared();
        // The observer is added before the payment, or it could miss the Purchasing state.
        store.addTransactionObserver(&watcher);
        store.scriptPaymentOutcome(outcome);
        store.addPayment({"ccom.quorva.lumekai.bobi"});
        harness.settle();
        QCOMPARE(watcher.states, (QList<StoreTransaction::State>{StoreTransaction::State::Purchasing, outcome}));
        QCOMPARE(store.transactions().size(), 1);
        // A transaction stays listed until it is finished, whichever way it ended; finishing moves
        // its identifier to the finished list.
        store.finishTransaction(store.transactions().constFirst());
        QVERIFY(store.transactions().isEmpty());
        QCOMPARE(store.finishedTransactions(), QStringList{"store-1"});
        // The watcher lives on this function's stack, so the store must let go of it before the
        // function ends.
        store.removeTransactionObserver(&watcher);
    }
};

LUMEKO_TEST(StoreTest)

#include "StoreTest.moc"
