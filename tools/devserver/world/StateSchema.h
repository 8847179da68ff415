#pragma once

#include <QString>
#include <QStringList>

class StateStore;
class VideoTallies;

// The tables the dev server keeps its state in, as each version made them, and how a file of an
// older version is brought up to this one: its rows moved along, the tokens and passwords it kept
// in the clear replaced by their hashes. Every change of the tables is a new version here.
class StateSchema {
public:
    // Bumped with every change of the tables; files of a newer version are refused.
    static constexpr int version = 9;
    // "LMKD": marks a file as this server's own, apart from any other SQLite file.
    static constexpr int applicationId = 0x4C4D4B44;

    // Makes this version's tables in an empty store, marked as this server's own.
    static void create(StateStore& store);
    // Brings the store of an older (or this) version up to this one, the sample videos' figures
    // a version first kept as rows taken from `tallies`; then compares its tables with the ones
    // this server makes. Empty when they are the same and every row reads back, else why not.
    // The caller undoes it all when it is refused; a failing statement throws StateStore::Fault.
    static QString adopt(StateStore& store, VideoTallies& tallies);
    // The tables (with their columns), indexes, triggers and views, one line each, in order.
    static QStringList describe(StateStore& store);
};
