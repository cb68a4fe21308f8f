#pragma once
// Small pieces both customization pages draw: the entry badges, the star
// and drag-indicator marks, and the texts of an entry's badges.

#include "app/core/dropdown_option_model.h"
#include "app/lists/customization/customization_category.h"

#include <QColor>
#include <QIcon>
#include <QString>
#include <QWidget>

// The badge of a restricted entry: "Final Stage" for the lead stage
// "qualified", "Restricted" otherwise.
QString restrictedBadgeText(CustomizationSubCategory sub, const DropdownOptionModel &entry);

// The colour a label is drawn in: the entry's own, or `fallback` when it has
// no colour text.
QColor entryLabelColor(const DropdownOptionModel &entry, const QColor &fallback);

enum class OptionMark { StarOutline, DragIndicator };
QIcon optionMarkIcon(OptionMark mark, const QColor &color, int size);

// A rounded pill with its text in `color`: on a 10 % tint of it (filled) or
// inside an outline of it.
class OptionBadge : public QWidget
{
    Q_OBJECT
public:
    enum class Look { Tinted, Outlined };
    OptionBadge(const QString &text, const QColor &color, Look look, QWidget *parent = nullptr);
    QString text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QColor m_color;
    Look m_look;
};
