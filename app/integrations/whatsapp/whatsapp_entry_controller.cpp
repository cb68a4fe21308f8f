/*
 * Takes a tap on a WhatsApp button through to the open chat. run() drives the flow and reaches the
 * user through four replaceable function members: it opens the chat directly for a started
 * conversation, or loads the templates behind a modal spinner and then loops between picker and
 * preview. Contact data is read from controllers that are already registered, so none is created
 * just to answer a question. isBusy spans the whole run and keeps a second one from starting. The
 * steps are awaited, so the controller may be gone when one returns, and run() checks for that
 * before touching its own members.
 */
#include "app/integrations/whatsapp/whatsapp_entry_controller.h"

#include "app/contacts/contact_detail_controller.h"
#include "app/home/controller/home_controller.h"
#include "app/templates/whatsapp_template.h"
#include "app/templates/whatsapp_template_sheets.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/locator/locator.h"
#include "platform/overlay/overlay_host.h"
#include "platform/router/router.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

// Falls back to the active window when there is no main window; the result can still be null when
// no window is active.
QWidget *whatsappEntryContext()
{
    if (QWidget *window = DesktopToasts::mainWindow())
        return window;
    return QApplication::activeWindow();
}

// A modal spinner that a tap outside does not close.
platform::OverlayHandle whatsappEntryShowProgress()
{
    platform::OverlayHost *host = platform::OverlayHost::of(whatsappEntryContext());
    // Without a host the handle is empty, and run() goes on to load the templates with no spinner
    // shown.
    if (!host)
        return {};
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(24, 24, 24, 24);
    auto *spinner = new LoadingSpinner;
    spinner->setDiameter(32);
    layout->addWidget(spinner);
    platform::DialogOptions options;
    options.barrier.dismissible = false;
    return host->showDialog(box, options);
}

} // namespace

WhatsAppEntryController::WhatsAppEntryController(QObject *parent) : platform::Controller(parent)
{
    pickTemplate = [](QString name) { return WhatsAppTemplateBottomSheet::show(whatsappEntryContext(), std::move(name)); };
    previewTemplate = [](QString text) {
        return WhatsAppTemplatePreviewBottomSheet::show(whatsappEntryContext(), std::move(text));
    };
    loadTemplates = []() -> QCoro::Task<void> {
        auto &templates = WhatsAppTemplateController::findOrPut();
        auto load = templates.loadTemplates(true);
        co_await load;
    };
    openChat = [](QVariantMap args) {
        if (platform::Router *router = platform::Router::instance())
            router->toNamed(u"/whatsapp-chat"_s, args);
    };
}

void WhatsAppEntryController::install()
{
    // The lookup runs on each call of the provider, so the controller is created at the first
    // request and found again afterwards.
    WhatsAppEntry::setProvider([]() -> WhatsAppEntry * {
        return &platform::Locator::instance().findOrPut<WhatsAppEntryController>(
            [] { return std::make_unique<WhatsAppEntryController>(); });
    });
}

bool WhatsAppEntryController::conversationStarted(qint64 contactId)
{
    // The open profile can only answer yes. When it shows another contact, or has no started flag
    // for this one, the home rows are asked.
    auto &locator = platform::Locator::instance();
    if (auto *detail = locator.tryFind<ContactDetailController>()) {
        const std::optional<ContactDetails> &contact = detail->contactDetails();
        if (contact && contact->id == contactId && contact->isConversationStarted &&
            contact->isConversationStarted->whatsapp)
            return true;
    }
    if (auto *home = locator.tryFind<HomeController>()) {
        for (const platform::RxList<ContactData> *rows : {&home->manualContacts, &home->deviceContacts, &home->allContacts}) {
            for (const ContactData &row : rows->values()) {
                // The first row with this id decides, even with a no; later lists are not searched
                // for a second opinion.
                if (row.id == contactId)
                    return row.isConversationStarted && row.isConversationStarted->whatsapp;
            }
        }
    }
    return false;
}

QString WhatsAppEntryController::templateName(qint64 contactId, const QString &contactName)
{
    if (!contactName.trimmed().isEmpty())
        return contactName;
    if (auto *detail = platform::Locator::instance().tryFind<ContactDetailController>()) {
        const std::optional<ContactDetails> &contact = detail->contactDetails();
        if (contact && contact->id == contactId)
            return contact->name;
    }
    return {};
}

void WhatsAppEntryController::WhatsAppInitialise(int contactId, const QString &contactName, const QString &phoneNumber)
{
    run(contactId, contactName, phoneNumber);
}

QCoro::Task<void> WhatsAppEntryController::run(int contactId, QString contactName, QString phoneNumber)
{
    // A second tap during a run, or a blank number, ends here without touching isBusy, which
    // belongs to the run in progress.
    if (isBusy() || phoneNumber.trimmed().isEmpty())
        co_return;
    QPointer<WhatsAppEntryController> alive(this);
    isBusy.set(true);
    QVariantMap args{{u"phoneNumber"_s, phoneNumber}, {u"contactName"_s, contactName}, {u"contactId"_s, contactId}};
    try {
        if (conversationStarted(contactId)) {
            openChat(args);
        } else {
            platform::OverlayHandle progress = whatsappEntryShowProgress();
            try {
                auto load = loadTemplates();
                co_await load;
            } catch (...) {
                // The spinner ignores taps outside it, so it has to be closed on the failure path
                // too, or it would keep covering the window.
                progress.close();
                throw;
            }
            progress.close();
            // Turning down the preview leads back to the picker; dismissing the picker ends the
            // loop without opening a chat.
            while (alive) {
                auto picking = pickTemplate(templateName(contactId, contactName));
                const std::optional<QString> text = co_await picking;
                if (!alive || !text)
                    break;
                if (text->isEmpty()) {
                    // A template without a body: the composer stays free.
                    openChat(args);
                    break;
                }
                auto previewing = previewTemplate(*text);
                const std::optional<bool> confirmed = co_await previewing;
                if (!alive)
                    break;
                if (confirmed.value_or(false)) {
                    // Added only after the user confirms, so a started conversation or an empty
                    // template opens the chat without this key.
                    args.insert(u"templateText"_s, *text);
                    openChat(args);
                    break;
                }
            }
        }
    } catch (...) {
        // Released on failure as well; a flag left set would make each later run return at once.
        if (alive)
            isBusy.set(false);
        throw;
    }
    if (alive)
        isBusy.set(false);
}
