#pragma once

#include "platform/services/ShareClient.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"

#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <optional>

// What the share panels share: a bottom sheet of the installed social apps and the link entry
// (and report for videos) over a dimmed screen, the share picture fetched from a cover address,
// shares with their result toasts, and closing after every choice.
class SharePanelView : public QWidget, public CollectionViewDataSource {
    Q_OBJECT
public:
    explicit SharePanelView(const QRect& frame, QWidget* parent = nullptr);

    // "http://<app server><path>?<key>=<id>", the id percent-encoded.
    static QString webLink(const QString& path, const QString& key, const QString& id);

    // Closes: the sheet goes, the panel leaves its host and the entries are emptied. Closing a
    // closed panel changes nothing.
    void cancelShare();
    // Fetches the share picture; only a picture of the current address is kept.
    void getImageFromURL(const QString& url);

    QStringList shareTitleArray() const { return shareTitleArray_; }
    QStringList shareImages() const { return shareImages_; }
    QImage shareImg() const { return shareImg_; }
    QString shareImgUrl() const { return shareImgUrl_; }
    QWidget* sheet() const { return sheet_; }
    QWidget* dimLayer() const { return dimLayer_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QPushButton* deleteButton() const { return deleteButton_; }
    CollectionView* shareCollectionView() const { return shareCollectionView_; }

    int numberOfItems(CollectionView& view, int section) override;
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;
    void didSelectItem(CollectionView& view, const IndexPath& path) override;

protected:
    // The installed apps' entries, then "复制链接" (and "举报" when asked).
    void rebuildEntries(bool withReport);
    // Clears the picture and fetches the one of `url`.
    void takeCover(const QString& url);
    // The sheet, with the delete button above the cancel button when `withDelete`.
    void layOut(bool withDelete);

    virtual void pick(const QString& title) = 0;
    virtual void deleteTapped() {}
    virtual void clearOnClose() {}

    void shareTo(ShareClient::Platform platform, const QString& text, const QImage& image,
                 std::optional<ShareClient::LinkResource> link);
    // Posts to Weibo once the cover has been fetched again; the text is fixed now.
    void shareToWeibo(const QString& text);
    void copyLink(const QString& link);

private:
    static void startShare(QPointer<SharePanelView> self, ShareClient::Platform platform, const QString& text,
                           const QImage& image, std::optional<ShareClient::LinkResource> link);
    void handleResult(ShareClient::Platform platform, int code);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList shareTitleArray_;
    QStringList shareImages_;
    QImage shareImg_;
    QString shareImgUrl_;
    QPointer<QWidget> sheet_;
    QPointer<QPushButton> deleteButton_;
    QPointer<QWidget> dimLayer_;
    QPointer<QPushButton> cancelButton_;
    QPointer<CollectionView> shareCollectionView_;
};
