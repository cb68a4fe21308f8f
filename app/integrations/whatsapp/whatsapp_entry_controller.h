#pragma once

// The way the record pages start a WhatsApp conversation: when the
// conversation with the contact has started, the chat opens at once;
// otherwise the user picks and previews a template first and the chat opens
// with that text ready to send.
//
// Whether it has started is read from the open contact profile (only when it
// shows this contact) and then from the home controller's loaded contact
// rows; nothing is asked of the backend. The WhatsApp Business connection is
// not checked here: the chat shows the backend's refusal.

#include "app/lists/controls/whatsapp_button.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>

#include <functional>
#include <optional>

class WhatsAppEntryController : public platform::Controller, public WhatsAppEntry
{
    Q_OBJECT

public:
    explicit WhatsAppEntryController(QObject *parent = nullptr);

    platform::RxBool isBusy{false};
    platform::RxBool &busy() override { return isBusy; }

    void WhatsAppInitialise(int contactId, const QString &contactName, const QString &phoneNumber) override;
    // The same, to be awaited.
    QCoro::Task<void> run(int contactId, QString contactName, QString phoneNumber);

    // Whether the conversation with `contactId` counts as started.
    static bool conversationStarted(qint64 contactId);

    // The name a template greets: `contactName` when it has content,
    // otherwise the open profile's name when that profile shows this
    // contact (never another contact's), otherwise empty.
    static QString templateName(qint64 contactId, const QString &contactName);

    // The steps that talk to the user or move pages; the defaults are the
    // template sheets and the "/whatsapp-chat" route.
    std::function<QCoro::Task<std::optional<QString>>(QString name)> pickTemplate;
    std::function<QCoro::Task<std::optional<bool>>(QString text)> previewTemplate;
    std::function<QCoro::Task<void>()> loadTemplates;
    std::function<void(QVariantMap args)> openChat;

    // Installs the button's way to this controller (found, or registered for
    // as long as the app runs).
    static void install();
};
