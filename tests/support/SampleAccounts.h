#pragma once

#include <QString>

// The dev server's sample accounts that the road tests sign in with, and the number of the
// onlooker those tests register themselves (no sample account holds it).
namespace SampleAccounts {
// 陈跑跑, a plain fan.
inline const QString fanMobile = QStringLiteral("13800138000");
inline const QString fanPassword = QStringLiteral("abc123");
inline const QString fanId = QStringLiteral("10001");
// 林教练, the star who takes paid questions.
inline const QString starMobile = QStringLiteral("13900139000");
inline const QString starPassword = QStringLiteral("star888");
inline const QString starId = QStringLiteral("10002");
inline const QString onlookerMobile = QStringLiteral("13700137000");
}
