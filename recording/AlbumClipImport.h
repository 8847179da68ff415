#pragma once

#include <QString>
#include <functional>

class QObject;
class QWidget;

// Taking a clip from the album instead of recording: the movie chooser opens, and a clip from
// 3 whole seconds up to 9 min 59 s is taken; any other (or a file that is no movie) is refused
// with "请选择时间大于3秒小于10分钟的视频" while the chooser stays open for another pick.
class AlbumClipImport {
public:
    static constexpr qint64 shortestClip = 3;
    static constexpr qint64 longestClip = 599;

    // `accepted` gets the taken clip's address ("file://" and the copy in the sandbox's tmp).
    static void start(QWidget* host, QObject* context, std::function<void(const QString& clipUrl)> accepted);
    static bool isAcceptable(const QString& path);
};
