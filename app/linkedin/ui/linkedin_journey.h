#pragma once

// The AI journey of a LinkedIn lead: a short story of dated events built
// from the lead record alone (found, enriched, commented, invited, accepted,
// added to the CRM, messaged, replied), shown in a dialog from the leads
// table. Runs between two pairs of asterisks are bold; the text is never
// read as markup.

#include "app/linkedin/linkedin_lead_model.h"
#include "app/ui_kit/widgets/dialog_content.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

namespace linkedin_journey {
struct Event
{
    QColor color;
    QString icon;
    QString text;
};
QList<Event> events(const LinkedinLeadModel &lead);

struct Segment
{
    QString text;
    bool bold = false;
    bool operator==(const Segment &) const = default;
};
QList<Segment> boldSegments(const QString &text);

// "yyyy-MM-dd" ("—" for none, the text itself when it is no date-time).
QString shortDate(const std::optional<QString> &text);
// "MMMM d, yyyy" (empty for none, the text itself when it is no date-time).
QString longDate(const std::optional<QString> &text);
} // namespace linkedin_journey

class LinkedinAiJourneyDialog : public DialogContent
{
    Q_OBJECT
public:
    explicit LinkedinAiJourneyDialog(const LinkedinLeadModel &lead, QWidget *parent = nullptr);
    static QCoro::Task<void> show(QWidget *context, LinkedinLeadModel lead);
};
