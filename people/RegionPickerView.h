#pragma once

#include "people/AddressPickWheel.h"

#include <QVariantList>

// The region wheel: province, city and area from the area list (the resource "area.plist": an
// array of {"state", "cities": [{"city", "areas": [...]}]}, "国外" being the entry for places
// abroad). `province`, `city` and `area` hold the choice; `area` stays empty until a column
// is moved, and for cities without areas.
class RegionPickerView : public AddressPickWheel {
    Q_OBJECT
public:
    explicit RegionPickerView(QWidget* parent = nullptr);

    QString province() const { return province_; }
    QString city() const { return city_; }
    QString area() const { return area_; }
    const QStringList& provinces() const { return provinces_; }
    const QStringList& cityArray() const { return cityArray_; }
    const QStringList& areaArray() const { return areaArray_; }

    // The area list as shipped; an empty list when it is missing or unreadable.
    static QVariantList readAreaList(const QString& path = QStringLiteral(":/data/area.plist"));
    // Tests: a wheel over another list file.
    static void setAreaListPath(const QString& path);

    void didSelectRow(PickerView* picker, int row, int component) override;

protected:
    QStringList entriesFor(int component) const override;

private:
    static QStringList namesOf(const QVariantList& records, const QString& key);
    static QStringList areasOf(const QVariant& cityRecord);

    QVariantList entries_;
    QString province_;
    QString city_;
    QString area_;
    QStringList provinces_;
    QStringList cityArray_;
    QStringList areaArray_;
    QVariantList selectedArray_;
};
