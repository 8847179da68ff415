#include "core/session/AppFilePaths.h"

#include "platform/foundation/Sandbox.h"

QString AppFilePaths::sessionModel()
{
    return Sandbox::caches() + "/QiNiuModel.plist";
}

QString AppFilePaths::displayProfile()
{
    return Sandbox::caches() + "/personInfo.plist";
}

QString AppFilePaths::noticeStore()
{
    return Sandbox::caches() + "/pushNewInfo.plist";
}

QString AppFilePaths::draftsArchive()
{
    return Sandbox::caches() + "/videoModel.plist";
}

QString AppFilePaths::answeringQuestion()
{
    return Sandbox::documents() + "/questionModelInfo.plist";
}

QString AppFilePaths::draftVideos()
{
    return Sandbox::documents() + "/draftVideos";
}
