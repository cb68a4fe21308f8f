/*
 * Runs a multi-choice edit of a comma-joined string through a sheet function installed at run
 * time. pickMulti turns the value into a preselection, awaits the sheet and writes the choice
 * back. setMultiSelectSheet has to come first, or pickMulti logs a warning and ends.
 */
#include "app/ui_kit/pick_multi.h"
#include "platform/log/logger.h"

#include <QPointer>
#include <QWidget>

namespace {
MultiSelectSheet &installedSheet()
{
    static MultiSelectSheet sheet;
    return sheet;
}
} // namespace

void setMultiSelectSheet(MultiSelectSheet sheet)
{
    installedSheet() = std::move(sheet);
}

QSet<QString> pickMultiPreselection(const QString &value)
{
    QSet<QString> chosen;
    const auto pieces = value.split(QLatin1Char(','));
    for (const QString &piece : pieces) {
        // "a,, b" gives "a" and " b"; repeated pieces collapse in the set.
        if (!piece.trimmed().isEmpty())
            chosen.insert(piece);
    }
    return chosen;
}

QStringList pickMultiSearch(const QStringList &options, const QString &query)
{
    const QString needle = query.toLower();
    QStringList found;
    for (const QString &option : options) {
        if (option.toLower().contains(needle))
            found.append(option);
    }
    return found;
}

QCoro::Task<void> pickMulti(QWidget *context, QString title, QStringList options, platform::Rx<QString> &value)
{
    // The copy keeps the running function alive across the co_await, even if another sheet is
    // installed meanwhile.
    const MultiSelectSheet sheet = installedSheet();
    if (!sheet) {
        platform::log::warning(u"pickMulti: ", u"no multi-select sheet is installed");
        co_return;
    }
    const QPointer<QWidget> guard(context);
    // Tells a context that was null from the start, which is allowed, from one destroyed during
    // the wait.
    const bool onPage = context != nullptr;
    const platform::RxGuard kept = value.guard(); // a page's controller may go while the sheet is up
    MultiSelectRequest request{title, options, pickMultiPreselection(value.value()),
                               [options](const QString &query) { return pickMultiSearch(options, query); }};
    const std::optional<QStringList> chosen = co_await sheet(context, std::move(request));
    if (!chosen || (onPage && !guard) || !kept)
        co_return;
    value.set(chosen->join(QLatin1Char(',')));
}
