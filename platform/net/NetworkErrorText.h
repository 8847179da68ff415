#pragma once

#include <QNetworkReply>
#include <QString>

// What a failed request says to the user, in the words the phone's network layer uses in
// Chinese. Qt's own texts are English and some have no translation; none of them reaches the
// screen.
class NetworkErrorText {
public:
    static QString timedOut();
    static QString httpStatus(int status);
    static QString transport(QNetworkReply::NetworkError error);
};
