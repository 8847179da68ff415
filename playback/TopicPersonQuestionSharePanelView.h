#pragma once

#include "core/model/ArchivableRecord.h"
#include "playback/SharePanelView.h"

// The bottom sheet that shares a topic ("1"), a person's home page ("2") or an answered
// question (any other kind) to the installed social apps, or copies its web link. The record
// is the host's own (topic, user or question record); the panel reads its fields by name.
class TopicPersonQuestionSharePanelView : public SharePanelView {
    Q_OBJECT
public:
    explicit TopicPersonQuestionSharePanelView(const QRect& frame, QWidget* parent = nullptr);

    void fill(const QString& kind, const ArchivableRecord& record);

    QString shareType() const { return shareType_; }
    QString shareUserName() const { return shareUserName_; }
    QString shareName() const { return shareName_; }
    QString shareContent() const { return shareContent_; }
    QString shareUrl() const { return shareUrl_; }
    std::optional<ShareClient::LinkResource> shareKind() const { return shareKind_; }

protected:
    void pick(const QString& title) override;
    void clearOnClose() override;

private:
    enum class Kind { Topic, Person, Question };
    Kind kind() const;
    void shareToWechat(ShareClient::Platform platform, const QString& text);
    QString chatTitle() const;
    QString chatContent() const;

    QString shareType_;
    QString shareUserName_;
    QString shareName_;
    QString shareContent_;
    QString shareUrl_;
    std::optional<ShareClient::LinkResource> shareKind_;
};
