#include "app/integrations/whatsapp/whatsapp_controller.h"
#include "app/integrations/whatsapp/whatsapp_entry_controller.h"

#include "app/contacts/contact_details.h"
#include "app/contacts/contact_service.h"
#include "app/core/api_path.h"
#include "app/templates/whatsapp_template.h"
#include "app/templates/whatsapp_template_sheets.h"

#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"

#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

const QRegularExpression &whatsappNamePlaceholder()
{
    static const QRegularExpression pattern(u"\\{\\{\\s*(name|customer_name)\\s*\\}\\}"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

qint64 whatsappArgumentId(const QVariant &value)
{
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::UInt ||
        value.typeId() == QMetaType::ULongLong)
        return value.toLongLong();
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 id = value.toString().trimmed().toLongLong(&ok);
        return ok ? id : 0;
    }
    return 0;
}

} // namespace

QCoro::Task<LoadResult<QJsonObject>> WhatsAppChatService::fetchMessagesBody(qint64 contactId)
{
    ApiService api;
    auto request = api.getRequest(ApiPath::whatsappMessages(contactId), true);
    const ApiResponse response = co_await request;
    co_return LoadResult<QJsonObject>::parsed(response, [](const ApiResponse &answer) -> std::optional<QJsonObject> {
        const QJsonDocument document = QJsonDocument::fromJson(answer.body);
        if (!document.isObject())
            return std::nullopt;
        return document.object();
    });
}

QCoro::Task<ActionResult> WhatsAppChatService::sendMessage(WhatsAppMessage message)
{
    ApiService api;
    const QJsonObject body = message.toJsonForSend();
    platform::log::debug(u"WhatsApp", u"payload of %1 characters"_s.arg(message.text.size()));
    auto request = api.postRequest(body, ApiPath::whatsappSend(), true);
    const ApiResponse response = co_await request;
    if (!response.isSuccess())
        co_return ActionResult::of(response);
    // Sent only when the answer says so.
    const QJsonDocument document = QJsonDocument::fromJson(response.body);
    const QJsonValue success = document.isObject() ? document.object().value(u"success"_s) : QJsonValue();
    if (success.isBool() && success.toBool())
        co_return ActionResult::done();
    co_return ActionResult::failed(responseFailureReason(response, true));
}

WhatsAppController::WhatsAppController(const QVariantMap &args, QObject *parent)
    : platform::Controller(parent), m_args(args), m_poll(this)
{
    m_poll.setInterval(kPollIntervalMs);
    connect(&m_poll, &platform::Timer::timeout, this, [this] { refreshMessagesSilent(); });
}

void WhatsAppController::onInit()
{
    platform::log::debug(u"WhatsApp", u"WhatsAppController.onInit");
    initializeArguments();
    ensureContactName();
    loadMessages();
    startPolling();
}

void WhatsAppController::onReady()
{
    platform::log::debug(u"WhatsApp", u"WhatsAppController.onReady");
    startPolling();
}

void WhatsAppController::onClose()
{
    platform::log::debug(u"WhatsApp", u"WhatsAppController.onClose - cancel polling");
    m_poll.stop();
}

void WhatsAppController::initializeArguments()
{
    if (m_args.isEmpty())
        return;
    phoneNumber.set(m_args.value(u"phoneNumber"_s).toString());
    contactName.set(m_args.value(u"contactName"_s).toString());
    contactId.set(whatsappArgumentId(m_args.value(u"contactId"_s)));
    const QVariant templateText = m_args.value(u"templateText"_s);
    if (templateText.typeId() == QMetaType::QString && !templateText.toString().isEmpty()) {
        QString text = templateText.toString();
        if (!contactName().trimmed().isEmpty())
            text = WhatsAppTemplateController::replaceContactName(text, contactName());
        applyTemplate(text);
    }
}

void WhatsAppController::applyTemplate(const QString &text)
{
    messageInput.set(text);
    isTemplateApplied.set(true);
}

QCoro::Task<void> WhatsAppController::ensureContactName()
{
    if (!contactName().trimmed().isEmpty())
        co_return;
    QPointer<WhatsAppController> alive(this);
    // The chat's own request for its own contact: the shared profile
    // controller may hold another contact, and its profile stays as it is.
    const qint64 id = contactId();
    const NewestLoad::Ticket load = m_nameLoad.begin();
    const ApiResponse response = co_await ContactService().getContactById(id);
    if (!alive || !m_nameLoad.isCurrent(load))
        co_return;
    m_nameLoad.finish(load);
    if (contactId() != id || !contactName().trimmed().isEmpty())
        co_return;
    const std::optional<QJsonObject> record = response.isSuccess() ? platform::json::parseObject(response.body) : std::nullopt;
    const QString name = record ? ContactDetails::fromJson(StoredRecord::fromAnswer(*record)).name : QString();
    if (name.isEmpty())
        co_return;
    contactName.set(name);
    if (messageInput().contains(whatsappNamePlaceholder()))
        messageInput.set(WhatsAppTemplateController::replaceContactName(messageInput(), name));
}

void WhatsAppController::showMerged(QList<WhatsAppMessage> next)
{
    const QList<WhatsAppMessage> &shown = messages.values();
    if (next == shown)
        return;
    // Only what is new is built when the list grows at its end.
    if (next.size() > shown.size() && std::equal(shown.begin(), shown.end(), next.begin()))
        messages.addAll(next.mid(shown.size()));
    else
        messages.assignAll(std::move(next));
    scrollRequests.set(scrollRequests() + 1);
}

QCoro::Task<void> WhatsAppController::fetchAndApply(bool first)
{
    QPointer<WhatsAppController> alive(this);
    const NewestLoad::Ticket ticket = first ? m_loads.begin(isLoading) : m_loads.begin();
    auto request = WhatsAppChatService::fetchMessagesBody(contactId());
    const LoadResult<QJsonObject> answer = co_await request;
    if (!alive)
        co_return;
    if (m_loads.isCurrent(ticket)) {
        if (answer.ok()) {
            loadFailure.set(std::nullopt);
            showMerged(whatsapp_merge::mergedAnswer(messages.values(), answer.value()));
        } else if (first && messages.isEmpty()) {
            // The first load's failure is told in the chat's place; a poll's
            // keeps the list as it is and stays silent.
            loadFailure.set(answer.failure());
        } else {
            platform::log::debug(u"WhatsApp", u"Error refreshing messages: "_s + answer.failure());
        }
    }
    if (first)
        m_loads.finish(ticket, isLoading);
    else
        m_loads.finish(ticket);
}

QCoro::Task<void> WhatsAppController::loadMessages()
{
    auto fetch = fetchAndApply(true);
    co_await fetch;
}

void WhatsAppController::startPolling()
{
    m_poll.stop();
    platform::log::debug(u"WhatsApp", u"Start polling WhatsApp messages for contactId="_s + QString::number(contactId()));
    refreshMessagesSilent();
    m_poll.start();
}

QCoro::Task<void> WhatsAppController::refreshMessagesSilent()
{
    // One fetch at a time: a tick while one is out is skipped.
    if (m_loads.isRunning())
        co_return;
    platform::log::debug(u"WhatsApp", u"Polling tick: fetching messages for contactId="_s + QString::number(contactId()));
    auto fetch = fetchAndApply(false);
    co_await fetch;
}

QCoro::Task<void> WhatsAppController::sendMessage()
{
    QString text = messageInput().trimmed();
    if (text.isEmpty())
        co_return;
    // Placeholders never go out as they are: the name, or nothing.
    if (text.contains(whatsappNamePlaceholder()))
        text = WhatsAppTemplateController::replaceContactName(text, contactName()).trimmed();
    if (text.isEmpty()) {
        messageInput.set(QString());
        isTemplateApplied.set(false);
        co_return;
    }
    QPointer<WhatsAppController> alive(this);
    WhatsAppMessage message;
    message.contactId = contactId();
    message.text = text;
    message.phone = phoneNumber();
    message.timestamp = QDateTime::currentDateTime();
    message.isOutbound = true;
    message.status = u"sent"_s;
    messages.add(message);
    isTemplateApplied.set(false);
    messageInput.set(QString());
    scrollRequests.set(scrollRequests() + 1);
    auto sending = WhatsAppChatService::sendMessage(message);
    const ActionResult sent = co_await sending;
    if (!alive || sent.ok())
        co_return;
    QList<WhatsAppMessage> list = messages.values();
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        if (list[i].isOutbound && list[i].text == text) {
            list[i].status = u"failed"_s;
            messages.assignAll(std::move(list));
            break;
        }
    }
}

QCoro::Task<void> WhatsAppController::chooseTemplate(QWidget *context)
{
    if (isTemplateLoading())
        co_return;
    QPointer<WhatsAppController> alive(this);
    QPointer<QWidget> where(context);
    isTemplateLoading.set(true);
    auto &templates = WhatsAppTemplateController::findOrPut();
    auto load = templates.loadTemplates(true);
    co_await load;
    if (!alive)
        co_return;
    isTemplateLoading.set(false);
    const QString name = WhatsAppEntryController::templateName(contactId(), contactName());
    if (!where)
        co_return;
    auto picking = WhatsAppTemplateBottomSheet::show(where, name);
    const std::optional<QString> text = co_await picking;
    if (!alive || !where || !text || text->isEmpty())
        co_return;
    auto previewing = WhatsAppTemplatePreviewBottomSheet::show(where, *text);
    const std::optional<bool> confirmed = co_await previewing;
    if (alive && confirmed.value_or(false))
        applyTemplate(*text);
}
