/*
 * Builds a few fixed HTML pages in memory and hands each to the server under its full path. The
 * texts sit in the calls themselves, so a wording change is made here.
 */
#include "tools/devserver/routes/ProtocolPages.h"

#include "tools/devserver/DevServer.h"

namespace {
// Paragraphs go in as raw HTML, which is how the link to the rules page works, so a literal < or &
// must be written escaped.
QString page(const QString& title, const QStringList& paragraphs)
{
    QString body;
    for (const QString& paragraph : paragraphs)
        body += "<p>" + paragraph + "</p>\n";
    return QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1</title></head>\n"
                          "<body><h3>%1</h3>\n%2</body></html>\n")
        .arg(title, body);
}
}

void ProtocolPages::install(DevServer& server)
{
    server.putPage("/protocol/xieyi.html",
                   page("卢米可用户协议",
                        {"欢迎使用卢米可。使用本应用即表示您同意本协议。",
                         "您发布的视频与评论应遵守法律法规，不得侵犯他人权益。",
                         "<a href=\"/protocol/manage.html\">卢米可社区管理规则</a>"}));
    server.putPage("/protocol/manage.html",
                   page("卢米可社区管理规则",
                        {"请文明发言，尊重其他用户。", "违规内容将被删除，情节严重的帐号将被封禁。"}));
    server.putPage("/protocol/ridaze.html",
                   page("vu社区发布规则", {"提问与回答须与运动相关。", "明星须在48小时内回答付费问题，逾期退款。"}));
    server.putPage("/protocol/ridaze_wealth.html", page("收益说明", {"回答被围观后获得收益，可在收益页提现。"}));
}
