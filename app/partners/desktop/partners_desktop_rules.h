#pragma once

// The rules the desktop partner tables share: sort orders, the type chip's
// colours and the date texts.

#include "app/leads/lead_list.h"
#include "app/partners/partner_model.h"

#include <QColor>
#include <QList>
#include <QString>

namespace partners_desktop {

struct ChipColors {
    QColor fill;
    QColor border;
    QColor text;
    friend bool operator==(const ChipColors &, const ChipColors &) = default;
};

// By substring of the lower-cased type: "tech" blue, "solution" slate,
// "agency" or "reseller" amber, "referr" green, anything else grey.
ChipColors typeColors(const QString &type);

// Rows in the order of a column's sort key, stable; an unknown key keeps the
// order given.
QList<Partner> sortedPartners(QList<Partner> rows, const QString &key, bool ascending);
QList<LeadList> sortedLists(QList<LeadList> rows, const QString &key, bool ascending);

// Local "dd/MM/yyyy"; "—" when empty; the text unchanged when it is no date.
QString createdText(const QString &iso);
// Local "yyyy-MM-dd HH:mm"; "—" when absent or empty; the text unchanged when
// it is no date.
QString listDateText(const std::optional<QString> &iso);

// "—" for a blank text.
QString dash(const QString &text);

} // namespace partners_desktop
