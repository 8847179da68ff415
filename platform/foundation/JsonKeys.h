#pragma once

#include <QString>

#include <string_view>

// The keys replies name, made once for the run and shared with no count of users: a page's
// maps copy their keys into every item and free them with it, and counting each copy costs
// more than reading it. Replies name a few hundred fields; past a bound a key is made as an
// ordinary string. Any thread may ask.
class JsonKeys {
public:
    static QString key(std::string_view utf8);
};
