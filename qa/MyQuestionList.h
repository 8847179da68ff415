#pragma once

#include "core/lists/PagedList.h"
#include "core/net/MyQuestionCommands.h"

// One list of the own Q&A screen: its pages, and whether it has been shown (loaded) and asked
// for (requested) since the tabs were built.
struct MyQuestionList {
    PagedList<MyQuestionModel>* pages = nullptr;
    bool loaded = false;
    bool requested = false;

    const MyQuestionPage& records() const { return pages->rows(); }
};
