/*
 * Builds the inside of a list card: slot layouts handed back empty for the page to fill, a stacked
 * body between them, and a centred picture-and-line panel for when there is nothing to list.
 */
#include "app/lists/table/dt_page_body.h"

#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_style.h"
#include "app/ui_kit/widgets/app_icon.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;

// The pointers are outputs, overwritten whatever they held. Order of adding is order on screen, so
// the footer waits until the body is in; the body's stretch of 1 pushes it to the bottom.
void dtAddPageSlots(QVBoxLayout *cardColumn, QWidget *card, QVBoxLayout *&tool, QVBoxLayout *&chips,
                    QVBoxLayout *&selection, QStackedWidget *&body, QVBoxLayout *&footer)
{
    tool = new QVBoxLayout;
    chips = new QVBoxLayout;
    selection = new QVBoxLayout;
    footer = new QVBoxLayout;
    for (QVBoxLayout *slot : {tool, chips, selection})
        cardColumn->addLayout(slot);
    body = new QStackedWidget(card);
    cardColumn->addWidget(body, 1);
    cardColumn->addLayout(footer);
}

QWidget *dtEmptyPanel(QLabel *&label, QWidget *parent)
{
    return dtEmptyPanel(label, parent, dtGlyphName(DtGlyph::Grid));
}

// Equal stretches above and below centre the pair. The label starts without text.
QWidget *dtEmptyPanel(QLabel *&label, QWidget *parent, const QString &iconName)
{
    auto *empty = new QWidget(parent);
    auto *emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch(1);
    QLabel *picture = app_icon::view(iconName, 48, QColor(0xCB, 0xD5, 0xE1), empty);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    emptyColumn->addWidget(picture, 0, Qt::AlignHCenter);
    label = new QLabel(empty);
    label->setFont(dtFont(14));
    label->setStyleSheet(u"color:#677489;"_s);
    emptyColumn->addWidget(label, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    return empty;
}
