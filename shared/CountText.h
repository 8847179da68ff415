#pragma once

#include "core/model/RecordValue.h"

// Counts as the Q&A screens write them: as they stand below 100000, else tens of thousands
// with one decimal ("12.3万").
class CountText {
public:
    static QString shortForm(const RecordValue& count);
};
