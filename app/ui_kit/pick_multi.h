#pragma once
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

// What the multi-select sheet is asked to show.
struct MultiSelectRequest {
    QString title;
    QStringList options;        // each option is its own label
    QSet<QString> preselected;
    std::function<QStringList(const QString &query)> search;
};

// Opens the multi-select bottom sheet and completes with the chosen options
// when the user presses "Done", or none when the sheet is dismissed. The
// shared-lists kit installs its sheet here at start-up.
using MultiSelectSheet = std::function<QCoro::Task<std::optional<QStringList>>(QWidget *context, MultiSelectRequest request)>;
void setMultiSelectSheet(MultiSelectSheet sheet);

// The non-blank pieces of a comma-joined value, untrimmed.
QSet<QString> pickMultiPreselection(const QString &value);
// The options whose lower-cased text contains the lower-cased query, in order.
QStringList pickMultiSearch(const QStringList &options, const QString &query);

// Lets the user pick several of `options` and writes them into `value`,
// joined with "," and no blanks; a dismissed sheet leaves `value` as it was,
// and so does a `context` closed before the sheet returns or a `value` gone
// with its controller by then.
QCoro::Task<void> pickMulti(QWidget *context, QString title, QStringList options, platform::Rx<QString> &value);
