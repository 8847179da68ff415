/*
 * Checks the command classes against the dev server: the envelope each command sends, and the
 * callback its reply runs. commandCases() is the central table; one test sends every row of it,
 * and another compares its command names with those marked in COMMANDS.md. Outcome supplies the
 * callbacks and counts how they ran, so a test sends, waits for the reply, and then reads the
 * counts. The remaining tests use single commands to cover failures, the decoding of a reply into
 * its record, and a context deleted before the reply.
 */
#include "core/model/VideoInfoModel.h"
#include "core/model/VideoListModel.h"
#include "core/net/AccountCommands.h"
#include "core/net/AppCommands.h"
#include "core/net/ChannelCommands.h"
#include "core/net/ChannelPageCommands.h"
#include "core/net/CommentCommands.h"
#include "core/net/DiscoverCommands.h"
#include "core/net/FollowCommands.h"
#include "core/net/GiftCommands.h"
#include "core/net/HomeFeedCommands.h"
#include "core/net/HotFeedCommands.h"
#include "core/net/LikeCommands.h"
#include "core/net/MyQuestionCommands.h"
#include "core/net/NoticeServerCommands.h"
#include "core/net/PaymentCommands.h"
#include "core/net/PayoutCommands.h"
#include "core/net/PeopleCommands.h"
#include "core/net/PersonCommands.h"
#include "core/net/PublishCommands.h"
#include "core/net/PushedNoticeCommands.h"
#include "core/net/QuestionCommands.h"
#include "core/net/RequestService.h"
#include "core/net/SearchCommands.h"
#include "core/net/TopicCommands.h"
#include "core/net/TopicListCommands.h"
#include "core/net/UserCommands.h"
#include "core/net/VideoCommands.h"
#include "core/session/Session.h"
#include "platform/ui/AlertCenter.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <vector>

namespace {
// Which callback a command ran, how often, and with what failure.
struct Outcome {
    // Counters rather than flags, so a callback that runs twice shows up as 2 and fails the checks
    // for exactly one.
    int successes = 0;
    int failures = 0;
    // Holds the latest failure only. It stays as constructed while nothing has failed, so its
    // status may be read after a success too.
    CommandFailure failure;

    // Fits every command's success callback, whatever record it hands over.
    auto done()
    {
        // The callback keeps a pointer to this Outcome, so the object must stay in place and
        // outlive the reply. The value returned is a generic lambda, which is why the return type
        // is auto.
        return [this](const auto&...) { ++successes; };
    }
    FailureHandler failed()
    {
        // Captures this as done() does, with the same demand on lifetime.
        return [this](const CommandFailure& f) {
            ++failures;
            failure = f;
        };
    }
};

using Send = std::function<void(QObject* context, Outcome& outcome)>;

// One row of the table: how to send a command, and what the server should then have received.
// Several rows may name the same command with different arguments, such as follow and unfollow.
struct CommandCase {
    const char* name;
    Send send;
    // The name expected in the envelope's "base", also used to wait for the reply and to find the
    // recorded request.
    QString command;
    // Without a value the envelope must have no "info" key at all. An empty map means that the key
    // is there with nothing in it, as for the video info without an id.
    std::optional<QVariantMap> info;
    // Whether "base" must carry the session's "lumeko_token". The rows run signed in, so false
    // means that the command leaves out a token it could have sent.
    bool token;
};

// Encodes the UTF-8 bytes, the form in which the server gets free text such as names, notes and
// search words. "好" is E5 A5 BD in UTF-8 and becomes "5aW9".
QString base64(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

// What both registration and password reset should send for phoneCodeForm. The form has no country
// code; "+86" is added on the way.
const QVariantMap phoneForm{{"mobile_code", "+86"},
                            {"mobile_number", "13800138000"},
                            {"password", "d1g3st"},
                            {"verify_number", "123456"}};
// Keep these three values in step with phoneForm, which expects them unchanged in the envelope.
const PhoneCodeForm phoneCodeForm{"13800138000", "d1g3st", "123456"};

// The "info" of both comment lists on video "30001". They differ in the command name and the page,
// not in their keys.
QVariantMap commentPage(const QString& pageIndex)
{
    return {
        {"root_id", "30001"}, {"root_type", "2"}, {"user_level", "0"}, {"page_size", "20"}, {"page_index", pageIndex}};
}

// A page of 20 rows, with what else the command's "info" carries.
QVariantMap page(const QString& pageIndex, const QVariantMap& more = {})
{
    // Page numbers are expected as text. page("1", {{"user_id", "10002"}}) gives page_size "20",
    // page_index "1" and user_id "10002".
    QVariantMap info{{"page_size", "20"}, {"page_index", pageIndex}};
    // The extra keys go in last, so one named like a paging key would replace it.
    for (auto it = more.begin(); it != more.end(); ++it)
        info.insert(it.key(), it.value());
    return info;
}

// A channel without "position_index": the position comes from the place in the list when the order
// is saved, so it is no part of the channel itself.
const QVariantMap runningChannel{{"toolbar_title", "跑步"},
                                 {"toolbar_command", "getvideobykindtag"},
                                 {"kind_tag", "3"},
                                 {"icon_uri", "http://host/run.png"},
                                 {"icon_state", "1"}};
// The channel as "sethomepagetoolbar" lists it at `position`.
QVariantMap toolbarElement(const QString& position)
{
    // Works on a copy, because the same constant is also the input of the "channel order" row.
    QVariantMap element = runningChannel;
    element.insert("position_index", position);
    return element;
}

// The note is already base64 here and is expected unchanged in "uploadvideo", so the command must
// not encode it again. The same clip sent as an answer leaves out the note, the topic and the
// invited user.
const PublishCommands::VideoFields newClip{
    "http://host/clip.mp4", "http://host/clip.jpg", "12", base64("晨跑"), "5", {"10002"}, {}};

// Every command the app sends, with the envelope the server should get for these arguments.
std::vector<CommandCase> commandCases()
{
    // Each row gives the test's name, the call, the command, the expected "info" and whether a
    // token goes along. Arguments passed as {} should leave their key out: feedback without a
    // contact has no "contact_address", and own fans has no "user_id". A command added here must
    // also be marked "yes" in COMMANDS.md, or the index test fails.
    return {
        {"login",
         [](QObject* c, Outcome& o) { AccountCommands::login("13800138000", "d1g3st", c, o.done(), o.failed()); },
         "login", QVariantMap{{"mobile_code", "+86"}, {"mobile_number", "13800138000"}, {"password", "d1g3st"}}, false},
        {"login through WeChat",
         [](QObject* c, Outcome& o) {
             // The true in the middle goes with the two WeChat ids, which are expected as
             // "weixin_open_id" and "weixin_union_id" beside the general login name.
             const SocialLogin login{"3", "union-1", true, "open-1", "union-1"};
             AccountCommands::loginWithSocialAccount(login, c, o.done(), o.failed());
         },
         "loginex",
         QVariantMap{{"login_type", "3"},
                     {"login_name_id", "union-1"},
                     {"weixin_open_id", "open-1"},
                     {"weixin_union_id", "union-1"}},
         false},
        {"login through QQ",
         [](QObject* c, Outcome& o) {
             // With false the WeChat keys must be missing altogether, not sent as empty text.
             AccountCommands::loginWithSocialAccount({"2", "qq-7", false, {}, {}}, c, o.done(), o.failed());
         },
         "loginex", QVariantMap{{"login_type", "2"}, {"login_name_id", "qq-7"}}, false},
        {"SMS code",
         [](QObject* c, Outcome& o) { AccountCommands::requestSmsCode("13800138000", c, o.done(), o.failed()); },
         "smscode", QVariantMap{{"mobile_code", "+86"}, {"mobile_number", "13800138000"}}, false},
        {"registration",
         [](QObject* c, Outcome& o) { AccountCommands::registerAccount(phoneCodeForm, c, o.done(), o.failed()); },
         "register", phoneForm, false},
        {"password reset",
         [](QObject* c, Outcome& o) { AccountCommands::resetPassword(phoneCodeForm, c, o.done(), o.failed()); },
         "forgetpassword", phoneForm, false},
        {"profile save",
         [](QObject* c, Outcome& o) {
             // The two empty fields are not part of the change, so no key is expected for them.
             // The name goes out as base64, and Gender::Man as "1".
             AccountCommands::setUserInfo({"http://host/p.jpg", "陈跑跑", {}, {}, UserInfoChange::Gender::Man}, c,
                                          o.done(), o.failed());
         },
         "setuserinfo",
         QVariantMap{{"portrait_uri", "http://host/p.jpg"}, {"user_name", base64("陈跑跑")}, {"user_gender", "1"}},
         true},
        {"client version", [](QObject* c, Outcome& o) { AppCommands::clientVersion(c, o.done(), o.failed()); },
         "getclientversion", std::nullopt, false},
        {"splash pictures", [](QObject* c, Outcome& o) { AppCommands::splashPictures(c, o.done(), o.failed()); },
         "getimagereplace", QVariantMap{{"version_name", LUMEKO_SHORT_VERSION}}, false},
        {"feedback", [](QObject* c, Outcome& o) { AppCommands::feedback("跑步机太吵", {}, c, o.done(), o.failed()); },
         "feedback", QVariantMap{{"question_text", base64("跑步机太吵")}}, true},
        {"feedback with contact",
         [](QObject* c, Outcome& o) { AppCommands::feedback("好", "qq 123", c, o.done(), o.failed()); }, "feedback",
         QVariantMap{{"question_text", base64("好")}, {"contact_address", base64("qq 123")}}, true},
        {"user info",
         [](QObject* c, Outcome& o) { UserCommands::userInfo("t-fans", "t-gift", c, o.done(), o.failed()); },
         "getuserinfo", QVariantMap{{"fans_time", "t-fans"}, {"gift_time", "t-gift"}}, true},
        {"messaging token",
         [](QObject* c, Outcome& o) { NoticeServerCommands::messagingToken(c, o.done(), o.failed()); },
         "getrongvalidtoken", std::nullopt, true},
        {"kind read",
         [](QObject* c, Outcome& o) {
             // The caller gives the kind and the time; the "msg_state" of "20" is the command's
             // own addition.
             NoticeServerCommands::markKindRead("pmsgcomment", "1700000000000", c, o.done(), o.failed());
         },
         "setpushedmsgstatebytime",
         QVariantMap{{"msg_command", "pmsgcomment"}, {"time_millis", "1700000000000"}, {"msg_state", "20"}}, true},
        {"notice deleted",
         [](QObject* c, Outcome& o) { NoticeServerCommands::deletePushedNotice("50007", c, o.done(), o.failed()); },
         "setpushedmsgstate",
         QVariantMap{{"push_msg", QVariantList{QVariantMap{{"msg_id", "50007"}, {"msg_state", "-1"}}}}}, true},
        {"video info", [](QObject* c, Outcome& o) { VideoCommands::videoInfo("30001", c, o.done(), o.failed()); },
         "getvideoinfo", QVariantMap{{"video_id", "30001"}}, true},
        {"video info without id", [](QObject* c, Outcome& o) { VideoCommands::videoInfo({}, c, o.done(), o.failed()); },
         "getvideoinfo", QVariantMap{}, true},
        {"play count", [](QObject* c, Outcome& o) { VideoCommands::addPlayCount("30001", c, o.done(), o.failed()); },
         "addvideoplaycount",
         QVariantMap{{"video_statistic", QVariantList{QVariantMap{{"video_id", "30001"}, {"play_count", "1"}}}}},
         false},
        {"report", [](QObject* c, Outcome& o) { VideoCommands::reportVideo("30001", c, o.done(), o.failed()); },
         "reportvideo", QVariantMap{{"video_id", "30001"}}, true},
        {"delete video", [](QObject* c, Outcome& o) { VideoCommands::deleteVideo("30002", c, o.done(), o.failed()); },
         "deletevideo", QVariantMap{{"video_id", "30002"}}, true},
        {"follow", [](QObject* c, Outcome& o) { FollowCommands::setFollowing("10002", true, c, o.done(), o.failed()); },
         "attentiondo", QVariantMap{{"action_mark", "true"}, {"user_id", "10002"}}, true},
        {"unfollow",
         [](QObject* c, Outcome& o) { FollowCommands::setFollowing("10002", false, c, o.done(), o.failed()); },
         "attentiondo", QVariantMap{{"action_mark", "false"}, {"user_id", "10002"}}, true},
        {"like", [](QObject* c, Outcome& o) { LikeCommands::setLiked("30001", true, c, o.done(), o.failed()); },
         "praisevideodo", QVariantMap{{"action_mark", "true"}, {"video_id", "30001"}}, true},
        {"likes given", [](QObject* c, Outcome& o) { LikeCommands::likesGiven(1, c, o.done(), o.failed()); },
         "praisesent", QVariantMap{{"page_size", "20"}, {"page_index", "1"}}, true},
        {"gift catalogue", [](QObject* c, Outcome& o) { GiftCommands::catalogue(c, o.done(), o.failed()); },
         "giftspecification", std::nullopt, true},
        {"send gift",
         [](QObject* c, Outcome& o) { GiftCommands::sendGift("1", "30001", "10002", c, o.done(), o.failed()); },
         "sendgift", QVariantMap{{"gift_id", "1"}, {"video_id", "30001"}, {"user_id", "10002"}}, true},
        {"gifts of a video",
         [](QObject* c, Outcome& o) { GiftCommands::giftsOfVideo("30001", 0, c, o.done(), o.failed()); },
         "giftreceivedbyvideo", QVariantMap{{"page_size", "20"}, {"page_index", "0"}, {"video_id", "30001"}}, true},
        {"received gifts", [](QObject* c, Outcome& o) { GiftCommands::receivedGifts(2, c, o.done(), o.failed()); },
         "giftreceived", QVariantMap{{"page_size", "20"}, {"page_index", "2"}}, true},
        {"all comments",
         [](QObject* c, Outcome& o) {
             // The List value picks the command: All sends "getusercommentinfo", Stars sends
             // "getvipcommentinfo".
             CommentCommands::videoComments("30001", CommentCommands::List::All, 0, c, o.done(), o.failed());
         },
         "getusercommentinfo", commentPage("0"), true},
        {"star comments",
         [](QObject* c, Outcome& o) {
             // Page 3 makes sure that the caller's page index is passed on and not a fixed 0.
             CommentCommands::videoComments("30001", CommentCommands::List::Stars, 3, c, o.done(), o.failed());
         },
         "getvipcommentinfo", commentPage("3"), true},
        {"comment with a mention",
         [](QObject* c, Outcome& o) {
             // The comment is on the video itself, so the commented item and the root are both
             // "30001" of type "2". The trailing space after the mention has to survive into the
             // encoded text, and the mentioned user goes separately in "notify_user".
             const CommentDraft draft{"30001",          "2",
                                      "10002",          "30001",
                                      "10002",          "http://v/1.mp4",
                                      "http://v/1.jpg", "加油 @林教练 ",
                                      {"10002"}};
             CommentCommands::sendComment(draft, c, o.done(), o.failed());
         },
         "docomment",
         QVariantMap{{"commented_id", "30001"},
                     {"commented_type", "2"},
                     {"commented_user", "10002"},
                     {"root_id", "30001"},
                     {"root_type", "2"},
                     {"root_user", "10002"},
                     {"root_uri", "http://v/1.mp4"},
                     {"root_cover_uri", "http://v/1.jpg"},
                     {"comment_text", base64("加油 @林教练 ")},
                     {"notify_user", QVariantList{"10002"}}},
         true},
        {"delete comment",
         [](QObject* c, Outcome& o) { CommentCommands::deleteComment("70001", c, o.done(), o.failed()); },
         "deletecomment", QVariantMap{{"comment_id", "70001"}}, true},
        {"channels", [](QObject* c, Outcome& o) { ChannelCommands::homePageToolbar(c, o.done(), o.failed()); },
         "gethomepagetoolbar", std::nullopt, true},
        {"channel order",
         [](QObject* c, Outcome& o) {
             // The same channel twice on purpose: the elements can then differ only by their place
             // in the list, "0" and "1".
             const auto channels = ChannelModel::listFrom({runningChannel, runningChannel});
             ChannelCommands::setHomePageToolbar(channels, c, o.done(), o.failed());
         },
         "sethomepagetoolbar",
         QVariantMap{{"homepage_toolbar", QVariantList{toolbarElement("0"), toolbarElement("1")}}}, true},
        {"hot page", [](QObject* c, Outcome& o) { HotFeedCommands::hotPage(0, {}, c, o.done(), o.failed()); },
         "homepagehot", page("0"), true},
        {"recommendations", [](QObject* c, Outcome& o) { HomeFeedCommands::recommendPage(1, c, o.done(), o.failed()); },
         "recommend", page("1"), true},
        {"following page",
         [](QObject* c, Outcome& o) { HomeFeedCommands::followingPage(0, {}, c, o.done(), o.failed()); },
         "homepageattention", page("0"), true},
        {"topic detail",
         [](QObject* c, Outcome& o) { TopicCommands::topicDetail("5", 2, {}, c, o.done(), o.failed()); },
         "getactivitydetail", page("2", {{"activity_id", "5"}}), true},
        {"featured questions",
         [](QObject* c, Outcome& o) { QuestionCommands::featuredQuestions(0, c, o.done(), o.failed()); },
         "topquestionrecommend", page("0"), true},
        {"new questions", [](QObject* c, Outcome& o) { QuestionCommands::newQuestions(1, c, o.done(), o.failed()); },
         "topquestionnew", page("1"), true},
        {"star ranking", [](QObject* c, Outcome& o) { QuestionCommands::starRanking(0, c, o.done(), o.failed()); },
         "topquestionvip", page("0"), true},
        {"question info",
         [](QObject* c, Outcome& o) { QuestionCommands::questionInfo("40001", c, o.done(), o.failed()); },
         "getquestioninfo", QVariantMap{{"question_id", "40001"}}, true},
        {"onlook order",
         [](QObject* c, Outcome& o) { PaymentCommands::onlook("40001", "100", c, o.done(), o.failed()); },
         "onlookanswer", QVariantMap{{"question_id", "40001"}, {"onlook_price", "100"}}, true},
        {"question order",
         [](QObject* c, Outcome& o) {
             // The flag for a private question goes out as "1", and the price stays the text it
             // was given. Only the question itself is encoded.
             PaymentCommands::askStar("10002", "怎么跑得更快？", true, "500", c, o.done(), o.failed());
         },
         "submitquestiontovip",
         QVariantMap{{"answer_user", "10002"},
                     {"question_content", base64("怎么跑得更快？")},
                     {"question_private", "1"},
                     {"question_price", "500"}},
         true},
        {"payment confirmed",
         [](QObject* c, Outcome& o) {
             // Purchase::Onlook is what turns into the "payment_flag" of "2".
             PaymentCommands::confirmPayment("order-9", PaymentCommands::Purchase::Onlook, c, o.done(), o.failed());
         },
         "confirmpayment", QVariantMap{{"order_id", "order-9"}, {"payment_flag", "2"}}, true},
        {"new fans",
         [](QObject* c, Outcome& o) { PeopleCommands::newFans("1700000000000", 0, c, o.done(), o.failed()); },
         "userfans", page("0", {{"fans_time", "1700000000000"}}), true},
        {"fans of a person", [](QObject* c, Outcome& o) { PeopleCommands::fans("10002", 1, c, o.done(), o.failed()); },
         "userfans", page("1", {{"user_id", "10002"}}), true},
        {"own fans", [](QObject* c, Outcome& o) { PeopleCommands::fans({}, 0, c, o.done(), o.failed()); }, "userfans",
         page("0"), true},
        {"follows", [](QObject* c, Outcome& o) { PeopleCommands::follows("10002", 0, c, o.done(), o.failed()); },
         "userattention", page("0", {{"user_id", "10002"}}), true},
        {"person's videos", [](QObject* c, Outcome& o) { PersonCommands::videos("10002", 0, c, o.done(), o.failed()); },
         "userachievement", page("0", {{"user_id", "10002"}}), true},
        {"person's answers",
         [](QObject* c, Outcome& o) { PersonCommands::answers("10002", 1, c, o.done(), o.failed()); }, "useranswer",
         page("1", {{"user_id", "10002"}}), true},
        {"people search", [](QObject* c, Outcome& o) { PeopleCommands::searchUsers("林", 0, c, o.done(), o.failed()); },
         "searchuser", page("0", {{"search_keyword", base64("林")}}), true},
        {"search tab people", [](QObject* c, Outcome& o) { SearchCommands::users("林", 1, c, o.done(), o.failed()); },
         "searchuser", page("1", {{"search_keyword", base64("林")}}), true},
        {"suggested stars",
         [](QObject* c, Outcome& o) { PeopleCommands::suggestedPeople(true, 0, c, o.done(), o.failed()); },
         "hopeattention", page("0", {{"hope_type", "2000"}}), true},
        {"suggested people",
         [](QObject* c, Outcome& o) { PeopleCommands::suggestedPeople(false, 0, c, o.done(), o.failed()); },
         "hopeattention", page("0", {{"hope_type", "4000"}}), true},
        {"friend search",
         [](QObject* c, Outcome& o) { PeopleCommands::searchFriends("林", 0, c, o.done(), o.failed()); },
         "searchfriend", page("0", {{"search_keyword", base64("林")}}), true},
        {"newest notices",
         [](QObject* c, Outcome& o) {
             // Without a time the newest notices are meant, and "time_millis" must be absent. The
             // count of 15 comes from the command.
             PushedNoticeCommands::pushedNotices("pmsgcomment", std::nullopt, c, o.done(), o.failed());
         },
         "getpushedmsg", QVariantMap{{"msg_command", "pmsgcomment"}, {"msg_count", "15"}}, true},
        {"older notices",
         [](QObject* c, Outcome& o) {
             // With a time the same command asks for older notices, and the time is passed on as
             // it stands.
             PushedNoticeCommands::pushedNotices("pmsgsystem", "1700000000000", c, o.done(), o.failed());
         },
         "getpushedmsg",
         QVariantMap{{"msg_command", "pmsgsystem"}, {"msg_count", "15"}, {"time_millis", "1700000000000"}}, true},
        {"channel page",
         [](QObject* c, Outcome& o) { ChannelPageCommands::channelPage("3", 0, {}, c, o.done(), o.failed()); },
         "getvideobykindtag", page("0", {{"kind_tag", "3"}}), false},
        {"banners", [](QObject* c, Outcome& o) { DiscoverCommands::banners(c, o.done(), o.failed()); }, "getfind",
         std::nullopt, true},
        {"star ranking of the discover tab",
         [](QObject* c, Outcome& o) {
             // The ranking chooses the command name, "topvip" for Stars and "tophot" below for
             // Hot; the paging is the same for both.
             DiscoverCommands::ranking(DiscoverCommands::Ranking::Stars, 0, c, o.done(), o.failed());
         },
         "topvip", page("0"), true},
        {"hot ranking",
         [](QObject* c, Outcome& o) {
             DiscoverCommands::ranking(DiscoverCommands::Ranking::Hot, 1, c, o.done(), o.failed());
         },
         "tophot", page("1"), true},
        {"topic search", [](QObject* c, Outcome& o) { SearchCommands::topics("晨跑", 0, c, o.done(), o.failed()); },
         "searchactivity", page("0", {{"search_keyword", base64("晨跑")}}), true},
        {"video published",
         [](QObject* c, Outcome& o) { PublishCommands::uploadVideo(newClip, c, o.done(), o.failed()); }, "uploadvideo",
         QVariantMap{{"video_uri", "http://host/clip.mp4"},
                     {"cover_uri", "http://host/clip.jpg"},
                     {"duration_second", "12"},
                     {"video_note", base64("晨跑")},
                     {"activity_id", "5"},
                     {"invite_user", QVariantList{"10002"}}},
         true},
        {"answer published",
         [](QObject* c, Outcome& o) { PublishCommands::uploadAnswerVideo(newClip, "40001", c, o.done(), o.failed()); },
         "uploadanswervideo",
         QVariantMap{{"video_uri", "http://host/clip.mp4"},
                     {"cover_uri", "http://host/clip.jpg"},
                     {"duration_second", "12"},
                     {"question_id", "40001"}},
         true},
        {"all topics", [](QObject* c, Outcome& o) { TopicListCommands::allTopics(0, c, o.done(), o.failed()); },
         "getactivityinfo", page("0"), true},
        {"questions asked of me",
         [](QObject* c, Outcome& o) {
             // The three lists of this class share one call and one "info" shape. The List value
             // decides the command, so a mix-up shows in the name: AskedOfMe is
             // "getquestionfromuser".
             MyQuestionCommands::page(MyQuestionCommands::List::AskedOfMe, 0, c, o.done(), o.failed());
         },
         "getquestionfromuser", page("0"), true},
        {"my questions",
         [](QObject* c, Outcome& o) {
             // MyQuestions is "getquestiontovip", the opposite direction of the list above.
             MyQuestionCommands::page(MyQuestionCommands::List::MyQuestions, 1, c, o.done(), o.failed());
         },
         "getquestiontovip", page("1"), true},
        {"watched answers",
         [](QObject* c, Outcome& o) {
             MyQuestionCommands::page(MyQuestionCommands::List::WatchedAnswers, 0, c, o.done(), o.failed());
         },
         "getquestionbywatched", page("0"), true},
        {"payout account",
         [](QObject* c, Outcome& o) { MyQuestionCommands::payoutAccountBound(c, o.done(), o.failed()); },
         "validateauthorization", std::nullopt, true},
        {"balance", [](QObject* c, Outcome& o) { PayoutCommands::balance(c, o.done(), o.failed()); },
         "usermoneybalance", std::nullopt, true},
        {"WeChat payout binding",
         [](QObject* c, Outcome& o) { PayoutCommands::bindWeChat("union-1", "open-1", c, o.done(), o.failed()); },
         "bindingwechat",
         QVariantMap{{"login_name_id", "union-1"}, {"weixin_open_id", "open-1"}, {"weixin_union_id", "union-1"}}, true},
    };
}

// Counts the alerts on show, so a test can tell that a failure put up none.
int alertCount()
{
    return int(AlertCenter::shared().visible().size());
}
}

// The command classes: what the server receives for each command, and which callback runs.
class CommandLayerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A row carries only an index into the table, as a CommandCase holds a std::function and is no
    // ready-made test column. commandCases() builds the same order on each call, so the index
    // finds the same case again in the test.
    void everyCommandSendsItsEnvelopeAndTheDevServerAnswersIt_data()
    {
        QTest::addColumn<int>("index");
        const auto cases = commandCases();
        for (int i = 0; i < int(cases.size()); ++i)
            QTest::newRow(cases[size_t(i)].name) << i;
    }
    void everyCommandSendsItsEnvelopeAndTheDevServerAnswersIt()
    {
        QFETCH(int, index);
        // Taken as a copy: the vector is a temporary, and a reference to its element would dangle
        // after this line.
        const CommandCase c = commandCases()[size_t(index)];
        TestHarness h;
        // Signed in for every row, also those without a token, so that a missing token is the
        // command's choice and not the lack of a session.
        h.signIn();
        // The context has to live until the reply has been handled, or no callback would run and
        // the count below would be 0.
        QObject screen;
        Outcome outcome;
        c.send(&screen, outcome);
        QVERIFY(h.waitForReplies(c.command));

        const auto got = h.server().last(c.command);
        // Stops the test before the dereference if the server recorded no such command.
        QVERIFY(got);
        const QVariantMap base = got->envelope.value("base").toMap();
        QCOMPARE(base.value("command").toString(), c.command);
        QCOMPARE(base.contains("lumeko_token"), c.token);
        if (c.token)
            QCOMPARE(base.value("lumeko_token").toString(), Session::shared().sessionModel().lumeko_token.text());
        // Presence is compared on its own, because a missing "info" read with toMap() would look
        // just like an empty one.
        QCOMPARE(got->envelope.contains("info"), c.info.has_value());
        // Compares the complete map, so a key sent in addition fails the row as well.
        if (c.info)
            QCOMPARE(got->envelope.value("info").toMap(), *c.info);

        // Either callback will do, as some arguments may be refused by the server's data; what
        // counts is that exactly one ran, exactly once.
        QCOMPARE(outcome.successes + outcome.failures, 1);
        // The dev server refuses what it has no handler for with "404".
        QVERIFY2(outcome.failure.status != QLatin1String("404"), qPrintable(outcome.failure.text));
    }

    // The command index says which commands this test sends; it must not claim more or fewer.
    void theCommandIndexNamesTheCommandsSentHere()
    {
        // testData() is given a path that climbs out of the test data to the index in the source
        // tree.
        QFile index(TestHarness::testData("../../core/net/COMMANDS.md"));
        QVERIFY(index.open(QIODevice::ReadOnly));
        QSet<QString> marked;
        // Takes lines whose first cell is a quoted lowercase name and whose last cell is "yes". A
        // line such as | "login" | ... | yes | yields login; one ending in another word is passed
        // over.
        static const QRegularExpression row(QStringLiteral("^\\| \"([a-z]+)\" \\|.*\\| yes \\|$"));
        for (const QString& line : QString::fromUtf8(index.readAll()).split('\n')) {
            const QRegularExpressionMatch match = row.match(line);
            if (match.hasMatch())
                marked.insert(match.captured(1));
        }
        // A set, since several cases can send one command: "userfans" appears in three rows but
        // counts once.
        QSet<QString> sent;
        for (const CommandCase& c : commandCases())
            sent.insert(c.command);
        // Equal sets are required, so both a marked command without a case and a case without a
        // mark fail.
        QCOMPARE(marked, sent);
    }

    // The index names the dev-server file that answers each command; a move or a handler
    // taken elsewhere must not leave it pointing at a file without it.
    void theCommandIndexNamesTheDevServerFileThatAnswers()
    {
        QFile index(TestHarness::testData("../../core/net/COMMANDS.md"));
        QVERIFY(index.open(QIODevice::ReadOnly));
        // Captures the command name and the path of the .cpp file in backticks. The last cell may
        // hold any lowercase word here, so commands that are not marked "yes" are checked too.
        static const QRegularExpression row(
            QStringLiteral("^\\| \"([a-z]+)\" \\|.*\\| `([\\w/]+\\.cpp)` \\|+ [a-z]+ \\|$"));
        int rows = 0;
        for (const QString& line : QString::fromUtf8(index.readAll()).split('\n')) {
            // Only table rows with a quoted name matter; headings, prose and the table's header
            // line are skipped.
            if (!line.startsWith(QLatin1String("| \"")))
                continue;
            const QRegularExpressionMatch match = row.match(line);
            // A row that starts like a command but doesn't fit the pattern fails with its text.
            // Skipping it would let a badly formed row escape the check.
            QVERIFY2(match.hasMatch(), qPrintable(line));
            ++rows;
            // The paths in the index are relative to the dev server's directory.
            QFile handler(TestHarness::testData("../../tools/devserver/" + match.captured(2)));
            QVERIFY2(handler.open(QIODevice::ReadOnly), qPrintable(match.captured(2)));
            // The name is searched for together with its quotes, so "login" is not found by
            // accident inside "loginex". This is a text search: it shows that the file mentions
            // the command, not that a handler works.
            QVERIFY2(handler.readAll().contains('"' + match.captured(1).toUtf8() + '"'),
                     qPrintable(match.captured(1) + " in " + match.captured(2)));
        }
        // Without this, an index whose table had changed its layout would pass with no row looked
        // at.
        QVERIFY(rows > 0);
    }

    // Two kinds of failure are told apart: replies that can't be used, where refused is false and
    // the status empty, and refusals by the server, which carry its status and text.
    void failuresReachOnlyTheFailureCallback_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("text");
        // The expected text is taken from RequestService itself, so changing the wording there
        // doesn't break this row.
        QTest::newRow("garbage body") << "garbage" << false << "" << RequestService::undecodableReplyText();
        // The empty text is a placeholder that is not compared; for this row the test asks only
        // for some text.
        QTest::newRow("HTTP 500") << "500" << false << ""
                                  << "";
        QTest::newRow("refused") << "refused" << true << "1"
                                 << "视频不存在";
        // A refusal can come without any text. The failure must then still count as refused and
        // keep the status "-1", so that the sender can tell the case apart.
        QTest::newRow("deleted video") << "deleted" << true << "-1"
                                       << "";
    }
    void failuresReachOnlyTheFailureCallback()
    {
        QFETCH(QString, fault);
        QFETCH(bool, refused);
        QFETCH(QString, status);
        QFETCH(QString, text);
        TestHarness h;
        h.signIn();
        // Two faults have a branch of their own; "refused" and "deleted" share the last one, which
        // answers with the row's text and status. The fault has to be in place before the command
        // is sent.
        if (fault == "garbage")
            h.server().garbageCommand("getvideoinfo", "<html>502 Bad Gateway</html>");
        else if (fault == "500")
            h.server().failCommand("getvideoinfo", 500);
        else
            h.server().overrideCommand("getvideoinfo",
                                       [&](const QVariantMap&) { return CommandReply::fail(text, status); });

        Outcome outcome;
        // Sent with no context object: the callbacks are then tied to nobody's lifetime and still
        // run, as the count of one failure below shows.
        VideoCommands::videoInfo("30001", nullptr, outcome.done(), outcome.failed());
        QVERIFY(h.waitForReplies("getvideoinfo"));

        QCOMPARE(outcome.successes, 0);
        QCOMPARE(outcome.failures, 1);
        // refused() has to separate a server that said no from a reply that never made sense,
        // whatever the text says.
        QCOMPARE(outcome.failure.refused(), refused);
        QCOMPARE(outcome.failure.status, status);
        // The wording for an HTTP error is left open; it only must not be empty, so that there is
        // something to show.
        if (fault == "500")
            QVERIFY(!outcome.failure.text.isEmpty());
        else
            QCOMPARE(outcome.failure.text, text);
        // What a refusal shows is the sender's choice; the layer shows nothing of its own.
        if (refused)
            QCOMPARE(alertCount(), 0);
    }

    void aGoodReplyArrivesAsItsRecord()
    {
        TestHarness h;
        h.signIn();
        // Starts without a value, so a callback that never ran can't be mistaken for a record with
        // empty fields.
        std::optional<VideoInfoModel> info;
        // The failure handler is left empty. Should the command fail, info keeps no value and the
        // check after the wait reports it.
        VideoCommands::videoInfo("30001", nullptr, [&](const VideoInfoModel& record) { info = record; }, {});
        QVERIFY(h.waitForReplies("getvideoinfo"));
        QVERIFY(info);
        QCOMPARE(info->video_id.text(), QString("30001"));
        QCOMPARE(info->video_note.text(), QString("晨跑五公里，配速五分半"));
        QVERIFY(info->isShowable());
    }

    // Four forms in which the stream address can arrive. All but a real address must end as empty
    // text, including the word "null" sent as a string.
    void aVideoDescriptionUpdatesTheFeedItem_data()
    {
        QTest::addColumn<QVariant>("hls");
        QTest::addColumn<QString>("shownHls");
        QTest::newRow("address") << QVariant("http://v/1.m3u8") << "http://v/1.m3u8";
        QTest::newRow("the text null") << QVariant("null") << "";
        // A variant holding nullptr stands for a key that is present with a JSON null, unlike the
        // default-made variant of the next row, which stands for no key.
        QTest::newRow("JSON null") << QVariant::fromValue(nullptr) << "";
        QTest::newRow("missing") << QVariant() << "";
    }
    void aVideoDescriptionUpdatesTheFeedItem()
    {
        QFETCH(QVariant, hls);
        QFETCH(QString, shownHls);
        // The count is a number while the ids are text, so the record has to read both forms.
        QVariantMap data{{"video_id", "30001"},
                         {"cover_uri", "http://c/1.jpg"},
                         {"upload_user_type", "11"},
                         {"praise_count", 7},
                         {"invite_result", QVariantList{QVariantMap{{"activity_id", "5"}}}}};
        // A variant holding nullptr is still valid, so the JSON null row does insert the key; only
        // the "missing" row leaves it out.
        if (hls.isValid())
            data.insert("hls_uri", hls);
        VideoListModel item;
        // Old values are set first, so that an empty address or count afterwards proves they were
        // cleared and not just never filled.
        item.hls_uri = "http://old/stream.m3u8";
        item.play_total = "99";
        VideoInfoModel::fromData(data).applyTo(item);
        // For the three rows without a usable address this expects empty text, so the old stream
        // must not survive the update.
        QCOMPARE(item.hls_uri.text(), shownHls);
        QCOMPARE(item.cover_uri.text(), QString("http://c/1.jpg"));
        // The reply calls this "upload_user_type"; on the feed item it lands in user_type.
        QCOMPARE(item.user_type.text(), QString("11"));
        QCOMPARE(item.praise_count.integerValue(), 7);
        // What the description leaves out, the item no longer claims to know.
        QVERIFY(!item.play_total.hasValue());
        // The list "invite_result" of the reply becomes senAndReArray, with one record for the one
        // element given.
        QCOMPARE(item.senAndReArray.size(), 1);
        QCOMPARE(item.senAndReArray.first().activity_id.text(), QString("5"));
    }

    // Covers a screen that closes while its commands are under way, with one command that reads a
    // page and one that deletes. The Outcome objects outlive the screen, so a stray callback would
    // be counted and not touch freed memory.
    void aClosedContextGetsNoCallback()
    {
        TestHarness h;
        h.signIn();
        Outcome page;
        Outcome deletion;
        // Made on the heap, so that it can be deleted in the middle of the test.
        auto* screen = new QObject;
        GiftCommands::giftsOfVideo("30001", 0, screen, page.done(), page.failed());
        CommentCommands::deleteComment("70001", screen, deletion.done(), deletion.failed());
        // Deleted right after sending and before the test waits, so both replies come in when the
        // context no longer exists.
        delete screen;
        // Both replies must have arrived before the counts are read; otherwise zero callbacks
        // would only mean that it was too early.
        QVERIFY(h.waitForReplies("giftreceivedbyvideo"));
        QVERIFY(h.waitForReplies("deletecomment"));
        QCOMPARE(page.successes + page.failures, 0);
        QCOMPARE(deletion.successes + deletion.failures, 0);
    }
};

// The test class is declared in a .cpp file with Q_OBJECT, so its moc output has to be included
// here, after the class definition.
LUMEKO_TEST(CommandLayerTest)
#include "CommandLayerTest.moc"
