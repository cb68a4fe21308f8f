/*
 * Shows one saved company list as a table. The constructor describes the table in a
 * DtListDetailSource, made of columns, callbacks and texts, and hands it to build, which sets up
 * the page. The controller holds the loaded records; the source reads its filtered ones, orders
 * them through records::sorted and reports changes of the four fields it depends on. Missing
 * values are shown as a dash but sorted as empty text. A click on a name goes through openRecord
 * to the company's page.
 */
#include "app/companies/ui/desktop/company_list_detail_screen_desktop.h"

#include "app/companies/company_tab_controllers.h"
#include "app/companies/ui/desktop/company_pages.h"
#include "app/contact_screens/contact_list_detail_screen_desktop.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_list_detail_page.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/lists/table/dt_table_shell.h"
#include "app/lists/panels/page_states.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "platform/locator/locator.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;


namespace {

// The list's empty line under an inbox.
QWidget *inboxMessage(const QString &text)
{
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    // A stretch above and another below keep the icon and the text in the middle of the height.
    // The panel has no parent yet, so the caller has to place it.
    column->addStretch();
    column->addWidget(app_icon::view(u"inbox"_s, 48, QColor(0xCB, 0xD5, 0xE1), panel), 0, Qt::AlignHCenter);
    column->addWidget(dtListDetailMessageLabel(text, panel));
    column->addStretch();
    return panel;
}

} // namespace
using namespace dt_style;
namespace records = company_list_records;

namespace company_list_detail {

constexpr int kRowHeight = 52;
constexpr int kTableWidth = 1100;

QString orDash(const std::optional<QString> &text)
{
    // Spaces alone count as missing, but a text that is shown is not trimmed: "  " gives the dash,
    // while " north" keeps its leading space.
    return !text || text->trimmed().isEmpty() ? u"—"_s : *text;
}

QString sortText(const CompanyListRecord &record, const QString &key)
{
    // A record without data sorts like one with empty fields. Empty text comes before any other,
    // so such records lead the ascending order although the table shows a dash.
    const CompanyRecordData data = record.recordData.value_or(CompanyRecordData());
    if (key == u"name")
        return data.companyName.value_or(QString()).toLower();
    if (key == u"email")
        return data.email.value_or(QString()).toLower();
    if (key == u"contact")
        return data.contactPerson.value_or(QString()).toLower();
    // The stored text is compared as it is, without being read as a date, so the order is that of
    // the stored form.
    if (key == u"addedAt")
        return record.addedAt.value_or(QString());
    return {};
}

} // namespace company_list_detail

using company_list_detail::orDash;

QString records::shownName(const CompanyListRecord &record)
{
    // recordData is tested first, because reading through an empty optional is undefined
    // behaviour.
    return orDash(record.recordData ? record.recordData->companyName : std::nullopt);
}

QList<CompanyListRecord> records::sorted(QList<CompanyListRecord> list, const DtSort &sort)
{
    static const QStringList keys{u"name"_s, u"email"_s, u"contact"_s, u"addedAt"_s};
    // Any other key would give every record the same empty sort text, so the list goes back as it
    // came.
    if (!keys.contains(sort.key))
        return list;
    // Records with equal text keep the order they were loaded in. Descending order turns the test
    // round instead of reversing the list, so such ties keep that order both ways.
    std::stable_sort(list.begin(), list.end(), [&](const CompanyListRecord &a, const CompanyListRecord &b) {
        // sortText has already lower-cased name, email and contact, so the case-sensitive
        // comparison ignores case for them and is exact for addedAt.
        const int order = QString::compare(company_list_detail::sortText(a, sort.key),
                                           company_list_detail::sortText(b, sort.key), Qt::CaseSensitive);
        return sort.ascending ? order < 0 : order > 0;
    });
    return list;
}

qint64 records::companyIdOf(const CompanyListRecord &record)
{
    // The fallback depends on whether there is record data, not on the id in it: data with id 0
    // gives 0, even when objectId is set.
    return record.recordData ? record.recordData->id : record.objectId;
}

CompanyListDetailScreenDesktop::CompanyListDetailScreenDesktop(qint64 listId, QWidget *parent)
    : DtListDetailPage<CompanyListRecord>(parent), m_listId(listId)
{
    setObjectName(u"CompanyListDetailScreenDesktop"_s);

    // Every opening starts from a new controller of its own (m_ctrl) and an
    // empty search; another page's controller stays where it is.

    DtListDetailSource<CompanyListRecord> source;
    // The search field reads the controller's own text through this pointer, and typing goes back
    // through onSearchChanged, so the text is kept in one place.
    source.search = &m_ctrl->searchQuery;
    source.onSearch = [this](const QString &text) { m_ctrl->onSearchChanged(text); };
    // All four columns take this as their lessThan, while the order itself comes from
    // source.sorted, which works on the whole list.
    const auto keepOrder = dtListDetailKeepOrder<CompanyListRecord>;
    // A column's key has to be one that records::sorted knows; with another key, sorting by the
    // column would leave the list as it is.
    DtColumn<CompanyListRecord> name{.key = u"name"_s, .label = u"Name"_s, .width = 260, .kind = DtCellKind::Avatar};
    name.text = [](const CompanyListRecord &r) { return records::shownName(r); };
    name.color = [](const CompanyListRecord &) { return dtColor(kAccent); };
    name.weight = 600;
    name.lessThan = keepOrder;
    name.onClick = [this](const CompanyListRecord &r) { openRecord(r); };
    source.columns.append(name);
    DtColumn<CompanyListRecord> email{.key = u"email"_s, .label = u"Email"_s, .width = 280};
    email.text = [](const CompanyListRecord &r) { return orDash(r.recordData ? r.recordData->email : std::nullopt); };
    email.lessThan = keepOrder;
    source.columns.append(email);
    DtColumn<CompanyListRecord> contact{.key = u"contact"_s, .label = u"Contact Person"_s, .width = 180};
    contact.text = [](const CompanyListRecord &r) {
        return orDash(r.recordData ? r.recordData->contactPerson : std::nullopt);
    };
    contact.lessThan = keepOrder;
    source.columns.append(contact);
    DtColumn<CompanyListRecord> added{.key = u"addedAt"_s, .label = u"Added At"_s, .width = 180};
    // The cell shows the time as formatted by addedAtText, while sorting uses the raw text.
    added.text = [](const CompanyListRecord &r) { return contact_list_records::addedAtText(r.addedAt); };
    added.lessThan = keepOrder;
    source.columns.append(added);
    source.tableWidth = company_list_detail::kTableWidth;
    source.rowHeight = company_list_detail::kRowHeight;
    source.header = kDtGreyHeader;

    // The callbacks below hold this guarded pointer. Once the controller is gone they answer with
    // no records, not loading, loaded and no error, so the page does not wait for data that cannot
    // come.
    const QPointer<CompanyListDetailController> ctrl = m_ctrl.pointer();
    source.matching = [ctrl] { return ctrl ? ctrl->filteredRecords.values() : QList<CompanyListRecord>(); };
    source.sorted = [](QList<CompanyListRecord> list, const DtSort &sort) { return records::sorted(std::move(list), sort); };
    source.isLoading = [ctrl] { return ctrl && ctrl->isLoading(); };
    // Loaded means that the detail has arrived, so a list without records counts as loaded too.
    source.loaded = [ctrl] { return !ctrl || ctrl->listDetail().has_value(); };
    source.loadError = [ctrl] { return ctrl ? ctrl->loadError() : std::nullopt; };
    source.fetch = [ctrl, listId] {
        if (ctrl)
            ctrl->fetchCompanyListDetail(listId);
    };
    // These are the fields that the callbacks above read. A callback that comes to read another
    // field needs a watch here as well, or the page would miss its changes.
    source.watch = [this](const std::function<void()> &changed) {
        m_ctrl->listDetail.watch(this, changed);
        m_ctrl->isLoading.watch(this, changed);
        m_ctrl->loadError.watch(this, changed);
        m_ctrl->filteredRecords.watch(this, changed);
    };
    source.empty = inboxMessage(u"No companies in this list"_s);
    source.emptyPage = dtListDetailMessage(u"No companies on this page"_s, false);
    // Nothing here acts on a selection (see the header), so rows carry no
    // select boxes.
    source.selectable = false;
    // source is moved away here, so everything has to be set on it before; the header looked up
    // below is there only after build.
    build(std::move(source));
    // The title band is white, edge to edge, over the page's grey.
    if (auto *header = findChild<DtListHeader *>(); header && header->parentWidget()) {
        QWidget *band = header->parentWidget();
        QPalette white = band->palette();
        white.setColor(QPalette::Window, Qt::white);
        band->setPalette(white);
        // A plain QWidget does not paint its palette's background by itself, so without this the
        // white would not show.
        band->setAutoFillBackground(true);
    }
}

// Defined here because the header only declares CompanyListDetailController, which the held m_ctrl
// needs in full when it is destroyed.
CompanyListDetailScreenDesktop::~CompanyListDetailScreenDesktop() = default;

void CompanyListDetailScreenDesktop::openRecord(const CompanyListRecord &record)
{
    const qint64 companyId = records::companyIdOf(record);
    // An id of 0 means that the record names no company, so the click does nothing.
    if (companyId == 0)
        return;
    // A company without a name gets the dash as its page title. isMaster keeps its default of
    // false.
    CompanyPages::openCompanyProfile(companyId, records::shownName(record));
}
