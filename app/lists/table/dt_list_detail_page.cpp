#include "app/lists/table/dt_list_detail_page.h"

#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_style.h"

#include <QLabel>

using namespace Qt::StringLiterals;
using namespace dt_style;

QWidget *dtListDetailMessage(const QString &text, bool withGlyph)
{
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->addStretch();
    if (withGlyph)
        column->addWidget(dtGlyphView(DtGlyph::BulletList, QColor(0xCB, 0xD5, 0xE1), 64, panel), 0, Qt::AlignHCenter);
    auto *label = new QLabel(text, panel);
    label->setObjectName(u"message"_s);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(dtFont(14, 500));
    label->setStyleSheet(u"color:#677489;"_s);
    column->addWidget(label);
    column->addStretch();
    return panel;
}
