/*
 * Keeps the paid questions of the dev server in the state store: who asked which star, the
 * answers, who watched them, the orders and the balances. A new store is first filled by
 * addSamples(). Lists run through rowsOf(), which turns each database row into a wire item with
 * row(), while detail() and feedItem() call row() for a single question. Asking, onlooking and
 * answering check the request first, then write their changes in one transaction and book the
 * money through credit(). Times come from Clock and are stored as milliseconds, so the age of an
 * open question can be worked out when it is read or answered.
 */
#include "tools/devserver/world/SampleQuestions.h"
#include "tools/devserver/routes/WireNumber.h"
#include "tools/devserver/world/QuestionPeople.h"
#include "tools/devserver/world/ServerTime.h"
#include "tools/devserver/world/WorldPeople.h"

#include "platform/foundation/Clock.h"
#include "tools/devserver/world/StarFigures.h"
#include "tools/devserver/world/StateStore.h"

#include <limits>

namespace {
// The public lists and the three answers of 10012 pick from here; the ranked stars and the
// questions of 10001 take the index modulo 4, so the long fifth text never shows up among those.
const char* const publicTexts[] = {
    "第一次跑半马，赛前一周应该怎么安排训练和饮食？",
    "膝盖外侧跑完会疼，是跑姿问题还是鞋的问题？",
    "业余球员怎样提高第一脚触球的质量？有没有每天十分钟能练的方法",
    "冬天晨跑需要注意什么",
    "我今年三十五岁，跑步两年，最好成绩是半马一小时五十分。最近想备战明年春天的全马，但工作日只能早上跑"
    "四十分钟，周末可以跑两个小时。请问这样的时间安排够不够？长距离应该从多少公里开始加，每周加多少比较"
    "安全？另外之前跑完二十公里以上膝盖内侧会有点酸，需要先停下来做力量训练吗？",
};
const char* const askedTexts[] = {
    "林教练您好，我想跑进半马两小时，每周应该跑几次？",
    "长距离跑后小腿抽筋怎么办",
    "请问间歇跑和节奏跑有什么区别？各自适合什么阶段的跑者，每周安排几次比较合适，会不会太累？",
};
// Hours since asking, and the state, in turn: two open questions (one near its deadline), an
// answered one, an expired one.
struct Age {
    int hours;
    const char* state;
};
// addSamples() adds the row number to the hours, so later rows drift over the limit: row 1 is 46 +
// 1 = 47 hours old and still open, while a row 5 would be 51 hours old and shown as "-3" although
// it is stored as open.
const Age ages[] = {{2, "0"}, {46, "0"}, {30, "10"}, {60, "-3"}};
const char* const answeredState = "10";
const char* const openState = "0";
// Open questions expire two days after they were asked.
constexpr qint64 answerWindowMs = 48LL * 3600 * 1000;
constexpr qint64 hourMs = 3600LL * 1000;
// A user's own lists show the questions put to them or asked by them before the public ones
// they also take part in; new questions (ranked by minus their time) come before all of them.
constexpr int personalFirst = 1000;
// Onlookers on both sides of 100000: 99999, 100000, 123456 and small counts.
const int playCounts[] = {99999, 100000, 123456, 42};

// The "q." prefix is needed where watchedBy() joins watches, which has a question_id too;
// addSamples() strips it to reuse the list for its INSERT. The order must match the Column enum
// below.
const char* const columns = "q.question_id, q.asker, q.star, q.text, q.price, q.video_price, q.private, q.state, "
                            "q.asked_at, q.answer_uri, q.cover_uri, q.answered_at, q.video_id, q.play_total";
// Positions in a row selected with `columns`. A column added to one must be added at the same
// place in the other, and the INSERT in addSamples() then needs another placeholder and value.
enum Column {
    Id,
    Asker,
    Star,
    Text,
    Price,
    VideoPrice,
    Private,
    State,
    AskedAt,
    Clip,
    Cover,
    AnsweredAt,
    Video,
    Plays
};

QString serverTime(qint64 millis)
{
    return ServerTime::atMillis(millis);
}

qint64 hoursAgo(int hours)
{
    return Clock::current().now().toMSecsSinceEpoch() - hours * hourMs;
}

// A price as the wire sends it: whole fen, nothing else.
std::optional<qint64> fen(const QString& text)
{
    return WireNumber::whole(text, 0, std::numeric_limits<qint32>::max());
}

// Callers tell a refusal from a success by the `refusal` text, so a successful Outcome must leave
// it empty.
SampleQuestions::Outcome refused(const QString& why)
{
    SampleQuestions::Outcome outcome;
    outcome.refusal = why;
    return outcome;
}
}

SampleQuestions::SampleQuestions(StateStore& store, std::function<QString()> mediaBase)
    : store_(store), mediaBase_(std::move(mediaBase))
{
    // The samples go in through whenNew(), not on each construction, since their fixed ids would
    // collide with rows already there.
    store_.whenNew([this]() { addSamples(); });
}

void SampleQuestions::addSamples()
{
    const QString insert = QStringLiteral("INSERT INTO questions (%1, list, rank) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                          "?, ?, ?, ?, ?, ?, ?)")
                               .arg(QString::fromLatin1(columns).remove(QStringLiteral("q.")));
    // Adds one question. `i` varies the row: i % 4 == 1 makes it private, odd values take the
    // other cover, and the onlookers come from playCounts plus 1307 for every full four rows, so i
    // = 5 gives 100000 + 1307 = 101307. The answer fields are filled only for an answered state.
    auto add = [&](int id, const QString& asker, const QString& star, const QString& text, int i, const Age& age,
                   const QString& list) {
        const bool answered = QLatin1String(age.state) == QLatin1String(answeredState);
        // One answered question deliberately gets no clip address. The newest list and the feeds
        // then pass over it, and onlook() refuses it.
        const bool playable = QString::number(id) != unplayableQuestion;
        const QString cover = i % 2 ? "cover-30003.png" : "cover-30001.png";
        store_.run(insert,
                   {id, asker, star, text, askPrice, onlookPrice, i % 4 == 1 ? "1" : "0", age.state,
                    hoursAgo(age.hours), answered && playable ? sampleAnswerClip : QString(),
                    answered ? cover : QString(), answered ? QVariant(hoursAgo(age.hours - 1)) : QVariant(),
                    answered ? QString::number(50001 + i) : QString(), playCounts[i % 4] + (i / 4) * 1307,
                    list.isNull() ? QStringLiteral("") : list, list.isEmpty() ? i - personalFirst : i});
    };
    store_.transaction([&]() {
        // The public lists: answered questions of fans to the three stars.
        for (int i = 0; i < featuredCount + newCount; ++i) {
            // The first featuredCount rows are featured and the rest are new. `n` starts again at
            // 0 for the new ones, whose ids begin at 40101 instead of 40001 and whose ages begin
            // at 2 hours instead of 30.
            const bool fresh = i >= featuredCount;
            const int n = fresh ? i - featuredCount : i;
            // The featured list runs by onlookers, which follow n % 4: the text steps on once
            // more every four rows, so the most watched rows do not all ask the same thing.
            add(40001 + n + (fresh ? 100 : 0), QuestionPeople::idAt(4 + n % 2), QuestionPeople::idAt(n % 3),
                QString::fromUtf8(publicTexts[(n + n / 4) % 5]), n, {fresh ? n + 2 : n + 30, answeredState},
                fresh ? "new" : "featured");
        }
        // 街球王 (10012) answered three questions of 李小球, for the feeds of those who follow him.
        for (int i = 0; i < 3; ++i)
            add(40201 + i, "10005", "10012", QString::fromUtf8(publicTexts[i]), 1 + i * 4, {40 + i, answeredState}, {});
        // add() has marked all three private, because the values 1, 5 and 9 passed for `i` each
        // leave 1 modulo 4. The feeds take only rows with private = '0', so the mark is cleared
        // here.
        store_.run("UPDATE questions SET private = '0' WHERE question_id BETWEEN 40201 AND 40203");
        // The ranked people who are stars answered questions of 李小球 and 赵小飞, from 20 down, so
        // the ranking goes on below the three stars with figures of their own.
        int id = 40301, answers = 20;
        for (const QVariantMap& star : WorldPeople::seeds()) {
            const int number = star.value("user_id").toInt();
            if (number < WorldPeople::firstRanked || !WorldPeople::isStar(star.value("user_type").toString())
                || answers <= 1)
                continue;
            for (int n = 0; n < answers; ++n)
                add(id++, QuestionPeople::idAt(4 + n % 2), star.value("user_id").toString(),
                    QString::fromUtf8(publicTexts[n % 4]), n, {n + 50, answeredState}, {});
            --answers;
        }
        for (int i = 0; i < askedOfStarCount; ++i)
            add(41001 + i, QuestionPeople::idAt(3 + i % 3), "10002", QString::fromUtf8(askedTexts[i % 3]), i,
                {ages[i % 4].hours + i, ages[i % 4].state}, {});
        for (int i = 0; i < ownQuestionCount; ++i)
            add(42001 + i, "10001", QuestionPeople::idAt(i % 3), QString::fromUtf8(publicTexts[i % 4]), i,
                {ages[i % 4].hours + i, ages[i % 4].state}, {});
        // Both accounts watched answers of the other two stars.
        for (int i = 0, n = 1; i < watchedCount; ++i, n += n % 3 == 1 ? 1 : 2)
            for (const char* who : {"10001", "10002"})
                store_.run("INSERT INTO watches (user_id, question_id, since) VALUES (?, ?, ?)", {who, 40001 + n, -i});
        for (const char* who : {"10001", "10002"})
            store_.run("INSERT INTO balances (user_id, income, expense) VALUES (?, 12345, 600)", {who});
    });
}

// Builds the wire item for one row; `c` must have been selected with `columns`. All kinds share
// the question fields. AskedOfStar adds the asker as the user and stops there, while the others
// add both people and the answer, and OwnQuestion also adds the state and the star as the user.
QVariantMap SampleQuestions::row(Rows kind, const QVariantList& c) const
{
    const QString media = mediaBase_();
    // Sample clips and covers are stored as bare names and get the media address in front. Full
    // http addresses and empty values pass unchanged, so an empty result still means that there is
    // no clip.
    auto address = [&](const QVariant& name) {
        const QString text = name.toString();
        return text.isEmpty() || text.startsWith(QLatin1String("http")) ? text : media + '/' + text;
    };
    const QVariantMap asker = QuestionPeople::of(store_, c[Asker].toString());
    const QVariantMap star = QuestionPeople::of(store_, c[Star].toString());
    QString state = c[State].toString();
    // Expiry is not written to the store: an open question is reported as "-3" once it is more
    // than 48 hours old. At exactly 48 hours it is still open, the same limit that answer()
    // applies.
    if (state == QLatin1String(openState)
        && Clock::current().now().toMSecsSinceEpoch() - c[AskedAt].toLongLong() > answerWindowMs)
        state = QStringLiteral("-3");
    const QString answeredAt = c[AnsweredAt].isNull() ? QString() : serverTime(c[AnsweredAt].toLongLong());
    QVariantMap item{{"question_id", c[Id].toString()},
                     {"question_text", c[Text].toString()},
                     {"question_time", serverTime(c[AskedAt].toLongLong())},
                     {"question_private", c[Private].toString()},
                     {"video_id", c[Video].toString()},
                     {"video_time", answeredAt}};
    if (kind == Rows::AskedOfStar) {
        item.insert({{"question_state", state},
                     {"user_id", asker["id"]},
                     {"user_type", asker["type"]},
                     {"user_name", asker["name"]},
                     {"portrait_uri", media + "/avatar-" + asker["id"].toString() + ".png"}});
        return item;
    }
    item.insert({{"video_price", c[VideoPrice].toString()},
                 {"question_user_id", asker["id"]},
                 {"question_user_type", asker["type"]},
                 {"question_user_name", asker["name"]},
                 {"question_user_state", "1"},
                 {"answer_user_id", star["id"]},
                 {"answer_user_type", star["type"]},
                 {"answer_user_name", star["name"]},
                 {"answer_user_state", "1"},
                 {"answer_portrait_uri", media + "/avatar-" + star["id"].toString() + ".png"},
                 {"answer_portrait_state", "1"},
                 {"cover_uri", address(c[Cover])},
                 {"play_total", c[Plays].toString()},
                 {"observe_state", "0"},
                 {"answer_authentic", star["title"]}});
    if (kind == Rows::OwnQuestion)
        item.insert({{"question_state", state},
                     {"user_id", star["id"]},
                     {"user_type", star["type"]},
                     {"user_name", star["name"]},
                     {"portrait_uri", item["answer_portrait_uri"]}});
    item.insert("answer_note", star["note"]);
    // The clip address and the note are for detail(). rowsOf() and feedItem() take both out again,
    // so a list never gives away a clip that has to be paid for.
    item.insert("video_uri", address(c[Clip]));
    return item;
}

// `where` follows directly after the table name, so it may begin with a JOIN and must carry its
// own ORDER BY. Its placeholders are bound first, from `values`, and then come the limit and the
// offset, in that order.
QVariantList SampleQuestions::rowsOf(Rows kind, const QString& where, const QVariantList& values, int first,
                                     int count) const
{
    QVariantList items;
    const QString sql =
        QStringLiteral("SELECT %1 FROM questions q %2 LIMIT ? OFFSET ?").arg(QLatin1String(columns), where);
    for (const QVariantList& c : store_.rows(sql, values + QVariantList{count, first})) {
        QVariantMap item = row(kind, c);
        item.remove("answer_note");
        item.remove("video_uri");
        items.append(item);
    }
    return items;
}

QVariantList SampleQuestions::featuredPage(int first, int count) const
{
    // The id settles ties in play_total, so that a row keeps its place from one page to the next.
    return rowsOf(Rows::Listed, "WHERE list = 'featured' ORDER BY play_total DESC, question_id", {}, first, count);
}

QVariantList SampleQuestions::newestAnswersPage(int first, int count) const
{
    // Private answers and those without a clip are left out. The id breaks ties between answers
    // given at the same moment.
    return rowsOf(
        Rows::Listed,
        "WHERE state = '10' AND private = '0' AND answer_uri != '' ORDER BY answered_at DESC, question_id DESC", {},
        first, count);
}

QVariantList SampleQuestions::askedOf(const QString& star, int first, int count) const
{
    // Ranks sort upwards: ask() stores minus the current time, which puts the newest question
    // first, then come the samples from -1000, then the public rows from 0.
    return rowsOf(Rows::AskedOfStar, "WHERE star = ? ORDER BY rank", {star}, first, count);
}

QVariantList SampleQuestions::askedBy(const QString& asker, int first, int count) const
{
    return rowsOf(Rows::OwnQuestion, "WHERE asker = ? ORDER BY rank", {asker}, first, count);
}

QVariantList SampleQuestions::watchedBy(const QString& viewer, int first, int count) const
{
    QVariantList rows =
        rowsOf(Rows::Listed,
               "JOIN watches w ON w.question_id = q.question_id WHERE w.user_id = ? ORDER BY w.since DESC", {viewer},
               first, count);
    for (QVariant& r : rows) {
        QVariantMap item = r.toMap();
        // The state can be fixed here because a watch exists only for an answered question:
        // onlook() refuses others and the sample watches point at answered ones.
        item.insert({{"question_state", answeredState}, {"observe_state", "1"}});
        r = item;
    }
    return rows;
}

QVariantList SampleQuestions::answersOf(const QString& userId) const
{
    // Every answer the user gave or was given, newest first: the list the page counts.
    return rowsOf(Rows::Listed,
                  "WHERE state = '10' AND (star = ? OR asker = ?) ORDER BY answered_at DESC, question_id DESC",
                  {userId, userId}, 0, std::numeric_limits<int>::max());
}

QVariantMap SampleQuestions::figuresOf(const QString& star) const
{
    return StarFigures(store_).of(star);
}

// Picks the newest public answers that have a clip, then builds each through feedItem(), which
// checks the answered state itself but neither privacy nor the clip.
QVariantList SampleQuestions::feedItemsOf(const QString& star, int count) const
{
    QVariantList items;
    for (const QVariantList& id :
         store_.rows("SELECT question_id FROM questions WHERE star = ? AND state = '10' AND answer_uri != '' "
                     "AND private = '0' ORDER BY answered_at DESC, question_id DESC LIMIT ?",
                     {star, count}))
        if (const auto item = feedItem(id.value(0).toString()))
            items.append(*item);
    return items;
}

std::optional<QVariantMap> SampleQuestions::feedItem(const QString& questionId) const
{
    const auto found = store_.rows(
        QStringLiteral("SELECT %1 FROM questions q WHERE question_id = ? AND state = '10'").arg(QLatin1String(columns)),
        {questionId.toLongLong()});
    if (found.isEmpty())
        return std::nullopt;
    QVariantMap item = row(Rows::Listed, found[0]);
    item.remove("answer_note");
    item.remove("video_uri");
    // In a feed the item belongs to the star who answered, so the answerer's fields are repeated
    // under the general user names.
    item.insert({{"element_type", "3"},
                 {"user_id", item.value("answer_user_id")},
                 {"user_name", item.value("answer_user_name")},
                 {"user_type", item.value("answer_user_type")},
                 {"portrait_uri", item.value("answer_portrait_uri")}});
    return item;
}

std::optional<QVariantMap> SampleQuestions::detail(const QString& questionId, const QString& viewer) const
{
    const auto found = store_.rows(QStringLiteral("SELECT %1 FROM questions q WHERE question_id = ?").arg(columns),
                                   {questionId.toLongLong()});
    // toLongLong() also reads "040001" as 40001. Comparing the id written out again with the text
    // received makes such spellings count as unknown.
    if (found.isEmpty() || QString::number(found[0][Id].toLongLong()) != questionId)
        return std::nullopt;
    QVariantMap detail = row(Rows::Listed, found[0]);
    const QString media = mediaBase_();
    const QString star = detail.value("answer_user_id").toString();
    const bool playable = !detail.value("video_uri").toString().isEmpty();
    // The asker and the star may watch without paying, so for them observe_state is "1" even
    // without a row in watches.
    const bool own = viewer == found[0][Asker].toString() || viewer == star;
    const bool paid =
        store_.value("SELECT 1 FROM watches WHERE user_id = ? AND question_id = ?", {viewer, found[0][Id]}).isValid();
    detail.insert({{"question_portrait_uri", media + "/avatar-" + found[0][Asker].toString() + ".png"},
                   {"question_price", found[0][Price].toString()},
                   {"question_state", found[0][State].toString()},
                   {"answer_gender", star == QLatin1String("10002") ? "0" : "1"},
                   {"answer_total", figuresOf(star).value("answer_total")},
                   {"hls_uri", playable ? QStringLiteral("rtmp-only") : QString()},
                   {"answer_observed_total", ""},
                   {"observe_state", own || paid ? "1" : "0"}});
    return detail;
}

// Both amounts are added to what is there, and the first booking for a user creates the row.
// Starting from 12345 and 600, credit(user, 0, 100) leaves 12345 and 700.
void SampleQuestions::credit(const QString& userId, qint64 income, qint64 expense)
{
    store_.run("INSERT INTO balances (user_id, income, expense) VALUES (?, ?, ?) ON CONFLICT (user_id) DO UPDATE SET "
               "income = income + excluded.income, expense = expense + excluded.expense",
               {userId, income, expense});
}

SampleQuestions::Outcome SampleQuestions::ask(const QString& asker, const QString& star, const QString& text,
                                              bool isPrivate, const QString& price)
{
    const auto sent = fen(price);
    if (!sent)
        return refused(QStringLiteral("参数错误"));
    // The price sent is only compared with the current one, so a client showing an old price is
    // refused instead of being charged a different amount.
    if (*sent != askPrice)
        return refused(QStringLiteral("提问价格已变化，请刷新后重试"));
    if (asker == star)
        return refused(QStringLiteral("不能向自己提问"));
    Outcome outcome;
    store_.transaction([&]() {
        const qint64 now = Clock::current().now().toMSecsSinceEpoch();
        // Ids of new questions start at 43001, above the sample blocks, even if the table is empty
        // and MAX gives null, which reads as 0.
        const qint64 id =
            std::max<qint64>(store_.value("SELECT MAX(question_id) FROM questions").toLongLong(), 43000) + 1;
        store_.run(QStringLiteral("INSERT INTO questions (question_id, asker, star, text, price, video_price, private, "
                                  "state, asked_at, list, rank) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?)"),
                   {id, asker, star, text, *sent, onlookPrice, isPrivate ? "1" : "0", openState, now, -now});
        store_.run("INSERT INTO orders (user_id, kind, question_id, amount, paid) VALUES (?, '1', ?, ?, 1)",
                   {asker, id, *sent});
        credit(asker, 0, *sent);
        outcome.orderId = "ord-" + store_.value("SELECT last_insert_rowid()").toString();
        outcome.questionId = QString::number(id);
    });
    return outcome;
}

SampleQuestions::Outcome SampleQuestions::onlook(const QString& viewer, const QString& questionId, const QString& price)
{
    // The empty viewer affects only observe_state, which is not used here. The checks below rely
    // on detail() keeping "video_uri", which the lists remove.
    const auto detailed = detail(questionId, QString());
    if (!detailed)
        return refused(QStringLiteral("该问题不存在"));
    const auto sent = fen(price);
    if (!sent)
        return refused(QStringLiteral("参数错误"));
    if (detailed->value("question_state").toString() != QLatin1String(answeredState)
        || detailed->value("video_uri").toString().isEmpty())
        return refused(QStringLiteral("该问题还没有回答"));
    if (*sent != detailed->value("video_price").toLongLong())
        return refused(QStringLiteral("围观价格不符，请刷新后重试"));
    const QString star = detailed->value("answer_user_id").toString();
    if (viewer == star || viewer == detailed->value("question_user_id").toString())
        return refused(QStringLiteral("您可以直接观看自己的问答"));
    Outcome outcome;
    store_.transaction([&]() {
        // A second onlook must neither charge again nor raise the count. The check stands before
        // the first write, so returning here leaves nothing half done.
        if (store_
                .value("SELECT 1 FROM watches WHERE user_id = ? AND question_id = ?", {viewer, questionId.toLongLong()})
                .isValid()) {
            outcome.refusal = QStringLiteral("您已围观过该回答");
            return;
        }
        store_.run("INSERT INTO orders (user_id, kind, question_id, amount, paid) VALUES (?, '2', ?, ?, 1)",
                   {viewer, questionId.toLongLong(), *sent});
        // last_insert_rowid() names the latest insert, so the order number has to be read before
        // the row in watches is added.
        outcome.orderId = "ord-" + store_.value("SELECT last_insert_rowid()").toString();
        store_.run("INSERT INTO watches (user_id, question_id, since) VALUES (?, ?, ?)",
                   {viewer, questionId.toLongLong(), Clock::current().now().toMSecsSinceEpoch()});
        store_.run("UPDATE questions SET play_total = play_total + 1 WHERE question_id = ?", {questionId.toLongLong()});
        // The viewer's expense and the star's income are booked together, for the same full
        // amount; the asker gets no share.
        credit(viewer, 0, *sent);
        credit(star, *sent, 0);
    });
    return outcome;
}

// Returns the reason for a refusal, or an empty string when the answer was stored.
QString SampleQuestions::answer(const QString& star, const QString& questionId, const QString& clipAddress,
                                const QString& coverAddress)
{
    const auto asked = store_.rows("SELECT star, state, asked_at, price FROM questions WHERE question_id = ?",
                                   {questionId.toLongLong()});
    if (asked.isEmpty() || QString::number(questionId.toLongLong()) != questionId)
        return QStringLiteral("该问题不存在");
    if (asked[0][0].toString() != star)
        return QStringLiteral("只有被提问的达人可以回答");
    // The stored state stays open after the deadline, so the age has to be checked as well as the
    // state.
    if (asked[0][1].toString() != QLatin1String(openState)
        || Clock::current().now().toMSecsSinceEpoch() - asked[0][2].toLongLong() > answerWindowMs)
        return QStringLiteral("该问题已回答或已过期");
    store_.transaction([&]() {
        const qint64 now = Clock::current().now().toMSecsSinceEpoch();
        store_.run("UPDATE questions SET state = ?, answer_uri = ?, cover_uri = ?, answered_at = ?, video_id = ? "
                   "WHERE question_id = ?",
                   {answeredState, clipAddress, coverAddress, now, "a" + questionId, questionId.toLongLong()});
        // The star earns the question's own stored price, and only now; asking booked just the
        // asker's expense.
        credit(star, asked[0][3].toLongLong(), 0);
    });
    return {};
}

// An unknown question gives an empty string.
QString SampleQuestions::askerOf(const QString& questionId) const
{
    return store_.value("SELECT asker FROM questions WHERE question_id = ?", {questionId.toLongLong()}).toString();
}

// Gives "1" for a paid order and "2" for an unpaid one. No value means that the id lacks the
// "ord-" prefix or that no such order belongs to this user with this kind, where ask() writes kind
// '1' and onlook() kind '2'.
std::optional<QString> SampleQuestions::confirm(const QString& userId, const QString& orderId, const QString& flag)
{
    if (!orderId.startsWith(QLatin1String("ord-")))
        return std::nullopt;
    // The number after the four characters of "ord-" is the order's row id: "ord-7" looks up 7.
    const QVariant paid = store_.value("SELECT paid FROM orders WHERE order_id = ? AND user_id = ? AND kind = ?",
                                       {orderId.mid(4).toLongLong(), userId, flag});
    if (!paid.isValid())
        return std::nullopt;
    return paid.toInt() == 1 ? QStringLiteral("1") : QStringLiteral("2");
}

// Income comes first and expense second, both in fen; a user without any booking has zero for
// both.
QPair<qint64, qint64> SampleQuestions::balance(const QString& userId) const
{
    const auto found = store_.rows("SELECT income, expense FROM balances WHERE user_id = ?", {userId});
    return found.isEmpty() ? QPair<qint64, qint64>{0, 0}
                           : QPair<qint64, qint64>{found[0][0].toLongLong(), found[0][1].toLongLong()};
}
