#pragma once

// How campaign values read on screen: the type, source, time span and date
// texts, the status words and their colours, and the client-side sort of the
// loaded campaigns.

#include "app/campaigns/campaign.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace campaign_display {

inline const QString kDash = QStringLiteral("—");

// "BULK_EMAIL" -> "BULK EMAIL", "bulk_whatsapp" -> "Bulk Whatsapp"; "—" when empty.
QString typeLabel(const QString &type);
// "lead.Contacts" -> "Contact"; "—" when empty.
QString sourceLabel(const QString &source);
// "1-2 SECONDS", "5 MINUTES", "1-2"; "—" without ranges.
QString timeSpan(const Campaign &campaign);
// "Mar 5, 2025, 09:30 AM" in local time; "—" when missing; the text as it is
// when it does not read.
QString formatDateTime(const std::optional<QString> &text);
// "Mar 5, 2025, 14:30" (24-hour clock) in local time; "—" when missing; the
// text as it is when it does not read. The small detail page's record times
// and the desktop profile's dates.
QString formatCreatedOn(const std::optional<QString> &text);
// "IN_PROGRESS" -> "In Progress", "re-scheduled" -> "Re Scheduled".
QString humanise(const QString &text);

struct StatusPalette
{
    QColor background;
    QColor border;
    QColor text;
    QString label;
};
StatusPalette statusPalette(const QString &status);

// The positions of `rows` at `positions`, sorted by `key` ("name", "type",
// "status", "source", "start", "lastRun", "list", "recipients", "template",
// "executions"); an empty key keeps the order.
std::vector<qsizetype> sortedOrder(const QList<Campaign> &rows, const QList<qsizetype> &positions,
                                   const QString &key, bool ascending);

} // namespace campaign_display
