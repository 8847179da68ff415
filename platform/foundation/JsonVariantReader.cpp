#include "platform/foundation/JsonVariantReader.h"

#include "platform/foundation/Crypto.h"
#include "platform/foundation/JsonKeys.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {
constexpr int maximumDepth = 64;

// A variant holding `value` without a copy: Qt's variant takes a text, list or map only by copy,
// which costs a pair of atomic count changes per value, a thousand on a feed page.
template <class T> QVariant movedIntoVariant(T&& value)
{
    QVariant out(QMetaType::fromType<T>());
    std::swap(*static_cast<T*>(out.data()), value);
    return out;
}

// Keys point into the reader's table of keys, where each distinct key is made once.
struct Member {
    const QString* key = nullptr;
    QVariant value;
};

// The keys of an object as the text gives them, their sorted order, and the map they make with
// null values.
struct Shape {
    std::vector<const QString*> keys;
    std::vector<size_t> order;
    std::map<QString, QVariant> map;
};

// What the reader keeps for the objects at one depth: the members being read, and the shapes of
// the last few objects there (a page's items, and the user and topic objects inside each).
struct Level {
    std::vector<Member> members;
    std::vector<Shape> shapes;  // the most recent first
    std::vector<std::pair<std::string_view, const QString*>> keyByPlace;
};

// One reading; every method answers false where the text leaves the plain form it reads.
class PlainJsonParser {
public:
    PlainJsonParser(const char* begin, const char* end) : p_(begin), end_(end), levels_(maximumDepth + 1) {}

    bool document(QVariantMap& out)
    {
        skipSpace();
        if (!object(out, 0))
            return false;
        skipSpace();
        return p_ == end_;
    }

private:
    void skipSpace()
    {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
            ++p_;
    }

    bool take(char c)
    {
        skipSpace();
        if (p_ == end_ || *p_ != c)
            return false;
        ++p_;
        return true;
    }

    bool object(QVariantMap& out, int depth)
    {
        if (depth > maximumDepth || !take('{'))
            return false;
        Level& level = levels_[size_t(depth)];
        std::vector<Member>& members = level.members;
        members.clear();
        skipSpace();
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            out = QVariantMap();
            return true;
        }
        do {
            // Read in place: a nested object reads into the next depth's members, not these.
            Member& member = members.emplace_back();
            if (!take('"') || !keyText(member.key, level.keyByPlace, members.size() - 1) || !take(':')
                || !value(member.value, depth))
                return false;
        } while (take(','));
        return take('}') && build(level, out);
    }

    // Objects of one kind have the same keys in the same order: their sorted order and the
    // shape of their map are worked out once; each map is then a copy of the shape, which
    // compares no keys, with the values moved in.
    static bool build(Level& level, QVariantMap& out)
    {
        const Shape* shape = knownShape(level);
        if (!shape && !(shape = newShape(level)))
            return false;
        std::map<QString, QVariant> map(shape->map);
        auto place = map.begin();
        for (size_t index : shape->order)
            (place++)->second = std::move(level.members[index].value);
        out = QVariantMap(std::move(map));
        return true;
    }

    static const Shape* knownShape(Level& level)
    {
        const std::vector<Member>& members = level.members;
        auto same = [&members](const Shape& shape) {
            if (shape.keys.size() != members.size())
                return false;
            for (size_t i = 0; i < members.size(); ++i)
                if (shape.keys[i] != members[i].key)
                    return false;
            return true;
        };
        const auto found = std::find_if(level.shapes.begin(), level.shapes.end(), same);
        if (found == level.shapes.end())
            return nullptr;
        std::rotate(level.shapes.begin(), found, found + 1);
        return &level.shapes.front();
    }

    // nullptr when a key is given twice.
    static const Shape* newShape(Level& level)
    {
        constexpr size_t kept = 4;
        const std::vector<Member>& members = level.members;
        Shape shape;
        for (const Member& member : members)
            shape.keys.push_back(member.key);
        shape.order.resize(members.size());
        std::iota(shape.order.begin(), shape.order.end(), 0);
        std::sort(shape.order.begin(), shape.order.end(),
                  [&members](size_t a, size_t b) { return *members[a].key < *members[b].key; });
        for (size_t index : shape.order)
            shape.map.emplace_hint(shape.map.end(), *members[index].key, QVariant());
        if (shape.map.size() != members.size())
            return nullptr;
        if (level.shapes.size() >= kept)
            level.shapes.pop_back();
        level.shapes.insert(level.shapes.begin(), std::move(shape));
        return &level.shapes.front();
    }

    bool array(QVariantList& out, int depth)
    {
        if (depth > maximumDepth)
            return false;
        ++p_;
        skipSpace();
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        do {
            QVariant element;
            if (!value(element, depth))
                return false;
            out.append(std::move(element));
        } while (take(','));
        return take(']');
    }

    bool value(QVariant& out, int depth)
    {
        skipSpace();
        if (p_ == end_)
            return false;
        switch (*p_) {
        case '{': {
            QVariantMap map;
            if (!object(map, depth + 1))
                return false;
            out = movedIntoVariant(std::move(map));
            return true;
        }
        case '[': {
            QVariantList list;
            if (!array(list, depth + 1))
                return false;
            out = movedIntoVariant(std::move(list));
            return true;
        }
        case '"': {
            ++p_;
            QString text;
            if (!string(text))
                return false;
            out = movedIntoVariant(std::move(text));
            return true;
        }
        case 't':
            return word("true", QVariant(true), out);
        case 'f':
            return word("false", QVariant(false), out);
        case 'n':
            return word("null", QVariant::fromValue(nullptr), out);
        default:
            return number(out);
        }
    }

    bool word(std::string_view text, QVariant meaning, QVariant& out)
    {
        if (std::string_view(p_, size_t(end_ - p_)).substr(0, text.size()) != text)
            return false;
        p_ += text.size();
        out = std::move(meaning);
        return true;
    }

    // Keys repeat in every item of a page: each distinct one is made once and shared, and the
    // key last seen at the same place of an object is tried first.
    using KeysByPlace = std::vector<std::pair<std::string_view, const QString*>>;
    bool keyText(const QString*& out, KeysByPlace& byPlace, size_t place)
    {
        const char* start = p_;
        if (!plainRun())
            return false;
        const std::string_view raw(start, size_t(p_ - start));
        ++p_;
        if (place < byPlace.size() && byPlace[place].first == raw) {
            out = byPlace[place].second;
            return true;
        }
        auto known = keys_.find(raw);
        if (known == keys_.end())
            known = keys_.emplace(raw, JsonKeys::key(raw)).first;
        if (byPlace.size() <= place)
            byPlace.resize(place + 1);
        byPlace[place] = {known->first, &known->second};
        out = &known->second;
        return true;
    }

    bool string(QString& out)
    {
        const char* start = p_;
        if (plainRun()) {
            out = QString::fromUtf8(start, p_ - start);
            ++p_;
            return true;
        }
        if (p_ == end_ || *p_ != '\\')
            return false;
        // An escape: read the rest into UTF-16 piece by piece.
        out = QString::fromUtf8(start, p_ - start);
        while (p_ < end_ && *p_ != '"') {
            if (*p_ == '\\') {
                if (!escape(out))
                    return false;
                continue;
            }
            const char* run = p_;
            while (p_ < end_ && *p_ != '"' && *p_ != '\\') {
                if (static_cast<unsigned char>(*p_) < 0x20)
                    return false;
                ++p_;
            }
            out += QString::fromUtf8(run, p_ - run);
        }
        if (p_ == end_)
            return false;
        ++p_;
        return true;
    }

    // Moves to the closing quote of a string with no escape and no control character; eight
    // bytes at a time while none of them is a quote, a backslash or below a space.
    bool plainRun()
    {
        constexpr quint64 ones = 0x0101010101010101ULL;
        constexpr quint64 highs = 0x8080808080808080ULL;
        while (end_ - p_ >= 8) {
            quint64 word;
            std::memcpy(&word, p_, 8);
            const quint64 quote = word ^ (ones * '"');
            const quint64 slash = word ^ (ones * '\\');
            const quint64 special =
                ((quote - ones) & ~quote) | ((slash - ones) & ~slash) | ((word - ones * 0x20) & ~word);
            if (special & highs)
                break;
            p_ += 8;
        }
        while (p_ < end_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"')
                return true;
            if (c == '\\' || c < 0x20)
                return false;
            ++p_;
        }
        return false;
    }

    bool escape(QString& out)
    {
        if (end_ - p_ < 2)
            return false;
        const char c = p_[1];
        p_ += 2;
        if (c == 'u')
            return unicodeEscape(out);
        static constexpr std::string_view written = "\"\\/bfnrt";
        static constexpr std::string_view meant = "\"\\/\b\f\n\r\t";
        const size_t at = written.find(c);
        if (at == std::string_view::npos)
            return false;
        out += QLatin1Char(meant[at]);
        return true;
    }

    bool hex4(char16_t& out)
    {
        if (end_ - p_ < 4)
            return false;
        unsigned value = 0;
        const auto result = std::from_chars(p_, p_ + 4, value, 16);
        if (result.ptr != p_ + 4)
            return false;
        p_ += 4;
        out = char16_t(value);
        return true;
    }

    // Only whole characters: a lone surrogate goes to Qt's parser.
    bool unicodeEscape(QString& out)
    {
        char16_t unit = 0;
        if (!hex4(unit))
            return false;
        if (QChar::isLowSurrogate(unit))
            return false;
        if (!QChar::isHighSurrogate(unit)) {
            out += QChar(unit);
            return true;
        }
        char16_t low = 0;
        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
            return false;
        p_ += 2;
        if (!hex4(low) || !QChar::isLowSurrogate(low))
            return false;
        out += QChar(unit);
        out += QChar(low);
        return true;
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    bool digits()
    {
        const char* start = p_;
        while (p_ < end_ && digit(*p_))
            ++p_;
        return p_ > start;
    }

    // The JSON grammar for numbers; whatever fits a 64-bit integer exactly becomes one, as with Qt.
    bool number(QVariant& out)
    {
        const char* start = p_;
        if (p_ < end_ && *p_ == '-')
            ++p_;
        if (p_ < end_ && *p_ == '0')
            ++p_;
        else if (!digits())
            return false;
        bool integer = true;
        if (p_ < end_ && *p_ == '.') {
            ++p_;
            integer = false;
            if (!digits())
                return false;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            integer = false;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-'))
                ++p_;
            if (!digits())
                return false;
        }
        if (integer) {
            qint64 whole = 0;
            const auto result = std::from_chars(start, p_, whole);
            if (result.ec == std::errc() && result.ptr == p_) {
                out = QVariant(qlonglong(whole));
                return true;
            }
        }
        double real = 0;
        const auto result = std::from_chars(start, p_, real);
        if (result.ec != std::errc() || result.ptr != p_ || !std::isfinite(real))
            return false;
        // Qt keeps a whole number written as a real ("1e2", "-0.0") as an integer.
        constexpr double limit = 9223372036854775808.0;
        if (std::trunc(real) == real && real >= -limit && real < limit)
            out = QVariant(qlonglong(real));
        else
            out = QVariant(real);
        return true;
    }

    const char* p_;
    const char* end_;
    std::unordered_map<std::string_view, QString> keys_;
    std::vector<Level> levels_;
};
}

std::optional<QVariantMap> JsonVariantReader::readObject(QByteArrayView json, Encoding encoding)
{
    if (encoding == Encoding::CheckedUtf8 || Crypto::isUtf8(json)) {
        QVariantMap out;
        if (PlainJsonParser(json.data(), json.data() + json.size()).document(out))
            return out;
    }
    return readObjectWithQt(json);
}

std::optional<QVariantMap> JsonVariantReader::readObjectWithQt(QByteArrayView json)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object().toVariantMap();
}
