#pragma once

// The state behind both company forms (the small-screen "/add-new-company"
// page and the desktop "Add New Company" page): one text per input, the
// country and the phone's dial code. Fills itself once from an existing
// company, checks the form through the page's validator, builds the body
// and creates or updates the company, then tells the user the outcome.
//
// An update sends "company_name" and only the values that differ from what
// the form was filled with; a create sends every field. The contacts the
// user associates are AddContactController's selected contact names.

#include "app/core/paged_loads.h"
#include "app/companies/company_model.h"
#include "app/core/edit_body.h"
#include "app/ui_kit/forms/record_form_hooks.h"

#include "platform/json/ordered_json.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>

#include <functional>
#include <optional>

class QWidget;

// The page's form check and close (RecordFormHooks): without a check the
// form counts as invalid; without a close a save goes back a route.
class AddCompanyController : public platform::Controller, public RecordFormHooks
{
    Q_OBJECT
public:
    explicit AddCompanyController(QObject *parent = nullptr);

    static AddCompanyController &findOrPut();

    platform::RxBool isLoading{false};
    bool isPrefilled = false;
    std::optional<qint64> editingCompanyId;
    // The company asked for by id could not be read: saving it is refused
    // rather than creating a new company.
    platform::RxBool loadFailed{false};

    platform::RxString companyNameController;
    platform::RxString websiteController;
    platform::RxString emailController;
    platform::RxString phoneController;
    platform::Rx<std::optional<QString>> selectedCountry;
    platform::Rx<std::optional<QString>> phoneCountry;
    platform::Rx<std::optional<QString>> countryCode;
    platform::RxString contactPersonController;
    platform::RxString employeesController;
    platform::RxString annualRevenueController;
    platform::RxString technologyController;
    platform::RxString industryController;
    platform::RxString linkedinController;
    platform::RxString facebookController;
    platform::RxString twitterController;

    void prefillFromModel(const CompanyData &data);
    void prefillFromDetailsModel(const CompanyDetailsModel &model);
    QCoro::Task<void> fetchAndPrefillCompanyById(qint64 id);
    // The form from a company object a route gave. Its values are shown,
    // but it is no stored record: when it names a company (an id above 0)
    // the save updates that company over the record read from the server.
    void prefillFromInitial(const QJsonObject &initial);
    // Empties the form for a new company (country and dial code stay).
    void resetForm();
    // A dial code the user picked in the phone's own box: an edit of the
    // phone. The code the box shows because of a detection marks nothing,
    // so the screen calls this from the box's pick.
    void markPhoneCodePicked();

    QCoro::Task<void> validateAndSaveAddCompany(QWidget *context);
    // The body a new company's save sends, in its key order.
    platform::OrderedJsonObject buildBody() const;
    // The body an edit's save sends: the company as stored, with the fields
    // the user changed as the form shows them.
    edit_body::EditBody buildUpdateBody() const;

    // Strips one leading lower-case "http://" or "https://" for display.
    static QString removeHttpsPrefix(const QString &text);
    // A link as sent: trimmed; empty stays empty; kept with its own scheme
    // (any letter case); "https://" in front otherwise.
    static QString withScheme(const QString &text);

protected:
    void onInit() override;

private:
    using Values = QList<std::pair<QString, QString>>;
    Values formValues() const;
    // Marks a field's body key on each change the user makes once the form
    // is filled (not while it fills, clears or takes a detected country).
    void watchEdits();
    void startEditing(StoredRecord stored);
    void prefillPhone(const QString &stored, const QString &companyCountry);
    void initializeCountryCode();
    QCoro::Task<void> submitAddCompany(QWidget *context);
    // The stored record of company `id`, read for an edit the route's
    // object started (the fields keep what the user sees).
    QCoro::Task<void> loadStoredCompany(qint64 id);

    // The company an edit opened on, and the keys the user changed since.
    StoredRecord m_stored;
    edit_body::EditedKeys m_edited;
    bool m_quiet = false;
    NewestLoad m_companyLoad;
    // The stored record a route's company is edited over: the newest read lands.
    NewestLoad m_storedLoad;
};
