#include "core/notices/NoticeKinds.h"

const QString NoticeKinds::system = QStringLiteral("pmsgreceivesystem");
const QString NoticeKinds::attention = QStringLiteral("pmsgreceiveattention");
const QString NoticeKinds::comment = QStringLiteral("pmsgreceivecomment");
const QString NoticeKinds::atMe = QStringLiteral("pmsgreceiveatme");
const QString NoticeKinds::praiseVideo = QStringLiteral("pmsgreceivepraisevideo");
const QString NoticeKinds::invitation = QStringLiteral("pmsgreceiveinvitation");
const QString NoticeKinds::gift = QStringLiteral("pmsgreceivegift");
const QString NoticeKinds::vipReceiveQuestion = QStringLiteral("pmsgvipreceivequestion");
const QString NoticeKinds::vipAnswerVip = QStringLiteral("pmsgvipanswervip");
const QString NoticeKinds::vipAnswerUser = QStringLiteral("pmsgvipansweruser");
const QString NoticeKinds::videoKind = QStringLiteral("pmsgreceivevideokind");

const QStringList& NoticeKinds::all()
{
    static const QStringList kinds{system, attention,          comment,      atMe,          praiseVideo, invitation,
                                   gift,   vipReceiveQuestion, vipAnswerVip, vipAnswerUser, videoKind};
    return kinds;
}

const QStringList& NoticeKinds::sixCounted()
{
    static const QStringList kinds{system, attention, comment, atMe, praiseVideo, invitation};
    return kinds;
}
