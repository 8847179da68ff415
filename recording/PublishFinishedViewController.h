#pragma once

#include "platform/services/SocialClient.h"
#include "platform/ui/ViewController.h"

#include <QImage>
#include <QStringList>

// "分享": shown after a successful publish. The cover with its badge, a grid of the installed
// social apps and "复制链接", and "完成", which closes the recording road and tells the home
// tab (or the topic page) where to go.
class PublishFinishedViewController : public ViewController {
    Q_OBJECT
public:
    explicit PublishFinishedViewController(QWidget* parent = nullptr);

    void setCover(const QImage& image) { cover_ = image; }
    void setVideoText(const QString& text) { videoText_ = text; }
    void setIsQuestion(bool isQuestion) { isQuestion_ = isQuestion; }
    void setVideoId(const QString& id) { videoId_ = id; }
    void setComeFromActivityDetail(bool value) { comeFromActivityDetail_ = value; }

    QStringList itemTitles() const { return titles_; }
    QString shareLink() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    struct Item {
        const char* title;
        const char* icon;
        std::optional<SocialClient::Platform> app;
    };
    static const QList<Item>& allItems();
    void buildGrid(QWidget* area, int w);
    QWidget* gridItem(QWidget* area, const Item& item, int index, int w);
    void itemTapped(const QString& title);
    void share(SocialClient::Platform platform);
    QString shareText(SocialClient::Platform platform) const;
    void doneTapped();

    QImage cover_;
    QString videoText_;
    bool isQuestion_ = false;
    QString videoId_;
    bool comeFromActivityDetail_ = false;
    QStringList titles_;
};
