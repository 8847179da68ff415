#pragma once

#include "platform/media/MediaInfo.h"
#include "platform/media/MergeSettings.h"

#include <QList>
#include <QStringList>

// What a merge will do before any frame is decoded: which files take part (only those with a
// video track, in the given order), the side of the square, and the filter graph that turns
// each file upright, scales its shorter side to the square's side, crops the centre, sets the
// frame rate, and strings the files together with their sound (silence where a file has none).
class MergePlan {
public:
    struct Input {
        QString path;
        MediaInfo info;
    };

    static MergePlan make(const QStringList& paths, const MergeSettings& settings);

    bool isEmpty() const { return inputs_.isEmpty(); }
    const QList<Input>& inputs() const { return inputs_; }
    int side() const { return side_; }
    // The graph in the filter language. Input i's streams are labelled "in<i>v" and "in<i>a"
    // (or "<i>:v" and "<i>:a", as the command-line tool names them); the ends are "outv" and
    // "outa".
    QString filterText(bool commandLineLabels = false) const;

private:
    QString videoChain(int index, const QString& label) const;
    QString audioChain(int index, const QString& label) const;

    QList<Input> inputs_;
    MergeSettings settings_;
    int side_ = 0;
};
