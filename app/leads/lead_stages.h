#pragma once

// The two vocabularies a lead carries: its business stage (lead captured,
// outreach started, responded, sales qualified, lost) and the remark of its
// last call. Both are option lists an admin customises, and both reach the
// client as codes, labels or older words, so every text is normalised to a
// code here before it is compared, labelled or coloured.

#include "app/core/dropdown_option_model.h"
#include "app/leads/lead.h"
#include "platform/json/ordered_json.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// A row's inline change from a lead table: a new stage, a new call remark,
// or both.
struct LeadStageChange {
    std::optional<QString> stage;
    std::optional<QString> callRemark;
};

namespace LeadStages {

inline const QString kLeadCaptured = QStringLiteral("LEAD_CAPTURED");
inline const QString kOutreachStarted = QStringLiteral("OUTREACH_STARTED");
inline const QString kResponded = QStringLiteral("RESPONDED");
inline const QString kSalesQualified = QStringLiteral("SALES_QUALIFIED");
inline const QString kLost = QStringLiteral("LOST");
inline const QString kNotStarted = QStringLiteral("NOT_STARTED");

// The ten call-remark codes with their labels, in the order the lead status
// filter offers them ("NOT_STARTED" "Not started" … "FOLLOW_UP_QUESTION"
// "Follow-up question").
const QList<std::pair<QString, QString>> &leadStatuses();
// The label of a lead status code; none for an unknown code.
std::optional<QString> leadStatusLabel(const QString &code);

// The entries of an option-list answer that are shown: those whose
// `is_hidden` is exactly false (absent or null count as hidden), sorted by
// `order`. Throws std::invalid_argument when the body is not a JSON list or
// an entry is unreadable.
QList<DropdownOptionModel> visibleOptions(const QByteArray &body);

// Any stage text as a stage code: empty gives "LEAD_CAPTURED"; then an
// option's value or label (any letter case); then the known older words;
// else the first option's value ("LEAD_CAPTURED" without options).
QString stageValue(const QString &text, const QList<DropdownOptionModel> &stages);
// Any call-remark text as a code, the same way over the remark options,
// with "NOT_STARTED" in place of "LEAD_CAPTURED".
QString callRemarkValue(const std::optional<QString> &text, const QList<DropdownOptionModel> &remarks);
// The label of the option with the text's code; the code with blanks for
// "_" in upper case when no option has it.
QString stageLabel(const QString &text, const QList<DropdownOptionModel> &stages);
// The colour of the option with the text's code; grey (#9E9E9E) without one.
QColor stageColor(const QString &text, const QList<DropdownOptionModel> &stages);
// The label of the first option whose value equals `value` exactly.
std::optional<QString> optionLabel(const QString &value, const QList<DropdownOptionModel> &options);

// The body of a row's business-stage update: `id`, then `stage` and
// `call_remark` when given.
platform::OrderedJsonObject stageUpdateBody(qint64 leadId, const LeadStageChange &change);
// The row after its update was accepted: the lead stage and its business
// info take the new values (a lead without business info gets a fresh one
// with id 0 and every flag false); a change with neither value keeps the row.
Lead withStageChange(const Lead &lead, const LeadStageChange &change);

} // namespace LeadStages
