/*
 * Builds the sample videos, topics, hot feed and channels from literal tables and simple
 * arithmetic on an index, so each call gives the same content. The parts refer to each other by id
 * alone: feed videos are 32001 to 32060, featured topics 7 to 9 and listed topics 100 to 119.
 * Whoever moves one of these ranges has to adjust the topic lists and the hot feed, which work the
 * ids out again for themselves. Pictures travel as server paths, absolute() adds the host when a
 * reply is made, and picture() draws the image from the name in the path.
 */
#include "tools/devserver/world/SampleFeedContent.h"

#include "tools/devserver/world/SampleImages.h"

#include <QCryptographicHash>

namespace {
struct Uploader {
    const char* id;
    const char* name;
    const char* type;
};

// Videos take these in turn by index modulo 4, so 32001 and 32005 share an uploader. A new entry
// changes that divisor in video() and with it who owns which video.
const Uploader uploaders[] = {{"10002", "林教练", "12"},
                              {"10001", "陈跑跑", "1"},
                              {"10009", "夜跑的小鹿", "1"},
                              {"10012", "街球王", "11"}};

// Picked by index modulo 6. The empty one gives every sixth video no note at all, and the long one
// runs over several lines.
const char* const notes[] = {
    "晨跑五公里，配速五分半",
    "三分球练习，今天手感不错",
    "",
    "周末和朋友踢了一场野球，最后一分钟绝杀！大家都说这脚射门可以进集锦了，"
    "回放看了好几遍还是觉得不可思议，下周继续约起来，有没有一起的？欢迎留言报名，"
    "场地在体育中心三号场，晚上七点开始，记得带好护具和水",
    "攀岩第一次登顶",
    "核心训练二十分钟跟练",
};

// Notes as long as a user may write, so lists show where they cap them.
const char* const longNotes[] = {
    "今晚沿着江边夜跑了十二公里，配速比上周快了二十秒。前五公里有点闷，到了大桥下面风一吹整个人都轻松了。"
    "最后两公里试着加速，心率一直稳在一百六左右，感觉还能再跑。分享一下这段时间的心得：晚饭后隔两个小时再出门，"
    "热身一定要做足，路线尽量选有路灯的地方，鞋带系紧，耳机音量别开太大。下周打算挑战半马距离，有一起的朋友吗？",
    "第一次跟着视频做完整套核心训练，二十分钟下来腹部一直在抖。平板支撑从三十秒坚持到了一分十秒，卷腹和俄罗斯"
    "转体各做了三组，最后的登山跑实在做不动了只完成一半。教练说动作质量比数量重要，所以我放慢了节奏，每个动作"
    "都对着镜子检查。记录一下今天的状态，一个月以后再来对比，希望到时候能把整套动作一口气做完。",
};

// One of the dev server's generated clips, so every listed video plays.
QString mediaPath(const QString& name)
{
    // The name's prefix matters: picture() chooses the size of the image by it, for instance
    // "banner-" or "avatar-".
    return "/catalogue/" + name + ".png";
}

// `id` is only the video's number, while `i` chooses uploader, clip and gifts: i = 6 gives 42 % 40
// = 2 gifts. The same person is written under both the "upload_user_" and the "user_" keys, and
// the two sets must agree. Plays and likes are not set here but come with the seed.
QVariantMap video(int id, int i, const QString& note)
{
    const Uploader& who = uploaders[i % 4];
    return {{"video_id", QString::number(id)},
            {"video_state", "10"},
            {"video_note", note},
            {"upload_user_id", who.id},
            {"upload_user_name", QString::fromUtf8(who.name)},
            {"upload_user_type", who.type},
            {"user_id", who.id},
            {"user_name", QString::fromUtf8(who.name)},
            {"user_type", who.type},
            {"portrait_uri", mediaPath(QString("avatar-%1").arg(who.id))},
            {"gift_count", QString::number(i * 7 % 40)},
            {"video_uri", SampleFeedContent::sampleClip(i)},
            {"hls_uri", QVariant()},
            {"shared_tag_text", ""}};
}

// Its works are counted by the catalogue from the videos the topic lists.
QVariantMap topicItem(const QString& id, const QString& note, const QString& colour)
{
    return {{"element_type", "2"},
            {"activity_id", id},
            {"activity_note", note},
            {"background_color", colour},
            {"cover_uri", mediaPath("topic-" + id)}};
}

}

QVariantList SampleFeedContent::invitation()
{
    // Ids and names match topic "7" in topics() and the uploaders of videos 30002 (sender) and
    // 30001 (receiver); change them together.
    return {QVariantMap{{"activity_id", "7"},
                        {"activity_name", "冬季晨跑"},
                        {"sender_id", "10001"},
                        {"sender_name", "陈跑跑"},
                        {"recever_id", "10002"},
                        {"receiver_name", "林教练"}}};
}

QList<SampleFeedContent::VideoSeed> SampleFeedContent::videos()
{
    // The clip run.mp4 belongs with the cover run.png that coverPath() returns for this id.
    QVariantMap coach{{"video_id", "30001"},
                      {"video_state", "10"},
                      {"video_note", "晨跑五公里，配速五分半"},
                      {"upload_user_id", "10002"},
                      {"upload_user_name", "林教练"},
                      {"upload_user_type", "11"},
                      {"gift_count", "23"},
                      {"video_uri", "/media/run.mp4"},
                      {"hls_uri", QVariant()},
                      {"shared_tag_text", "跑步"},
                      {"invite_result", invitation()},
                      {"user_id", "10002"},
                      {"user_name", "林教练"},
                      {"user_type", "11"},
                      {"portrait_uri", "/media/avatar-10002.png"}};
    // "hls_uri" is the text "null" here and an empty QVariant in the other videos, so both forms
    // of a missing stream occur.
    QVariantMap own{{"video_id", "30002"},
                    {"video_state", "10"},
                    {"video_note", "第一次拍视频"},
                    {"upload_user_id", "10001"},
                    {"upload_user_name", "陈跑跑"},
                    {"upload_user_type", "1"},
                    {"gift_count", "0"},
                    {"video_uri", "/media/track.mp4"},
                    {"hls_uri", "null"},
                    {"shared_tag_text", ""},
                    {"user_id", "10001"},
                    {"user_name", "陈跑跑"},
                    {"user_type", "1"},
                    {"portrait_uri", "/media/avatar-10001.png"}};
    // Ages are in minutes: 1530, 2340 and 3000, all below the 5760 of the youngest feed video, so
    // these three are the newest. The third has just an id and a state, so readers must cope with
    // absent fields.
    QList<VideoSeed> seeds{{coach, 123456, 8, coachVideoAge},
                           {own, 12, 0, ownVideoAge},
                           {{{"video_id", "30003"}, {"video_state", "9"}}, 0, 0, 50 * 60}};
    // Index i becomes video 32001 + i with 40 + i plays and i % 9 likes. Ages fall by half an hour
    // per step, from 7530 minutes for 32001 to 5760 for 32060, so that order by id and order by
    // time agree.
    for (int i = 0; i < 60; ++i) {
        const char* note = i == 10 ? longNotes[0] : i == 13 ? longNotes[1] : notes[i % 6];
        // Positions 10 and 13 replace their regular note with a long one, which puts them at 32011
        // and 32014.
        QVariantMap fields = video(32001 + i, i, QString::fromUtf8(note));
        if (markedVideos().contains(fields.value("video_id").toString()))
            fields.remove("video_uri");
        // Counts at the edges of how the cells show them.
        if (i == 6)
            fields.insert("praise_count", "123456");
        // 32003 gets the largest five-digit number and 32008 the smallest six-digit one, the two
        // sides of that step.
        if (i == 2)
            fields.insert("gift_count", "99999");
        if (i == 7)
            fields.insert("gift_count", "100000");
        // Four days old and older, a higher id a newer video.
        seeds.append({fields, 40 + i, i % 9, 4 * 24 * 60 + (59 - i) * 30});
    }
    return seeds;
}

QList<QVariantMap> SampleFeedContent::topics()
{
    // Without a banner the address is an empty string, not a missing key. The sponsor is the same
    // for each topic.
    const auto topic = [](const QString& id, const QString& name, const QString& note, bool banner) {
        return QVariantMap{{"activity_id", id},
                           {"activity_name", name},
                           {"activity_detail_note", note},
                           {"activity_detail_uri", banner ? mediaPath("banner-" + id) : QString()},
                           {"activity_cover_uri", mediaPath("topic-" + id)},
                           {"activity_sponsor_id", "10002"},
                           {"activity_sponsor_icon", "/media/avatar-10002.png"},
                           {"activity_sponsor_nickname", "林教练"},
                           {"activity_sponsor_gender", "2"}};
    };
    // The three featured topics cover the cases: banner and description, description only, banner
    // only.
    QList<QVariantMap> all{topic("7", "冬季晨跑",
                                 "每天早上六点半，一起在江边跑五公里。坚持三十天，发视频打卡就能参加。", true),
                           topic("8", "篮球训练营", "投篮、运球、防守，每周一个主题。", false),
                           topic("9", "极限挑战", "", true)};
    for (int i = 0; i < listedTopicCount; ++i) {
        // Ids run from 100 to 119, and those with an even index have a banner.
        QVariantMap listed = topic(QString::number(firstListedTopic + i), listedTopicName(i),
                                   listedTopicName(i) + QStringLiteral("，一起来打卡。"), i % 2 == 0);
        all.append(listed);
    }
    return all;
}

// The table also steers videos(): an id in the feed's range that stands here loses its
// "video_uri", at present 32005 alone. Adding another one therefore changes the feed.
const QHash<QString, QString>& SampleFeedContent::markedVideos()
{
    static const QHash<QString, QString> marked{
        {"30003", "withdrawn by its uploader (state 9)"},
        {"30005", "frozen (state 6), named by a like notice"},
        {"30006", "removed (state -1), named by a mention notice"},
        {"30007", "deleted by its uploader, named by a mention notice"},
        {"32005", "removed: no address to play"},
        {"33006", "its stream is RTSP only"},
        {"34005", "removed: no address to play"},
        {"", "a banner of a video taken down"},
    };
    return marked;
}

// The name repeats every five topics and the number goes up with each round: 0 gives "足球基本功1", 7
// gives "瑜伽入门2". That keeps all twenty names distinct. `i` must not be negative.
QString SampleFeedContent::listedTopicName(int i)
{
    static const char* const names[] = {"足球基本功", "夜跑俱乐部", "瑜伽入门", "腹肌撕裂者", "街球王者"};
    return QString::fromUtf8(names[i % 5]) + QString::number(i / 5 + 1);
}

QHash<QString, QStringList> SampleFeedContent::topicVideoIds()
{
    // Topic 7 holds 25 videos, 32031 to 32055, far more than the other two featured ones.
    QStringList winter;
    for (int i = 0; i < 25; ++i)
        winter.append(QString::number(32031 + i));
    QHash<QString, QStringList> ids{{"7", winter}, {"8", {"32002", "32008", "32014"}}, {"9", {"32010", "32011"}}};
    // Topic i takes i videos starting at offset i * 3, wrapping after 60: topic 119 has 32058 to
    // 32060 and then 32001 to 32016. For i = 0 the inner loop does not run, so topic 100 has no
    // entry at all and a look-up has to treat that as an empty list. Below 61 videos a topic
    // cannot list one twice.
    for (int i = 0; i < listedTopicCount; ++i)
        for (int k = 0; k < i; ++k)
            ids[QString::number(firstListedTopic + i)].append(QString::number(32001 + (i * 3 + k) % 60));
    return ids;
}

namespace {
constexpr int firstHotQuestion = 40011;
}

// Each run of six holds three videos, a topic, a video and a question, which makes 31 videos, 7
// topics and 7 questions out of 45.
QVariantList SampleFeedContent::hotFeed()
{
    QVariantList feed;
    int topic = 0;
    int question = 0;
    for (int i = 0; i < 45; ++i) {
        if (i % 6 == 3) {
            // The last entry cannot be read as a colour, so the topic at position 21 makes a
            // client fall back on its own. Four colours against three topics also give a topic a
            // different colour each time it returns.
            static const char* const colours[] = {"#f5a623", "#4a90e2", "#7ed321", "not a colour"};
            const QString id = QString::number(7 + topic % 3);
            feed.append(topicItem(id,
                                  topic % 3 == 2 ? QStringLiteral("极限挑战：敢不敢来？")
                                                 : QStringLiteral("冬季晨跑打卡，坚持三十天"),
                                  QString::fromLatin1(colours[topic % 4])));
            ++topic;
        } else if (i % 6 == 5) {
            // Public answered questions of the featured list, shown as the question store has them.
            feed.append(
                QVariantMap{{"element_type", "3"}, {"question_id", QString::number(firstHotQuestion + question * 4)}});
            // Counted apart from the position, so the questions are evenly spaced: 40011, 40015
            // and so on up to 40035. They must exist in the question store.
            ++question;
        } else {
            // The first two places go to the detail screen's videos, so 32001 and 32002 are not in
            // this feed. Places taken by topics and questions skip their id too: 32003 is followed
            // by 32005, the one without an address.
            const int id = i == 0 ? 30001 : i == 1 ? 30002 : 32001 + i;
            feed.append(QVariantMap{{"element_type", "1"}, {"video_id", QString::number(id)}});
        }
    }
    return feed;
}

QVariantList SampleFeedContent::channels()
{
    // Channels that share the command "getvideobykindtag" differ only in their tag, so tags must
    // be unique; the tag also names the icon.
    struct Channel {
        const char* title;
        const char* command;
        const char* tag;
    };
    static const Channel list[] = {{"推荐", "recommend", "0"},          {"热门", "homepagehot", "1"},
                                   {"足球", "getvideobykindtag", "11"}, {"篮球", "getvideobykindtag", "12"},
                                   {"关注", "homepageattention", "2"},  {"跑步", "getvideobykindtag", "13"},
                                   {"健身", "getvideobykindtag", "14"}, {"极限", "getvideobykindtag", "15"},
                                   {"美女", "getvideobykindtag", "16"}, {"其他", "getvideobykindtag", "17"}};
    QVariantList channels;
    int position = 0;
    // "position_index" follows the order of the table, so moving a row is enough to reorder the
    // default list.
    for (const Channel& channel : list)
        channels.append(QVariantMap{{"kind_tag", channel.tag},
                                    {"position_index", QString::number(position++)},
                                    {"icon_state", "1"},
                                    {"toolbar_title", QString::fromUtf8(channel.title)},
                                    {"icon_uri", mediaPath(QString("channel-%1").arg(channel.tag))},
                                    {"toolbar_command", channel.command}});
    return channels;
}

QString SampleFeedContent::coverPath(const QString& videoId)
{
    // The detail's own videos show the covers of their clips.
    if (videoId == QLatin1String("30001"))
        return QStringLiteral("/media/run.png");
    if (videoId == QLatin1String("30002"))
        return QStringLiteral("/media/track.png");
    return mediaPath("cover-" + videoId);
}

// Clips repeat every three: 5 gives gym.mp4. `i` must not be negative, as the remainder is used as
// an index.
QString SampleFeedContent::sampleClip(int i)
{
    static const char* const clips[] = {"run.mp4", "track.mp4", "gym.mp4"};
    return QStringLiteral("/media/") + QLatin1String(clips[i % 3]);
}

// Works on copies and descends into maps and lists, so the sample tree keeps its bare paths and
// can serve another host. Only exactly these two container types are entered; a QStringList inside
// comes back unchanged.
QVariant SampleFeedContent::absolute(const QVariant& tree, const QString& host)
{
    if (tree.typeId() == QMetaType::QVariantMap) {
        QVariantMap map = tree.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            it.value() = absolute(it.value(), host);
        return map;
    }
    if (tree.typeId() == QMetaType::QVariantList) {
        QVariantList list = tree.toList();
        for (QVariant& item : list)
            item = absolute(item, host);
        return list;
    }
    const QString text = tree.toString();
    if (tree.typeId() == QMetaType::QString && (text.startsWith("/media/") || text.startsWith("/catalogue/")))
        return "http://" + host + text;
    return tree;
}

QByteArray SampleFeedContent::picture(const QString& name)
{
    // The hash only spreads names over colours: one name gives the same picture each time, with
    // nothing stored.
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    // The first three bytes become red, green and blue. The casts matter where char is signed: a
    // byte from 0x80 up would otherwise turn negative and spill into the higher bits.
    const unsigned top = (uchar(digest[0]) << 16) | (uchar(digest[1]) << 8) | uchar(digest[2]);
    // Halves each colour channel at once; the mask clears the bit that the shift pushes in from
    // the neighbouring channel. 0xff8041 shifts to 0x7fc020 and is masked to 0x7f4020.
    const unsigned bottom = (top >> 1) & 0x7f7f7f;
    const bool wide = name.startsWith("banner-");
    const bool small = name.startsWith("channel-") || name.startsWith("avatar-");
    // Expects the bare name without directory or ".png", since the prefix decides: 375 by 188 for
    // banners, 62 by 62 for channels and avatars, 240 by 240 for the rest, covers and topics among
    // them.
    return SampleImages::png(wide ? 375 : small ? 62 : 240, wide ? 188 : small ? 62 : 240, top, bottom);
}
