#pragma once

// The state of the add and edit contact form: one text field per input, the
// dial codes of the phone fields, the country, the department options and
// the saving state. Fills the form once from an existing contact, validates
// and saves it (create or update) and tells the user the outcome. Also the
// contact-name picker state of the company forms.

#include "app/core/paged_loads.h"
#include "app/core/load_result.h"
#include "app/contacts/contact_data.h"
#include "app/contacts/contact_details.h"
#include "app/core/edit_body.h"
#include "app/ui_kit/forms/record_form_hooks.h"

#include "platform/json/ordered_json.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

// What the form asks of the home shell, which the home feature provides when
// it registers (empty hooks: not registered).
struct ContactFormHooks {
    // Grows the all-contacts and manual-contacts totals by one.
    std::function<void()> contactCreated;
    // The first names of the all-contacts list, else the device contact
    // book's display names.
    std::function<QStringList()> homeContactNames;

    static ContactFormHooks &current();
};

struct PhoneSplit {
    std::optional<QString> countryCode;
    QString number;

    friend bool operator==(const PhoneSplit &, const PhoneSplit &) = default;
};

// The screen's form check (its validators over every field) and close
// (RecordFormHooks): without a check the form counts as invalid; without a
// close a save goes back a route.
class AddContactController : public platform::Controller, public RecordFormHooks
{
    Q_OBJECT

public:
    platform::Rx<bool> submitted{false};
    platform::Rx<bool> isSaving{false};
    std::optional<qint64> editingContactId;
    platform::Rx<bool> isDepartmentsLoading{false};
    platform::RxList<QString> departmentOptions;
    // Why the newest department load failed; none once one worked.
    platform::Rx<std::optional<QString>> departmentsFailure;
    platform::Rx<QString> nameController;
    platform::Rx<QString> emailController;
    platform::Rx<QString> phoneController;
    platform::Rx<QString> titleController;
    platform::Rx<QString> departmentsController;
    platform::Rx<QString> lastNameController;
    platform::Rx<QString> seniorityController;
    platform::Rx<QString> mobilePhoneController;
    platform::Rx<QString> otherPhoneController;
    platform::Rx<QString> workDirectPhoneController;
    platform::Rx<QString> keywordsController;
    platform::Rx<std::optional<QString>> mobileDialCode;
    platform::Rx<std::optional<QString>> otherPhoneDialCode;
    platform::Rx<std::optional<QString>> workDirectDialCode;
    platform::Rx<QString> companyNameController;
    platform::Rx<QString> companyEmailController;
    platform::Rx<QString> linkedinController;
    platform::Rx<QString> facebookController;
    platform::Rx<QString> twitterController;
    platform::RxList<QString> availableContactNames;
    platform::RxList<QString> selectedContactNames;
    platform::Rx<std::optional<QString>> selectedCountry;
    platform::Rx<std::optional<QString>> phoneCountry;
    platform::Rx<std::optional<QString>> phoneDialCode;
    platform::Rx<std::optional<QString>> selectedCompany;
    // The company picked to link the contact with; linked once the save
    // has gone through.
    platform::Rx<std::optional<qint64>> selectedCompanyId;

    static AddContactController &findOrPut();

    QCoro::Task<void> getDepartmentDrop();
    void resetForm();
    void prefillFromDetails(const ContactDetails &details);
    void prefillFromModel(const ContactData &contact);
    // A dial code the user picked in the phone's own box: an edit of the
    // phone the form shows. The code the box shows because of a detection
    // marks nothing, so the screen calls this from the box's pick.
    void markPhoneCodePicked();
    // The form from a contact object a route gave. Its values are shown,
    // but it is no stored record: when it names a contact (an id above 0)
    // the save updates that contact over the record read from the server.
    void prefillFromInitial(const QJsonObject &initial);
    static PhoneSplit parsePhoneNumber(const QString &phone);

    QCoro::Task<void> validateAndSaveAddContact(QWidget *context);
    // The body a new contact's save sends, in its key order.
    platform::OrderedJsonObject buildBody() const;
    // The body an edit's save sends: the contact as stored, with the fields
    // the user changed as the form shows them.
    edit_body::EditBody buildUpdateBody() const;

    QCoro::Task<LoadResult<QList<ContactData>>> searchContacts(QString text) const;
    void syncAvailableContactNamesFromHome();
    void setSelectedContactNames(const QStringList &names);

protected:
    void onInit() override;

private:
    struct Prefill {
        qint64 id = 0;
        QString name, lastName, email, title, departments, mobilePhone, corporatePhone, country, seniority, keywords,
            source;
        StoredRecord stored;
    };
    void prefill(const Prefill &values);
    void initializeCountryCode();
    // Marks a field's body key on each change the user makes once the form
    // is filled (not while the form fills or clears itself).
    void watchEdits();
    bool m_quiet = false;
    // The record an edit opened on, and the keys the user changed since.
    StoredRecord m_stored;
    edit_body::EditedKeys m_edited;
    QCoro::Task<void> submitAddContact(QWidget *context);
    // The stored record of contact `id`, for an edit a route's object
    // started (the fields keep what the user sees).
    QCoro::Task<void> loadStoredContact(qint64 id);

    bool m_prefilled = false;
    // A stored phone without a dial code of its own, as the form opened
    // with it: while its number is left as it was, it goes back unchanged.
    QString m_unsplitStoredPhone;
    // The record the form was filled from, for what an update sends back
    // unchanged: the key the phone field came from ("mobile_phone" when the
    // mobile number filled it), the stored corporate phone and the source.
    QString m_phoneKey = QStringLiteral("corporate_phone");
    QString m_storedCorporatePhone;
    QString m_storedSource;
    NewestLoad m_departmentsLoad;
};
