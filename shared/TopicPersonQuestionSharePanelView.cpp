/*
 * Turns a record into share texts, a web link and a cover, and hands them to the chosen app. fill
 * reads the fields that belong to its kind and ends by laying out the sheet; a tap then reaches
 * pick, which matches the entry's title and words the share by kind. Closing clears the texts and
 * the link resource, so the panel needs a new fill before it is shown again.
 */
#include "shared/TopicPersonQuestionSharePanelView.h"

TopicPersonQuestionSharePanelView::TopicPersonQuestionSharePanelView(const QRect& frame, QWidget* parent)
    : SharePanelView(frame, parent)
{
    setObjectName("TopicPersonQuestionSharePanelView");
}

void TopicPersonQuestionSharePanelView::fill(Kind kind, const ArchivableRecord& record)
{
    kind_ = kind;
    auto field = [&record](const char* name) { return record.valueForKey(QString::fromLatin1(name)).text(); };
    QString cover;
    QString link;
    QString linkKind = QStringLiteral("video");
    switch (kind_) {
    case Kind::Topic:
        cover = field("activity_cover_uri");
        shareContent_ = field("activity_detail_note");
        shareUserName_ = field("activity_name");
        link = webLink("/lumekoh5/topic.html", QStringLiteral("id"), field("activity_id"));
        break;
    case Kind::Person:
        cover = field("portrait_uri");
        shareContent_ = QStringLiteral("我在卢米可上发现了一个有意思的人：%1").arg(field("user_name"));
        shareUserName_ = QStringLiteral("快来围观%1的卢米可主页").arg(field("user_name"));
        shareName_ = field("user_name");
        link = webLink("/lumekoh5/body.html", QStringLiteral("userid"), field("user_id"));
        linkKind = QStringLiteral("webpage");
        break;
    case Kind::Question:
        cover = field("cover_uri");
        shareContent_ = field("question_text");
        // Both texts go in with one arg call, so a %1 typed into a question stays as it is.
        shareUserName_ = QStringLiteral("%1正在卢米可vu：%2").arg(field("answer_user_name"), field("question_text"));
        shareName_ = field("answer_user_name");
        link = webLink("/lumekoh5/answer_share.html", QStringLiteral("id"), field("question_id"));
        break;
    }
    takeCover(cover);
    // The entries are rebuilt before layOut, which takes the number of rows from them.
    rebuildEntries(false);
    shareKind_ = ShareClient::LinkResource{link, linkKind};
    shareUrl_ = link;
    layOut(false);
}

void TopicPersonQuestionSharePanelView::clearOnClose()
{
    // shareName_ and shareUrl_ aren't cleared and keep their values until a later fill. A topic's
    // fill doesn't set shareName_, and the texts sent for a topic don't use it.
    shareUserName_.clear();
    shareContent_.clear();
    shareKind_.reset();
}

QString TopicPersonQuestionSharePanelView::chatTitle() const
{
    return kind() == Kind::Topic ? shareUserName_ : shareContent_;
}

QString TopicPersonQuestionSharePanelView::chatContent() const
{
    if (kind() == Kind::Person)
        return QStringLiteral("快来围观吧~运动精彩，即刻卢米可！");
    return QStringLiteral("来自%1的卢米可vu，体坛大咖都在这儿！").arg(shareName_);
}

void TopicPersonQuestionSharePanelView::shareToWechat(ShareClient::Platform platform, const QString& text)
{
    // This kind is separate from the one in the link resource: a topic's link is marked video
    // there but goes to WeChat as webpage.
    ShareClient::shared().setWechatKind(kind() == Kind::Question ? QStringLiteral("video") : QStringLiteral("webpage"));
    shareTo(platform, text, shareImg(), shareKind_);
}

void TopicPersonQuestionSharePanelView::pick(const QString& title)
{
    ShareClient& client = ShareClient::shared();
    if (title == QStringLiteral("微博")) {
        QString text;
        if (kind() == Kind::Topic)
            text = QStringLiteral("卢米可上有一个有趣的专题——%1，来这看看吧——%2").arg(shareUserName_, shareUrl_);
        else if (kind() == Kind::Person)
            text = QStringLiteral("我在卢米可上发现了一个有意思的人——%1。他的主页非常精彩，点此围观~%2")
                       .arg(shareName_, shareUrl_);
        else
            text =
                QStringLiteral("有人问%1，%2 他会怎么回答呢？快来围观——%3").arg(shareName_, shareContent_, shareUrl_);
        shareToWeibo(text);
    } else if (title == QStringLiteral("朋友圈")) {
        // The slogan is added to the member itself; it doesn't pile up over several shares,
        // because closing after the pick clears the text.
        if (kind() == Kind::Topic)
            shareUserName_ = QStringLiteral("%1。运动精彩，即刻卢米可！").arg(shareUserName_);
        shareToWechat(SocialClient::WechatTimeline, shareUserName_);
    } else if (title == QStringLiteral("微信")) {
        // The title is set on the client beforehand, since the share call takes only the text, the
        // picture and the link.
        client.setTitle(SocialClient::WechatSession, chatTitle());
        shareToWechat(SocialClient::WechatSession, kind() == Kind::Topic ? shareContent_ : chatContent());
    } else if (title == QStringLiteral("QQ") || title == QStringLiteral("QQ空间")) {
        const auto platform = title == QStringLiteral("QQ") ? SocialClient::QQ : SocialClient::Qzone;
        client.setTitle(platform, chatTitle());
        QString text = chatContent();
        // A topic sends its own note in place of the chat text; when the note is empty the slogan
        // stands in.
        if (kind() == Kind::Topic)
            text = shareContent_.isEmpty() ? QStringLiteral("运动精彩，即刻卢米可！") : shareContent_;
        shareTo(platform, text, shareImg(), shareKind_);
    } else if (title == QStringLiteral("复制链接")) {
        copyLink(shareUrl_);
    }
}
