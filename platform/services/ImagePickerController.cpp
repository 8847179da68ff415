/*
 * Runs picture and movie picks on one process-wide PickerState, which has no lock and so belongs
 * to the main thread. A picture request takes a queued answer if there is one and opens an album
 * chooser otherwise; both routes end in the same finish step. A movie request becomes a shared
 * MovieSession kept in the state. Its chosen file is copied away from the main thread, and the
 * result counts only if that session is still the current one when the copy comes back.
 */
#include "platform/services/ImagePickerController.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"
#include "platform/services/AlbumChooser.h"
#include "platform/ui/Window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QList>
#include <QPointer>
#include <QUuid>

namespace {
// One movie request, shared by the state, the chooser's connections and the copies under way.
// Comparing its pointer with the one in the state tells whether the request is still current.
struct MovieSession {
    QPointer<QWidget> host;
    QPointer<QObject> context;
    // A null `context` may mean that none was given or that it has been destroyed; this flag tells
    // the two apart.
    bool hasContext = false;
    ImagePickerController::MovieChosen chosen;
    std::function<void()> cancelled;
    QPointer<AlbumChooser> chooser;
};

struct PickerState {
    // An entry without a picture stands for a cancelled pick, while an empty list means that a
    // chooser opens.
    QList<std::optional<QImage>> answers;
    int presented = 0;
    std::optional<ImagePickerController::SourceType> last;
    std::shared_ptr<MovieSession> movies;
    // Tests answer the movie chooser themselves; no chooser opens.
    bool scripted = false;
};

// The album over the host's window, above its screens and below its alerts.
AlbumChooser* openChooser(QWidget* host, AlbumChooser::Kind kind)
{
    // Without a host the current window is used; with neither, the caller gets null and has to
    // cope.
    QWidget* window = host ? host->window() : Window::current();
    if (!window)
        return nullptr;
    auto* chooser = new AlbumChooser(window, kind);
    if (auto* phone = qobject_cast<Window*>(window))
        phone->addOverlay(chooser);
    else
        chooser->show();
    return chooser;
}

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
    // For a 400x300 picture the side is 300 and the cut starts at x = 50, y = 0. An odd remainder
    // rounds down: 401 wide also starts at x = 50.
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
    // Captures by value, because it runs after this method's locals are gone. The context is
    // checked before anything else, so neither the cut nor `completion` happens for a destroyed
    // one.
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
    AlbumChooser* chooser = openChooser(host, AlbumChooser::Kind::Pictures);
    if (!chooser) {
        Dispatch::main([finish]() { finish(std::nullopt); });
        return;
    }
    // The chooser is also the connection's receiver, so the connection ends with it. It is deleted
    // later, not here, because its own signal is still being emitted; hiding takes it off the
    // screen before the app gets its answer.
    QObject::connect(chooser, &AlbumChooser::chosen, chooser, [finish, chooser](const QString& path) {
        chooser->deleteLater();
        chooser->hide();
        QImageReader reader(path);
        // Applies the orientation stored in the file, so that the square is cut from the upright
        // picture.
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        // A file that cannot be decoded gives a null image and is reported like a cancelled pick.
        finish(image.isNull() ? std::nullopt : std::optional<QImage>(image));
    });
    QObject::connect(chooser, &AlbumChooser::cancelled, chooser, [finish, chooser]() {
        chooser->deleteLater();
        chooser->hide();
        finish(std::nullopt);
    });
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
    // The fresh state holds no movie session, so a copy still under way for the old one is dropped
    // on its return. The flag is set afterwards because a new state starts with it false.
    state() = PickerState();
    state().scripted = true;
}

void ImagePickerController::showChooserForTesting()
{
    state().scripted = false;
}

namespace {
bool sessionAlive(const MovieSession& session)
{
    return !session.hasContext || session.context;
}

// A copy where the phone's trimming step leaves one, so publishing and the clean-up find it.
QString trimmedCopy(const QString& source)
{
    // "A.MOV" gives "mov"; other endings, such as "m4v", give "mp4". Only the name changes, the
    // bytes are copied as they are.
    const QString suffix =
        QFileInfo(source).suffix().toLower() == QLatin1String("mov") ? QStringLiteral("mov") : QStringLiteral("mp4");
    QDir().mkpath(Sandbox::tmp());
    // QFile::copy does not overwrite an existing file, so each copy needs a name of its own.
    const QString copy =
        Sandbox::tmp() + QStringLiteral("/trim.%1.%2").arg(QUuid::createUuid().toString(QUuid::WithoutBraces), suffix);
    return QFile::copy(source, copy) ? copy : QString();
}

void deliverMovie(const std::shared_ptr<MovieSession>& session, const QString& source)
{
    Dispatch::global([session, source]() {
        const QString copy = trimmedCopy(source);
        Dispatch::main([session, copy]() {
            // While the file was copied the request may have been cancelled, replaced or reset, or
            // its context destroyed; the result is then no longer wanted.
            if (state().movies != session || !sessionAlive(*session))
                return;
            // True ends the request. This lambda's own reference keeps the session alive after the
            // state lets go of it, so its chooser can still be closed.
            if (session->chosen(copy)) {
                state().movies.reset();
                if (session->chooser) {
                    session->chooser->hide();
                    session->chooser->deleteLater();
                }
                return;
            }
            // Refused: the album stays under the alert for another pick.
        });
    });
}

void openMovieChooser(const std::shared_ptr<MovieSession>& session)
{
    AlbumChooser* chooser = openChooser(session->host, AlbumChooser::Kind::Movies);
    if (!chooser)
        return;
    session->chooser = chooser;
    // The lambda owns a share of the session, but the session holds the chooser only weakly, so
    // the two do not keep each other alive.
    QObject::connect(chooser, &AlbumChooser::chosen, chooser,
                     [session](const QString& path) { deliverMovie(session, path); });
    QObject::connect(chooser, &AlbumChooser::cancelled, chooser, []() { ImagePickerController::cancelMoviePicker(); });
}
}

void ImagePickerController::presentMovies(QWidget* host, QObject* context, MovieChosen chosen,
                                          std::function<void()> cancelled)
{
    PickerState& s = state();
    s.presented += 1;
    s.last = SourceType::PhotoLibrary;
    auto session = std::make_shared<MovieSession>();
    session->host = host;
    session->context = context;
    session->hasContext = context != nullptr;
    session->chosen = std::move(chosen);
    session->cancelled = std::move(cancelled);
    s.movies = session;
    // Without a chooser the session simply waits for chooseMovie or cancelMoviePicker.
    if (!s.scripted)
        openMovieChooser(session);
}

bool ImagePickerController::isMoviePickerOpen()
{
    return state().movies != nullptr;
}

bool ImagePickerController::chooseMovie(const QString& path)
{
    if (!state().movies)
        return false;
    // The true returned below says only that a request was open; the copy and the app's verdict
    // come later.
    deliverMovie(state().movies, path);
    return true;
}

bool ImagePickerController::cancelMoviePicker()
{
    // The state is emptied before the callback runs, so `cancelled` sees no open picker and may
    // present a new one, and a copy under way no longer matches.
    const std::shared_ptr<MovieSession> session = std::exchange(state().movies, nullptr);
    if (!session)
        return false;
    if (session->chooser) {
        session->chooser->hide();
        session->chooser->deleteLater();
    }
    if (sessionAlive(*session) && session->cancelled)
        session->cancelled();
    return true;
}
