/*
 * Turns a failure into a fixed Chinese sentence for the user. HttpClient chooses between the three
 * texts: its own timeout, a status outside 2xx, or a transport error.
 */
#include "platform/net/NetworkErrorText.h"

QString NetworkErrorText::timedOut()
{
    return QStringLiteral("请求超时。");
}

QString NetworkErrorText::httpStatus(int status)
{
    return QStringLiteral("服务器出错（%1）。").arg(status);
}

QString NetworkErrorText::transport(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("未能连接到服务器。");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("未能找到使用指定主机名的服务器。");
    case QNetworkReply::TimeoutError:
    // Aborting a reply yields this code, so a cancelled request reads as a timeout here.
    case QNetworkReply::OperationCanceledError:
        return timedOut();
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("网络连接已中断。");
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
        return QStringLiteral("似乎已断开与互联网的连接。");
    // Every other code gets the general sentence, so the text is never empty.
    default:
        return QStringLiteral("发生了网络错误。");
    }
}
