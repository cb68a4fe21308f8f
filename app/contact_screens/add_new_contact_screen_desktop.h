#pragma once

// The desktop page that creates a contact ("Add New Contact"). Its values
// live in AddContactController, which checks, builds and sends the request
// and tells the outcome; the page lays the form out and closes itself after
// a successful save. Every opening starts from an empty form.

#include "app/ui_kit/forms/record_form_page.h"

#include <QPointer>

class AddContactController;
class CountryController;
template <typename T> class SearchableDropdownFormField;

class AddNewContactScreenDesktop : public RecordFormPage
{
    Q_OBJECT
public:
    explicit AddNewContactScreenDesktop(QWidget *parent = nullptr);
    ~AddNewContactScreenDesktop() override;

    // Save: the controller checks the form and saves; the page closes on success.
    void save();

    AddContactController *controller() const { return m_ctrl; }
    SearchableDropdownFormField<QString> *countryField() const { return m_country; }
    SearchableDropdownFormField<QString> *departmentField() const { return m_department; }

private:
    QWidget *buildContactSection();
    QWidget *buildSocialSection();
    void refreshCountries();
    void refreshDepartments();

    AddContactController *m_ctrl = nullptr;
    QPointer<CountryController> m_countryCtrl;
    SearchableDropdownFormField<QString> *m_country = nullptr;
    SearchableDropdownFormField<QString> *m_department = nullptr;
    QWidget *m_countrySlot = nullptr;
    QWidget *m_departmentSlot = nullptr;
};
