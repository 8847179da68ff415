#include "core/notices/NoticeStoreWriter.h"

#include "platform/foundation/Archive.h"
#include "platform/foundation/Dispatch.h"

#include <QCoreApplication>
#include <QMutexLocker>

NoticeStoreWriter::Kinds NoticeStoreWriter::kindsFrom(const std::optional<QVariant>& tree)
{
    Kinds kinds;
    if (!tree || tree->typeId() != QMetaType::QVariantMap)
        return kinds;
    const QVariantMap map = tree->toMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        kinds.insert(it.key(), it.value().toList());
    return kinds;
}

void NoticeStoreWriter::reset(const QString& path, const Kinds& stored)
{
    waitForWrites();
    QMutexLocker lock(&mutex_);
    path_ = path;
    written_ = stored;
}

void NoticeStoreWriter::append(const QString& kind, const QVariantMap& record, std::function<void()> written)
{
    hand({kind, record, std::move(written)});
}

void NoticeStoreWriter::removeKind(const QString& kind)
{
    hand({kind, std::nullopt, {}});
}

void NoticeStoreWriter::hand(Change change)
{
    bool first;
    {
        QMutexLocker lock(&mutex_);
        pending_.push_back(std::move(change));
        first = !wanted_;
        wanted_ = true;
        if (waitsForEachWrite_ || !QCoreApplication::instance())
            startLocked();
    }
    if (waitsForEachWrite_)
        return waitForWrites();
    // After the work now under way on the main thread, so that the rest of a burst joins in.
    if (first)
        Dispatch::main([this]() {
            QMutexLocker lock(&mutex_);
            startLocked();
        });
}

void NoticeStoreWriter::startLocked()
{
    if (!wanted_ || running_)
        return;
    running_ = true;
    Dispatch::global([this]() { writeAll(); });
}

void NoticeStoreWriter::writeAll()
{
    for (;;) {
        std::vector<Change> changes;
        {
            QMutexLocker lock(&mutex_);
            if (pending_.empty()) {
                wanted_ = running_ = false;
                idle_.wakeAll();
                return;
            }
            changes.swap(pending_);
        }
        for (Change& change : changes) {
            if (change.record)
                written_[change.kind].append(*change.record);
            else
                written_.remove(change.kind);
        }
        QVariantMap store;
        for (auto it = written_.cbegin(); it != written_.cend(); ++it)
            store.insert(it.key(), it.value());
        if (!Archive::write(path_, store))
            continue;
        for (const Change& change : changes)
            if (change.written)
                change.written();
    }
}

void NoticeStoreWriter::waitForWrites()
{
    QMutexLocker lock(&mutex_);
    // The main thread may be ending before the write it queued has started.
    startLocked();
    while (wanted_)
        idle_.wait(&mutex_);
}
