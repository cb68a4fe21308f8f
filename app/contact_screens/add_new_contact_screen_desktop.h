#pragma once

// The desktop page that creates a contact ("Add New Contact"). Its values
// live in AddContactController, which checks, builds and sends the request
// and tells the outcome; the page lays the form out and closes itself after
// a successful save. Every opening starts from an empty form.

#include <QPointer>
#include <QWidget>

class AddContactController;
class AppForm;
class CountryController;
class DrawerActionButton;
class PhoneNumberField;
template <typename T> class SearchableDropdownFormField;

class AddNewContactScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    explicit AddNewContactScreenDesktop(QWidget *parent = nullptr);
    ~AddNewContactScreenDesktop() override;

    // Save: the controller checks the form and saves; the page closes on success.
    void save();
    // Back to the page that opened this one; nothing is saved.
    void close();

    AddContactController *controller() const { return m_ctrl; }
    DrawerActionButton *saveButton() const { return m_save; }
    SearchableDropdownFormField<QString> *countryField() const { return m_country; }
    SearchableDropdownFormField<QString> *departmentField() const { return m_department; }

private:
    QWidget *buildContactSection();
    QWidget *buildSocialSection();
    void refreshCountries();
    void refreshDepartments();

    AddContactController *m_ctrl = nullptr;
    QPointer<CountryController> m_countryCtrl;
    AppForm *m_form = nullptr;
    DrawerActionButton *m_save = nullptr;
    SearchableDropdownFormField<QString> *m_country = nullptr;
    SearchableDropdownFormField<QString> *m_department = nullptr;
    QWidget *m_countrySlot = nullptr;
    QWidget *m_departmentSlot = nullptr;
};
