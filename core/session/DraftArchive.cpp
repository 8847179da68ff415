#include "core/session/DraftArchive.h"

#include "core/session/AppFilePaths.h"
#include "platform/foundation/Archive.h"

QList<DraftModel> DraftArchive::read()
{
    return fromTree(Archive::read(AppFilePaths::draftsArchive()));
}

QList<DraftModel> DraftArchive::fromTree(const std::optional<QVariant>& tree)
{
    QList<DraftModel> drafts;
    if (!tree || tree->typeId() != QMetaType::QVariantList)
        return drafts;
    for (const QVariant& entry : tree->toList()) {
        if (entry.typeId() != QMetaType::QVariantMap)
            return {};
        DraftModel draft;
        draft.initWithCoder(entry.toMap());
        drafts.append(draft);
    }
    return drafts;
}
