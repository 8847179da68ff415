#include "recording/ClipReader.h"

#include "platform/foundation/Dispatch.h"
#include "recording/ClipFrames.h"

#include <QPointer>

namespace {
ClipReader::Read& clipReadForTesting()
{
    static ClipReader::Read read;
    return read;
}
}

ClipReader::Result ClipReader::readNow(const QString& path, bool withFirstFrame)
{
    Result result;
    result.info = ClipFrames::probe(path);
    if (withFirstFrame && result.info && result.info->hasVideo)
        result.firstFrame = ClipFrames::frameAt(path, 0);
    return result;
}

ClipReader::ClipReader(QObject* parent) : QObject(parent) {}

ClipReader::~ClipReader() = default;

void ClipReader::setReadForTesting(Read read)
{
    clipReadForTesting() = std::move(read);
}

void ClipReader::start(const QString& path, bool withFirstFrame, std::function<void(const Result&)> done)
{
    reading_ = true;
    done_ = std::move(done);
    // The task holds its own copy of how to read, so nothing shared changes under the pool.
    const Read read = clipReadForTesting() ? clipReadForTesting() : Read(&ClipReader::readNow);
    const QPointer<ClipReader> self(this);
    Dispatch::global([self, read, path, withFirstFrame]() {
        const Result result = read(path, withFirstFrame);
        // The pointer is only looked at on the main thread, where the reader lives and dies.
        Dispatch::main([self, result]() {
            if (self)
                self->finished(result);
        });
    });
}

void ClipReader::whenRead(std::function<void()> action)
{
    if (!reading_)
        return action();
    waiting_.append(std::move(action));
}

void ClipReader::finished(const Result& result)
{
    reading_ = false;
    if (done_)
        done_(result);
    const QPointer<ClipReader> self(this);
    // An action may close the screen, and this reader with it.
    for (const auto& action : std::exchange(waiting_, {})) {
        if (!self)
            return;
        action();
    }
}
