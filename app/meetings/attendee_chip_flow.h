#pragma once

// The attendee chips of the meeting forms, kept by address: a change of the
// attendees keeps the chips of the addresses that stay (so the box they
// wrap in keeps its height and its scroll), makes chips only for new ones
// and lets the chips of removed ones go later (the chip's own close click
// may be what removed it).

#include "app/ui_kit/widgets/flow_layout.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

inline void placeAttendeeChips(FlowLayout *flow, const QList<QString> &addresses, QHash<QString, QWidget *> &chipOf,
                               const std::function<QWidget *(const QString &)> &make)
{
    while (QLayoutItem *item = flow->takeAt(0))
        delete item;
    QHash<QString, QWidget *> kept;
    for (const QString &address : addresses) {
        if (kept.contains(address))
            continue;
        QWidget *chip = chipOf.take(address);
        if (!chip)
            chip = make(address);
        kept.insert(address, chip);
        flow->addWidget(chip);
        chip->show();
    }
    for (QWidget *gone : std::as_const(chipOf)) {
        gone->hide();
        gone->deleteLater();
    }
    chipOf = std::move(kept);
}
