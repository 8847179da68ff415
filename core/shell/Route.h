#pragma once

#include <QString>

// A destination of the router: its name and what it takes and gives (a screen for arguments,
// or an answer for an outside hand-off). Declared once, by the folder whose types it names;
// the folder that builds the destination registers it, anyone above opens it.
template <class Signature> class Route;

template <class Result, class... Args> class Route<Result(Args...)> {
public:
    explicit Route(QString name) : name_(std::move(name)) {}
    const QString& name() const { return name_; }

private:
    QString name_;
};
