#pragma once

#include "platform/ui/TableViewCell.h"

#include <QLabel>

// The one-label row a person page shows for an empty list, one kind per list (its reuse id
// names the kind, its label keeps the outlet name that kind had).
class PersonPlaceholderCell : public TableViewCell {
    Q_OBJECT
public:
    PersonPlaceholderCell(const QString& identifier, const QString& labelName, const QColor& background);

    QLabel* label() const { return label_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* label_;
};
