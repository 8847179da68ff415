#pragma once

#include "core/shell/Route.h"

#include <QHash>
#include <QStringList>
#include <any>
#include <functional>
#include <type_traits>

// The one table of the app's destinations. Each feature folder registers the screens it builds
// at start-up; screens of other folders are opened through it by route, never built directly.
// The app says which routes it expects, and start-up refuses to go on while one has no screen,
// so a missing screen is a loud failure at launch rather than an empty page at a tap.
class Router {
public:
    template <class Result, class... Args>
    static void add(const Route<Result(Args...)>& route, std::function<Result(Args...)> make)
    {
        makers().insert(route.name(), std::any(std::move(make)));
    }
    // Takes a lambda or any other callable with the route's signature.
    template <class Result, class... Args, class Callable>
    requires(!std::is_same_v<std::decay_t<Callable>, std::function<Result(Args...)>>) static void add(
        const Route<Result(Args...)>& route, Callable make)
    {
        add(route, std::function<Result(Args...)>(std::move(make)));
    }

    // What the route's screen gives for the arguments; a default value (no screen) and a
    // critical message naming the route when nothing is registered for it.
    template <class Result, class... Args>
    static Result open(const Route<Result(Args...)>& route, std::type_identity_t<Args>... args)
    {
        const auto found = makers().constFind(route.name());
        if (found == makers().constEnd()) {
            reportUnserved(route.name());
            return Result();
        }
        const auto* make = std::any_cast<std::function<Result(Args...)>>(&found.value());
        if (!make) {
            reportUnserved(route.name());
            return Result();
        }
        return (*make)(std::forward<Args>(args)...);
    }

    static bool has(const QString& name) { return makers().contains(name); }
    static void remove(const QString& name) { makers().remove(name); }

    // The routes the app cannot do without; start-up checks them all.
    static void expect(const QStringList& names);
    // Expected routes that have no screen, in the order they were expected.
    static QStringList unserved();

private:
    static QHash<QString, std::any>& makers();
    static void reportUnserved(const QString& name);
};
