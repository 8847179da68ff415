// A page of 15 comment notices from the parsed reply to the records a notice list shows: each
// notice's Base64 content decoded, its JSON read into the content record and its comment line
// measured. Against the floor (the same decoding, JSON reading and measuring without records)
// it should stay within 1.5 times. Then a page appended to a list showing 1 or 100 pages
// already: the rows live only while in view, so page 100 should cost about what page 1 does
// (counted in instructions, see InstructionCount; the floor goal is timed).
#include "core/model/PushedNoticeModel.h"
#include "core/net/PushedNoticeCommands.h"
#include "core/ui/Look.h"
#include "helpers/SharedHelpers.h"
#include "people/CommentNoticesViewController.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/TableView.h"

#include "GoalReporter.h"
#include "InstructionCount.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

namespace {
constexpr int pageSize = PushedNoticeCommands::pageCount;

QString content(int n)
{
    const QVariantMap data{{"comment_id", QString::number(70001 + n)},
                           {"comment_text", QStringLiteral("第%1条评论：动作很标准，节奏也稳，学习了！").arg(n + 1)},
                           {"commented_type", n % 2 == 0 ? "2" : "3"},
                           {"comment_user_id", QString::number(10101 + n % 30)},
                           {"comment_user_name", QStringLiteral("骑行达人%1").arg(n % 30 + 1)},
                           {"root_id", "30001"}};
    const QByteArray json = QJsonDocument(QJsonObject::fromVariantMap({{"data", data}})).toJson(QJsonDocument::Compact);
    return QString::fromLatin1(json.toBase64());
}

QVariantMap reply(int first)
{
    QVariantList notices;
    for (int n = first; n < first + pageSize; ++n)
        notices.append(QVariantMap{{"msg_id", QString::number(n)},
                                   {"msg_state", "0"},
                                   {"msg_content", content(n)},
                                   {"send_time", QString::number(1735531200000 - n * 60000)}});
    return {{"base", QVariantMap{{"status", "0"}}}, {"data", QVariantMap{{"msg_result", notices}}}};
}

void BM_NoticePageToRecords(benchmark::State& state)
{
    const QVariantMap page = reply(0);
    for (auto _ : state) {
        const PushedNoticePage notices = PushedNoticeCommands::parseContentNotices(page);
        benchmark::DoNotOptimize(notices.constData());
    }
}

// The floor: the same bytes decoded, read and measured, the results thrown away.
void BM_NoticePageFloor(benchmark::State& state)
{
    const QVariantList notices = reply(0).value("data").toMap().value("msg_result").toList();
    const qreal width = DeviceProfile::screenSize().width() - 130;
    for (auto _ : state)
        for (const QVariant& notice : notices) {
            const QByteArray bytes = QByteArray::fromBase64(notice.toMap().value("msg_content").toString().toLatin1());
            const QVariantMap data = QJsonDocument::fromJson(bytes).object().value("data").toVariant().toMap();
            const QString line = QStringLiteral("回复了你的评论: ") + data.value("comment_text").toString();
            benchmark::DoNotOptimize(SharedHelpers::textSize(line, Look::systemFont(14), width));
        }
}

class NoticeRows : public TableViewDataSource {
public:
    PushedNoticePage notices;
    int numberOfRows(TableView&, int) override { return int(notices.size()); }
    qreal heightForRow(TableView&, const IndexPath& path) override
    {
        return CommentNoticesViewController::rowHeight(*notices.at(path.row));
    }
    TableViewCell* cellForRow(TableView& table, const IndexPath& path) override
    {
        auto* cell = table.dequeueReusableCell("notice");
        cell->findChild<QLabel*>()->setText(notices.at(path.row)->msgModel->comment_text.text());
        return cell;
    }
};

// A page appended at the end of a list of `range(0) - 1` pages, scrolled to the end as a
// pull-up leaves it, and shown.
void BM_AppendNoticePage(benchmark::State& state)
{
    const int pagesBefore = int(state.range(0)) - 1;
    NoticeRows rows;
    for (int p = 0; p < pagesBefore; ++p)
        rows.notices.append(PushedNoticeCommands::parseContentNotices(reply(p * pageSize)));
    const PushedNoticePage next = PushedNoticeCommands::parseContentNotices(reply(pagesBefore * pageSize));
    TableView table;
    table.resize(DeviceProfile::screenSize() - QSize(0, 64));
    table.registerCell("notice", []() {
        auto* cell = new TableViewCell("notice");
        new QLabel(cell);
        return cell;
    });
    table.setDataSource(&rows);
    table.reloadData();
    table.scrollBy(1e9);
    for (auto _ : state) {
        // As the notice lists do: only the new rows are made known.
        const int kept = int(rows.notices.size());
        rows.notices.append(next);
        table.insertRows(0, kept, pageSize);
        InstructionCount::pause(state);
        rows.notices.resize(kept);
        table.deleteRows(0, kept, pageSize);
        table.scrollBy(1e9);
        InstructionCount::resume(state);
    }
}
}

BENCHMARK(BM_NoticePageToRecords)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NoticePageFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AppendNoticePage)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond)->Apply(InstructionCount::countable);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return GoalReporter::run(
        argc, argv,
        {{"15 notices to records / the floor", "BM_NoticePageToRecords", "BM_NoticePageFloor", 1.5},
         {"appending page 100 / page 1", "BM_AppendNoticePage/100", "BM_AppendNoticePage/1", 1.5, 1, false, {}, true}});
}
