/*
 * Shows one contact on a small screen, with a collapsing header, a dates strip, a tab band and the
 * tabs. The shared ContactDetailController holds one contact at a time; its changes arrive through
 * watches and end in refresh(), which asks for this page's contact when needed and picks a state.
 * showState() then puts up either a throwaway page (loading, failure, not found) or the lasting
 * profile, which buildProfile() makes once and rebuildHeader() keeps current. A covered page stays
 * passive until it is shown again. The menu's coroutines can outlive the page, so they work on
 * local copies and guarded pointers.
 */
#include "app/contact_screens/profile/mobile/contact_profile_screen.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/contact_actions/contact_actions.h"
#include "app/contact_screens/contact_dialogs.h"
#include "app/contact_screens/contact_list_tile.h"
#include "app/contact_screens/profile/mobile/contact_mobile_rules.h"
#include "app/contact_screens/profile/mobile/contact_profile_sheets.h"
#include "app/contact_screens/profile/mobile/contact_profile_tabs.h"
#include "app/contacts/contact_detail_controller.h"
#include "app/contacts/contact_list_controller.h"
#include "app/home/controller/home_controller.h"
#include "app/integrations/integration_controller.h"
#include "app/lead_screens/profile/profile_pieces.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/panels/record_panels.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/skeletons/detail_placeholders.h"

#include "platform/locator/locator.h"
#include "platform/router/router.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;
using lead_profile::textLabel;
namespace colors = lead_profile::colors;

namespace {

// The frame shared by the pages that stand in for the profile: an app bar with a back button above
// the body, which takes the remaining height. With greyMore a faint menu icon without a handler
// holds the place of the real menu.
QWidget *contactScreenBarPage(const QString &title, QWidget *body, bool greyMore)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    CustomAppBar::Params params;
    params.title = title;
    params.showBackButton = true;
    if (greyMore) {
        QLabel *more = app_icon::view(u"more_vertical"_s, 22, colors::kFaint);
        more->setObjectName(u"inertMore"_s);
        params.actions = {more};
    }
    column->addWidget(new CustomAppBar(params));
    column->addWidget(body, 1);
    return page;
}

QWidget *contactScreenCentred(const QString &text, const QString &name)
{
    auto *label = textLabel(text, 15, QFont::Medium, colors::kMuted);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// The id comes from the route's arguments, else from the contact the controller has selected; with
// neither, m_id stays empty and refresh() shows the invalid state. m_states must exist before the
// watches and the closing refresh(), since showState() adds pages to it.
ContactProfileScreen::ContactProfileScreen(const QVariantMap &arguments, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"contactProfileScreen"_s);
    auto &controller = ContactDetailController::findOrPut();
    const QVariant id = arguments.value(u"id"_s);
    if (id.isValid() && !id.isNull())
        m_id = id.toLongLong();
    else
        m_id = controller.selectedContactId();
    m_master = arguments.value(u"isFromMaster"_s).toBool();
    m_states = new QStackedLayout(this);
    auto &integration = IntegrationController::findOrPut();
    // Not awaited: the answer arrives through the gmailStatus watch below, which redraws the
    // header because the meeting button depends on it.
    [[maybe_unused]] auto status = integration.fetchStatus();
    controller.contactDetails.watch(this, [this] { refresh(); });
    controller.isLoading.watch(this, [this] { refresh(); });
    controller.errorMessage.watch(this, [this] { refresh(); });
    integration.gmailStatus.watch(this, [this] {
        if (m_shown)
            rebuildHeader(*m_shown);
    });
    // The call information follows the home option lists.
    if (HomeController *home = platform::Locator::instance().tryFind<HomeController>()) {
        const auto redraw = [this] {
            if (m_shown)
                rebuildHeader(*m_shown);
        };
        home->callStatusOptions.watch(this, redraw);
        home->callRemarkOptions.watch(this, redraw);
    }
    // m_tab is the one source of the selected tab; the band and selectTab() write to it and this
    // handler carries the change to the stack. The tabs do not exist until the profile is built,
    // hence the test.
    m_tab.watch(this, [this] {
        if (m_tabs)
            m_tabs->setCurrentIndex(m_tab());
        followTab();
    });
    refresh();
}

// Looks the controller up without creating it: making one merely to clear its selection would be
// pointless during teardown.
ContactProfileScreen::~ContactProfileScreen()
{
    if (auto *controller = platform::Locator::instance().tryFind<ContactDetailController>())
        controller->selectedContactId.set(std::nullopt);
}

// The order here must match the order in which buildProfile() adds the pages to m_tabs, as both
// are addressed by the same index.
QStringList ContactProfileScreen::tabTitles() const
{
    return m_master ? QStringList{u"Overview"_s} : QStringList{u"Overview"_s, u"Allocation"_s, u"Notes"_s};
}

// An index without a tab is ignored, so for a master contact, which has the overview alone, 1 and
// 2 change nothing.
void ContactProfileScreen::selectTab(int index)
{
    if (index >= 0 && index < tabTitles().size())
        m_tab.set(index);
}

int ContactProfileScreen::headerHeight() const
{
    return m_headerHeight;
}

// Empty until the first profile is built, as the strip is made along with it.
QString ContactProfileScreen::datesText() const
{
    return m_dates ? m_dates->text() : QString();
}

// In the order in which the buttons are laid out: call, email, whatsapp, meeting, without those
// the contact's data does not offer.
QStringList ContactProfileScreen::actionNames() const
{
    return m_actions;
}

// Acts only on a return after hideEvent() marked the page covered. The refresh() catches up on the
// changes that were skipped meanwhile and asks for the contact again if the controller now holds
// another.
void ContactProfileScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!std::exchange(m_covered, false))
        return;
    refresh();
}

// Spontaneous events come from the window system, as when the window is minimised; they do not
// mean that another page took over, so they leave the mark alone.
void ContactProfileScreen::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A page that was shown and is now hidden is covered: while another
    // contact's profile is in front, asking for this one again would take
    // the shared controller from it (the newest load wins).
    if (!event->spontaneous())
        m_covered = true;
}

// Runs on each change of the contact, the loading flag or the error, so it has to be repeatable:
// it starts a load under a narrow condition and leaves what is already shown untouched when
// nothing differs.
void ContactProfileScreen::refresh()
{
    if (m_covered)
        return;
    auto &controller = ContactDetailController::findOrPut();
    if (!m_id) {
        showState(State::Invalid);
        return;
    }
    const qint64 id = *m_id;
    if (controller.selectedContactId() != id) {
        QPointer<ContactDetailController> ref(&controller);
        // Not while the page is being drawn from the value it would change.
        QTimer::singleShot(0, this, [ref, id] {
            // Runs a turn of the event loop later, when the controller may be gone. The timer is
            // bound to this page as well, so it does nothing once the page is destroyed.
            if (ref)
                ref->selectedContactId.set(id);
        });
    }
    // The contact is asked for whenever the controller holds another (or
    // none) once its running load ended; this contact's own failure or 404
    // is shown, not sent again and again by the redraws it causes.
    if (controller.detailsStateOf(id) == RecordLoad::State::Elsewhere && !controller.isLoading()) {
        [[maybe_unused]] auto details = controller.fetchContactDetails(id, m_master);
        [[maybe_unused]] auto logs = controller.fetchContactLogs(id);
    }
    const auto &now = controller.contactDetails();
    // Read after the possible fetch above, so that a load which has just begun counts as Loading
    // here.
    const RecordLoad::State own = controller.detailsStateOf(id);
    const bool matches = own == RecordLoad::State::Held;
    // Elsewhere remains possible at this point while the controller is busy with another contact.
    // This page shows the placeholder meanwhile, and the end of that load triggers another
    // refresh().
    if (own == RecordLoad::State::Loading || own == RecordLoad::State::Elsewhere)
        showState(State::Loading);
    else if (const std::optional<QString> failure = controller.detailsFailureOf(id); failure && !matches) {
        // Reached only when no record of this contact is held, so a failure that comes while one
        // is held leaves the profile standing. The text is stored because showState() builds the
        // failure page from it.
        m_failure = *failure;
        showState(State::Error);
    }
    else if (matches) {
        if (!m_profile)
            buildProfile(*now);
        else if (m_shown != now) {
            // The existing widgets are updated instead of built anew, which keeps the chosen tab
            // and the scroll positions.
            rebuildHeader(*now);
            m_overview->setContact(*now);
        }
        m_shown = now;
        showState(State::Profile);
    } else {
        showState(State::NotFound);
    }
}

void ContactProfileScreen::showState(State state)
{
    // Repeated refreshes must not rebuild the page the user is looking at. The test for an
    // existing page lets the first call through even if m_state already holds the requested value.
    if (state == m_state && (state == State::Profile ? m_profile != nullptr : m_statePage != nullptr))
        return;
    m_state = state;
    if (state == State::Profile) {
        m_states->setCurrentWidget(m_profile);
        return;
    }
    QWidget *page = nullptr;
    switch (state) {
    case State::Invalid:
        page = contactScreenBarPage(QString(), contactScreenCentred(u"Invalid contact id"_s, u"contactState"_s), false);
        break;
    case State::Loading:
        page = contactScreenBarPage(QString(), new ContactDetailShimmer, true);
        page->setObjectName(u"contactLoading"_s);
        break;
    case State::Error: {
        // Falls back to a general title when no contact list is loaded whose name could be shown.
        QString title = u"Contact Lists"_s;
        if (auto *lists = platform::Locator::instance().tryFind<ContactListDetailController>();
            lists && lists->contactListDetail())
            title = lists->contactListDetail()->listName;
        // The load failed: its reason and Retry, never a "no contact" fact.
        QPointer<ContactProfileScreen> self(this);
        // Retry calls the fetches directly, because refresh() leaves a failed load of this contact
        // alone. The panel may be clicked when the page is already going away, hence the guarded
        // pointer.
        DtLoadErrorPanel *failed = pageFailureView(u"contact"_s, m_failure, [self] {
            if (!self || !self->m_id)
                return;
            auto &controller = ContactDetailController::findOrPut();
            [[maybe_unused]] auto details = controller.fetchContactDetails(*self->m_id, self->m_master);
            [[maybe_unused]] auto logs = controller.fetchContactLogs(*self->m_id);
        });
        failed->setObjectName(u"contactState"_s);
        page = contactScreenBarPage(title, failed, false);
        break;
    }
    case State::NotFound:
        page = contactScreenBarPage(QString(), contactScreenCentred(u"Contact not found"_s, u"contactState"_s), false);
        break;
    case State::Profile:
        break;
    }
    // One state page exists at a time and the new one replaces it. Deletion is deferred because
    // this call may stem from a click on the old page's own Retry button. The profile is a
    // separate widget and stays in the stack.
    if (m_statePage) {
        m_states->removeWidget(m_statePage);
        m_statePage->deleteLater();
    }
    m_statePage = page;
    m_states->addWidget(page);
    m_states->setCurrentWidget(page);
}

// Called once, for the first contact that arrives. The dates label, the tabs and the layout have
// to exist before rebuildHeader() runs, which fills the label, hooks up the scroll areas and puts
// the header at the top of the layout.
void ContactProfileScreen::buildProfile(const ContactDetails &contact)
{
    m_profile = new QWidget;
    m_profile->setObjectName(u"contactProfile"_s);
    m_profileLayout = new QVBoxLayout(m_profile);
    m_profileLayout->setContentsMargins(0, 0, 0, 0);
    m_profileLayout->setSpacing(0);
    m_dates = textLabel(QString(), 12, QFont::Normal, colors::kMuted);
    m_dates->setObjectName(u"contactDates"_s);
    m_dates->setContentsMargins(16, 8, 16, 8);
    m_dates->setAutoFillBackground(true);
    auto *band = new QWidget;
    band->setObjectName(u"tabBand"_s);
    band->setFixedHeight(62);
    QPalette white = band->palette();
    white.setColor(QPalette::Window, Qt::white);
    band->setPalette(white);
    band->setAutoFillBackground(true);
    auto *bandLayout = new QVBoxLayout(band);
    bandLayout->setContentsMargins(12, 8, 12, 8);
    bandLayout->addWidget(new AppTabBarCommonWidget(tabTitles(), [this](int index) { selectTab(index); }, &m_tab));
    m_tabs = new QStackedWidget;
    auto &controller = ContactDetailController::findOrPut();
    const qint64 id = *m_id;
    std::function<void()> viewAll;
    // 2 is the index of "Notes" in tabTitles(). A master contact has no such tab, so its callback
    // stays empty.
    if (!m_master)
        viewAll = [this] { selectTab(2); };
    m_overview = new ContactOverviewTab(id, contact, controller, viewAll, m_master);
    m_tabs->addWidget(m_overview);
    if (!m_master) {
        m_allocation = new AllocationTab(contact, id);
        m_logs = new ActivityLogsTab(id);
        m_tabs->addWidget(m_allocation);
        m_tabs->addWidget(m_logs);
    }
    const QList<QScrollArea *> areas{m_overview->scrollArea(), m_allocation ? m_allocation->scrollArea() : nullptr,
                                     m_logs ? m_logs->scrollArea() : nullptr};
    for (int index = 0; index < areas.size(); ++index) {
        if (!areas[index])
            continue;
        // The tabs scroll independently but share one header, so only the visible one may move it.
        // m_header is read at the time of the scroll, as rebuildHeader() replaces it.
        connect(areas[index]->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, index](int value) {
            if (m_tab() == index && m_header)
                m_header->setScrollOffset(value);
        });
    }
    rebuildHeader(contact);
    m_profileLayout->addWidget(m_dates);
    m_profileLayout->addWidget(band);
    m_profileLayout->addWidget(m_tabs, 1);
    m_states->addWidget(m_profile);
}

// Called for a new contact, a changed mail status and changed option lists. It works out what the
// header would show, compares that with m_headerKey and replaces the header as a whole if they
// differ.
void ContactProfileScreen::rebuildHeader(const ContactDetails &contact)
{
    const contact_mobile::HeaderValues values = contact_mobile::headerValues(contact);
    const auto &gmail = IntegrationController::findOrPut().gmailStatus();
    const bool meeting = gmail && gmail->connected && !values.email.isEmpty();
    // Set before the comparison below, because the dates are not part of the key and would
    // otherwise stay old when nothing else changed.
    m_dates->setText(contact_mobile::datesLine(contact));
    QString callInfo;
    if (values.hasCallInfo) {
        HomeController *home = platform::Locator::instance().tryFind<HomeController>();
        const auto part = [](const QList<DropdownOptionModel> &options, const QString &value) {
            const auto option = contact_mobile::optionFor(options, value);
            const QColor color = option ? option->color() : QColor(0x67, 0x74, 0x89);
            // The label is drawn as rich text, so stored text must be escaped or a "<" in it would
            // be read as markup. A value without a matching option appears as stored, in grey.
            return u"<span style=\"color:%1\">%2</span>"_s.arg(color.name(), (option ? option->label : value).toHtmlEscaped());
        };
        if (!contact.callStatus.isEmpty())
            callInfo += part(home ? home->callStatusOptions() : QList<DropdownOptionModel>{}, contact.callStatus);
        if (!contact.callRemark.isEmpty()) {
            if (!callInfo.isEmpty())
                callInfo += u"<span style=\"color:#677489\">&nbsp;&nbsp;&nbsp;•&nbsp;&nbsp;&nbsp;</span>"_s;
            callInfo += part(home ? home->callRemarkOptions() : QList<DropdownOptionModel>{}, contact.callRemark);
        }
    }
    // The header (with its buttons, one of which may be running) is made
    // again only when something it shows changed.
    const bool verified = contact.verified.value_or(false);
    // Whatever the header shows must be in this key, or a change to it would not be drawn. The
    // last entry packs three flags into bits: a meeting offered (1) and call information (4)
    // without a verified mark (2) give "5".
    const QStringList key{QString::number(contact.id), values.fullName,   values.email,          values.phone,
                          values.subtitle,             contact.profilePicture, callInfo,
                          QString::number(int(meeting) | int(verified) << 1 | int(values.hasCallInfo) << 2)};
    if (m_header && key == m_headerKey)
        return;
    m_headerKey = key;
    // Takes the same conditions that decide below which rows are added; a row added to one without
    // the other would leave the height wrong.
    m_headerHeight = contact_mobile::headerHeight(!values.phone.isEmpty(), !values.email.isEmpty(), meeting, values.hasCallInfo);

    auto *content = new QWidget;
    content->setObjectName(u"contactHeaderContent"_s);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 40, 16, 12);
    column->setSpacing(0);
    column->addWidget(new contact_helper::ContactHeader(values.fullName, contact.profilePicture, values.subtitle, verified, content),
                      0, Qt::AlignHCenter);
    m_actions.clear();
    if (!values.phone.isEmpty() || !values.email.isEmpty()) {
        // The call button has a line to itself and the others share the next one in equal widths.
        // A contact with just a phone gets call above WhatsApp; one with just an e-mail gets the
        // second line alone, without the gap of 8.
        column->addSpacing(16);
        if (!values.phone.isEmpty()) {
            auto *call = new CallButtonUpdate(values.phone, content);
            call->setObjectName(u"call"_s);
            column->addWidget(call);
            m_actions.append(u"call"_s);
        }
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        if (!values.email.isEmpty()) {
            row->addWidget(new EmailButtonUpdate(values.email, values.fullName, ContactActionButtonVariant::secondary, content), 1);
            m_actions.append(u"email"_s);
        }
        if (!values.phone.isEmpty()) {
            row->addWidget(new WhatsAppButtonUpdate(values.phone, values.fullName, content), 1);
            m_actions.append(u"whatsapp"_s);
        }
        if (meeting) {
            row->addWidget(new MeetingButtonUpdate(values.email, u"Contacts"_s, QString::number(contact.id), content), 1);
            m_actions.append(u"meeting"_s);
        }
        if (!values.phone.isEmpty() && row->count() > 0)
            column->addSpacing(8);
        column->addLayout(row);
    }
    if (values.hasCallInfo) {
        column->addSpacing(8);
        auto *info = new QLabel(callInfo, content);
        info->setObjectName(u"callInfo"_s);
        info->setTextFormat(Qt::RichText);
        QFont font = info->font();
        font.setPixelSize(12);
        font.setWeight(QFont::DemiBold);
        info->setFont(font);
        info->setAlignment(Qt::AlignHCenter);
        column->addWidget(info);
    }
    column->addStretch(1);

    QList<QWidget *> actions;
    // The old menu belongs to the header about to be replaced, so the pointer is dropped first;
    // for a master contact it stays null.
    m_more = nullptr;
    if (!m_master) {
        m_more = new MoreMenuButton({{u"Edit contact"_s, [this] { editContact(); }, false},
                                     {u"Move to Leads"_s, [this] { [[maybe_unused]] auto moving = moveToLeads(); }, false},
                                     {u"Delete contact"_s, [this] { [[maybe_unused]] auto deleting = deleteContact(); }, true}});
        m_more->setObjectName(u"moreMenu"_s);
        actions.append(m_more);
    }
    ExpandedCustomAppBar::Person person{values.fullName, contact.profilePicture, values.subtitle, verified};
    auto *header = new ExpandedCustomAppBar(person, m_headerHeight, content, actions, [this] { closeCurrentPage(this); });
    header->setObjectName(u"contactHeader"_s);
    if (m_header) {
        // The swap keeps the header's place above the dates. replaceWidget() leaves the old header
        // a visible child, so it is hidden at once, and it is deleted later because one of its own
        // buttons may still be running.
        m_profileLayout->replaceWidget(m_header, header);
        m_header->hide();
        m_header->deleteLater();
    } else {
        m_profileLayout->insertWidget(0, header);
    }
    m_header = header;
    for (QScrollArea *area : {m_overview ? m_overview->scrollArea() : nullptr,
                              m_allocation ? m_allocation->scrollArea() : nullptr,
                              m_logs ? m_logs->scrollArea() : nullptr})
        header->zoomOnOverscroll(area);
    // A new header does not know how far the current tab is scrolled; without this its height
    // would not fit the content below.
    followTab();
}

// Gives the header the scroll position of the tab now in front, since each tab keeps its own.
void ContactProfileScreen::followTab()
{
    if (!m_header || !m_tabs)
        return;
    QScrollArea *area = m_tab() == 0 ? m_overview->scrollArea()
                      : m_tab() == 1 && m_allocation ? m_allocation->scrollArea()
                      : m_logs ? m_logs->scrollArea() : nullptr;
    if (area)
        m_header->setScrollOffset(area->verticalScrollBar()->value());
}

// The sheet starts from the contact last shown, so there is nothing to edit before a profile has
// appeared.
void ContactProfileScreen::editContact()
{
    if (!m_shown || !m_id)
        return;
    [[maybe_unused]] auto opening = EditContactOverviewSheet::show(*m_id, this, HomeController::ensureRegistered(), *m_shown);
}

// The dialog works on the home controller's selection, so this contact is swapped in for its
// duration. With 5 and 9 selected and 9 moved, the selection comes back empty and 5 is restored;
// after a cancel it still holds 9, and both return.
QCoro::Task<void> ContactProfileScreen::moveToLeads()
{
    if (!m_id)
        co_return;
    QPointer<ContactProfileScreen> self(this);
    const qint64 id = *m_id;
    QPointer<HomeController> home(&HomeController::ensureRegistered());
    // The move takes this contact alone: whatever the contact lists had
    // selected is put back afterwards.
    const QList<qint64> earlier = home->selectedContactIds();
    home->selectedContactIds.assignAll({id});
    const bool confirmed = co_await ContactDialogs::showMoveToLeads(this);
    // Restored before the test of self, so the lists get their selection back even if this page
    // was closed while the dialog was open.
    if (home) {
        QList<qint64> restored = earlier;
        if (home->selectedContactIds().isEmpty())
            restored.removeAll(id); // moved: it is a lead now
        home->selectedContactIds.assignAll(restored);
    }
    if (!confirmed || !self)
        co_return;
    platform::Router *router = platform::Router::instance();
    // From here on the page may be gone, so only locals are used. Besides the profile, the page
    // beneath it is left too, provided the router's stack has more than one entry.
    closeCurrentPage(self);
    if (router && router->stackNames().size() > 1)
        router->back();
}

// The page closes as soon as the user confirms, before the deletion has finished. What is needed
// afterwards (the id, the controller, the window for the message) is therefore taken into locals
// first.
QCoro::Task<void> ContactProfileScreen::deleteContact()
{
    if (!m_id)
        co_return;
    QPointer<ContactProfileScreen> self(this);
    const qint64 id = *m_id;
    // The confirmation counts this contact alone, and only it is deleted.
    platform::RxList<qint64> single;
    // A local list will do: it lives in the coroutine's frame and so outlasts the wait for the
    // dialog that holds its address.
    single.assignAll({id});
    const bool confirmed = co_await ContactDialogs::showDeleteConfirmation(this, &single);
    if (!confirmed || !self)
        co_return;
    QPointer<ContactDetailController> controller(&ContactDetailController::findOrPut());
    QWidget *window = self->window();
    QPointer<QWidget> context(window);
    closeCurrentPage(self);
    if (!controller)
        co_return;
    const bool deleted = co_await controller->deleteContact(id);
    // The controller may have gone during the wait; the error text then stays empty and the
    // general message is shown.
    const QString error = controller ? controller->errorMessage() : QString();
    QTimer::singleShot(0, [context, deleted, error] {
        if (deleted)
            customSnackBar(context, u"Contacts deleted successfully"_s, ToastType::success);
        else
            customSnackBar(context, error.isEmpty() ? u"Failed to delete contacts"_s : error, ToastType::failed);
    });
}

// Null for a master contact and before the first header; callers should not keep the pointer, as a
// header rebuild replaces the button.
MoreMenuButton *ContactProfileScreen::moreMenu() const
{
    return m_more.data();
}
