#pragma once

#include <QImage>
#include <QObject>
#include <functional>
#include <optional>

class QWidget;

// Picks a picture for the app. There is no camera or photo library on this machine: both
// sources become a file chooser for pictures. With editing allowed the picture comes back cut
// to the largest centred square, as the phone's editor hands it. Tests queue the answers
// instead of a chooser.
class ImagePickerController {
public:
    enum class SourceType { PhotoLibrary, Camera };
    // The picture, or nothing when the user cancelled (or the file was no picture).
    using Completion = std::function<void(std::optional<QImage> image)>;

    // The library always; a camera only when the "device/camera" setting says there is one.
    static bool isSourceTypeAvailable(SourceType source);

    // Shows the chooser over `host`; `completion` runs once on the main thread, never after
    // `context` is gone.
    static void present(QWidget* host, SourceType source, bool allowsEditing, QObject* context,
                        Completion completion);

    static QImage squareCut(const QImage& image);

    // Tests: the next presentations answer with these, in order (nothing = the user cancels).
    static void answerNextWith(std::optional<QImage> image);
    static int presentedCount();
    static std::optional<SourceType> lastSource();
    static void resetForTesting();
};
