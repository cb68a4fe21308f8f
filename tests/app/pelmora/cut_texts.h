#pragma once
// Reads a text that a card cuts "with an ellipsis": what is wrong with it,
// or nothing.

#include "app/ui_kit/widgets/elided_label.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <string>

// The text `whole` on `card` must be cut to at most `lines` lines, read whole
// in its tip, and leave everything else shown on the card inside it (a pill
// or a button beside it is not pushed out). Empty when all holds.
inline std::string cutTextFault(QWidget *card, const QString &whole, int lines = 1)
{
    ElidedLabel *text = nullptr;
    for (ElidedLabel *label : card->findChildren<ElidedLabel *>())
        if (label->text() == whole)
            text = label;
    if (!text)
        return "the text is not on the card";
    if (!text->isCut())
        return "the text is not cut";
    if (text->toolTip() != whole)
        return "the tip does not read the whole text";
    if (text->maxLines() != lines || text->wordWrap())
        return "the text may take another number of lines";
    for (const QWidget *beside : card->findChildren<QWidget *>()) {
        if (!beside->isVisibleTo(card) || beside->isAncestorOf(text) || text->isAncestorOf(beside))
            continue;
        const QRect inCard(beside->mapTo(card, QPoint(0, 0)), beside->size());
        if (!card->rect().contains(inCard))
            return "something on the card is pushed out of it";
    }
    return {};
}
