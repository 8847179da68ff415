#pragma once

#include "core/net/MyQuestionCommands.h"

// One list of the own Q&A screen: its records, the page shown last (counting from 0), and
// whether it has been asked for since the tabs were built.
struct MyQuestionList {
    MyQuestionPage records;
    int pageIndex = 0;
    bool loaded = false;
    bool requested = false;
};
