#pragma once

// The small-screen add and edit contact page (route "/add-new-contact").
// Its values live in AddContactController, which checks and saves them and
// goes back with true after a successful save. With an `initial` contact
// row the form starts from it; with an integer `id` alone the contact is
// loaded and the page edits it.

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class AddContactController;
class AppForm;
class AppTextField;
struct ContactDetails;
class CountryController;
class CountryCodePickerField;
class CustomPickerField;

namespace small_form {
class SaveAction;
}

class AddContactScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AddContactScreen(const QVariantMap &args = {}, QWidget *parent = nullptr);

    // "Edit Contact" when the arguments hold an integer id, else "Add New Contact".
    static QString titleFor(const QVariantMap &args);
    QString title() const { return m_title; }
    AddContactController *controller() const { return m_ctrl; }
    CountryCodePickerField *phoneField() const { return m_phone; }

    void save();
    QCoro::Task<void> pickDepartment();
    void pickCountry();
    QCoro::Task<void> pickCompany();

private:
    QWidget *buildBasicSection();
    QWidget *buildCompanySection();
    QWidget *buildSocialSection();
    QWidget *buildAssociateSection();
    QCoro::Task<void> prefill(QVariantMap args);
    // Fills the form from the contact being edited, keeping what the user
    // changed while it was on its way.
    void fillFromContact(const ContactDetails &contact);
    // `field`, whose typing counts as the user's change of `value` while the
    // contact is on its way.
    AppTextField *tracked(AppTextField *field, platform::Rx<QString> &value);
    void noteTyped(platform::Rx<QString> &value);

    QString m_title;
    AddContactController *m_ctrl = nullptr;
    QPointer<CountryController> m_countryCtrl;
    AppForm *m_form = nullptr;
    small_form::SaveAction *m_save = nullptr;
    CountryCodePickerField *m_phone = nullptr;
    CustomPickerField *m_department = nullptr;
    CustomPickerField *m_country = nullptr;
    CustomPickerField *m_company = nullptr;
    // Fills the form once the contact being edited has loaded.
    platform::Subscription m_contactArrival;
    // While the contact is on its way: the values the user has changed.
    bool m_awaitingContact = false;
    QList<platform::Rx<QString> *> m_typedEarly;
    bool m_countryPickedEarly = false;
    bool m_codePickedEarly = false;
};
