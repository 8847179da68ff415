/*
 * Loads a property list into nested variants and drives three dependent columns from it. The
 * constructor fills the columns from the first province and its first city; later moves arrive in
 * didSelectRow, which rebuilds the columns to the right of the moved one and then reads the choice
 * back from the wheel. Rows are matched to records by index, so names and records must keep the
 * same order.
 */
#include "people/RegionPickerView.h"

#include <QFile>
#include <QXmlStreamReader>
#include <optional>

namespace {
// Read once in the constructor, so a changed path affects wheels built afterwards.
QString& areaListPath()
{
    static QString path = QStringLiteral(":/data/area.plist");
    return path;
}
}

namespace {
// Reads the value at the reader's current start element: an array, a dict or a string (the only
// kinds the area list holds). Anything else makes the whole list unreadable.
std::optional<QVariant> readValue(QXmlStreamReader& xml)
{
    const auto tag = xml.name();
    if (tag == QLatin1String("string"))
        return xml.readElementText();
    if (tag == QLatin1String("array")) {
        QVariantList list;
        while (xml.readNextStartElement()) {
            const auto item = readValue(xml);
            // One bad item fails the whole list, as skipping it would hide the damage.
            if (!item)
                return std::nullopt;
            list.append(*item);
        }
        return list;
    }
    if (tag == QLatin1String("dict")) {
        QVariantMap map;
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("key"))
                return std::nullopt;
            const QString key = xml.readElementText();
            // A dict alternates key and value elements, so a key with nothing after it is
            // rejected.
            if (!xml.readNextStartElement())
                return std::nullopt;
            const auto item = readValue(xml);
            if (!item)
                return std::nullopt;
            map.insert(key, *item);
        }
        return map;
    }
    return std::nullopt;
}
}

QVariantList RegionPickerView::readAreaList(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("plist") || !xml.readNextStartElement())
        return {};
    const auto tree = readValue(xml);
    // A truncated file also ends the loops in readValue, looking like a normal end of array;
    // hasError tells the two apart.
    if (!tree || xml.hasError() || tree->typeId() != QMetaType::QVariantList)
        return {};
    return tree->toList();
}

void RegionPickerView::setAreaListPath(const QString& path)
{
    areaListPath() = path;
}

QStringList RegionPickerView::namesOf(const QVariantList& records, const QString& key)
{
    // A record without the key still adds an empty name, which keeps row numbers equal to record
    // indexes.
    QStringList names;
    for (const QVariant& record : records)
        names.append(record.toMap().value(key).toString());
    return names;
}

QStringList RegionPickerView::areasOf(const QVariant& cityRecord)
{
    QStringList areas;
    for (const QVariant& area : cityRecord.toMap().value("areas").toList())
        areas.append(area.toString());
    return areas;
}

RegionPickerView::RegionPickerView(QWidget* parent) : AddressPickWheel(parent), entries_(readAreaList(areaListPath()))
{
    provinces_ = namesOf(entries_, "state");
    // value(0) yields an empty default when the list is empty, so an unreadable file gives empty
    // columns instead of an out-of-range access.
    province_ = provinces_.value(0);
    const QVariantList cities = entries_.value(0).toMap().value("cities").toList();
    cityArray_ = namesOf(cities, "city");
    city_ = cityArray_.value(0);
    areaArray_ = areasOf(cities.value(0));
    startWheel();
    pickerView()->selectRow(0, 0, false);
}

QStringList RegionPickerView::entriesFor(int component) const
{
    return component == 0 ? provinces_ : component == 1 ? cityArray_ : areaArray_;
}

void RegionPickerView::didSelectRow(PickerView* picker, int row, int component)
{
    if (component == 0) {
        // The province's cities are kept because a later move of the city column looks up its
        // areas here by row.
        selectedArray_ = entries_.value(row).toMap().value("cities").toList();
        cityArray_ = namesOf(selectedArray_, "city");
        areaArray_ = areasOf(selectedArray_.value(0));
        picker->reloadComponent(1);
        // The old row may lie beyond the end of the new, shorter column, so both dependent columns
        // go back to their first row after reloading.
        picker->selectRow(0, 1, true);
        picker->reloadComponent(2);
        picker->selectRow(0, 2, true);
    } else if (component == 1) {
        // Only the city column moved so far: its cities are the first province's.
        if (selectedArray_.isEmpty())
            selectedArray_ = entries_.value(0).toMap().value("cities").toList();
        areaArray_ = areasOf(selectedArray_.value(row));
        picker->reloadComponent(2);
        picker->selectRow(0, 2, true);
    }
    // All three parts are read again, since moving one column can change the others. A row outside
    // its list gives an empty string.
    province_ = provinces_.value(picker->selectedRowInComponent(0));
    city_ = cityArray_.value(picker->selectedRowInComponent(1));
    area_ = areaArray_.isEmpty() ? QString() : areaArray_.value(picker->selectedRowInComponent(2));
    picker->reloadComponent(component);
}
