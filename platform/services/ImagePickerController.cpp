#include "platform/services/ImagePickerController.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Dispatch.h"

#include <QFileDialog>
#include <QImageReader>
#include <QList>
#include <QPointer>

namespace {
struct PickerState {
    QList<std::optional<QImage>> answers;
    int presented = 0;
    std::optional<ImagePickerController::SourceType> last;
};

PickerState& state()
{
    static PickerState s;
    return s;
}
}

bool ImagePickerController::isSourceTypeAvailable(SourceType source)
{
    if (source == SourceType::Camera)
        return Configuration::boolValue("device/camera");
    return true;
}

QImage ImagePickerController::squareCut(const QImage& image)
{
    const int side = std::min(image.width(), image.height());
    return image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
}

void ImagePickerController::present(QWidget* host, SourceType source, bool allowsEditing, QObject* context,
                                    Completion completion)
{
    PickerState& s = state();
    s.presented += 1;
    s.last = source;
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    auto finish = [=](std::optional<QImage> image) {
        if (hasContext && !guard)
            return;
        if (image && allowsEditing)
            image = squareCut(*image);
        completion(image);
    };
    if (!s.answers.isEmpty()) {
        const std::optional<QImage> answer = s.answers.takeFirst();
        Dispatch::main([finish, answer]() { finish(answer); });
        return;
    }
    auto* dialog = new QFileDialog(host, source == SourceType::Camera ? QStringLiteral("拍照") : QStringLiteral("相册"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto answered = std::make_shared<bool>(false);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [finish, answered](const QString& path) {
        *answered = true;
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        finish(image.isNull() ? std::nullopt : std::optional<QImage>(image));
    });
    QObject::connect(dialog, &QFileDialog::finished, dialog, [finish, answered](int) {
        if (!*answered)
            finish(std::nullopt);
    });
    dialog->open();
}

void ImagePickerController::answerNextWith(std::optional<QImage> image)
{
    state().answers.append(std::move(image));
}

int ImagePickerController::presentedCount()
{
    return state().presented;
}

std::optional<ImagePickerController::SourceType> ImagePickerController::lastSource()
{
    return state().last;
}

void ImagePickerController::resetForTesting()
{
    state() = PickerState();
}
