#include "platform/foundation/JsonKeys.h"

#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {
constexpr size_t maximumUnits = 64 * 1024;

struct Table {
    std::mutex mutex;
    // Deques never move what they hold: the views and the strings' characters stay where they are.
    std::deque<std::string> names;
    std::deque<std::u16string> characters;
    std::unordered_map<std::string_view, QString> keys;
    size_t units = 0;
};
}

QString JsonKeys::key(std::string_view utf8)
{
    // Never destroyed: maps read from replies may still be in use while the program ends.
    static Table& table = *new Table;
    const std::lock_guard lock(table.mutex);
    const auto known = table.keys.find(utf8);
    if (known != table.keys.end())
        return known->second;
    QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    if (text.isEmpty() || table.units + size_t(text.size()) > maximumUnits)
        return text;
    table.units += size_t(text.size());
    const std::string& name = table.names.emplace_back(utf8);
    const std::u16string& characters =
        table.characters.emplace_back(reinterpret_cast<const char16_t*>(text.constData()), size_t(text.size()));
    const QString kept = QString::fromRawData(reinterpret_cast<const QChar*>(characters.data()), text.size());
    return table.keys.emplace(name, kept).first->second;
}
