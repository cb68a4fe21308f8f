/*
 * Supplies the lead form with contacts and companies and opens the sheets in which the user picks
 * among texts. Contacts are read from what HomeController already holds, while companies are
 * loaded on request, through the neighbouring feature's hook if it is set and otherwise through
 * HomeController. Each of the two has a failure getter to be asked after the list, which explains
 * an empty result. The sheets work on positions in the given texts, so the caller maps a picked
 * index back to its own option.
 */
#include "app/home/controller/home_lead_form_sources.h"

#include "app/home/controller/company_picker_source.h"
#include "app/home/controller/home_controller.h"
#include "app/home/controller/home_neighbours.h"
#include "app/lists/sheets/custom_bottom_sheet.h"

#include "platform/locator/locator.h"

using namespace Qt::StringLiterals;

QList<LeadContactOption> HomeLeadFormSources::contacts() const
{
    QList<LeadContactOption> options;
    if (const auto *home = platform::Locator::instance().tryFind<HomeController>()) {
        for (const ContactData &contact : home->allContacts)
            options.append({contact.id, contact.name});
    }
    return options;
}

// An error is reported only when there are no contacts to show; with contacts on hand, or without
// a HomeController, there is no failure.
std::optional<QString> HomeLeadFormSources::contactsFailure() const
{
    const auto *home = platform::Locator::instance().tryFind<HomeController>();
    if (!home || !home->allContacts.isEmpty())
        return std::nullopt;
    return home->allContactsLoadError();
}

QCoro::Task<QList<LeadCompanyOption>> HomeLeadFormSources::companies()
{
    // Cleared first, so that an earlier failure is not reported for this call.
    m_companiesFailure.reset();
    if (const auto &loaded = HomeNeighbours::current().loadedCompanies) {
        auto loading = loaded();
        const QList<std::pair<qint64, QString>> companies = co_await loading;
        QList<LeadCompanyOption> options;
        for (const auto &[id, name] : companies)
            options.append({id, name});
        if (options.isEmpty()) {
            // None because the companies could not be loaded, not because
            // there are none.
            const CompanyPickerSource &source = CompanyPickerSource::current();
            // The hook may be unset; calling an empty std::function would throw.
            if (source.state) {
                const QString error = source.state().error;
                if (!error.isEmpty())
                    m_companiesFailure = error;
            }
        }
        co_return options;
    }
    // Without the companies feature: the first page of companies.
    QList<LeadCompanyOption> options;
    HomeController *home = platform::Locator::instance().tryFind<HomeController>();
    if (!home)
        co_return options;
    // Only page 1 is requested, without a search, so companies on later pages are not offered.
    auto loading = home->fetchCompanyOptions(1, QString());
    const LoadResult<QList<CompanyInfo>> page = co_await loading;
    if (!page.ok()) {
        m_companiesFailure = u"Error loading companies: "_s + page.failure();
        co_return options;
    }
    for (const CompanyInfo &company : page.value())
        options.append({company.id, company.name});
    co_return options;
}

namespace {

// The sheets pick among indexes into the options; a search keeps the
// options whose text contains it, ignoring case.
QList<qsizetype> allIndexes(const QStringList &options)
{
    QList<qsizetype> indexes;
    for (qsizetype i = 0; i < options.size(); ++i)
        indexes.append(i);
    return indexes;
}

// An empty or blank search keeps every index, since each text contains the empty string. With
// "Anna" and "Bob", " bo " gives index 1.
std::function<QCoro::Task<QList<qsizetype>>(QString)> searchIn(QStringList options)
{
    return [options](QString search) -> QCoro::Task<QList<qsizetype>> {
        QList<qsizetype> matching;
        for (qsizetype i = 0; i < options.size(); ++i) {
            if (options.at(i).contains(search.trimmed(), Qt::CaseInsensitive))
                matching.append(i);
        }
        co_return matching;
    };
}

} // namespace

// Picking by index keeps options with identical texts apart.
QCoro::Task<std::optional<qsizetype>> HomeLeadFormSources::pickOne(QWidget *context, QString title, QStringList options)
{
    CustomBottomSheet::SingleOptions<qsizetype> sheet;
    sheet.onSearch = searchIn(options);
    const std::function<QString(const qsizetype &)> labelOf = [options](const qsizetype &i) { return options.at(i); };
    auto picking = CustomBottomSheet::showSingle<qsizetype>(context, labelOf, allIndexes(options), title, sheet);
    co_return co_await picking;
}

QCoro::Task<std::optional<QList<qsizetype>>> HomeLeadFormSources::pickMany(QWidget *context, QString title,
                                                                        QStringList options,
                                                                        QList<qsizetype> preselected)
{
    CustomBottomSheet::MultiOptions<qsizetype> sheet;
    sheet.onSearch = searchIn(options);
    const std::function<QString(const qsizetype &)> labelOf = [options](const qsizetype &i) { return options.at(i); };
    // Must run before the sheet opens, because labelOf needs valid indexes. With three options,
    // -1, 1 and 3 leave only 1.
    preselected.removeIf([&options](qsizetype i) { return i < 0 || i >= options.size(); });
    auto picking =
        CustomBottomSheet::showMulti<qsizetype>(context, labelOf, allIndexes(options), preselected, title, sheet);
    co_return co_await picking;
}
