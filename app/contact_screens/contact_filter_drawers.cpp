/*
 * Builds the filter drawer body for contacts and master contacts and loads the options its rows
 * offer. The kind given at construction picks the filter object, the differing rows, the source of
 * assignees and the controller that reloads on apply or clear. Rows write straight into the
 * filter, which belongs to a controller and not to the drawer. Option loaders run asynchronously
 * and can finish after the drawer has closed, so they hold the body and HomeController weakly and
 * answer with an empty page when their target is gone.
 */
#include "app/contact_screens/contact_filter_drawers.h"

#include "app/contacts/contact_filter_controller.h"
#include "app/contacts/contact_lists_controllers.h"
#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/home/controller/home_controller.h"
#include "app/lists/filters/filter_drawer.h"
#include "app/lists/filters/filter_rows.h"

#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/url/query.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Brings ids and names to one text form, so the number 7 and the string "7" both give "7". Numbers
// are expected to be whole. Null, missing, boolean, array and object values give an empty string.
QString text(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toInteger());
    return {};
}

// Gives a typed option the JSON shape that optionLabel and optionValue read, since the filter
// keeps the chosen call options as JSON objects.
QJsonObject optionObject(const OptionEntry &option)
{
    return {{u"value"_s, option.value}, {u"label"_s, option.label}, {u"color"_s, option.color.name()}};
}

// Shared loader of the call status and call remark rows. A missing controller counts as a loaded
// empty page, not as a failure.
QCoro::Task<ObjectsPage> callOptions(QPointer<HomeController> controller, bool status, int page, QString search)
{
    if (!controller)
        co_return ObjectsPage::loaded({});
    const LoadResult<QList<OptionEntry>> entries = status ? co_await controller->fetchCallStatusOptions(page, search)
                                                          : co_await controller->fetchCallRemarkOptions(page, search);
    co_return entries.map([](const QList<OptionEntry> &loaded) {
        QList<QJsonObject> options;
        for (const OptionEntry &entry : loaded)
            options.append(optionObject(entry));
        return options;
    });
}

QCoro::Task<LoadResult<QList<FilterCompany>>> companyOptions(QPointer<HomeController> controller, int page,
                                                             QString search)
{
    if (!controller)
        co_return LoadResult<QList<FilterCompany>>::loaded({});
    const LoadResult<QList<CompanyInfo>> loaded = co_await controller->fetchCompanyOptions(page, search);
    // Only the id and the name are carried over, as the company row needs nothing else for its
    // caption and key.
    co_return loaded.map([](const QList<CompanyInfo> &found) {
        QList<FilterCompany> companies;
        for (const CompanyInfo &company : found)
            companies.append({company.id, company.name});
        return companies;
    });
}

// Takes the preferred field, then the other one, then "Unknown". With name "A" and business_name
// "B" the result is "A" when `nameFirst` is true and "B" when it is false; if only one is filled,
// that one is used either way.
QString businessName(const QJsonObject &business, bool nameFirst)
{
    const QString first = text(business.value(nameFirst ? u"name" : u"business_name"));
    const QString second = text(business.value(nameFirst ? u"business_name" : u"name"));
    return !first.isEmpty() ? first : (!second.isEmpty() ? second : u"Unknown"_s);
}

QString optionLabel(const QJsonObject &option) { return text(option.value(u"label")); }
QString optionValue(const QJsonObject &option) { return text(option.value(u"value")); }
QString idOf(const QJsonObject &record) { return text(record.value(u"id")); }
QString same(const QString &value) { return value; }

} // namespace

QString contact_filters::partnerName(const QJsonObject &record)
{
    // Records come in two shapes: a user nested under `user`, or the user's fields at the top
    // level. A `user` that is not an object, such as a bare id, is treated like a missing one.
    const QJsonValue user = record.value(u"user");
    return text((user.isObject() ? user.toObject() : record).value(u"name"));
}

QString contact_filters::partnerEmail(const QJsonObject &record)
{
    const QJsonValue user = record.value(u"user");
    return text((user.isObject() ? user.toObject() : record).value(u"email"));
}

QJsonObject contact_filters::assigneeEntry(const QJsonObject &record)
{
    if (record.value(u"user").isObject())
        return record;
    QJsonObject entry = record;
    // A flat record with id 5 and name "Ann" keeps its own fields and gains a `user` holding id 5
    // and "Ann". The copy is changed, not the caller's record.
    entry.insert(u"user"_s, QJsonObject{{u"id"_s, record.value(u"id")}, {u"name"_s, partnerName(record)}});
    return entry;
}

QList<QJsonObject> contact_filters::assigneePage(const QList<QJsonObject> &records, int page, const QString &search)
{
    // The records are the complete list and not one page of it, so page 1 carries every match and
    // page 2 is empty.
    if (page != 1)
        return {};
    if (search.isEmpty())
        return records;
    QList<QJsonObject> kept;
    for (const QJsonObject &record : records)
        if (partnerName(record).contains(search, Qt::CaseInsensitive)
            || partnerEmail(record).contains(search, Qt::CaseInsensitive))
            kept.append(record);
    return kept;
}

QCoro::Task<void> showContactFilterDrawerDesktop(QWidget *context)
{
    co_await showFilterDrawer(new ContactFilterBody(ContactFilterBody::Kind::Contacts), context);
}

QCoro::Task<void> showMasterContactFilterDrawerDesktop(QWidget *context)
{
    co_await showFilterDrawer(new ContactFilterBody(ContactFilterBody::Kind::Master), context);
}

ContactFilterBody::ContactFilterBody(Kind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    setObjectName(u"contactFilterBody"_s);
    // The body only borrows the filter. It is owned by a controller that must outlive the drawer,
    // and that is why the inputs are still there at the next opening.
    m_filter = kind == Kind::Master ? &MasterContactsController::findOrPut().filterController
                                    : &HomeController::ensureRegistered().allContactsFilter();
    m_rows = layOutFilterBody(this, u"contactFilterRows"_s, [this] { clear(); }, [this] { apply(); });
    m_rows->setSpacing(0);
    // The widget that carries the row layout becomes the parent of the rows, so row() searches
    // below it.
    m_content = m_rows->parentWidget();
    buildRows();
}

// The caption doubles as the object name by which row() finds the widget. Captions must therefore
// stay unique within one body, as the search returns a single match.
void ContactFilterBody::addRow(const QString &label, QWidget *row)
{
    row->setObjectName(label);
    m_rows->addWidget(row);
}

QWidget *ContactFilterBody::row(const QString &label) const
{
    return m_content->findChild<QWidget *>(label);
}

// Adds the rows from top to bottom in call order. Each row gets the filter value it edits, and the
// multi-select rows also get functions for the caption, the option page and the key of an entry.
void ContactFilterBody::buildRows()
{
    ContactFilterController &f = *m_filter;
    const bool master = m_kind == Kind::Master;
    QPointer<HomeController> controller(&HomeController::ensureRegistered());
    QPointer<ContactFilterBody> self(this);
    // Returns a loader for one of the two call lists: options(true) loads statuses, options(false)
    // remarks. The inner function copies the pointer and the flag, so it stays valid after
    // buildRows has returned.
    const auto options = [controller](bool status) {
        return [controller, status](int page, QString search) {
            return callOptions(controller, status, page, std::move(search));
        };
    };

    addRow(u"Title"_s, new FilterTextRow(u"Title"_s, f.titleController));
    addRow(u"Call Remark"_s, new FilterMultiSelectRow<QJsonObject>(u"Call Remark"_s, f.selectedCallRemarks,
                                                                   optionLabel, options(false), optionValue));
    addRow(u"Call Status"_s, new FilterMultiSelectRow<QJsonObject>(u"Call Status"_s, f.selectedCallStatuses,
                                                                   optionLabel, options(true), optionValue));
    // The master filter takes product tags as free text, while the contacts filter lets the user
    // pick from tags loaded from the server.
    if (master) {
        addRow(u"Product Tags"_s, new FilterTextRow(u"Product Tags"_s, f.productTagsController));
    } else {
        addRow(u"Product Tags"_s,
               new FilterMultiSelectRow<QJsonObject>(
                   u"Product Tags"_s, f.selectedTags,
                   [](const QJsonObject &tag) {
                       // A tag may carry its name under either key; `tag_name` wins when it is
                       // filled.
                       const QString name = text(tag.value(u"tag_name"));
                       return name.isEmpty() ? text(tag.value(u"name")) : name;
                   },
                   [self](int page, QString search) -> QCoro::Task<ObjectsPage> {
                       if (!self)
                           co_return ObjectsPage::loaded({});
                       co_return co_await self->fetchTagOptions(page, search);
                   },
                   idOf));
    }
    // The company id is a number, so it is turned into text to serve as the key of the entry.
    addRow(u"Company"_s, new FilterMultiSelectRow<FilterCompany>(
                             u"Company"_s, f.selectedCompanies, [](const FilterCompany &c) { return c.companyName; },
                             [controller](int page, QString search) {
                                 return companyOptions(controller, page, std::move(search));
                             },
                             [](const FilterCompany &c) { return QString::number(c.id); }));
    addRow(u"Email"_s, new FilterTextRow(u"Email"_s, f.emailController));
    addRow(u"Corporate Phone"_s, new FilterTextRow(u"Corporate Phone"_s, f.corporatePhoneController));
    addRow(u"Seniority"_s, new FilterTextRow(u"Seniority"_s, f.seniorityController));
    addRow(u"Departments"_s, new FilterTextRow(u"Departments"_s, f.departmentsController));
    addRow(u"Assignation Status"_s,
           new FilterSingleSelectRow(u"Assignation Status"_s,
                                     {ContactFilterController::kAssigned, ContactFilterController::kUnassigned},
                                     f.assignationStatus));
    addRow(u"Assigned To"_s, new FilterMultiSelectRow<QJsonObject>(
                                 u"Assigned To"_s, f.selectedAssignedUsers,
                                 [master](const QJsonObject &record) {
                                     const QString name = contact_filters::partnerName(record);
                                     const QString email = contact_filters::partnerEmail(record);
                                     // The condition covers both parts before the question mark:
                                     // the master drawer shows the name alone, and so does the
                                     // contacts drawer when no e-mail is present. Otherwise the
                                     // e-mail follows the name after a bullet.
                                     return master || email.isEmpty() ? name : name + u" • "_s + email;
                                 },
                                 [self](int page, QString search) -> QCoro::Task<ObjectsPage> {
                                     if (!self)
                                         co_return ObjectsPage::loaded({});
                                     co_return co_await self->fetchAssignees(page, search);
                                 },
                                 idOf));
    // Countries are plain strings, so one function gives both the caption and the key. The same
    // holds for the sources below.
    addRow(u"Country"_s, new FilterMultiSelectRow<QString>(
                             u"Country"_s, f.selectedCountries, same,
                             [controller](int page, QString search) -> QCoro::Task<LoadResult<QList<QString>>> {
                                 if (!controller)
                                     co_return LoadResult<QList<QString>>::loaded({});
                                 co_return co_await controller->fetchCountryOptions(page, search);
                             },
                             same));
    addRow(u"Source"_s, new FilterMultiSelectRow<QString>(
                            u"Source"_s, f.selectedSources, same,
                            [controller](int page, QString search) -> QCoro::Task<LoadResult<QList<QString>>> {
                                if (!controller)
                                    co_return LoadResult<QList<QString>>::loaded({});
                                co_return co_await controller->fetchSourceOptions(page, search);
                            },
                            same));
    if (!master)
        addRow(u"Lead From"_s, new FilterTextRow(u"Lead From"_s, f.leadFromController));
    addRow(u"Created On"_s, new FilterDateRangeRow(u"Created On"_s, f.createdAfterController, f.createdBeforeController));
    // The flag also decides which name field comes first: `name` in the master drawer,
    // `business_name` in the contacts drawer.
    addRow(u"Business"_s, new FilterMultiSelectRow<QJsonObject>(
                              u"Business"_s, f.selectedBusinesses,
                              [master](const QJsonObject &b) { return businessName(b, master); },
                              [controller](int page, QString search) -> QCoro::Task<ObjectsPage> {
                                  if (!controller)
                                      co_return ObjectsPage::loaded({});
                                  co_return co_await controller->fetchBusinessOptions(page, search);
                              },
                              idOf));
    // The stretch takes the spare height, which keeps the rows together at the top.
    m_rows->addStretch(1);
}

QCoro::Task<ObjectsPage> ContactFilterBody::fetchTagOptions(int page, QString search)
{
    // Copied to a local because the body, and its member with it, may be gone once the request
    // below has been awaited.
    ContactFilterController *filter = m_filter;
    QPointer<ContactFilterBody> self(this);
    // The cache serves only requests without a search text. A search goes to the server and its
    // result is not stored, so it cannot replace the unfiltered list.
    if (search.isEmpty() && !filter->tagOptionsCache.isEmpty())
        co_return ObjectsPage::loaded(filter->tagOptionsCache);
    QString address = ApiPath::getTagsAutocomplete() + u"?tag_type=Contact&page="_s + QString::number(page)
        + u"&page_size=20"_s;
    // The text is encoded so that its characters cannot be read as part of the query: "r&d" is
    // sent as "r%26d".
    if (!search.isEmpty())
        address += u"&search="_s + platform::url::componentEncode(search);
    const ApiResponse response = co_await ApiService().getRequest(address, true);
    const ObjectsPage items = resultObjectsPage(response);
    // The filter outlives the drawer: the cache is kept there.
    if (items.ok() && search.isEmpty() && self)
        filter->tagOptionsCache = items.value();
    co_return items;
}

// Offers assignees in one of two ways. The master drawer passes page and search on to the server,
// while the contacts drawer fetches the list once and then pages and searches it in memory. Both
// bring the records to the nested `user` shape first.
QCoro::Task<ObjectsPage> ContactFilterBody::fetchAssignees(int page, QString search)
{
    QPointer<ContactFilterBody> self(this);
    const auto entries = [](const QList<QJsonObject> &found) {
        QList<QJsonObject> records;
        for (const QJsonObject &record : found)
            records.append(contact_filters::assigneeEntry(record));
        return records;
    };
    if (m_kind == Kind::Master) {
        // Partner users, paged and searched on the server.
        auto fetching = HomeController::ensureRegistered().fetchPartners(page, search);
        const ObjectsPage partners = co_await fetching;
        co_return partners.map(entries);
    }
    if (!m_assigneesFetched) {
        const ApiResponse response = co_await ApiService().getRequest(ApiPath::getContactAssignees(), true);
        // The members below may only be touched while the body exists, so this check must directly
        // follow the wait.
        if (!self)
            co_return ObjectsPage::loaded({});
        const ObjectsPage loaded = resultObjectsPage(response);
        // A failure goes back to the row and leaves the flag unset, so the next call sends the
        // request again.
        if (!loaded.ok())
            co_return loaded;
        m_assignees = entries(loaded.value());
        // An empty answer does not count as fetched either, so the list is asked for again on the
        // next call instead of staying empty for the whole opening.
        m_assigneesFetched = !m_assignees.isEmpty();
    }
    co_return ObjectsPage::loaded(contact_filters::assigneePage(m_assignees, page, search));
}

// Runs in a fixed order: work out the applied filters, close the drawer, reload. The members it
// needs are copied first, because the body may be destroyed once the drawer closes.
QCoro::Task<void> ContactFilterBody::apply()
{
    // The drawer goes first; the controllers outlive it.
    const Kind kind = m_kind;
    ContactFilterController *filter = m_filter;
    // Only the contacts filter is calculated here; for the master page the whole step is left to
    // applyMasterContactsFilters.
    if (kind == Kind::Contacts)
        filter->calculateAppliedFilters();
    closeFilterDrawer(this);
    if (kind == Kind::Master) {
        // The controller is looked up without creating it, so nothing is loaded when the master
        // page's controller no longer exists.
        if (auto *master = platform::Locator::instance().tryFind<MasterContactsController>())
            co_await master->applyMasterContactsFilters();
    } else if (auto *controller = platform::Locator::instance().tryFind<HomeController>()) {
        co_await controller->getContactData();
    }
}

// Leaves the clearing to the controller that owns the filter. The master reload is started but not
// awaited, so the call returns while the list is still loading.
void ContactFilterBody::clear()
{
    if (m_kind == Kind::Master) {
        if (auto *master = platform::Locator::instance().tryFind<MasterContactsController>())
            [[maybe_unused]] auto loading = master->clearMasterContactsFilter();
    } else {
        HomeController::ensureRegistered().clearAllContactFilters();
    }
}
