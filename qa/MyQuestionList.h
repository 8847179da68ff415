#pragma once

#include "core/net/MyQuestionCommands.h"
#include "core/shell/PagedList.h"

// One list of the own Q&A screen: its pages, and whether it has been shown (loaded) and asked
// for (requested) since the tabs were built.
struct MyQuestionList {
    PagedList<MyQuestionModel>* pages = nullptr;
    bool loaded = false;
    bool requested = false;

    const MyQuestionPage& records() const { return pages->rows(); }
};
