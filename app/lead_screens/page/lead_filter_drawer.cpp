#include "app/lead_screens/page/lead_filter_drawer.h"

#include "app/home/controller/home_controller.h"
#include "app/leads/lead_stages.h"
#include "app/leads/leads_controller.h"
#include "app/lists/filters/filter_drawer.h"
#include "app/lists/filters/filter_rows.h"
#include "app/lists/filters/multi_select_picker_dialog.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "platform/json/json_read.h"
#include "platform/locator/locator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kEmployeesMax = LeadFilters::kEmployeesMax;
constexpr int kRevenueMax = LeadFilters::kRevenueMax;

QString revenueText(double value)
{
    if (value >= 1000000)
        return u"$"_s + QString::number(value / 1000000, 'f', 1) + u"M"_s;
    if (value >= 1000)
        return u"$"_s + QString::number(value / 1000, 'f', 0) + u"K"_s;
    return u"$"_s + QString::number(value, 'f', 0);
}

void addDistinct(QStringList &list, const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    for (const QString &present : std::as_const(list))
        if (present.compare(trimmed, Qt::CaseInsensitive) == 0)
            return;
    list.append(trimmed);
}

void sortIgnoringCase(QStringList &list)
{
    std::sort(list.begin(), list.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

// Coroutines of their own: what they need is copied into their frames.
QCoro::Task<LoadResult<QStringList>> backendCompanyPage(QPointer<HomeController> home, int page, QString search)
{
    if (!home)
        co_return LoadResult<QStringList>::loaded({});
    const LoadResult<QList<CompanyInfo>> companies = co_await home->fetchCompanyOptions(page, std::move(search));
    co_return companies.map([](const QList<CompanyInfo> &found) {
        QStringList names;
        for (const CompanyInfo &company : found)
            addDistinct(names, company.name);
        return names;
    });
}

QCoro::Task<LoadResult<QStringList>> localPage(QStringList options, int page, QString search)
{
    QStringList matches;
    if (page == 1) {
        const QString needle = search.trimmed();
        for (const QString &option : std::as_const(options))
            if (needle.isEmpty() || option.contains(needle, Qt::CaseInsensitive))
                matches.append(option);
    }
    co_return LoadResult<QStringList>::loaded(matches);
}

// The distinct states of every lead the user's records hold, as the records
// endpoint lists them for "distinct_field=state": a list, or an object's
// `results`, of texts or of objects with `state`.
std::optional<QStringList> leadFilterStateNames(const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    QJsonArray entries;
    if (document.isArray())
        entries = document.array();
    else if (document.isObject() && document.object().value(u"results").isArray())
        entries = document.object().value(u"results").toArray();
    else
        return std::nullopt;
    QStringList names;
    for (const QJsonValue &entry : std::as_const(entries)) {
        const QJsonValue value = entry.isObject() ? entry.toObject().value(u"state") : entry;
        addDistinct(names, platform::json::toText(value).value_or(QString()));
    }
    return names;
}

// One opening's states: asked for once (again after a failure), then
// searched here; the states chosen already are always offered.
QCoro::Task<LoadResult<QStringList>> statePage(std::shared_ptr<std::optional<QStringList>> held, QStringList chosen,
                                               int page, QString search)
{
    if (!*held) {
        const ApiResponse response =
            co_await ApiService().getRequest(ApiPath::getRecords() + u"ordering=-createdAt&distinct_field=state"_s, true);
        const LoadResult<QStringList> read = LoadResult<QStringList>::parsed(
            response, [](const ApiResponse &answer) { return leadFilterStateNames(answer.body); });
        if (!read.ok())
            co_return read;
        *held = read.value();
    }
    QStringList states = **held;
    for (const QString &state : std::as_const(chosen))
        addDistinct(states, state);
    sortIgnoringCase(states);
    co_return co_await localPage(states, page, std::move(search));
}

QCoro::Task<std::optional<QList<QString>>> pickNames(QWidget *context, QString title, QStringList chosen,
                                                     LeadFilterOptionLoader loader)
{
    auto same = [](const QString &name) { return name; };
    auto picking = MultiSelectPickerDialog::show<QString>(
        context, std::move(title), chosen, same, [loader](int page, QString search) { return loader(page, search); },
        same);
    co_return co_await picking;
}

// A multiple-choice row over names loaded page by page, kept as one
// comma-joined text like the fixed-choice rows.
class PagedCsvFilterRow : public FilterPickerBox
{
public:
    PagedCsvFilterRow(const QString &label, platform::Rx<QString> &value, LeadFilterOptionLoader loader,
                      QWidget *parent = nullptr)
        : FilterPickerBox(label, parent), m_value(value), m_loader(std::move(loader))
    {
        m_value.watch(this, [this] { refresh(); });
        refresh();
    }

protected:
    void onBoxClicked() override { pick(); }

private:
    void refresh() { setShownText(FilterCsvMultiSelectRow::splitCsv(m_value()).join(u", "_s)); }

    QCoro::Task<void> pick()
    {
        QPointer<PagedCsvFilterRow> self(this);
        platform::Rx<QString> &value = m_value;
        const platform::RxGuard kept = value.guard(); // the filter is the controller's
        auto picking = pickNames(this, u"Select "_s + m_label, FilterCsvMultiSelectRow::splitCsv(m_value()), m_loader);
        const auto picked = co_await picking;
        if (self && kept && picked)
            value.set(picked->join(u","_s));
    }

    platform::Rx<QString> &m_value;
    LeadFilterOptionLoader m_loader;
};

} // namespace

LeadFilterOptionLoader leadCompanyOptionLoader(LeadsController &controller)
{
    if (auto *home = platform::Locator::instance().tryFind<HomeController>()) {
        QPointer<HomeController> guarded(home);
        return [guarded](int page, QString search) { return backendCompanyPage(guarded, page, std::move(search)); };
    }
    QStringList companies;
    for (const Lead &lead : controller.leads)
        addDistinct(companies, lead.company);
    sortIgnoringCase(companies);
    return [companies](int page, QString search) { return localPage(companies, page, std::move(search)); };
}

LeadFilterOptionLoader leadStateOptionLoader(LeadsController &controller)
{
    const auto held = std::make_shared<std::optional<QStringList>>();
    const QPointer<LeadsController> guarded(&controller);
    return [held, guarded](int page, QString search) {
        const QStringList chosen =
            guarded ? FilterCsvMultiSelectRow::splitCsv(guarded->filters.selectedStates()) : QStringList();
        return statePage(held, chosen, page, std::move(search));
    };
}

QCoro::Task<void> showLeadFilterDrawerDesktop(QWidget *context)
{
    auto &controller = platform::Locator::instance().findOrPut<LeadsController>(
        [] { return std::make_unique<LeadsController>(); });
    co_await showFilterDrawer(new LeadFilterBody(controller), context);
}

LeadFilterBody::LeadFilterBody(LeadsController &controller, QWidget *parent) : QWidget(parent), m_ctrl(controller)
{
    setObjectName(u"leadFilterBody"_s);
    m_rows = layOutFilterBody(this, u"leadFilterRows"_s, [this] { clear(); }, [this] { apply(); });
    m_rows->setSpacing(0);

    LeadFilters &f = m_ctrl.filters;
    addRow(u"Lead Name"_s, new FilterTextRow(u"Lead Name"_s, f.nameFilter));
    addRow(u"Company"_s, new PagedCsvFilterRow(u"Company"_s, f.selectedCompanies, leadCompanyOptionLoader(m_ctrl)));
    addRow(u"Product Tag"_s, new FilterTextRow(u"Product Tag"_s, f.tagFilter));
    addRow(u"Assignment Status"_s,
           new FilterSingleSelectRow(u"Assignment Status"_s, {u"Assigned"_s, u"UnAssigned"_s}, f.assignmentStatus));
    m_stageSlot = new QWidget;
    addRow(u"Lead Stage"_s, m_stageSlot);
    addRow(u"Email"_s, new FilterTextRow(u"Email"_s, f.emailFilter));
    m_countrySlot = new QWidget;
    addRow(u"Country"_s, m_countrySlot);
    addRow(u"Created On"_s, new FilterDateTimeRangeRow(u"Created On"_s, f.createdAfter, f.createdBefore));
    addRow(u"Designation"_s, new FilterTextRow(u"Designation"_s, f.designationFilter));
    addRow(u"Industry"_s, new FilterTextRow(u"Industry"_s, f.industryFilter));
    addRow(u"State"_s, new PagedCsvFilterRow(u"State"_s, f.selectedStates, leadStateOptionLoader(m_ctrl)));
    QStringList statusCodes;
    for (const auto &[code, label] : LeadStages::leadStatuses())
        statusCodes.append(code);
    addRow(u"Lead Status"_s, new FilterCsvMultiSelectRow(u"Lead Status"_s, statusCodes, f.selectedLeadStatuses,
                                                        [](const QString &code) { return LeadStages::leadStatusLabel(code); }));
    m_remarkSlot = new QWidget;
    addRow(u"Call Remark"_s, m_remarkSlot);
    addRow(u"Employees"_s, new FilterRangeSliderRow(u"Employees"_s, f.employeeRange, 0, kEmployeesMax, 100));
    addRow(u"Revenue"_s, new FilterRangeSliderRow(u"Revenue"_s, f.revenueRange, 0, kRevenueMax, 100, revenueText));
    m_rows->addStretch(1);

    for (QWidget *slot : {m_stageSlot, m_countrySlot, m_remarkSlot}) {
        auto *slotLayout = new QVBoxLayout(slot);
        slotLayout->setContentsMargins(0, 0, 0, 0);
    }
    // The stage row follows its list in place; the other two are made again
    // when theirs changes.
    m_stageSlot->layout()->addWidget(new FilterDynamicSingleSelectRow(
        u"Lead Stage"_s, m_ctrl.leadStages, f.selectedLeadStage,
        std::function<QString(const DropdownOptionModel &)>([](const DropdownOptionModel &o) { return o.label; }),
        std::function<QString(const DropdownOptionModel &)>([](const DropdownOptionModel &o) { return o.value; })));
    refillCountryRow();
    refillRemarkRow();
    m_ctrl.countries.watch(this, [this] { refillCountryRow(); });
    m_ctrl.leadCallRemarks.watch(this, [this] { refillRemarkRow(); });
}

void LeadFilterBody::addRow(const QString &label, QWidget *row)
{
    row->setObjectName(label);
    m_rows->addWidget(row);
}

namespace {

void refillSlot(QWidget *slot, QWidget *row)
{
    qDeleteAll(slot->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    slot->layout()->addWidget(row);
}

} // namespace

void LeadFilterBody::refillCountryRow()
{
    const QStringList countries = m_ctrl.countries.values();
    if (m_countrySlot->property("options").toStringList() == countries && row(u"Country"_s))
        return;
    m_countrySlot->setProperty("options", countries);
    refillSlot(m_countrySlot, new FilterCsvMultiSelectRow(u"Country"_s, countries, m_ctrl.filters.selectedCountries));
}

void LeadFilterBody::refillRemarkRow()
{
    QStringList remarkValues;
    for (const DropdownOptionModel &option : m_ctrl.leadCallRemarks)
        remarkValues.append(option.value);
    // A stored value that is no longer an option shows as itself.
    const QList<DropdownOptionModel> remarks = m_ctrl.leadCallRemarks.values();
    QStringList shown;
    for (const DropdownOptionModel &option : remarks)
        shown.append(option.value + u'\n' + option.label);
    if (m_remarkSlot->property("options").toStringList() == shown && row(u"Call Remark"_s))
        return;
    m_remarkSlot->setProperty("options", shown);
    refillSlot(m_remarkSlot, new FilterCsvMultiSelectRow(u"Call Remark"_s, remarkValues, m_ctrl.filters.selectedCallRemarks,
                                                         [remarks](const QString &value) {
                                                             return LeadStages::optionLabel(value, remarks);
                                                         }));
}

QWidget *LeadFilterBody::row(const QString &label) const
{
    auto *found = findChild<QWidget *>(label);
    // The rows over option lists sit in a slot that is refilled as the lists change.
    if (found && (found == m_stageSlot || found == m_countrySlot || found == m_remarkSlot))
        return found->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    return found;
}

QCoro::Task<void> LeadFilterBody::apply()
{
    // The drawer goes first; the controller outlives it.
    QPointer<LeadsController> controller(&m_ctrl);
    closeFilterDrawer(this);
    if (controller)
        co_await controller->applyLeadFilters();
}

void LeadFilterBody::clear()
{
    m_ctrl.clearLeadFilter();
}
