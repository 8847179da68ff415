#include "platform/ui/WebPage.h"

#include "platform/net/HttpClient.h"

#include <QStringDecoder>
#include <QTextDocument>

namespace {
// Pictures and style sheets that a page names are not fetched: the view shows the text. Left
// to itself a document reads any local file a page names, so a served page could make the app
// read the device's own files (or hang on an endless one).
class PageDocument : public QTextDocument {
    Q_OBJECT
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};
}

WebPage::WebPage(QWidget* parent) : QTextBrowser(parent)
{
    setObjectName("webView");
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setDocument(new PageDocument(this));
    connect(this, &QTextBrowser::anchorClicked, this, &WebPage::followLink);
}

WebPage::~WebPage()
{
    stopLoading();
}

bool WebPage::isFollowable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void WebPage::followLink(const QUrl& link)
{
    const QUrl target = url_.resolved(link);
    if (!isFollowable(target)) {
        ignored_.append(link);
        return;
    }
    if (target.adjusted(QUrl::RemoveFragment) == url_.adjusted(QUrl::RemoveFragment) && target.hasFragment()) {
        scrollToAnchor(target.fragment());
        return;
    }
    load(target);
}

void WebPage::load(const QUrl& url)
{
    const quint64 generation = ++generation_;
    url_ = url;
    loading_ = true;
    Q_EMIT loadStarted(url);
    if (!isFollowable(url)) {
        loading_ = false;
        clear();
        Q_EMIT loadFinished(false);
        return;
    }
    HttpClient::shared().get(
        url, this,
        [this, generation](const QByteArray& body) {
            if (generation != generation_)
                return;
            loading_ = false;
            QStringDecoder decoder(QStringConverter::encodingForHtml(body).value_or(QStringConverter::Utf8));
            const QString html = decoder.decode(body);
            document()->setBaseUrl(url_);
            setHtml(html);
            Q_EMIT loadFinished(true);
        },
        [this, generation](const QString&) {
            if (generation != generation_)
                return;
            loading_ = false;
            clear();
            Q_EMIT loadFinished(false);
        });
}

void WebPage::stopLoading()
{
    ++generation_;
    loading_ = false;
}

#include "WebPage.moc"
