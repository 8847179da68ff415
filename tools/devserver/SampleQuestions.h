#pragma once

#include <QHash>
#include <QSet>
#include <QVariantMap>
#include <functional>
#include <mutex>
#include <optional>

// The dev server's answered questions, star ranking and payment orders. Questions of the
// sample star 林教练 (10002) and two more answerers, asked by 陈跑跑 (10001): 45 featured and
// 50 new ones (pages of 20), every fourth private, onlooker counts on both sides of 100000.
// Question "40003" has no playable address. Who has paid to watch which answer and the orders
// placed are kept per server; safe on the connection threads.
class SampleQuestions {
public:
    static constexpr int featuredCount = 45;
    static constexpr int newCount = 50;
    static constexpr int rankingCount = 23;
    static inline const QString unplayableQuestion = QStringLiteral("40003");

    // `mediaBase` gives the server's "http://host:port/media" (known once it listens).
    explicit SampleQuestions(std::function<QString()> mediaBase) : mediaBase_(std::move(mediaBase)) {}

    // List item `i` of the featured (`fresh` false) or new list.
    QVariantMap listItem(int i, bool fresh) const;
    QVariantMap rankingItem(int i) const;
    // The detail as `viewer` (a user id, "" for nobody) sees it.
    std::optional<QVariantMap> detail(const QString& questionId, const QString& viewer) const;

    // A new order for `userId`; "1" asks a star, "2" watches an answer.
    QString placeOrder(const QString& userId, const QString& flag, const QString& questionId);
    // Confirms an order of `userId`: its "pay_state" ("1" paid), or nothing for an unknown order.
    std::optional<QString> confirm(const QString& userId, const QString& orderId);

    QString paySwitch() const;
    void setPaySwitch(const QString& value);

private:
    struct Order {
        QString userId;
        QString flag;
        QString questionId;
    };
    static int numberOf(const QString& questionId);

    std::function<QString()> mediaBase_;
    mutable std::mutex mutex_;
    QHash<QString, QSet<QString>> observers_;  // question id -> users who paid
    QHash<QString, Order> orders_;
    int nextOrder_ = 1;
    QString paySwitch_ = QStringLiteral("true");
};
