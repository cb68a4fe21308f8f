// The partner and deal pickers of the desktop contact profile.

#include "app/contact_screens/profile/contact_edit_drawers.h"
#include "app/contact_screens/profile/contact_drawer_form.h"
#include "platform/json/json_read.h"
#include "app/lists/panels/page_states.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/layout_clear.h"
#include "app/lists/table/dt_section_failure.h"

#include "app/companies/company_service.h"
#include "app/contact_screens/profile/contact_profile_rules.h"
#include "app/contacts/contact_detail_controller.h"
#include "app/contacts/contact_service.h"
#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/desktop_nav_controller.h"
#include "app/core/paged_loads.h"
#include "app/deals/deals_controller.h"
#include "app/deals/page/deal_pages.h"
#include "app/home/controller/home_controller.h"
#include "app/partners/partner_model.h"
#include "app/ui_kit/forms/edit_marks.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/keyed_rows.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/ui_kit/widgets/small_views.h"
#include "platform/clock/clock.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/text/plain_labels.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

using namespace contact_drawers;

namespace {

// ---------------------------------------------------------------- pickers

// The partner and deal pickers: a search box over a list loaded page by
// page, "Assign" and "Cancel". Only the newest search's pages land.
class ContactPickerForm : public QWidget
{
public:
    // The kind decides which list load() fetches, whether toggle() keeps several ids or one, how
    // makeRow() builds a row and which call assign() makes.
    enum class Kind { partners, deals };

    // Builds the widgets from top to bottom and ends by starting the first load. The order
    // matters: updateButtons() needs both buttons, and load() draws at once through rebuildList(),
    // which uses m_rows, m_state, m_stateList and m_more before a page has been fetched.
    ContactPickerForm(Kind kind, qint64 contactId, std::function<void()> onSaved)
        : m_kind(kind), m_contactId(contactId), m_onSaved(std::move(onSaved))
    {
        setObjectName(kind == Kind::partners ? u"allocatePartnersForm"_s : u"associateDealForm"_s);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(20, 20, 20, 16);
        column->setSpacing(12);
        auto *title = new QLabel(kind == Kind::partners ? u"Allocate Contact To\nPartners/Teams"_s : u"Associate Deal"_s);
        title->setStyleSheet(u"font-size: 18px; font-weight: 700; color: #1E293B;"_s);
        column->addWidget(title);
        m_search = new QLineEdit;
        m_search->setObjectName(u"pickerSearch"_s);
        m_search->setPlaceholderText(kind == Kind::partners ? u"Search Partners"_s : u"Search Deals"_s);
        m_search->setFixedHeight(42);
        m_search->setStyleSheet(u"QLineEdit { background: white; border: 1px solid #E2E8F0; border-radius: 8px; padding: 0 10px 0 4px; }"_s);
        app_icon::setIcon(m_search->addAction(QIcon(), QLineEdit::LeadingPosition), u"search"_s, 18, QColor(0x94A3B8));
        connect(m_search, &QLineEdit::textChanged, this, [this] { onSearchChanged(); });
        column->addWidget(m_search);
        m_scroll = new QScrollArea;
        m_scroll->setWidgetResizable(true);
        m_scroll->setFrameShape(QFrame::NoFrame);
        auto *listHolder = new QWidget;
        m_list = new QVBoxLayout(listHolder);
        m_list->setContentsMargins(0, 0, 0, 0);
        m_list->setSpacing(2);
        // The rows, then the state that stands in their place (loading, a
        // failure, nothing found), the spinner of a further page, a stretch.
        m_state = new QWidget(listHolder);
        m_stateList = new QVBoxLayout(m_state);
        m_stateList->setContentsMargins(0, 0, 0, 0);
        m_list->addWidget(m_state);
        // Stands below the rows while a further page is on its way. The first page has a loading
        // view of its own inside m_state.
        m_more = pageSpinner({.diameter = 20, .stroke = 2});
        m_more->setParent(listHolder);
        m_more->hide();
        m_list->addWidget(m_more, 0, Qt::AlignHCenter);
        m_list->addStretch(1);
        // Rows are matched by id: makeRow() builds one that is not there yet and refreshRow()
        // brings a kept one up to date. That is why rebuildList() can pass the full list after a
        // tick or a new page.
        m_rows = std::make_unique<KeyedRows<qint64, PickerRow>>(
            m_list, [](const PickerRow &row) { return row.id; }, [this](const PickerRow &row) { return makeRow(row); },
            &refreshRow);
        m_scroll->setWidget(listHolder);
        connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScroll(); });
        // The range changes when rows are laid out or the drawer is resized, without the value
        // moving, so the need for a further page is checked here as well.
        connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { onScroll(); });
        column->addWidget(m_scroll, 1);
        if (kind == Kind::deals) {
            auto *addDeal = new QPushButton(platform::mnemonicSafe(u"Add & Associate New Deal"_s));
            addDeal->setObjectName(u"addNewDeal"_s);
            addDeal->setFlat(true);
            addDeal->setCursor(Qt::PointingHandCursor);
            addDeal->setStyleSheet(u"QPushButton { color: #2196F3; border: none; font-weight: 600; text-align: left; }"_s);
            connect(addDeal, &QPushButton::clicked, this, [this] { openAddDeal(); });
            column->addWidget(addDeal);
        } else {
            auto *line = new QFrame;
            line->setFixedHeight(1);
            line->setStyleSheet(u"background: #E2E8F0;"_s);
            column->addWidget(line);
        }
        m_assign = new DrawerActionButton(u"Assign"_s);
        m_assign->setObjectName(u"assignButton"_s);
        m_assign->setFixedHeight(44);
        m_assign->setDisabledGround(QColor(0xCB, 0xD5, 0xE1)); // pale grey until something is chosen
        m_assign->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed); // across the drawer
        connect(m_assign, &QAbstractButton::clicked, this, [this] { assign(); });
        column->addWidget(m_assign);
        m_cancel = new QPushButton(u"Cancel"_s);
        m_cancel->setObjectName(u"cancelButton"_s);
        m_cancel->setFlat(true);
        connect(m_cancel, &QPushButton::clicked, this, [this] { closeDesktopEditDrawer(this); });
        column->addWidget(m_cancel, 0, Qt::AlignHCenter);
        updateButtons();
        load(true);
    }

    // An unset property is an invalid QVariant, whose toBool() is false, so the form counts as
    // shown until "closed" is set to true. load() and assign() test this after their awaits as
    // well as the guarded pointer, since a closed form can still exist.
    bool isShown() const { return !property("closed").toBool(); }
    QList<qint64> selection() const { return m_selection; }
    int itemCount() const { return int(m_items.size()); }
    QLineEdit *search() const { return m_search; }
    // Partners are ticked and unticked one by one, while a deal replaces the choice before it:
    // choosing 7 and then 9 leaves {7, 9} for partners and {9} for deals. The list is redrawn
    // before the buttons are brought up to date.
    void toggle(qint64 id)
    {
        if (m_kind == Kind::partners) {
            if (m_selection.contains(id))
                m_selection.removeAll(id);
            else
                m_selection.append(id);
        } else {
            m_selection = {id};
        }
        rebuildList();
        updateButtons();
    }

    // Fetches one page. A reset starts over at page 1 with an empty list (the first load, a new
    // search, Retry); otherwise the next page is appended. A reset leaves m_selection alone, so a
    // partner ticked under one search stays chosen under the next, even while no row shows it.
    QCoro::Task<void> load(bool reset)
    {
        QPointer<ContactPickerForm> self(this);
        if (reset) {
            m_loading = true;
            m_page = 1;
            m_hasMore = true;
            m_items.clear();
        } else {
            // No further page is asked for once the end was reached, or while another further page
            // is still under way.
            if (!m_hasMore || m_loadingMore)
                co_return;
            m_loadingMore = true;
        }
        // Either kind supersedes every load before it: a new search, or the
        // next page of the list shown.
        const NewestLoad::Ticket load = m_loads.begin(reset ? 0 : 1);
        // Page and query are copied into the coroutine's frame, because typing can change m_query,
        // and the form can go away, while the fetch is running.
        const int page = m_page;
        const QString query = m_query;
        // Drawn before the await, so the loading view or the spinner of the further page shows
        // while the fetch runs.
        rebuildList();
        QList<PickerItem> received;
        std::optional<QString> failure;
        if (m_kind == Kind::partners) {
            const ObjectsPage results = co_await ContactDetailController::findOrPut().fetchPartners(page, query);
            if (!results.ok())
                failure = results.failure();
            for (const QJsonObject &row : results.ok() ? results.value() : QList<QJsonObject>()) {
                // Rows go through the partner reader, which also finds the
                // names a row holds only in its nested user and business.
                try {
                    const Partner partner = Partner::fromJson(row);
                    received.append({partner.id, partner.name.trimmed(), partner.businessName.trimmed()});
                } catch (const std::exception &error) {
                    // A row the reader throws on is left out and logged; the rest of the page
                    // still lands.
                    platform::log::debug(u"Partner picker skipped a row: ", QString::fromUtf8(error.what()));
                }
            }
        } else {
            auto &deals = platform::Locator::instance().findOrPut<DealsController>([] { return std::make_unique<DealsController>(); });
            const LoadResult<QList<DealModel>> results = co_await deals.fetchDealsForPicker(page, query);
            if (!results.ok())
                failure = results.failure();
            for (const DealModel &d : results.ok() ? results.value() : QList<DealModel>())
                received.append({d.id, d.dealName, QString()});
        }
        if (!self || !self->isShown() || !self->m_loads.isCurrent(load))
            co_return; // closed, or a newer load has started: its pages win
        m_loads.finish(load);
        // A failed first page stands in the list's place with Retry; a failed
        // further page is told, the rows stay and no further page is asked.
        m_failure = m_items.isEmpty() ? failure : std::nullopt;
        if (failure && !m_failure)
            customSnackBar(this, u"Failed to load items: "_s + *failure, ToastType::failed);
        // Appended after m_failure is set, because that line tells a first page from a further one
        // by m_items being empty. If page 1 fails, m_items is empty and the failure stands in the
        // list; if page 3 fails behind 40 rows, m_failure is none and the toast tells it.
        m_items.append(received);
        // An empty page marks the end of the list. When page 1 brings 20 rows, m_hasMore stays
        // true and m_page becomes 2; an empty page 2 then leaves m_page at 2 and stops the paging.
        m_hasMore = !failure && !received.isEmpty();
        if (!received.isEmpty())
            ++m_page;
        // Both flags are cleared whichever kind of load this was. A reset can overtake a further
        // page, whose own run then returns above without clearing m_loadingMore.
        m_loading = false;
        m_loadingMore = false;
        rebuildList();
        // Queued, so the check runs from the event loop rather than inside this load; it asks for
        // the next page if the view still stands near the bottom. The guard covers a form
        // destroyed before then.
        QMetaObject::invokeMethod(this, [self] { if (self) self->onScroll(); }, Qt::QueuedConnection);
    }

    // Sends the choice as it was at the click. What is needed after the await is copied first,
    // because the form can be dismissed or destroyed while the controller works, and the branch
    // for that case uses the copies alone.
    QCoro::Task<void> assign()
    {
        QPointer<ContactPickerForm> self(this);
        // A second click during an assignment is dropped, and an empty choice does not get as far
        // as chosen.first().
        if (m_selection.isEmpty() || m_assigning)
            co_return;
        m_assigning = true;
        updateButtons();
        const QList<qint64> chosen = m_selection;
        const std::function<void()> onSaved = m_onSaved;
        auto &controller = ContactDetailController::findOrPut();
        const QPointer<ContactDetailController> kept(&controller);
        const Kind kind = m_kind;
        auto assigning = kind == Kind::partners ? controller.assignPartnersToContact(m_contactId, chosen)
                                                : controller.associateDealToContact(m_contactId, chosen.first());
        const bool ok = co_await assigning;
        if (!self || !self->isShown()) {
            if (ok && onSaved)
                onSaved(); // dismissed while assigning: the page still shows the change
            co_return;
        }
        m_assigning = false;
        updateButtons();
        if (ok) {
            customSnackBar(this, m_kind == Kind::partners ? QString::number(chosen.size()) + u" partner(s) assigned successfully"_s
                                                          : u"Deal associated successfully"_s,
                           ToastType::success);
            // onSaved runs the caller's code, which may take the form down with it, so the guard
            // is tested again before closing.
            if (onSaved)
                onSaved();
            if (self && self->isShown())
                closeDesktopEditDrawer(self);
        } else {
            // The controller's own message is preferred. A general text is shown when the
            // controller is gone or has no message.
            const QString error = kept ? kept->errorMessage() : QString();
            customSnackBar(this, !error.isEmpty() ? error
                                 : m_kind == Kind::partners ? u"Failed to assign partners"_s
                                                            : u"Failed to associate deal"_s,
                           ToastType::failed);
        }
    }

private:
    // Compares the trimmed text, so a blank typed after "acme" leaves the query as it is and
    // starts no load. A changed query loads from page 1 at once, even while an older load runs:
    // the older ticket is no longer current, so its rows are dropped.
    void onSearchChanged()
    {
        const QString query = m_search->text().trimmed();
        if (query == m_query)
            return;
        m_query = query;
        load(true);
    }
    // Asks for the next page when the view is within 120 pixels of the bottom: with a maximum of
    // 600 that is from 480 on. A load under way holds it back, and a load that lands calls this
    // again at its end.
    void onScroll()
    {
        QScrollBar *bar = m_scroll->verticalScrollBar();
        if (bar->maximum() <= 0)
            return; // the list does not scroll
        if (bar->value() >= bar->maximum() - 120 && m_hasMore && !m_loading && !m_loadingMore)
            load(false);
    }
    // The drawer is closed first, and nothing after that uses the form. The add page opens where a
    // DesktopNavController is registered.
    void openAddDeal()
    {
        closeDesktopEditDrawer(this);
        if (platform::Locator::instance().tryFind<DesktopNavController>())
            DealPages::openAddDeal();
    }
    // To be called after a change of m_selection or m_assigning. Assign needs a choice and no
    // assignment under way; Cancel is disabled until the result is in.
    void updateButtons()
    {
        m_assign->setEnabled(!m_selection.isEmpty() && !m_assigning);
        m_assign->setBusy(m_assigning);
        m_cancel->setEnabled(!m_assigning);
    }
    // One row of the list as it shows: the rows are kept by id, so a tick
    // or a further page leaves the rows there are (and the focus on one) in
    // place; a tick changes only the rows' marks and weights.
    struct PickerRow {
        // The key the rows are kept by; makeRow() also puts it on the button as "itemId".
        qint64 id = 0;
        QString name;
        QString business;
        bool chosen = false;
        friend bool operator==(const PickerRow &, const PickerRow &) = default;
    };
    // Draws the list from m_items, m_selection and the load flags, so those must be changed before
    // the call. Without rows, m_state holds one of three things, tried in this order: the loading
    // view, the failure with Retry, the empty text.
    void rebuildList()
    {
        // A first page or a new search empties the list: the place waits
        // for its rows.
        const ScrollHold hold(m_state, m_loading && m_items.isEmpty() ? ScrollHold::AcrossLoad : ScrollHold::WhileLaidOut);
        QList<PickerRow> rows;
        for (const PickerItem &item : std::as_const(m_items))
            rows.append({item.id, item.name, item.business, m_selection.contains(item.id)});
        m_rows->update(rows);
        // The old state goes first, as the new one is added to the same layout further down.
        clearLayoutNow(m_stateList);
        m_state->setVisible(m_items.isEmpty());
        m_more->setVisible(m_loadingMore && !m_items.isEmpty());
        if (!m_items.isEmpty())
            return;
        if (m_loading) {
            QWidget *loading = pageLoadingView({.diameter = 28});
            loading->setObjectName(u"pickerLoading"_s);
            loading->setMinimumHeight(96);
            m_stateList->addWidget(loading);
            return;
        }
        QPointer<ContactPickerForm> self(this);
        const QString what = m_kind == Kind::partners ? u"partners"_s : u"deals"_s;
        // A true result ends the drawing here, so the empty text is reached only when no failure
        // was placed.
        if (dtPlaceSectionFailure(m_stateList, what, m_failure, [self] {
                if (self)
                    self->load(true);
            }))
            return;
        auto *text = new QLabel(m_kind == Kind::partners ? u"No partners found"_s : u"No deals found"_s);
        text->setObjectName(u"pickerEmpty"_s);
        text->setAlignment(Qt::AlignCenter);
        text->setStyleSheet(u"color: #64748B; padding: 24px;"_s);
        m_stateList->addWidget(text);
    }
    // Shared by makeRow() and refreshRow(), so a new row and an updated one get the same weight.
    static QString dealNameStyle(bool chosen)
    {
        return u"color: #1E293B; font-weight: %1;"_s.arg(chosen ? 600 : 500);
    }
    // A row brought up to date in place: only its mark and weight can differ.
    static bool refreshRow(QWidget *placed, const PickerRow &was, const PickerRow &now)
    {
        // False reports that this row cannot be updated in place, as the texts and the layout
        // around them are set up in makeRow().
        if (was.name != now.name || was.business != now.business)
            return false;
        // The placed widget is the check box itself for a partner without a business name, and a
        // holder around the button otherwise. findChild() looks at descendants alone, so the cast
        // has to come first.
        auto *button = qobject_cast<QAbstractButton *>(placed);
        if (!button)
            button = placed->findChild<QAbstractButton *>(u"pickerRow"_s);
        if (!button)
            return false;
        // setChecked() does not emit clicked, so bringing the mark up to date does not call
        // toggle() again.
        button->setChecked(now.chosen);
        if (auto *name = placed->findChild<QWidget *>(u"pickerDealName"_s))
            name->setStyleSheet(dealNameStyle(now.chosen));
        return true;
    }
    // Returns the widget to place, which may be a holder around the button. The button carries the
    // "pickerRow" name and the id, and the texts beside it pass their taps on to it, so
    // refreshRow() and toggle() deal with one kind of button.
    QWidget *makeRow(const PickerRow &item)
    {
        const qint64 id = item.id;
        const QString shown = item.name.isEmpty() ? u"—"_s : item.name;
        QAbstractButton *row = nullptr;
        QWidget *placed = nullptr;
        if (m_kind == Kind::partners) {
            // Qt reads an ampersand in a button's text as a shortcut marker, so a name such as
            // "R&D" goes through mnemonicSafe().
            auto *box = new QCheckBox(platform::mnemonicSafe(shown));
            box->setChecked(item.chosen);
            box->setStyleSheet(u"QCheckBox { font-weight: 500; color: #1E293B; }"_s);
            row = box;
            placed = box;
            if (!item.business.isEmpty()) {
                // Two blanks, then the business name in blue italics, cut
                // with "…" where the drawer is too narrow for it.
                placed = new QWidget;
                auto *line = new QHBoxLayout(placed);
                line->setContentsMargins(0, 0, 0, 0);
                line->setSpacing(0);
                box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
                line->addWidget(box);
                auto *business = new ElidedLabel(item.business);
                business->setObjectName(u"pickerBusiness"_s);
                business->setStyleSheet(u"color: #2196F3; font-style: italic;"_s);
                business->setContentsMargins(box->fontMetrics().horizontalAdvance(u"  "_s), 0, 0, 0);
                business->setCursor(Qt::PointingHandCursor);
                // click() changes the box and emits clicked, so a tap on the business name takes
                // the same path as one on the box.
                runOnTap(business, [box] { box->click(); });
                line->addWidget(business, 1);
            }
        } else {
            // The radio button, then the deal's name on one line, cut
            // with "…" where the drawer is too narrow for it; semibold
            // for the chosen deal.
            auto *radio = new QRadioButton;
            radio->setAutoExclusive(false);
            radio->setChecked(item.chosen);
            radio->setAccessibleName(shown);
            radio->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            placed = new QWidget;
            auto *line = new QHBoxLayout(placed);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(6);
            line->addWidget(radio);
            auto *name = new ElidedLabel(shown);
            name->setObjectName(u"pickerDealName"_s);
            name->setStyleSheet(dealNameStyle(item.chosen));
            name->setCursor(Qt::PointingHandCursor);
            runOnTap(name, [radio] { radio->click(); });
            line->addWidget(name, 1);
            row = radio;
        }
        row->setObjectName(u"pickerRow"_s);
        row->setProperty("itemId", id);
        row->setMinimumHeight(36);
        // toggle() redraws the list, which can replace the very row whose click is being
        // delivered, so it runs from the event loop afterwards. With `this` as the context object,
        // the call is dropped if the form is destroyed first.
        connect(row, &QAbstractButton::clicked, this, [this, id] {
            QMetaObject::invokeMethod(this, [this, id] { toggle(id); }, Qt::QueuedConnection);
        });
        return placed;
    }

    Kind m_kind;
    qint64 m_contactId;
    std::function<void()> m_onSaved;
    QLineEdit *m_search = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_list = nullptr;
    QWidget *m_state = nullptr;
    QVBoxLayout *m_stateList = nullptr;
    QWidget *m_more = nullptr;
    std::unique_ptr<KeyedRows<qint64, PickerRow>> m_rows;
    DrawerActionButton *m_assign = nullptr;
    QPushButton *m_cancel = nullptr;
    struct PickerItem {
        // An item is what a page delivered; rebuildList() adds the chosen mark to make the
        // PickerRow that is shown.
        qint64 id = 0;
        QString name;
        QString business; // partners only
    };
    QList<PickerItem> m_items;
    // Ids in the order they were ticked; at most one for deals.
    QList<qint64> m_selection;
    QString m_query;
    // The page the next load asks for, not the one received last.
    int m_page = 1;
    NewestLoad m_loads;
    bool m_loading = false;
    bool m_loadingMore = false;
    bool m_hasMore = true;
    // Why the first page of the newest load failed; none once one worked.
    std::optional<QString> m_failure;
    bool m_assigning = false;
};


} // namespace

// The form starts loading while it is constructed, before the drawer opens. onSaved runs after a
// successful assignment, also when the drawer was dismissed in the meantime.
void showAllocateContactToPartnersDrawer(qint64 contactId, QWidget *context, std::function<void()> onSaved)
{
    contactDrawerOpen(context, new ContactPickerForm(ContactPickerForm::Kind::partners, contactId, std::move(onSaved)), 420);
}

void showAssociateDealDrawer(qint64 contactId, QWidget *context, std::function<void()> onSaved)
{
    contactDrawerOpen(context, new ContactPickerForm(ContactPickerForm::Kind::deals, contactId, std::move(onSaved)), 420);
}
