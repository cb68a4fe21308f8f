/*
 * Builds the desktop page of one saved contact list by filling a source object with columns,
 * callbacks and state watchers and handing it to build(). The callbacks read the page's own
 * controller: fetch starts the load for the list id, watch reports changes of the detail, loading
 * flag, error and records, and matching and sorted supply the rows. A click on a name leads to
 * openRecord and a pick in either chip column to changeCallField; both stop when the record has no
 * contact id. The sort helpers work on a copy of the list and leave the controller's records
 * alone.
 */
#include "app/contact_screens/contact_list_detail_screen_desktop.h"

#include "app/contact_screens/call_field_options.h"
#include "app/contact_screens/contact_screen_links.h"
#include "app/contacts/contact_list_controller.h"
#include "app/home/controller/home_controller.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/lists/table/dt_table_shell.h"
#include "app/ui_kit/skeletons/dt_list_shimmer.h"

#include "platform/locator/locator.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;
namespace records = contact_list_records;

namespace {

constexpr int kRowHeight = 52;
constexpr int kTableWidth = 1426;
const QString kDash = u"—"_s;

// A text of blanks counts as missing, but a text with content comes back untrimmed: "  " gives the
// dash, " Ann" stays " Ann". The value is read only after the test for presence.
QString orDash(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty() ? kDash : *text;
}

// Gives the text a record is compared by. A missing value becomes an empty string, so such records
// come first in ascending order and last in descending order.
QString sortText(const ContactListRecord &record, const QString &key)
{
    // A record without data is read as a default one, so the lookups below need no presence test
    // of their own.
    const ContactRecordData data = record.recordData.value_or(ContactRecordData());
    if (key == u"name")
        return data.name.value_or(QString()).toLower();
    if (key == u"email")
        return data.email.value_or(QString()).toLower();
    if (key == u"addedAt")
        return record.addedAt.value_or(QString());
    return {};
}

} // namespace

QString records::shownName(const ContactListRecord &record)
{
    return orDash(record.recordData ? record.recordData->name : std::nullopt);
}

QString records::addedAtText(const std::optional<QString> &addedAt)
{
    return dtListAddedAtText(addedAt);
}

QList<ContactListRecord> records::sorted(QList<ContactListRecord> list, const DtSort &sort)
{
    // These keys must match the ones sortText knows and the column keys set in the constructor; a
    // key missing here leaves the rows in loaded order.
    static const QStringList keys{u"name"_s, u"email"_s, u"addedAt"_s};
    if (!keys.contains(sort.key))
        return list;
    // Descending order flips the comparison instead of reversing the list, so equal texts keep
    // their loaded order both ways: Ann (1), Bob, Ann (2) sorted descending gives Bob, Ann (1),
    // Ann (2).
    std::stable_sort(list.begin(), list.end(), [&](const ContactListRecord &a, const ContactListRecord &b) {
        // A case-sensitive comparison is enough, because sortText has already lower-cased names
        // and e-mails.
        const int order = QString::compare(sortText(a, sort.key), sortText(b, sort.key), Qt::CaseSensitive);
        return sort.ascending ? order < 0 : order > 0;
    });
    return list;
}

qint64 records::contactIdOf(const ContactListRecord &record)
{
    return record.recordData ? record.recordData->id : 0;
}

ContactListDetailScreenDesktop::ContactListDetailScreenDesktop(qint64 listId, QWidget *parent)
    : DtListDetailPage<ContactListRecord>(parent), m_listId(listId)
{
    setObjectName(u"ContactListDetailScreenDesktop"_s);

    // Every opening starts from a new controller of its own (m_ctrl) and an
    // empty search; another page's controller stays where it is.

    DtListDetailSource<ContactListRecord> source;
    // The records cannot be taken out of a saved list here (the backend has
    // no way to): a selection would lead to nothing, so rows have no boxes.
    source.selectable = false;
    // What the list's export and filter should cover is not settled: the
    // buttons are shown and do nothing.
    auto *exportButton = new DtSecondaryButton(DtGlyph::Download, u"Export"_s, [] {});
    exportButton->setObjectName(u"export"_s);
    source.headerActions = {exportButton};
    // This is the address of a member of the controller, so it is valid only while that controller
    // lives. Typed text goes back through onSearch.
    source.search = &m_ctrl->searchQuery;
    source.onSearch = [this](const QString &text) { m_ctrl->onSearchChanged(text); };

    const auto keepOrder = dtListDetailKeepOrder<ContactListRecord>;
    DtColumn<ContactListRecord> name{.key = u"name"_s, .label = u"Name"_s, .width = 280, .kind = DtCellKind::Avatar};
    name.text = [](const ContactListRecord &r) { return records::shownName(r); };
    name.color = [](const ContactListRecord &) { return dtColor(kAccent); };
    name.weight = 500;
    name.lessThan = keepOrder;
    name.onClick = [this](const ContactListRecord &r) { openRecord(r); };
    source.columns.append(name);
    DtColumn<ContactListRecord> email{.key = u"email"_s, .label = u"Email"_s, .width = 360};
    email.text = [](const ContactListRecord &r) { return orDash(r.recordData ? r.recordData->email : std::nullopt); };
    email.lessThan = keepOrder;
    source.columns.append(email);
    DtColumn<ContactListRecord> added{.key = u"addedAt"_s, .label = u"Added At"_s, .width = 200};
    added.text = [](const ContactListRecord &r) { return records::addedAtText(r.addedAt); };
    added.lessThan = keepOrder;
    source.columns.append(added);
    // The first round makes the call status column, the second the call remark column. The
    // callbacks copy isStatus because they run long after the loop variable is gone.
    for (const bool isStatus : {true, false}) {
        DtColumn<ContactListRecord> chip{.key = isStatus ? u"callStatus"_s : u"callRemark"_s,
                                         .label = call_fields::label(isStatus), .width = 160,
                                         .kind = DtCellKind::OptionChip};
        chip.text = [isStatus](const ContactListRecord &r) {
            // A non-zero id implies that recordData is set, so it can be dereferenced below. The
            // dash marks a record without a contact; a contact without a value gives an empty text
            // instead.
            if (records::contactIdOf(r) == 0)
                return kDash;
            return (isStatus ? r.recordData->callStatus : r.recordData->callRemark).value_or(QString());
        };
        chip.options = [isStatus](const ContactListRecord &r) {
            // With no options there is nothing to pick on a record without a contact.
            return records::contactIdOf(r) == 0 ? QList<DropdownOptionModel>() : call_fields::options(isStatus);
        };
        chip.placeholder = call_fields::label(isStatus);
        chip.tooltip = u"Change "_s + call_fields::label(isStatus);
        chip.onSelected = [this, isStatus](const ContactListRecord &r, const QString &value) {
            // The called method is a QCoro task, which starts running at the call; the returned
            // task object is dropped and the coroutine goes on by itself.
            changeCallField(r, value, isStatus);
        };
        // This is asked once, while the page is built; a later change of the answer does not reach
        // an open page.
        if (call_fields::addAllowed())
            chip.onAddNew = [this, isStatus](const ContactListRecord &) {
                [[maybe_unused]] auto adding = call_fields::addOption(this, isStatus);
            };
        source.columns.append(chip);
    }
    source.tableWidth = kTableWidth;
    source.rowHeight = kRowHeight;

    // The callbacks share a guarded pointer that turns null when the controller is destroyed. Each
    // then has a plain answer: no records, not loading, loaded, no error, and no fetch.
    const QPointer<ContactListDetailController> ctrl = m_ctrl.pointer();
    source.matching = [ctrl] { return ctrl ? ctrl->records.values() : QList<ContactListRecord>(); };
    source.sorted = [](QList<ContactListRecord> list, const DtSort &sort) { return records::sorted(std::move(list), sort); };
    source.isLoading = [ctrl] { return ctrl && ctrl->isLoading(); };
    source.loaded = [ctrl] { return !ctrl || ctrl->contactListDetail().has_value(); };
    source.loadError = [ctrl] { return ctrl ? ctrl->loadError() : std::nullopt; };
    source.fetch = [ctrl, listId] {
        if (ctrl)
            ctrl->fetchContactListDetail(listId);
    };
    source.watch = [this](const std::function<void()> &changed) {
        m_ctrl->contactListDetail.watch(this, changed);
        m_ctrl->isLoading.watch(this, changed);
        m_ctrl->loadError.watch(this, changed);
        m_ctrl->records.watch(this, changed);
        // New call options change no record, so they refresh the model instead of calling changed.
        // If no home controller is registered at this moment, these two watches are not set.
        if (auto *home = platform::Locator::instance().tryFind<HomeController>()) {
            home->callStatusOptions.watch(this, [this] { model()->refreshSelection(); });
            home->callRemarkOptions.watch(this, [this] { model()->refreshSelection(); });
        }
    };
    { // an inbox over the line
        auto *panel = new QWidget;
        auto *column = new QVBoxLayout(panel);
        column->addStretch();
        column->addWidget(dtGlyphView(DtGlyph::Inbox, QColor(0xCB, 0xD5, 0xE1), 64, panel), 0, Qt::AlignHCenter);
        column->addWidget(dtListDetailMessageLabel(u"No records in this list"_s, panel));
        column->addStretch();
        source.empty = panel;
    }
    source.emptyPage = dtListDetailMessage(u"No records on this page"_s, false);
    // The source is moved away here, so every field has to be set before this call.
    build(std::move(source));
}

ContactListDetailScreenDesktop::~ContactListDetailScreenDesktop() = default;

void ContactListDetailScreenDesktop::openRecord(const ContactListRecord &record)
{
    const qint64 contactId = records::contactIdOf(record);
    if (contactId == 0)
        return;
    // The profile is opened with isFromMaster false and titled with the shown name, which is the
    // dash for a contact without one.
    ContactPages::openProfile(contactId, false, records::shownName(record));
}

// The record and value are taken by copy because a coroutine outlives the caller's expression;
// references could dangle after the first suspension.
QCoro::Task<void> ContactListDetailScreenDesktop::changeCallField(ContactListRecord record, QString value, bool isStatus)
{
    const qint64 contactId = records::contactIdOf(record);
    if (contactId == 0 || !m_ctrl)
        co_return;
    QPointer<ContactListDetailController> controller = m_ctrl.pointer();
    // Nothing of the page or the controller is read here after the await, so this method does not
    // depend on the page still being open when the change ends.
    co_await controller->updateRecordCallField(record.id, contactId, value, isStatus);
}
