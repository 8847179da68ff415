#include "tools/devserver/routes/CommandRules.h"
#include "tools/devserver/routes/CommandReply.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/routes/Base64Text.h"
#include "tools/devserver/routes/WireNumber.h"
#include "tools/devserver/world/SampleNotices.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace {
enum class Kind {
    Id,  // an id of the world's: a positive whole number
    Whole,  // a whole number in [least, most]
    Text,  // Base64 of UTF-8 text of [least, most] UTF-16 units, blanks alone counting as none
    Plain,  // a text of at most `most` characters
    Choice,  // one of `choices`
    Date,  // a calendar date "yyyy-MM-dd" of the years the birthday wheel offers
    IdList,  // a list of ids
    Kinds,  // a notice kind
    Person,  // the id of a person who exists, or "" for the signed-in user
};

struct Field {
    QString key;
    Kind kind;
    bool required = true;
    qint64 least = 0;
    qint64 most = std::numeric_limits<qint64>::max();
    QStringList choices = {};
    // The refusals of a value of the right type that is too short (or too small) and too long (or
    // too large); a value of the wrong type is always refused as bad parameters.
    QString tooShort = CommandReply::badParameters;
    QString tooLong = CommandReply::badParameters;
    // A list of the same command whose every entry allows one character more: the app puts a
    // space before each person it names in a comment, beyond what its box counts.
    QString onePerEntryOf = {};
};

const QString noSuchPerson = QStringLiteral("该用户不存在");
// An address or an identifier the app hands on, never typed by a user.
constexpr qint64 addressLimit = 1024;
constexpr qint64 largestPrice = 100000000;
// A region is a province, a city and a district of the app's area list; none comes near this.
constexpr qint64 areaLimit = 64;
constexpr int firstBirthYear = 1970;

Field optionalField(Field field)
{
    field.required = false;
    return field;
}

const QHash<QString, QList<Field>>& rules()
{
    const QStringList marks{"true", "false"};
    static const QHash<QString, QList<Field>> table{
        {"setuserinfo",
         {{"user_name",
           Kind::Text,
           true,
           1,
           CommandRules::nameLimit,
           {},
           QStringLiteral("昵称不能为空"),
           QStringLiteral("昵称不能超过十个字符")},
          optionalField({"user_area", Kind::Text, true, 0, areaLimit}),
          optionalField({"user_gender", Kind::Choice, true, 0, 0, {"1", "2"}}),
          optionalField({"user_birthday",
                         Kind::Date,
                         true,
                         0,
                         0,
                         {},
                         QStringLiteral("生日格式不正确"),
                         QStringLiteral("生日格式不正确")}),
          optionalField({"portrait_uri", Kind::Plain, true, 0, addressLimit})}},
        {"uploadvideo",
         {{"video_uri", Kind::Plain, true, 1, addressLimit},
          {"cover_uri", Kind::Plain, true, 1, addressLimit},
          {"duration_second", Kind::Whole, true, 1, CommandRules::longestClipSeconds},
          {"video_note",
           Kind::Text,
           true,
           0,
           CommandRules::noteLimit,
           {},
           CommandReply::badParameters,
           QStringLiteral("您输入的字数不能超过%1").arg(CommandRules::noteLimit)},
          optionalField({"activity_id", Kind::Id}),
          optionalField({"invite_user", Kind::IdList}),
          optionalField({"notify_user", Kind::IdList})}},
        {"uploadanswervideo",
         {{"question_id", Kind::Id},
          {"video_uri", Kind::Plain, true, 1, addressLimit},
          {"cover_uri", Kind::Plain, true, 1, addressLimit},
          {"duration_second", Kind::Whole, true, 1, CommandRules::longestClipSeconds}}},
        {"submitquestiontovip",
         {{"answer_user", Kind::Id},
          {"question_content",
           Kind::Text,
           true,
           1,
           CommandRules::questionLimit,
           {},
           CommandReply::badParameters,
           QStringLiteral("您输入的字数不能超过%1").arg(CommandRules::questionLimit)},
          {"question_private", Kind::Choice, true, 0, 0, {"0", "1"}},
          {"question_price", Kind::Whole, true, 0, largestPrice}}},
        {"onlookanswer", {{"question_id", Kind::Id}, {"onlook_price", Kind::Whole, true, 0, largestPrice}}},
        {"reportvideo", {{"video_id", Kind::Id}}},
        {"deletevideo", {{"video_id", Kind::Id}}},
        {"deletecomment", {{"comment_id", Kind::Id}}},
        {"docomment",
         {{"comment_text",
           Kind::Text,
           true,
           1,
           CommandRules::commentLimit,
           {},
           QStringLiteral("评论内容不能为空！"),
           QStringLiteral("评论内容长度不能超过%1").arg(CommandRules::commentLimit),
           "notify_user"},
          {"commented_type", Kind::Choice, true, 0, 0, {"2", "3"}},
          {"commented_id", Kind::Id},
          {"root_id", Kind::Id},
          optionalField({"root_type", Kind::Plain, true, 0, addressLimit}),
          optionalField({"commented_user", Kind::Plain, true, 0, addressLimit}),
          optionalField({"notify_user", Kind::IdList})}},
        {"praisevideodo", {{"video_id", Kind::Id}, {"action_mark", Kind::Choice, true, 0, 0, marks}}},
        {"attentiondo", {{"user_id", Kind::Id}, {"action_mark", Kind::Choice, true, 0, 0, marks}}},
        {"sendgift", {{"gift_id", Kind::Id}, {"video_id", Kind::Id}, {"user_id", Kind::Id}}},
        {"setpushedmsgstatebytime",
         {{"msg_command", Kind::Kinds},
          {"time_millis", Kind::Whole, true, 0, std::numeric_limits<qint64>::max()},
          {"msg_state", Kind::Choice, true, 0, 0, {"20"}}}},
        {"bindingwechat",
         {{"weixin_open_id", Kind::Plain, true, 0, addressLimit},
          {"weixin_union_id", Kind::Plain, true, 0, addressLimit}}},
        // The lists of a person's page, like the page itself, name only people who exist.
        {"userfans", {optionalField({"user_id", Kind::Person})}},
        {"userattention", {optionalField({"user_id", Kind::Person})}},
        {"userachievement", {optionalField({"user_id", Kind::Person})}},
        {"useranswer", {optionalField({"user_id", Kind::Person})}},
    };
    return table;
}

// Whether every leaf of the tree is a text.
bool allTexts(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return true;
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        return std::all_of(list.cbegin(), list.cend(), allTexts);
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        return std::all_of(map.cbegin(), map.cend(), allTexts);
    }
    default:
        return false;
    }
}

bool isBirthday(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const auto match = form.match(text);
    if (!match.hasMatch())
        return false;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    return date.isValid() && date.year() >= firstBirthYear;
}

// Why the value of `field` is refused; "" when it does.
QString problemOf(DevServer& server, const Field& field, const QVariant& value, qint64 most)
{
    if (field.kind == Kind::IdList) {
        const QVariantList ids = value.toList();
        return value.typeId() == QMetaType::QVariantList && std::all_of(ids.cbegin(), ids.cend(), WireNumber::isId)
            ? QString()
            : CommandReply::badParameters;
    }
    if (value.typeId() != QMetaType::QString)
        return CommandReply::badParameters;
    const QString text = value.toString();
    switch (field.kind) {
    case Kind::Id:
        return WireNumber::isId(value) ? QString() : CommandReply::badParameters;
    case Kind::Whole: {
        if (!WireNumber::whole(value, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()))
            return CommandReply::badParameters;
        const qint64 number = text.toLongLong();
        return number < field.least ? field.tooShort : number > most ? field.tooLong : QString();
    }
    case Kind::Text: {
        const auto decoded = Base64Text::decoded(text);
        if (!decoded)
            return CommandReply::badParameters;
        if (decoded->trimmed().size() < field.least)
            return field.tooShort;
        return decoded->size() > most ? field.tooLong : QString();
    }
    case Kind::Plain:
        return text.size() < field.least ? field.tooShort : text.size() > most ? field.tooLong : QString();
    case Kind::Choice:
        return field.choices.contains(text) ? QString() : CommandReply::badParameters;
    case Kind::Date:
        return isBirthday(text) ? QString() : field.tooLong;
    case Kind::Kinds:
        return SampleNotices::isKind(text) ? QString() : CommandReply::badParameters;
    case Kind::Person:
        return text.isEmpty() || server.data().userWhere("user_id", text) ? QString() : noSuchPerson;
    case Kind::IdList:
        break;
    }
    return {};
}
}

QString CommandRules::refusal(DevServer& server, const QString& command, const QVariantMap& envelope)
{
    const QVariant base = envelope.value("base");
    const QVariant info = envelope.value("info");
    if ((envelope.contains("base") && (base.typeId() != QMetaType::QVariantMap || !allTexts(base)))
        || (envelope.contains("info") && (info.typeId() != QMetaType::QVariantMap || !allTexts(info))))
        return CommandReply::badParameters;
    const QVariantMap fields = info.toMap();
    for (const Field& field : rules().value(command)) {
        if (!fields.contains(field.key)) {
            if (field.required)
                return CommandReply::badParameters;
            continue;
        }
        const qint64 slack = field.onePerEntryOf.isEmpty() ? 0 : fields.value(field.onePerEntryOf).toList().size();
        if (const QString problem = problemOf(server, field, fields.value(field.key), field.most + slack);
            !problem.isEmpty())
            return problem;
    }
    return {};
}
