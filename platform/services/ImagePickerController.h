#pragma once

#include <QImage>
#include <QObject>
#include <functional>
#include <optional>

class QWidget;

// Picks a picture or a movie for the app. There is no camera on this machine: both sources show
// the sandbox's album (AlbumChooser) over the window. With editing allowed a picture comes back cut to the
// largest centred square, as the phone's editor hands it. Tests queue the answers for pictures
// and answer the open movie chooser instead of a user.
class ImagePickerController {
public:
    enum class SourceType { PhotoLibrary, Camera };
    // The picture, or nothing when the user cancelled (or the file was no picture).
    using Completion = std::function<void(std::optional<QImage> image)>;

    // The library always; a camera only when the "device/camera" setting says there is one.
    static bool isSourceTypeAvailable(SourceType source);

    // Shows the chooser over `host`; `completion` runs once on the main thread, never after
    // `context` is gone.
    static void present(QWidget* host, SourceType source, bool allowsEditing, QObject* context, Completion completion);

    static QImage squareCut(const QImage& image);

    // Movie mode: the album's .mp4, .mov and .m4v files. The chosen file is
    // copied into the sandbox's tmp as "trim.<unique>.mp4" or ".mov" (where the phone's
    // trimming step leaves its copy), and `chosen` gets that copy's path ("" when the file
    // could not be copied) on the main thread. It answers whether the chooser closes: false
    // keeps it open for another pick. `cancelled` runs when the user gives up. Nothing runs
    // after `context` is gone.
    using MovieChosen = std::function<bool(const QString& path)>;
    static void presentMovies(QWidget* host, QObject* context, MovieChosen chosen, std::function<void()> cancelled);
    static bool isMoviePickerOpen();
    // Tests: answer the open movie chooser (false when none is open).
    static bool chooseMovie(const QString& path);
    static bool cancelMoviePicker();

    // Tests: the next presentations answer with these, in order (nothing = the user cancels).
    static void answerNextWith(std::optional<QImage> image);
    static int presentedCount();
    static std::optional<SourceType> lastSource();
    static void resetForTesting();
    // Tests: the album opens as for a user (queued answers still come first).
    static void showChooserForTesting();
};
