#pragma once

// The desktop page that adds a company ("Add New Company"). Its values live
// in AddCompanyController, which checks, builds and sends the request and
// tells the outcome; the page lays the form out and takes itself off the
// page stack after a successful save. Every opening starts from an empty
// form; the country and the dial code keep what the controller holds.

#include "app/ui_kit/forms/record_form_page.h"

#include <QPointer>

class AddCompanyController;
class CountryController;
class FlowLayout;
class HomeController;
template <typename T> class SearchableDropdownField;
template <typename T> class SearchableDropdownFormField;

class AddNewCompanyScreenDesktop : public RecordFormPage
{
    Q_OBJECT
public:
    explicit AddNewCompanyScreenDesktop(QWidget *parent = nullptr);
    ~AddNewCompanyScreenDesktop() override;

    void save();

    AddCompanyController *controller() const { return m_ctrl; }
    SearchableDropdownFormField<QString> *countryField() const { return m_country; }
    SearchableDropdownField<QString> *contactField() const { return m_contacts; }
    // The names the contact dropdown offers now.
    QStringList offeredContactNames() const;

private:
    QWidget *buildBasicSection();
    QWidget *buildSocialSection();
    QWidget *buildAssociateSection();
    void refreshCountries();
    void refreshContacts();

    AddCompanyController *m_ctrl = nullptr;
    QPointer<CountryController> m_countryCtrl;
    QPointer<HomeController> m_home;
    SearchableDropdownFormField<QString> *m_country = nullptr;
    QWidget *m_countrySlot = nullptr;
    SearchableDropdownField<QString> *m_contacts = nullptr;
    QWidget *m_chips = nullptr;
    FlowLayout *m_chipFlow = nullptr;
};
