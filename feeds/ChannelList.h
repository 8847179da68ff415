#pragma once

#include "core/model/ChannelModel.h"

// The home channel list kept on the phone: "homePageClassification" in the user defaults, an
// array with one archived channel record per element, in page order; every write replaces it
// whole. The built-in list of eight titles stands in only on the strip, before any list was
// stored.
class ChannelList {
public:
    static const QString defaultsKey;

    // Whether the stored array has elements.
    static bool hasStored();
    // The stored records; an element that does not read is skipped.
    static QList<ChannelModel> stored();
    static void store(const QList<ChannelModel>& channels);
    // "推荐", "热门", "足球", "篮球", "极限", "关注", "美女", "其他", with titles only.
    static QList<ChannelModel> builtIn();
    // What the strip starts from: the stored list when there is one, else the built-in one.
    static QList<ChannelModel> initial();
};
