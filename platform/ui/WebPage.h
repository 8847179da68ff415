#pragma once

#include <QTextBrowser>
#include <QUrl>

// A web page view for the app's information pages: it fetches an address over HTTP and shows
// the HTML (no scripts). A tapped http or https link loads in the same view; links of any other
// scheme are ignored. Loads end in loadFinished(true) or, when the page cannot be fetched,
// loadFinished(false) with the view left empty.
class WebPage : public QTextBrowser {
    Q_OBJECT
public:
    explicit WebPage(QWidget* parent = nullptr);
    ~WebPage() override;

    void load(const QUrl& url);
    // Forgets the load in progress: its answer will not be shown or reported.
    void stopLoading();
    QUrl url() const { return url_; }
    bool isLoading() const { return loading_; }
    // Links that were refused, for tests.
    const QList<QUrl>& ignoredLinks() const { return ignored_; }

    static bool isFollowable(const QUrl& url);

Q_SIGNALS:
    void loadStarted(QUrl url);
    void loadFinished(bool ok);

private:
    void followLink(const QUrl& link);

    QUrl url_;
    quint64 generation_ = 0;
    bool loading_ = false;
    QList<QUrl> ignored_;
};
