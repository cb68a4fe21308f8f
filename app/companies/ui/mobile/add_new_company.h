#pragma once

// The small-screen page that adds a company and, when the opener names one,
// edits it (route "/add-new-company"). Its values live in
// AddCompanyController, which checks and saves them and goes back with true
// after a successful save. Arguments: "initial" (a company row to start
// from), or "id" (the company to edit: the loaded row when the company list
// has it, else the company read by id; "fromContactProfile" reads it by id
// at once).

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class AddCompanyController;
class AddContactController;
class AppForm;
class CountryController;
class CountryCodePickerField;
class CustomPickerField;
class FlowLayout;

namespace small_form {
class SaveAction;
}

class AddNewCompany : public QWidget
{
    Q_OBJECT
public:
    explicit AddNewCompany(const QVariantMap &args = {}, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    bool isEditMode() const;
    AddCompanyController *controller() const { return m_ctrl; }
    small_form::SaveAction *saveAction() const { return m_save; }
    CountryCodePickerField *phoneField() const { return m_phone; }

    void save();
    void pickCountry();
    QCoro::Task<void> pickContacts();

private:
    void prefill(const QVariantMap &args);
    QWidget *buildBasicSection();
    QWidget *buildDetailsSection();
    QWidget *buildSocialSection();
    QWidget *buildAssociateSection();
    void refreshContactChips();

    AddCompanyController *m_ctrl = nullptr;
    AddContactController *m_contacts = nullptr;
    QPointer<CountryController> m_countryCtrl;
    AppForm *m_form = nullptr;
    small_form::SaveAction *m_save = nullptr;
    CountryCodePickerField *m_phone = nullptr;
    CustomPickerField *m_country = nullptr;
    CustomPickerField *m_contactPicker = nullptr;
    QWidget *m_chips = nullptr;
    FlowLayout *m_chipFlow = nullptr;
    bool m_fromContactProfile = false;
    QString m_title;
};
