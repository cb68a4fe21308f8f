#pragma once

// The outreach contact picker ("/add-contact-list"): master contacts from
// which the user adds people to an outreach list, one at a time or by a
// selection, either through the opener's import callback or into the
// outreach workspace.

#include "app/contacts/contact_data.h"
#include "app/contacts/contact_lists_controllers.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

#include <functional>
#include <optional>

// Takes the payloads; signals failure by throwing.
using ContactImportCallback = std::function<QCoro::Task<void>(QJsonArray payloads)>;

// The outreach workspace's import (PelmoraV2Controller.importContacts), which
// that feature provides when it registers: the answer object, or none when
// the request failed or was refused. Empty while no workspace is registered.
struct OutreachImportHook {
    std::function<QCoro::Task<std::optional<QJsonObject>>(QJsonArray payloads)> importContacts;

    // An answer counts as success when its `errors` is absent, null or an
    // empty array.
    static bool succeeded(const std::optional<QJsonObject> &answer);
    static OutreachImportHook &current();
};

class AddContactListController : public platform::Controller
{
    Q_OBJECT

public:
    explicit AddContactListController(ContactImportCallback onImport = {}, QObject *parent = nullptr);
    ~AddContactListController() override;

    platform::RxList<qint64> addedIds;
    platform::RxList<qint64> addingIds;
    platform::RxList<qint64> selectedIds;
    platform::Rx<bool> isAdding{false};

    // The outreach import payload of a person, six texts in a fixed order.
    static QJsonObject toPayload(const ContactData &contact);
    static QString fullName(const ContactData &contact);
    static QString initials(const ContactData &contact);
    // The avatar text of a full name: "?" without a word, the first character
    // of one word, of the first two words; in upper case.
    static QString initialsOf(const QString &fullName);

    bool showAll() const { return static_cast<bool>(m_onImport); }
    // The loaded master contacts; without a callback only those with an e-mail.
    QList<ContactData> visibleContacts() const;
    void loadMore();
    void toggleSelect(qint64 id);
    void clearSelected();
    QCoro::Task<void> addContact(ContactData contact);
    QCoro::Task<void> addSelected();

protected:
    void onInit() override;
    void onClose() override;

private:
    // How a hand-over of payloads went: to the page's callback (`imported`:
    // it ran without throwing) or to the outreach hook (its answer; none
    // when no hook is set).
    struct ImportOutcome
    {
        bool viaCallback = false;
        bool imported = false;
        std::optional<QJsonObject> answer;
    };
    QCoro::Task<ImportOutcome> importPayloads(QJsonArray payloads);

    ContactImportCallback m_onImport;
    QPointer<MasterContactsController> m_contacts;
    bool m_ownsContacts = false;
};
