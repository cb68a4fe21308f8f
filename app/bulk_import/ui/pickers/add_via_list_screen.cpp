/*
 * Shows the saved lists of a ContactListController as cards and imports the members of the one
 * whose button is pressed. The controller's changes reach rebuild(), which matches cards to lists
 * by id, and scrolling near the end asks the controller for more. importList() is a coroutine that
 * reads the members, hands them to the opener's callback or else to the outreach hook, and reports
 * through setState() and toasts. Import states are kept by list id apart from the cards, so a card
 * made again shows where its import stands. The page may be closed while an import runs, so
 * everything after a wait first checks that it still exists.
 */
#include "app/bulk_import/ui/pickers/add_via_list_screen.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_load_error.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "platform/text/plain_labels.h"

#include "app/bulk_import/ui/pickers/picker_parts.h"
#include "app/contacts/contact_list_controller.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/json/json_read.h"
#include "platform/json/ordered_json.h"
#include "platform/locator/locator.h"
#include "platform/overlay/overlay_host.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

// The page as an overlay layer filling the window.
class AddViaListHolder : public QWidget
{
public:
    explicit AddViaListHolder(AddViaListScreen *page)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        // Adding the page to the layout makes it a child of the holder, so it is deleted along
        // with it.
        column->addWidget(page);
    }
    // The largest size Qt allows a widget, so the hint asks for all the room there is.
    QSize sizeHint() const override { return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}; }
};

QString addViaListQuoted(const QString &name)
{
    return u"\""_s + name + u"\""_s;
}

} // namespace

AddViaListScreen::AddViaListScreen(ContactImportCallback onImport, QWidget *parent)
    : QWidget(parent)
    , m_onImport(std::move(onImport))
{
    setObjectName(u"AddViaListScreen"_s);
    auto &locator = platform::Locator::instance();
    // A controller already registered is shared as it stands, with its current search and loaded
    // lists, and stays registered when this page goes.
    m_lists = locator.tryFind<ContactListController>();
    if (!m_lists) {
        // Registering starts its first page and its search debounce.
        m_ownsLists = locator.put(std::make_unique<ContactListController>());
        // The locator took the object over, so it is looked up again to get a pointer to it.
        m_lists = locator.tryFind<ContactListController>();
    }
    QVBoxLayout *column = person_import::pageColumn(this, u"Add via list"_s);
    // Something for the search bar to bind to when there is no controller; static, so that it
    // outlives the page.
    static platform::Rx<QString> unbound;
    // The callbacks below hold this guarded pointer, which turns null when the controller is
    // deleted; they then do nothing.
    QPointer<ContactListController> lists = m_lists;
    m_search = new InlineSearchBar(
        m_lists ? m_lists->searchQuery : unbound,
        [lists](const QString &text) {
            if (lists)
                lists->onSearchChanged(text);
        },
        u"Search lists…"_s, {}, false, u"assets/svg/filter.svg"_s, 4);
    person_import::addSearchStrip(column, m_search);

    // The lists, the spinner while the first page loads, the empty line
    // from a load that worked, or why it failed with Retry.
    PageStates::Looks looks;
    looks.spinner = {.color = QColor(0x1E, 0x9B, 0xE1)};
    looks.failedWhat = u"contact lists"_s;
    looks.retry = [lists] {
        if (lists)
            [[maybe_unused]] auto loading = lists->fetchContactLists();
    };
    m_pageStates = new PageStates(std::move(looks), this);
    m_pageStates->setEmptyText(u"No contact lists found"_s);
    auto *body = m_pageStates;
    m_scroll = new QScrollArea(body);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(16, 8, 16, 20);
    m_column->setSpacing(8);
    // The footer and the stretch are added first and stay last, because rebuild() inserts the
    // cards by index from 0: with two cards the footer is at 2 and the stretch at 3.
    m_footer = person_import::centredSpinner(24, content);
    m_footer->hide();
    m_column->addWidget(m_footer);
    m_column->addStretch(1);
    m_scroll->setWidget(content);
    m_pageStates->setContent(m_scroll);
    column->addWidget(body, 1);

    // Asks for more once 200 or less is left to scroll: with a maximum of 1000, a value of 750
    // leaves 250 and does nothing, while 800 leaves 200 and loads. The scroll bar signals many
    // times during one scroll, so the loading checks keep a request from being sent again while
    // one runs.
    const auto nearEnd = [this] {
        const QScrollBar *bar = m_scroll->verticalScrollBar();
        if (!m_lists || m_pageStates->state() != PageStates::State::Content || bar->maximum() - bar->value() > 200)
            return;
        if (m_lists->hasMore() && !m_lists->isLoading() && !m_lists->isLoadingMore())
            m_lists->fetchContactLists(true);
    };
    // Scrolling is checked at once; the range check below is queued, so it runs after the layout
    // change that moved the range.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, nearEnd);
    // A page too short to scroll asks for the next one as well.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, nearEnd, Qt::QueuedConnection);

    if (m_lists) {
        m_lists->isLoading.watch(this, [this] { rebuild(); });
        m_lists->contactLists.watch(this, [this] { rebuild(); });
        m_lists->loadError.watch(this, [this] { rebuild(); });
        // Only shows or hides the footer spinner; the cards are not looked at.
        m_lists->isLoadingMore.watch(this, [this] { m_footer->setVisible(m_lists && m_lists->isLoadingMore()); });
    }
    rebuild();
}

AddViaListScreen::~AddViaListScreen()
{
    // Only a controller this page registered is removed; one found in place belongs to others.
    if (m_ownsLists && m_lists)
        platform::Locator::instance().remove<ContactListController>();
}

void AddViaListScreen::open(QWidget *context, ContactImportCallback onImport)
{
    platform::OverlayHost *host = platform::OverlayHost::of(context);
    // With no overlay host nothing opens, and the callback is dropped without being called.
    if (!host)
        return;
    platform::DialogOptions options;
    options.margin = 0;
    options.barrier.dismissible = false;
    options.durationMs = 0; // a page shows at once
    host->showDialog(new AddViaListHolder(new AddViaListScreen(std::move(onImport))), options);
}

QJsonObject AddViaListScreen::toPayload(const ContactRecordData &member)
{
    // A field the member lacks is sent as "", so all five keys are present: a member with just an
    // e-mail still has "name" and "title".
    return platform::OrderedJsonObject{
        {u"name", member.name.value_or(QString())},
        {u"email", member.email.value_or(QString())},
        {u"title", member.title.value_or(QString())},
        {u"company_name", u""_s},
        {u"website", u""_s},
    }.toJsonObject();
}

QWidget *AddViaListScreen::card(qint64 listId) const
{
    return m_cards.value(listId);
}

QString AddViaListScreen::messageText() const
{
    // A failure's text sits in its own panel, not in the plain message line.
    if (m_pageStates->state() == PageStates::State::Failed)
        return m_pageStates->failurePanel()->reason();
    return m_pageStates->shownText();
}

void AddViaListScreen::setState(qint64 listId, ImportState state)
{
    // Recorded even when the list has no card now; makeCard() reads it back if one is made later.
    m_states.insert(listId, state);
    if (QWidget *shown = m_cards.value(listId))
        showState(shown, state);
}

void AddViaListScreen::showState(QWidget *card, ImportState state)
{
    // Each card holds its three ends; a change shows one and hides the
    // others, so the button pressed is never deleted under its click.
    if (auto *spinner = card->findChild<QWidget *>(u"importSpinner"_s))
        spinner->setVisible(state == ImportState::loading);
    if (auto *chip = card->findChild<QWidget *>(u"importedChip"_s))
        chip->setVisible(state == ImportState::done);
    if (auto *button = card->findChild<QWidget *>(u"importButton"_s))
        button->setVisible(state == ImportState::idle);
}

QWidget *AddViaListScreen::makeCard(const ContactList &list)
{
    // Has no parent until rebuild() puts it into the column.
    auto *card = new QFrame;
    card->setObjectName(u"listCard"_s);
    card->setStyleSheet(u"#listCard{background:white;border:1px solid #E2E8F0;border-radius:10px;}"_s);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    auto *icon = new QLabel(card);
    icon->setFixedSize(36, 36);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(u"background:#F1F5F9;border-radius:8px;"_s);
    icon->setPixmap(app_icon::pixmap(u"bullet_list"_s, 18, QColor(0x47, 0x55, 0x69)));
    app_icon::markIcon(icon, u"bullet_list"_s);
    row->addWidget(icon);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    // Name and description take one line each, cut with "…": a long
    // name never pushes the Import button out of the card.
    auto *name = new ElidedLabel(list.listName, card);
    name->setObjectName(u"listName"_s);
    name->setStyleSheet(u"color:#1B1B1B;font-size:14px;font-weight:600;"_s);
    lines->addWidget(name);
    auto *count = new QLabel(person_import::counted(list.recordCount, u"contact"_s), card);
    count->setObjectName(u"listCount"_s);
    count->setStyleSheet(u"color:#677489;font-size:12px;"_s);
    lines->addWidget(count);
    if (list.description && !list.description->isEmpty()) {
        auto *description = new ElidedLabel(*list.description, card);
        description->setObjectName(u"listDescription"_s);
        description->setStyleSheet(u"color:#94A3B8;font-size:12px;"_s);
        lines->addWidget(description);
    }
    row->addLayout(lines, 1);

    // The spinner, the chip and the button all go into the row; showState() at the end leaves one
    // of them visible. It finds them by object name, so the names set here must match the ones it
    // looks for.
    auto *spinner = new LoadingSpinner(card);
    spinner->setObjectName(u"importSpinner"_s);
    spinner->setDiameter(20);
    spinner->setColor(QColor(0x1E, 0x9B, 0xE1));
    row->addWidget(spinner);

    row->addWidget(person_import::doneChip(u"Imported"_s, u"importedChip"_s, card), 0, Qt::AlignVCenter);

    auto *button = new QPushButton(u"Import"_s, card);
    button->setObjectName(u"importButton"_s);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(30);
    button->setStyleSheet(u"QPushButton{background:#1E9BE1;color:white;border:none;border-radius:6px;"
                          "padding:0 14px;font-size:13px;font-weight:600;}"_s);
    // The button keeps the id alone and looks the list up at the click, so it imports the list as
    // last shown and does nothing if that is gone.
    const qint64 listId = list.id;
    connect(button, &QPushButton::clicked, this, [this, listId] {
        if (m_shownLists.contains(listId))
            [[maybe_unused]] auto importing = importList(m_shownLists.value(listId));
    });
    row->addWidget(button);
    // Starts from the recorded state and not from idle, so a card remade during an import still
    // shows its spinner.
    showState(card, importState(list.id));
    return card;
}

void AddViaListScreen::rebuild()
{
    if (!m_lists) {
        m_pageStates->showFailed(u"The contact lists are not available."_s);
        return;
    }
    // The spinner appears only when there is nothing to show; a reload with lists in hand leaves
    // them on screen.
    if (m_lists->isLoading() && m_lists->contactLists.isEmpty()) {
        m_pageStates->showLoading();
        return;
    }
    const bool none = m_lists->contactLists.isEmpty();
    // An error is passed on only when there are no lists. If a later load fails while some are
    // shown, they stay and the error is not displayed here.
    m_pageStates->showOutcome(none ? m_lists->loadError() : std::nullopt, none);
    if (none)
        return;
    // Cards are kept by list: an unchanged list keeps its card (and the
    // state it shows), a changed one is made again, a gone one removed.
    QHash<qint64, ContactList> lists;
    // A QHash keeps no order, so the controller's order is held separately.
    QList<qint64> order;
    for (const ContactList &list : m_lists->contactLists()) {
        // One card per id: should a list come twice, as in 7, 8, 8, 9, the first is kept and the
        // order becomes 7, 8, 9.
        if (lists.contains(list.id))
            continue;
        lists.insert(list.id, list);
        order.append(list.id);
    }
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        // Compares with what the card was built from, so this loop has to run before m_shownLists
        // is replaced.
        if (!lists.contains(it.key()) || lists.value(it.key()) != m_shownLists.value(it.key())) {
            // Deleting a widget also takes it out of its layout, so the positions used below stay
            // right.
            delete it.value();
            it = m_cards.erase(it);
        } else {
            ++it;
        }
    }
    m_shownLists = lists;
    // After step i, positions 0 to i hold the right cards, and only misplaced ones move. Going
    // from A, B, C to C, A, B, card C is taken out and inserted at 0; A and B are then found at 1
    // and 2 and left alone.
    for (int i = 0; i < order.size(); ++i) {
        QWidget *card = m_cards.value(order.at(i));
        if (!card) {
            card = makeCard(lists.value(order.at(i)));
            m_cards.insert(order.at(i), card);
        } else if (m_column->indexOf(card) == i) {
            continue;
        } else {
            m_column->removeWidget(card);
        }
        m_column->insertWidget(i, card);
    }
}

QCoro::Task<void> AddViaListScreen::importList(ContactList list)
{
    // Refuses a second import only while one is running. A list marked done would be imported
    // again if this were called; on the card its button is hidden. The list is taken by value
    // because the caller's copy may be gone after the first wait.
    if (importState(list.id) == ImportState::loading)
        co_return;
    // A page closed meanwhile lets the import go on, with no state or toast.
    QPointer<AddViaListScreen> alive(this);
    // Copied into the coroutine, since the page and its members may be gone when it is needed.
    const ContactImportCallback onImport = m_onImport;
    setState(list.id, ImportState::loading);
    const QString failure = u"Failed to import from "_s + addViaListQuoted(list.listName);
    QJsonArray people;
    bool unread = false; // the members could not be read
    {
        // A loader of its own for this import alone.
        ContactListDetailController members;
        co_await members.fetchContactListDetail(list.id);
        // A failed read is noticed through the loader's error, which has to be taken before the
        // loader is destroyed at the end of this block.
        unread = members.loadError().has_value();
        // Records without data are skipped, so fewer people may be sent than the card counts: of
        // 10 records, 2 without data leave 8.
        for (const ContactListRecord &record : members.records())
            if (record.recordData)
                people.append(toPayload(*record.recordData));
    }
    // Members that could not be read are a failure, never "No contacts".
    if (unread) {
        if (!alive)
            co_return;
        setState(list.id, ImportState::idle);
        customSnackBar(this, failure, ToastType::failed);
        co_return;
    }
    if (people.isEmpty()) {
        if (!alive)
            co_return;
        setState(list.id, ImportState::idle);
        customSnackBar(this, u"No contacts found in "_s + addViaListQuoted(list.listName), ToastType::warning);
        co_return;
    }
    if (onImport) {
        // The callback returns no result, so an exception is the one sign of failure. The flag
        // carries it past the try block to the shared check that the page is still there. Success
        // shows the chip and no toast.
        bool handed = true;
        try {
            co_await onImport(people);
        } catch (const std::exception &) {
            handed = false;
        }
        if (!alive)
            co_return;
        if (handed) {
            setState(list.id, ImportState::done);
        } else {
            setState(list.id, ImportState::idle);
            customSnackBar(this, failure, ToastType::failed);
        }
        co_return;
    }
    // No opener's callback, so the people go to the current outreach hook. With no import function
    // set, the answer stays empty and succeeded() judges that. Reading the answer further down
    // relies on succeeded() being false for an empty one.
    const auto importContacts = OutreachImportHook::current().importContacts;
    std::optional<QJsonObject> answer;
    if (importContacts)
        answer = co_await importContacts(people);
    const bool succeeded = OutreachImportHook::succeeded(answer);
    // Left meanwhile: a failed import is still told, in the window.
    if (!alive) {
        if (!succeeded)
            customSnackBar(failure, ToastType::failed);
        co_return;
    }
    setState(list.id, succeeded ? ImportState::done : ImportState::idle);
    if (!succeeded) {
        customSnackBar(this, failure, ToastType::failed);
        co_return;
    }
    const auto counted = platform::json::integerValue(answer->value(u"people"));
    // The answer's own count is preferred: if 8 were sent and "people" says 5, the toast counts 5;
    // with no readable integer there it counts 8.
    const qint64 n = counted ? *counted : people.size();
    customSnackBar(this, person_import::counted(n, u"contact"_s) + u" imported from "_s + addViaListQuoted(list.listName),
                   ToastType::success);
}
