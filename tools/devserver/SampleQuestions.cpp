/*
 * Makes up question rows, ranking rows and question details by arithmetic from a list position,
 * and keeps orders and paid viewers in memory. An id from listItem encodes its list and position;
 * detail decodes it with numberOf and itemIndex and rebuilds the same row before adding to it.
 * placeOrder records who has paid to watch, and detail reads that back as observe_state under the
 * same mutex. Row times count back from the current clock, so they move on between calls.
 */
#include "tools/devserver/SampleQuestions.h"

#include "platform/foundation/Clock.h"

#include <QTimeZone>

namespace {
struct Answerer {
    const char* id;
    const char* name;
    const char* type;
    const char* title;
    const char* note;
};
const Answerer answerers[] = {
    {"10002", "林教练", "12", "国家一级田径教练", "专注中长跑训练十年"},
    {"10003", "周教头", "11", "前职业足球运动员", "带你读懂每一场比赛"},
    {"10004", "王跑者", "10", "马拉松爱好者", "跑过二十场全马"},
};
const char* const questions[] = {
    "第一次跑半马，赛前一周应该怎么安排训练和饮食？",
    "膝盖外侧跑完会疼，是跑姿问题还是鞋的问题？",
    "业余球员怎样提高第一脚触球的质量？有没有每天十分钟能练的方法",
    "冬天晨跑需要注意什么",
};
// Featured ids run from 40001 to 40045 and fresh ones from 40101 to 40150. The offset must stay at
// least featuredCount, or the two ranges would overlap and an id could no longer tell its list.
constexpr int firstQuestionId = 40001;
constexpr int freshIdOffset = 100;

// The server's time text (UTC+8, then ".0") `hours` ago.
QString serverTime(int hours)
{
    // Widening to qint64 before the multiplication keeps the seconds from overflowing an int.
    // toTimeZone changes only how the moment is written, not the moment itself.
    const QDateTime at = Clock::current().now().addSecs(-qint64(hours) * 3600).toTimeZone(QTimeZone(8 * 3600));
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(".0");
}

// Undoes the id arithmetic of listItem: 40003 gives 2, and 40103 gives 40103 - 40001 - 100 = 2 as
// well. The result is a list position only for a number that numberOf has accepted.
int itemIndex(int number)
{
    return number >= firstQuestionId + SampleQuestions::featuredCount ? number - firstQuestionId - freshIdOffset
                                                                      : number - firstQuestionId;
}
}

int SampleQuestions::numberOf(const QString& questionId)
{
    bool ok = false;
    const int number = questionId.toInt(&ok);
    if (!ok)
        return -1;
    // Numbers in the gap between the lists belong to neither: 40050 is past the last featured id
    // and before the first fresh one, so the result is -1.
    const bool featured = number >= firstQuestionId && number < firstQuestionId + featuredCount;
    const bool fresh = number >= firstQuestionId + freshIdOffset && number < firstQuestionId + freshIdOffset + newCount;
    return featured || fresh ? number : -1;
}

QVariantMap SampleQuestions::listItem(int i, bool fresh) const
{
    // The 3 must equal the number of answerers, and the 4 used below the number of questions and
    // counts. `i` must not be negative, since a negative remainder would index before the array.
    const Answerer& who = answerers[i % 3];
    const QString media = mediaBase_();
    const QString id = QString::number(firstQuestionId + i + (fresh ? freshIdOffset : 0));
    // Onlookers on both sides of 100000: 99999, 100000, 123456 and small counts.
    static const int counts[] = {99999, 100000, 123456, 42};
    // The texts repeat in cycles of different length, so for i = 5 the answerer is index 2 and the
    // question index 1. Position 5 is private (5 % 4 == 1) and has 100000 + (5 / 4) * 7 = 100007
    // onlookers. The question's time lies 30 hours before that of its answer video.
    return {{"question_id", id},
            {"question_private", i % 4 == 1 ? "1" : "0"},
            {"video_price", "100"},
            {"question_text", QString::fromUtf8(questions[i % 4])},
            {"question_time", serverTime(i + 30)},
            {"question_user_id", "10001"},
            {"question_user_type", "1"},
            {"question_user_name", QStringLiteral("陈跑跑")},
            {"question_user_state", "1"},
            {"answer_user_id", who.id},
            {"answer_user_type", who.type},
            {"answer_user_name", QString::fromUtf8(who.name)},
            {"answer_user_state", "1"},
            {"answer_portrait_uri", media + "/avatar-" + who.id + ".png"},
            {"answer_portrait_state", "1"},
            {"video_id", QString::number(50001 + i)},
            {"cover_uri", media + (i % 2 ? "/cover-30003.png" : "/cover-30001.png")},
            {"video_time", serverTime(i)},
            {"play_total", QString::number(counts[i % 4] + (i / 4) * 7)},
            {"observe_state", "0"},
            {"answer_authentic", QString::fromUtf8(who.title)}};
}

QVariantMap SampleQuestions::rankingItem(int i) const
{
    const Answerer& who = answerers[i % 3];
    const QString media = mediaBase_();
    // The first three rows are the answerers under their own ids. Later rows borrow an answerer's
    // title, type and portrait but get a made-up id and name: i = 3 becomes 10103, "达人4".
    const bool real = i < 3;
    // The totals fall with the position, which gives the ranking its order. At the last row, i =
    // 22, answer_total is 250 - 198 = 52; it would turn negative from i = 28, so a larger
    // rankingCount needs smaller steps.
    return {{"user_id", real ? QString::fromUtf8(who.id) : QString::number(10100 + i)},
            {"user_name", real ? QString::fromUtf8(who.name) : QStringLiteral("达人%1").arg(i + 1)},
            {"answer_authentic", QString::fromUtf8(who.title)},
            {"user_note", i % 5 == 4 ? QString() : QString::fromUtf8(who.note)},
            {"user_state", "1"},
            {"user_type", who.type},
            {"portrait_uri", media + "/avatar-" + who.id + ".png"},
            {"answer_total", QString::number(250 - i * 9)},
            {"play_total", QString::number(123456 - i * 3001)},
            {"portrait_state", "1"},
            {"question_total", QString::number(300 - i * 9)}};
}

std::optional<QVariantMap> SampleQuestions::detail(const QString& questionId, const QString& viewer) const
{
    const int number = numberOf(questionId);
    if (number < 0)
        return std::nullopt;
    // The second argument picks the list the id came from, with the same boundary as itemIndex;
    // the two must agree or the detail would carry another question's id.
    const QVariantMap item = listItem(itemIndex(number), number >= firstQuestionId + featuredCount);
    const QString answerer = item.value("answer_user_id").toString();
    const bool playable = questionId != unplayableQuestion;
    const QString media = mediaBase_();
    QVariantMap detail = item;
    // Inserting a map overwrites equal keys, so answer_portrait_uri and answer_total here win over
    // the row. Odd ids get an empty answer_total and even ones 100000, which gives clients both
    // cases.
    detail.insert({{"question_portrait_uri", media + "/avatar-10001.png"},
                   {"question_price", "500"},
                   {"answer_portrait_uri", media + "/avatar-" + answerer + ".png"},
                   {"answer_gender", answerer == QLatin1String("10002") ? "0" : "1"},
                   {"answer_total", number % 2 ? "" : "100000"},
                   {"answer_note", QStringLiteral("专注中长跑训练十年")},
                   {"video_uri", playable ? media + "/answer-clip.mp4" : QString()},
                   {"hls_uri", playable ? QStringLiteral("rtmp-only") : QString()},
                   {"answer_observed_total", ""}});
    // The lock starts only here because nothing above touches guarded state, so the mediaBase_
    // callback never runs with the mutex held.
    std::lock_guard lock(mutex_);
    // Replaces the "0" that listItem put in. A question nobody has paid for yields an empty set,
    // so every viewer gets "0".
    detail.insert("observe_state", observers_.value(questionId).contains(viewer) ? "1" : "0");
    return detail;
}

QString SampleQuestions::placeOrder(const QString& userId, const QString& flag, const QString& questionId)
{
    std::lock_guard lock(mutex_);
    const QString orderId = QStringLiteral("ord-%1").arg(nextOrder_++);
    orders_.insert(orderId, {userId, flag, questionId});
    // Watching counts as paid once the order is accepted.
    if (flag == QLatin1String("2"))
        observers_[questionId].insert(userId);
    return orderId;
}

std::optional<QString> SampleQuestions::confirm(const QString& userId, const QString& orderId)
{
    std::lock_guard lock(mutex_);
    const auto order = orders_.constFind(orderId);
    // An unknown order and one placed by another user give the same empty result. The end check
    // must come first, as the iterator may not be dereferenced there. Nothing is changed, so
    // confirming twice gives the same answer.
    if (order == orders_.constEnd() || order->userId != userId)
        return std::nullopt;
    return QStringLiteral("1");
}

QString SampleQuestions::paySwitch() const
{
    std::lock_guard lock(mutex_);
    return paySwitch_;
}

void SampleQuestions::setPaySwitch(const QString& value)
{
    std::lock_guard lock(mutex_);
    paySwitch_ = value;
}
