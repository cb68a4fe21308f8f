/*
 * Supplies the text and message widgets of a list's detail page: a date for display, and a centred
 * notice with an optional glyph above it.
 */
#include "app/lists/table/dt_list_detail_page.h"

#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_style.h"
#include "app/ui_kit/iso_date.h"

#include <QLabel>

using namespace Qt::StringLiterals;
using namespace dt_style;

QString dtListAddedAtText(const std::optional<QString> &addedAt)
{
    if (!addedAt || addedAt->isEmpty())
        return u"—"_s;
    const auto parsed = IsoDate::parse(*addedAt);
    // Text that does not parse as a date is shown as it came; 5 March 2024 would read 05/03/2024.
    if (!parsed)
        return *addedAt;
    return IsoDate::format(parsed->local(), u"dd/MM/yyyy");
}

QLabel *dtListDetailMessageLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(u"message"_s);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(dtFont(14, 500));
    label->setStyleSheet(u"color:#677489;"_s);
    return label;
}

QWidget *dtListDetailMessage(const QString &text, bool withGlyph)
{
    // Made without a parent, so the caller has to place or delete it. The equal stretches above
    // and below keep the message centred vertically.
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->addStretch();
    if (withGlyph)
        column->addWidget(dtGlyphView(DtGlyph::BulletList, QColor(0xCB, 0xD5, 0xE1), 64, panel), 0, Qt::AlignHCenter);
    column->addWidget(dtListDetailMessageLabel(text, panel));
    column->addStretch();
    return panel;
}
