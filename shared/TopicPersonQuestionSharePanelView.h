#pragma once

#include "core/model/ArchivableRecord.h"
#include "shared/SharePanelView.h"

// The bottom sheet that shares a topic, a person's home page or an answered question to the
// installed social apps, or copies its web link. The record is the host's own (topic, user or
// question record); the panel reads its fields by name.
class TopicPersonQuestionSharePanelView : public SharePanelView {
    Q_OBJECT
public:
    enum class Kind { Topic, Person, Question };
    Q_ENUM(Kind)

    explicit TopicPersonQuestionSharePanelView(const QRect& frame, QWidget* parent = nullptr);

    void fill(Kind kind, const ArchivableRecord& record);

    Kind kind() const { return kind_; }
    QString shareUserName() const { return shareUserName_; }
    QString shareName() const { return shareName_; }
    QString shareContent() const { return shareContent_; }
    QString shareUrl() const { return shareUrl_; }
    std::optional<ShareClient::LinkResource> shareKind() const { return shareKind_; }

protected:
    void pick(const QString& title) override;
    void clearOnClose() override;

private:
    void shareToWechat(ShareClient::Platform platform, const QString& text);
    QString chatTitle() const;
    QString chatContent() const;

    Kind kind_ = Kind::Question;
    QString shareUserName_;
    QString shareName_;
    QString shareContent_;
    QString shareUrl_;
    std::optional<ShareClient::LinkResource> shareKind_;
};
