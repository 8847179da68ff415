#pragma once

#include <QVariantMap>
#include <functional>
#include <optional>

class StateStore;

// The dev server's questions, answers, onlookers, orders and earnings, kept in the state store
// so every list, the detail and the person pages read one set. The sample world: 林教练 (10002)
// and two more stars answered 45 featured and 50 new questions of 李小球 and 赵小飞 (10005,
// 10006), every fourth private, onlooker counts on both sides of 100000; the ranked people who
// are stars answered 20 down to 2 questions of the same fans; 25 questions wait for 林教练 or
// were answered or expired; 10001 asked 8 questions of their own and watched 12 answers.
// Question "40003" stands for an answer whose video was removed: it has no playable address.
// Every operation may be called from any connection thread.
class SampleQuestions {
public:
    static constexpr int featuredCount = 45;
    static constexpr int newCount = 50;
    static constexpr int askedOfStarCount = 25;
    static constexpr int ownQuestionCount = 8;
    static constexpr int watchedCount = 12;
    static inline const QString unplayableQuestion = QStringLiteral("40003");
    static inline const QString unplayableReason = QStringLiteral("the answer video was taken down");
    // What asking a star costs and what watching an answer costs, in fen.
    static constexpr int askPrice = 500;
    static constexpr int onlookPrice = 100;
    // The answer clip every sample answer plays.
    static inline const QString sampleAnswerClip = QStringLiteral("answer-clip.mp4");

    // Rows of a list, each as the wire gives it.
    enum class Rows { Listed, AskedOfStar, OwnQuestion };

    // `mediaBase` gives the server's "http://host:port/media" (known once it listens).
    SampleQuestions(StateStore& store, std::function<QString()> mediaBase);

    // A page of the chosen questions (精选榜), most onlookers first.
    QVariantList featuredPage(int first, int count) const;
    // A page of every public answered question (新vu), the newest answer first.
    QVariantList newestAnswersPage(int first, int count) const;
    // The questions put to `star`, asked by `asker`, or whose answers `viewer` paid to watch.
    QVariantList askedOf(const QString& star, int first, int count) const;
    QVariantList askedBy(const QString& asker, int first, int count) const;
    QVariantList watchedBy(const QString& viewer, int first, int count) const;
    // Answered questions the user asked or answered, for the person page.
    QVariantList answersOf(const QString& userId) const;
    // The star's "answer_total", "question_total" and "play_total" as the store counts them.
    QVariantMap figuresOf(const QString& star) const;
    // An answered question as the feeds show it (element type "3", the answerer both as the
    // answer's and as the row's user); nothing for a question not answered.
    std::optional<QVariantMap> feedItem(const QString& questionId) const;
    // Up to `count` answered public questions of the star (with a clip), as the feeds show them,
    // the newest answer first.
    QVariantList feedItemsOf(const QString& star, int count) const;
    // The detail as `viewer` (a user id, "" for nobody) sees it.
    std::optional<QVariantMap> detail(const QString& questionId, const QString& viewer) const;

    // Each returns the order id, or the refusal as "errtext" (`refusal` set).
    struct Outcome {
        QString orderId;
        QString refusal;
        QString questionId;
    };
    // `price` as sent must be the star's own price.
    Outcome ask(const QString& asker, const QString& star, const QString& text, bool isPrivate, const QString& price);
    // A viewer pays once to watch an answer, at the question's own onlook price; the asker and
    // the star never pay.
    Outcome onlook(const QString& viewer, const QString& questionId, const QString& price);
    // The star's answer: empty on success, else why not.
    QString answer(const QString& star, const QString& questionId, const QString& clipAddress,
                   const QString& coverAddress);
    // Who asked the question ("" for no such question).
    QString askerOf(const QString& questionId) const;
    // An order of `userId` of the kind in `flag`: its "pay_state" ("1" paid), or nothing for an
    // unknown order (or another user's).
    std::optional<QString> confirm(const QString& userId, const QString& orderId, const QString& flag);
    // Earned and spent, in fen.
    QPair<qint64, qint64> balance(const QString& userId) const;

private:
    void addSamples();
    QVariantList rowsOf(Rows kind, const QString& where, const QVariantList& values, int first, int count) const;
    QVariantMap row(Rows kind, const QVariantList& columns) const;
    void credit(const QString& userId, qint64 income, qint64 expense);

    StateStore& store_;
    std::function<QString()> mediaBase_;
};
