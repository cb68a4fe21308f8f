#include "app/contact_screens/profile/contact_edit_drawers.h"
#include "platform/json/json_read.h"
#include "app/lists/panels/page_states.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "app/companies/company_service.h"
#include "app/contact_screens/profile/contact_profile_rules.h"
#include "app/contacts/contact_detail_controller.h"
#include "app/contacts/contact_service.h"
#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/desktop_nav_controller.h"
#include "app/core/paged_loads.h"
#include "app/deals/deals_controller.h"
#include "app/deals/page/deal_pages.h"
#include "app/home/controller/home_controller.h"
#include "app/partners/partner_model.h"
#include "app/ui_kit/forms/edit_marks.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/small_views.h"
#include "platform/clock/clock.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/text/plain_labels.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------- option lists

ContactEditDropdownsController &ContactEditDropdownsController::find()
{
    return platform::Locator::instance().findOrPut<ContactEditDropdownsController>(
        [] { return std::make_unique<ContactEditDropdownsController>(); }, platform::Lifetime::Permanent);
}

QCoro::Task<void> ContactEditDropdownsController::ensureCountries()
{
    if (!countries().isEmpty() || loadingCountries())
        co_return;
    QPointer<ContactEditDropdownsController> self(this);
    loadingCountries.set(true);
    const ApiResponse response = co_await ApiService().getRequest(ApiPath::fetchCountryUrl(), false);
    if (!self)
        co_return;
    if (response.statusCode == 200) {
        const QJsonArray list = QJsonDocument::fromJson(response.body).array();
        QList<CountryModel> enabled;
        for (const QJsonValue &value : list) {
            const auto country = CountryModel::fromJson(value.toObject());
            if (country && country->enabled)
                enabled.append(*country);
        }
        countries.set(enabled);
    }
    loadingCountries.set(false);
}

QCoro::Task<void> ContactEditDropdownsController::ensureDropdowns()
{
    if (!dropdowns().isEmpty() || loadingDropdowns())
        co_return;
    QPointer<ContactEditDropdownsController> self(this);
    loadingDropdowns.set(true);
    const ApiResponse response = co_await ApiService().getRequest(ApiPath::getDepartment(), true);
    if (!self)
        co_return;
    if (response.statusCode == 200) {
        const QJsonDocument doc = QJsonDocument::fromJson(response.body);
        if (doc.isObject()) {
            QMap<QString, QStringList> lists;
            const QJsonObject object = doc.object();
            for (auto it = object.begin(); it != object.end(); ++it) {
                if (!it->isArray())
                    continue;
                QStringList texts;
                for (const QJsonValue &v : it->toArray()) {
                    const QString text = (v.isString() ? v.toString() : v.isDouble() ? v.toVariant().toString() : QString()).trimmed();
                    if (!text.isEmpty())
                        texts.append(text);
                }
                lists.insert(it.key(), texts);
            }
            dropdowns.set(lists);
        }
    }
    loadingDropdowns.set(false);
}

QStringList ContactEditDropdownsController::optionsFor(const QStringList &keys) const
{
    for (const QString &key : keys) {
        const QStringList list = dropdowns().value(key);
        if (!list.isEmpty())
            return list;
    }
    return {};
}

// ---------------------------------------------------------------- frame

namespace {

// What every section form shares: the header over a scrolling column of
// labelled fields, the saving flag, and the order of closing, refreshing
// and telling after a save.
class ContactDrawerForm : public QWidget
{
public:
    ContactDrawerForm(const QString &title, const QString &action, std::function<void()> onSaved)
        : m_onSaved(std::move(onSaved))
    {
        setObjectName(u"contactEditDrawerForm"_s);
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);
        m_header = new EditDrawerHeader(title, action, [this] { closeDesktopEditDrawer(this); }, [this] { save(); });
        outer->addWidget(m_header);
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto *content = new QWidget;
        m_column = new QVBoxLayout(content);
        m_column->setContentsMargins(20, 16, 20, 20);
        m_column->setSpacing(4);
        scroll->setWidget(content);
        outer->addWidget(scroll, 1);
    }

    bool isShown() const { return m_shown; }
    void markClosed() { m_shown = false; }
    bool isSaving() const { return m_saving; }
    EditDrawerHeader *header() const { return m_header; }
    virtual void save() = 0;

protected:
    void addLabelled(const QString &label, QWidget *field, bool required = false)
    {
        m_column->addWidget(new DrawerFieldLabel(label, required));
        m_column->addWidget(field);
        m_column->addSpacing(12);
    }
    DrawerTextField *addText(const QString &key, const QString &label, const QString &hint, const QString &value,
                             DrawerTextField::KeyboardType keyboard = DrawerTextField::KeyboardType::Text,
                             FieldValidator validator = {}, bool required = false)
    {
        auto *field = new DrawerTextField(hint, keyboard, std::move(validator));
        field->setObjectName(key);
        field->setText(value);
        edit_body::markTextEdits(field, m_edited, key);
        m_form.addField(field);
        addLabelled(label, field, required);
        return field;
    }
    void setSaving(bool saving)
    {
        m_saving = saving;
        m_header->setBusy(saving);
    }
    // After a successful save: close, refresh, tell. A drawer dismissed
    // while saving is not told, but the page still refreshes.
    template <class Form>
    static void succeed(QPointer<Form> self, const std::function<void()> &onSaved, const QString &message)
    {
        const bool open = self && self->isShown();
        QWidget *context = open ? self->parentWidget() : nullptr;
        if (open)
            closeDesktopEditDrawer(self);
        if (onSaved)
            onSaved();
        if (open)
            customSnackBar(context, message, ToastType::success);
    }
    template <class Form>
    static void fail(QPointer<Form> self, const QString &message)
    {
        if (self && self->isShown())
            customSnackBar(self, message, ToastType::failed);
    }
    template <class Form>
    static void finish(QPointer<Form> self)
    {
        if (self && self->isShown())
            self->setSaving(false);
    }

    std::function<void()> m_onSaved;
    // The body keys the user changed since the drawer opened.
    edit_body::EditedKeys m_edited;
    AppForm m_form{this, AutovalidateMode::Disabled};
    QVBoxLayout *m_column = nullptr;
    EditDrawerHeader *m_header = nullptr;
    bool m_saving = false;
    bool m_shown = true;
};

QCoro::Task<void> contactDrawerOpen(QWidget *context, QWidget *form, int width)
{
    form->setFixedWidth(width);
    const QPointer<QWidget> ref(form);
    co_await showDesktopEditDrawer(context, form);
    if (auto *drawer = dynamic_cast<ContactDrawerForm *>(ref.data()))
        drawer->markClosed();
    else if (ref)
        ref->setProperty("closed", true);
}

const QRegularExpression &contactDrawerEmailPattern()
{
    static const QRegularExpression pattern(
        uR"(^(([^<>()\[\]\\.,;:\s@"]+(\.[^<>()\[\]\\.,;:\s@"]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)"_s);
    return pattern;
}

std::optional<QString> contactDrawerEmailCheck(const QString &text)
{
    const QString value = text.trimmed();
    if (value.isEmpty() || contactDrawerEmailPattern().match(value).hasMatch())
        return std::nullopt;
    return u"Please enter a valid email"_s;
}

// A picker over the country names, following the shared list.
DrawerPickerField<QString> *contactDrawerCountryPicker(QWidget *owner, const std::optional<QString> &value,
                                                      const QString &hint, std::function<void(const QString &)> onChanged)
{
    auto &dd = ContactEditDropdownsController::find();
    auto *picker = new DrawerPickerField<QString>(value, hint, {}, std::move(onChanged));
    picker->setObjectName(u"country"_s);
    auto refill = [picker, &dd, hint] {
        QStringList names;
        for (const CountryModel &c : dd.countries())
            names.append(c.name);
        picker->setItems(names);
        picker->setHint(dd.loadingCountries() ? u"Loading countries…"_s : hint);
        picker->setInteractive(!names.isEmpty());
    };
    dd.countries.watch(owner, refill);
    dd.loadingCountries.watch(owner, refill);
    refill();
    return picker;
}

// ---------------------------------------------------------------- basic information

class BasicInfoForm : public ContactDrawerForm
{
public:
    BasicInfoForm(const ContactDetails &contact, std::function<void()> onSaved)
        : ContactDrawerForm(u"Basic Information"_s, u"SAVE"_s, std::move(onSaved)), m_contact(contact)
    {
        auto required = [](const QString &text) -> std::optional<QString> {
            if (text.trimmed().isEmpty())
                return u"Please enter name"_s;
            return std::nullopt;
        };
        m_name = addText(u"name"_s, u"Name"_s, u"eg: Priya Sharma"_s, contact_profile::contactFullName(contact),
                         DrawerTextField::KeyboardType::Text, required, true);
        m_title = addText(u"title"_s, u"Job Title"_s, u"eg: CTO"_s, contact.title.value_or(QString()));
        m_seniority = addText(u"seniority"_s, u"Seniority"_s, u"eg: Manager"_s, contact.seniority.value_or(QString()));
        const QString country = contact.country.value_or(QString());
        if (!country.isEmpty())
            m_country = country;
        addLabelled(u"Country"_s, contactDrawerCountryPicker(this, m_country, u"Eg. India"_s, [this](const QString &name) {
                        m_country = name;
                        m_edited.mark(u"country"_s);
                        for (const CountryModel &c : ContactEditDropdownsController::find().countries()) {
                            if (c.name != name)
                                continue;
                            const QString code = c.dialcode.value_or(QString()).trimmed();
                            if (!code.isEmpty())
                                showMobileCode(code.startsWith(u'+') ? code : u"+"_s + code);
                            break;
                        }
                    }));
        m_state = addText(u"state"_s, u"State"_s, u"eg: Karnataka"_s, contact.state);
        m_city = addText(u"city"_s, u"City"_s, u"eg: Bangalore"_s, contact.city);
        m_tags = addText(u"product_tags"_s, u"Product Tags"_s, u"Select existing tag or type to create new…"_s, contact.keywords);
        m_email = addText(u"email"_s, u"Email"_s, u"eg: priya@example.com"_s, contact.email.value_or(QString()),
                          DrawerTextField::KeyboardType::Email, contactDrawerEmailCheck);
        m_secondary = addText(u"secondary_email"_s, u"Secondary Email"_s, u"eg: priya.work@example.com"_s, contact.secondaryEmail,
                              DrawerTextField::KeyboardType::Email, contactDrawerEmailCheck);
        std::tie(m_mobileCode, m_mobileStart) = contact_profile::splitStoredPhone(contact.mobilePhone.value_or(QString()));
        std::tie(m_workCode, m_workStart) = contact_profile::splitStoredPhone(contact.corporatePhone.value_or(QString()));
        // The mobile field sits in a holder of its own: a country picked
        // above builds it again at the country's code, so that the code on
        // its button is the code saved. Neither phone has a check.
        auto *mobileHolder = new QWidget;
        m_mobileRow = new QVBoxLayout(mobileHolder);
        m_mobileRow->setContentsMargins(0, 0, 0, 0);
        buildMobileField(m_mobileStart);
        addLabelled(u"Mobile Phone"_s, mobileHolder);
        m_work = new PhoneNumberField(m_workCode, u"eg. 9876543210"_s);
        m_work->setObjectName(u"corporate_phone"_s);
        m_work->setNumber(m_workStart);
        edit_body::markTextEdits(m_work, m_edited, u"corporate_phone"_s);
        m_work->setOnDialCodeChanged([this](const QString &code) {
            m_workCode = code;
            m_edited.mark(u"corporate_phone"_s);
        });
        addLabelled(u"Work Direct Phone"_s, m_work);
        m_column->addStretch(1);
        ContactEditDropdownsController::find().ensureCountries();
    }

    contact_profile::BasicInfoValues values() const
    {
        return {m_name->text(), m_title->text(), m_seniority->text(), m_country.value_or(QString()), m_state->text(),
                m_city->text(), m_tags->text(), m_email->text(), m_secondary->text(), m_mobile->number(), m_mobileCode,
                m_work->number(), m_workCode};
    }

    void save() override
    {
        if (m_saving || !m_form.validate())
            return;
        setSaving(true);
        send(QPointer<ContactDrawerForm>(this), m_contact.id, contact_profile::basicInfoBody(values(), m_contact, m_edited),
             m_onSaved);
    }

private:
    // The mobile field at m_mobileCode holding `number`.
    void buildMobileField(const QString &number)
    {
        m_mobile = new PhoneNumberField(m_mobileCode, u"eg. 9876543210"_s);
        m_mobile->setObjectName(u"mobile_phone"_s);
        m_mobile->setNumber(number);
        edit_body::markTextEdits(m_mobile, m_edited, u"mobile_phone"_s);
        m_mobile->setOnDialCodeChanged([this](const QString &code) {
            m_mobileCode = code;
            m_edited.mark(u"mobile_phone"_s);
        });
        m_mobileRow->addWidget(m_mobile);
    }

    // A picked country's calling code becomes the mobile code, on the
    // button as in the body. A code the country catalogue of the phone
    // field does not know would show another country's: the field is then
    // left as it was.
    void showMobileCode(const QString &code)
    {
        const auto digits = [](const QString &text) { return QString(text).remove(u'+').trimmed(); };
        if (digits(PhoneNumberField::resolve(code).dialCode) != digits(code) || code == m_mobileCode)
            return;
        const QString number = m_mobile->number();
        m_mobileCode = code;
        m_edited.mark(u"mobile_phone"_s);
        m_mobileRow->removeWidget(m_mobile);
        m_mobile->hide();
        m_mobile->deleteLater();
        buildMobileField(number);
    }

    static QCoro::Task<void> send(QPointer<ContactDrawerForm> self, qint64 id, platform::OrderedJsonObject body,
                                  std::function<void()> onSaved)
    {
        const ApiResponse response = co_await ContactService().updateContact(id, std::move(body));
        if (response.statusCode == 200 || response.statusCode == 201)
            succeed(self, onSaved, u"Contact updated successfully"_s);
        else if (response.isTransportError())
            fail(self, u"Error updating contact: "_s + response.transportError);
        else
            fail(self, contact_profile::serverText(response.body, u"Failed to update contact"_s));
        finish(self);
    }

    ContactDetails m_contact;
    DrawerTextField *m_name, *m_title, *m_seniority, *m_state, *m_city, *m_tags, *m_email, *m_secondary;
    PhoneNumberField *m_mobile = nullptr, *m_work = nullptr;
    QVBoxLayout *m_mobileRow = nullptr;
    std::optional<QString> m_country;
    QString m_mobileCode, m_mobileStart, m_workCode, m_workStart;
};

// ---------------------------------------------------------------- company

class CompanyForm : public ContactDrawerForm
{
public:
    CompanyForm(std::optional<AssociatedCompanyInfo> company, qint64 contactId, std::function<void()> onSaved)
        : ContactDrawerForm(company ? u"Edit Company"_s : u"Add Company"_s, company ? u"Update"_s : u"Save"_s,
                            std::move(onSaved)),
          m_company(std::move(company)), m_contactId(contactId)
    {
        const AssociatedCompanyInfo c = m_company.value_or(AssociatedCompanyInfo{});
        m_column->addWidget(new DrawerSectionTitle(u"Basic Information"_s));
        m_name = addText(u"business_name"_s, u"Business Name"_s, u"eg: Northwind Traders"_s, c.companyName,
                         DrawerTextField::KeyboardType::Text, [](const QString &t) -> std::optional<QString> {
                             if (t.trimmed().isEmpty())
                                 return u"Please enter business name"_s;
                             return std::nullopt;
                         });
        m_industry = c.industry;
        m_industryHolder = addHolder(u"Industry"_s);
        m_headquarters = addText(u"headquarters"_s, u"Headquarters"_s, u"eg: New York, NY"_s, c.headquarters.value_or(QString()));
        m_type = c.companyType.value_or(QString());
        m_typeHolder = addHolder(u"Company Type"_s);
        m_employees = addText(u"employees"_s, u"Employees"_s, u"eg: 1000"_s, c.employees, DrawerTextField::KeyboardType::Number);
        m_founded = addText(u"founded"_s, u"Founded"_s, u"eg: 2010"_s, c.founded.value_or(QString()), DrawerTextField::KeyboardType::Number);
        m_column->addWidget(new DrawerSectionTitle(u"Location"_s));
        if (!c.companyCountry.isEmpty())
            m_country = c.companyCountry;
        addLabelled(u"Country"_s, contactDrawerCountryPicker(this, m_country, u"Eg. US"_s, [this](const QString &n) {
                        m_country = n;
                        m_edited.mark(u"company_country"_s);
                    }));
        m_state = addText(u"company_state"_s, u"State"_s, u"eg: PA"_s, c.companyState);
        m_city = addText(u"company_city"_s, u"City"_s, u"eg: Exton"_s, c.companyCity);
        m_website = addText(u"website"_s, u"Website"_s, u"eg: https://northwind.example.com"_s, c.website, DrawerTextField::KeyboardType::Url);
        m_column->addStretch(1);
        auto &dd = ContactEditDropdownsController::find();
        dd.dropdowns.watch(this, [this] { fillOptionFields(); });
        fillOptionFields();
        dd.ensureCountries();
        dd.ensureDropdowns();
    }

    bool isAdd() const { return !m_company.has_value(); }

    // A new company sends what the form shows; an edit sends what the user
    // left alone as the company stores it.
    platform::OrderedJsonObject body() const
    {
        QJsonObject stored;
        edit_body::EditedKeys edited = m_edited;
        if (m_company) {
            stored = {{u"business_name"_s, m_company->companyName},
                      {u"industry"_s, m_company->industry},
                      {u"headquarters"_s, platform::json::textOrNull(m_company->headquarters)},
                      {u"company_type"_s, platform::json::textOrNull(m_company->companyType)},
                      {u"employees"_s, m_company->employees},
                      {u"founded"_s, platform::json::textOrNull(m_company->founded)},
                      {u"company_country"_s, m_company->companyCountry},
                      {u"company_state"_s, m_company->companyState},
                      {u"company_city"_s, m_company->companyCity},
                      {u"website"_s, m_company->website}};
        } else {
            for (const QString &key : {u"business_name"_s, u"industry"_s, u"headquarters"_s, u"company_type"_s,
                                       u"employees"_s, u"founded"_s, u"company_country"_s, u"company_state"_s,
                                       u"company_city"_s, u"website"_s})
                edited.mark(key);
        }
        edit_body::EditBody b(stored, edited);
        b.put(u"business_name"_s, m_name->text().trimmed());
        b.put(u"industry"_s, currentIndustry().trimmed());
        b.put(u"headquarters"_s, m_headquarters->text().trimmed());
        b.put(u"company_type"_s, currentType().trimmed());
        b.put(u"employees"_s, m_employees->text().trimmed());
        b.put(u"founded"_s, m_founded->text().trimmed());
        b.put(u"company_country"_s, m_country.value_or(QString()).trimmed());
        b.put(u"company_state"_s, m_state->text().trimmed());
        b.put(u"company_city"_s, m_city->text().trimmed());
        b.put(u"website"_s, m_website->text().trimmed());
        return b.body();
    }

    void save() override
    {
        if (m_saving || !m_form.validate())
            return;
        setSaving(true);
        run(QPointer<CompanyForm>(this));
    }

private:
    QVBoxLayout *addHolder(const QString &label)
    {
        auto *holder = new QWidget;
        auto *layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        addLabelled(label, holder);
        return layout;
    }
    QString currentIndustry() const { return m_industryText ? m_industryText->text() : m_industry; }
    QString currentType() const { return m_typeText ? m_typeText->text() : m_type; }

    // A picker when the option list has entries, else a text field; what
    // was typed so far stays as the value.
    void fillOptionFields()
    {
        m_industry = currentIndustry();
        m_type = currentType();
        fillOne(m_industryHolder, m_industryText, m_industry, {u"industries"_s, u"industry"_s}, u"industry"_s,
                u"eg: Automotive And Vehicles"_s);
        fillOne(m_typeHolder, m_typeText, m_type, {u"company_types"_s, u"company_type"_s}, u"company_type"_s,
                u"eg: Private, Public, Startup"_s);
    }
    void fillOne(QVBoxLayout *holder, QPointer<DrawerTextField> &text, QString &value, const QStringList &keys,
                 const QString &name, const QString &hint)
    {
        while (QLayoutItem *item = holder->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        text.clear();
        const QStringList options = ContactEditDropdownsController::find().optionsFor(keys);
        if (options.isEmpty()) {
            text = new DrawerTextField(hint);
            text->setObjectName(name);
            text->setText(value);
            edit_body::markTextEdits(text.data(), m_edited, name);
            holder->addWidget(text);
            return;
        }
        auto *picker = new DrawerPickerField<QString>(value.isEmpty() ? std::nullopt : std::optional(value), hint, options,
                                                      [this, &value, name](const QString &v) {
                                                          value = v;
                                                          m_edited.mark(name);
                                                      });
        picker->setObjectName(name);
        holder->addWidget(picker);
    }

    static QCoro::Task<void> run(QPointer<CompanyForm> self)
    {
        const bool add = self->isAdd();
        const std::function<void()> onSaved = self->m_onSaved;
        const qint64 contactId = self->m_contactId;
        qint64 companyId = self->m_createdId;
        if (!add || companyId == 0) {
            ApiResponse response;
            const platform::OrderedJsonObject body = self->body();
            if (add)
                response = co_await CompanyService().createCompany(body);
            else
                response = co_await CompanyService().updateCompany(self->m_company->id, body);
            if (response.isTransportError()) {
                finish(self);
                co_return;
            }
            if (response.statusCode != 200 && response.statusCode != 201) {
                fail(self, contact_profile::serverText(response.body, add ? u"Failed to add company"_s : u"Failed to update company"_s));
                finish(self);
                co_return;
            }
            if (add) {
                const QJsonObject created = QJsonDocument::fromJson(response.body).object();
                const QJsonValue id = created.value(u"id");
                companyId = id.isDouble() ? id.toInteger() : id.toVariant().toString().toLongLong();
                if (self)
                    self->m_createdId = companyId;
            }
        }
        if (add && companyId != 0) {
            // Linked through the company assignment; a failed link is told
            // and a second Save links this company rather than creating one.
            const bool linked = co_await ContactDetailController::findOrPut().assignCompanyToContact(companyId, contactId);
            if (!linked) {
                QString error = ContactDetailController::findOrPut().errorMessage();
                fail(self, error.isEmpty() ? u"Failed to link the company to the contact"_s : error);
                finish(self);
                co_return;
            }
        }
        succeed(self, onSaved, add ? u"Company added successfully"_s : u"Company updated successfully"_s);
        finish(self);
    }

    std::optional<AssociatedCompanyInfo> m_company;
    qint64 m_contactId;
    qint64 m_createdId = 0;
    DrawerTextField *m_name, *m_headquarters, *m_employees, *m_founded, *m_state, *m_city, *m_website;
    QVBoxLayout *m_industryHolder = nullptr, *m_typeHolder = nullptr;
    QPointer<DrawerTextField> m_industryText, m_typeText;
    QString m_industry, m_type;
    std::optional<QString> m_country;
};

// ---------------------------------------------------------------- other information

class OtherInfoForm : public ContactDrawerForm
{
public:
    OtherInfoForm(const ContactDetails &contact, std::function<void()> onSaved)
        : ContactDrawerForm(u"Other Information"_s, u"SAVE"_s, std::move(onSaved)), m_contact(contact)
    {
        if (!contact.callStatus.isEmpty())
            m_status = contact.callStatus;
        if (!contact.callRemark.isEmpty())
            m_remark = contact.callRemark;
        m_remarkPicker = addPicker(u"call_remark"_s, u"Call remark"_s, u"eg: Follow up next week"_s, false);
        m_statusPicker = addPicker(u"call_status"_s, u"Call status"_s, u"Not Started"_s, true);
        m_remarks = addText(u"remarks"_s, u"Remarks"_s, u"eg: Needs more time"_s, contact.remark);
        if (const auto date = contact_profile::CareerDates::parse(contact.lastContacted); date && !contact.lastContacted.contains(u'/'))
            m_lastContacted = *date;
        auto *dateField = new DrawerDateField(
            m_lastContacted ? m_lastContacted->toString(u"yyyy-MM-dd"_s) : QString(), u"Pick a date"_s,
            m_lastContacted.value_or(platform::Clock::currentDateTime().date()), QDate(2000, 1, 1), QDate(2100, 1, 1),
            [this](QDate date) { pickDate(date); });
        dateField->setObjectName(u"last_contacted"_s);
        m_dateField = dateField;
        addLabelled(u"Last contacted"_s, dateField);
        m_qualification = addText(u"highest_qualification"_s, u"Highest qualification"_s, u"eg: Master's Degree"_s, contact.highestQualification);
        m_age = addText(u"age"_s, u"Age"_s, u"eg: 30"_s, contact.age, DrawerTextField::KeyboardType::Number);
        m_career = addText(u"interested_career"_s, u"Interested career"_s, u"eg: Software Engineering"_s, contact.interestedCareer);
        m_start = addText(u"time_to_start"_s, u"Time to start"_s, u"eg: 1 Month"_s, contact.timeToStart);
        m_feedback = addText(u"lead_feedback"_s, u"Lead feedback"_s, u"eg: Positive"_s, contact.leadFeedback);
        m_column->addStretch(1);
        if (auto *home = platform::Locator::instance().tryFind<HomeController>()) {
            home->callStatusOptions.watch(this, [this] { refillPickers(); });
            home->callRemarkOptions.watch(this, [this] { refillPickers(); });
            if (home->callStatusOptions.values().isEmpty())
                home->fetchCallStatusFromApi();
            if (home->callRemarkOptions.values().isEmpty())
                home->fetchCallRemarkFromApi();
        }
        refillPickers();
    }

    void pickDate(QDate date)
    {
        m_lastContacted = date;
        m_edited.mark(u"last_contacted"_s);
        m_dateField->setDisplayText(date.toString(u"yyyy-MM-dd"_s));
    }

    platform::OrderedJsonObject body() const
    {
        edit_body::EditBody b(contact_profile::storedContactRecord(m_contact), m_edited);
        b.put(u"highest_qualification"_s, m_qualification->text().trimmed());
        b.put(u"age"_s, m_age->text().trimmed());
        b.put(u"interested_career"_s, m_career->text().trimmed());
        b.put(u"time_to_start"_s, m_start->text().trimmed());
        b.put(u"lead_feedback"_s, m_feedback->text().trimmed());
        if (m_lastContacted && b.changed(u"last_contacted"_s))
            b.set(u"last_contacted"_s, m_lastContacted->toString(u"yyyy-MM-dd"_s));
        else if (m_lastContacted)
            b.keep(u"last_contacted"_s);
        return b.body();
    }

    void save() override
    {
        if (m_saving)
            return;
        setSaving(true);
        run(QPointer<OtherInfoForm>(this));
    }

    DrawerDateField *m_dateField = nullptr;

private:
    DrawerPickerField<QString> *addPicker(const QString &key, const QString &label, const QString &hint, bool status)
    {
        auto *picker = new DrawerPickerField<QString>(std::nullopt, hint, {}, [this, status](const QString &shown) {
            for (const DropdownOptionModel &o : options(status))
                if (o.label == shown)
                    (status ? m_status : m_remark) = o.value;
        });
        picker->setObjectName(key);
        addLabelled(label, picker);
        return picker;
    }
    QList<DropdownOptionModel> options(bool status) const
    {
        auto *home = platform::Locator::instance().tryFind<HomeController>();
        if (!home)
            return {};
        return status ? home->callStatusOptions.values() : home->callRemarkOptions.values();
    }
    void refillPickers()
    {
        for (bool status : {true, false}) {
            auto *picker = status ? m_statusPicker : m_remarkPicker;
            const std::optional<QString> &code = status ? m_status : m_remark;
            QStringList labels;
            std::optional<QString> shown;
            for (const DropdownOptionModel &o : options(status)) {
                labels.append(o.label);
                if (code && o.value == *code)
                    shown = o.label;
            }
            picker->setItems(labels);
            picker->setValue(shown);
            picker->setInteractive(!labels.isEmpty());
        }
    }

    static QCoro::Task<void> run(QPointer<OtherInfoForm> self)
    {
        const ContactDetails stored = self->m_contact;
        const std::function<void()> onSaved = self->m_onSaved;
        const std::optional<QString> status = self->m_status;
        const std::optional<QString> remark = self->m_remark;
        const QString remarks = self->m_remarks->text().trimmed();
        const platform::OrderedJsonObject body = self->body();
        if (auto *home = platform::Locator::instance().tryFind<HomeController>()) {
            QPointer<HomeController> homeRef(home);
            if (status && *status != stored.callStatus)
                co_await home->updateContactStatus(stored.id, *status, true);
            if (homeRef && remark && *remark != stored.callRemark)
                co_await homeRef->updateContactStatus(stored.id, *remark, false);
            if (homeRef && remarks != stored.remark)
                co_await homeRef->updateRemark(stored.id, remarks);
        }
        const ApiResponse response = co_await ContactService().updateContact(stored.id, body);
        if (response.statusCode == 200 || response.statusCode == 201)
            succeed(self, onSaved, u"Contact updated successfully"_s);
        else if (!response.isTransportError())
            fail(self, contact_profile::serverText(response.body, u"Failed to update contact"_s));
        finish(self);
    }

    ContactDetails m_contact;
    std::optional<QString> m_status, m_remark;
    std::optional<QDate> m_lastContacted;
    DrawerPickerField<QString> *m_statusPicker = nullptr, *m_remarkPicker = nullptr;
    DrawerTextField *m_remarks, *m_qualification, *m_age, *m_career, *m_start, *m_feedback;
};

// ---------------------------------------------------------------- social media

class SocialMediaForm : public ContactDrawerForm
{
public:
    SocialMediaForm(const ContactDetails &contact, std::function<void()> onSaved)
        : ContactDrawerForm(u"Social Media"_s, u"SAVE"_s, std::move(onSaved)), m_contact(contact)
    {
        m_linkedin = addText(u"person_linkedin_url"_s, u"LinkedIn"_s, u"https://www.linkedin.com/in/..."_s, contact.personLinkedinUrl,
                             DrawerTextField::KeyboardType::Url, &contact_profile::linkedinLinkError);
        m_facebook = addText(u"facebook_url"_s, u"Facebook"_s, u"eg: https://facebook.com/northwind"_s, contact.facebookUrl,
                             DrawerTextField::KeyboardType::Url, &contact_profile::facebookLinkError);
        m_twitter = addText(u"twitter_url"_s, u"Twitter (x.com)"_s, u"eg: https://x.com/northwind"_s, contact.twitterUrl,
                            DrawerTextField::KeyboardType::Url, &contact_profile::twitterLinkError);
        m_column->addStretch(1);
    }

    void save() override
    {
        if (m_saving || !m_form.validate())
            return;
        setSaving(true);
        send(QPointer<ContactDrawerForm>(this), m_contact.id,
             contact_profile::socialMediaBody(m_contact, m_linkedin->text(), m_facebook->text(), m_twitter->text(),
                                             m_edited),
             m_onSaved);
    }

private:
    static QCoro::Task<void> send(QPointer<ContactDrawerForm> self, qint64 id, platform::OrderedJsonObject body,
                                  std::function<void()> onSaved)
    {
        const ApiResponse response = co_await ContactService().updateContact(id, std::move(body));
        if (response.statusCode == 200 || response.statusCode == 201)
            succeed(self, onSaved, u"Social media links updated successfully"_s);
        else if (!response.isTransportError())
            fail(self, contact_profile::serverText(response.body, u"Failed to update"_s));
        finish(self);
    }

    ContactDetails m_contact;
    DrawerTextField *m_linkedin, *m_facebook, *m_twitter;
};

// ---------------------------------------------------------------- pickers

// The partner and deal pickers: a search box over a list loaded page by
// page, "Assign" and "Cancel". Only the newest search's pages land.
class ContactPickerForm : public QWidget
{
public:
    enum class Kind { partners, deals };

    ContactPickerForm(Kind kind, qint64 contactId, std::function<void()> onSaved)
        : m_kind(kind), m_contactId(contactId), m_onSaved(std::move(onSaved))
    {
        setObjectName(kind == Kind::partners ? u"allocatePartnersForm"_s : u"associateDealForm"_s);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(20, 20, 20, 16);
        column->setSpacing(12);
        auto *title = new QLabel(kind == Kind::partners ? u"Allocate Contact To\nPartners/Teams"_s : u"Associate Deal"_s);
        title->setStyleSheet(u"font-size: 18px; font-weight: 700; color: #1E293B;"_s);
        column->addWidget(title);
        m_search = new QLineEdit;
        m_search->setObjectName(u"pickerSearch"_s);
        m_search->setPlaceholderText(kind == Kind::partners ? u"Search Partners"_s : u"Search Deals"_s);
        m_search->setFixedHeight(42);
        m_search->setStyleSheet(u"QLineEdit { background: white; border: 1px solid #E2E8F0; border-radius: 8px; padding: 0 10px; }"_s);
        connect(m_search, &QLineEdit::textChanged, this, [this] { onSearchChanged(); });
        column->addWidget(m_search);
        m_scroll = new QScrollArea;
        m_scroll->setWidgetResizable(true);
        m_scroll->setFrameShape(QFrame::NoFrame);
        auto *listHolder = new QWidget;
        m_list = new QVBoxLayout(listHolder);
        m_list->setContentsMargins(0, 0, 0, 0);
        m_list->setSpacing(2);
        m_scroll->setWidget(listHolder);
        connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScroll(); });
        connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { onScroll(); });
        column->addWidget(m_scroll, 1);
        if (kind == Kind::deals) {
            auto *addDeal = new QPushButton(u"Add & Associate New Deal"_s);
            addDeal->setObjectName(u"addNewDeal"_s);
            addDeal->setFlat(true);
            addDeal->setCursor(Qt::PointingHandCursor);
            addDeal->setStyleSheet(u"QPushButton { color: #2196F3; border: none; font-weight: 600; text-align: left; }"_s);
            connect(addDeal, &QPushButton::clicked, this, [this] { openAddDeal(); });
            column->addWidget(addDeal);
        } else {
            auto *line = new QFrame;
            line->setFixedHeight(1);
            line->setStyleSheet(u"background: #E2E8F0;"_s);
            column->addWidget(line);
        }
        m_assign = new DrawerActionButton(u"Assign"_s);
        m_assign->setObjectName(u"assignButton"_s);
        m_assign->setFixedHeight(44);
        m_assign->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed); // across the drawer
        connect(m_assign, &QAbstractButton::clicked, this, [this] { assign(); });
        column->addWidget(m_assign);
        m_cancel = new QPushButton(u"Cancel"_s);
        m_cancel->setObjectName(u"cancelButton"_s);
        m_cancel->setFlat(true);
        connect(m_cancel, &QPushButton::clicked, this, [this] { closeDesktopEditDrawer(this); });
        column->addWidget(m_cancel, 0, Qt::AlignHCenter);
        updateButtons();
        load(true);
    }

    bool isShown() const { return !property("closed").toBool(); }
    QList<qint64> selection() const { return m_selection; }
    int itemCount() const { return int(m_items.size()); }
    QLineEdit *search() const { return m_search; }
    void toggle(qint64 id)
    {
        if (m_kind == Kind::partners) {
            if (m_selection.contains(id))
                m_selection.removeAll(id);
            else
                m_selection.append(id);
        } else {
            m_selection = {id};
        }
        rebuildList();
        updateButtons();
    }

    QCoro::Task<void> load(bool reset)
    {
        QPointer<ContactPickerForm> self(this);
        if (reset) {
            m_loading = true;
            m_page = 1;
            m_hasMore = true;
            m_items.clear();
        } else {
            if (!m_hasMore || m_loadingMore)
                co_return;
            m_loadingMore = true;
        }
        // Either kind supersedes every load before it: a new search, or the
        // next page of the list shown.
        const NewestLoad::Ticket load = m_loads.begin(reset ? 0 : 1);
        const int page = m_page;
        const QString query = m_query;
        rebuildList();
        QList<PickerItem> received;
        std::optional<QString> failure;
        if (m_kind == Kind::partners) {
            const ObjectsPage results = co_await ContactDetailController::findOrPut().fetchPartners(page, query);
            if (!results.ok())
                failure = results.failure();
            for (const QJsonObject &row : results.ok() ? results.value() : QList<QJsonObject>()) {
                // Rows go through the partner reader, which also finds the
                // names a row holds only in its nested user and business.
                try {
                    const Partner partner = Partner::fromJson(row);
                    received.append({partner.id, partner.name.trimmed(), partner.businessName.trimmed()});
                } catch (const std::exception &error) {
                    platform::log::debug(u"Partner picker skipped a row: ", QString::fromUtf8(error.what()));
                }
            }
        } else {
            auto &deals = platform::Locator::instance().findOrPut<DealsController>([] { return std::make_unique<DealsController>(); });
            const LoadResult<QList<DealModel>> results = co_await deals.fetchDealsForPicker(page, query);
            if (!results.ok())
                failure = results.failure();
            for (const DealModel &d : results.ok() ? results.value() : QList<DealModel>())
                received.append({d.id, d.dealName, QString()});
        }
        if (!self || !self->isShown() || !self->m_loads.isCurrent(load))
            co_return; // closed, or a newer load has started: its pages win
        m_loads.finish(load);
        if (failure) // told; the list stays as it was and asks no further page
            customSnackBar(this, u"Failed to load items: "_s + *failure, ToastType::failed);
        m_items.append(received);
        m_hasMore = !failure && !received.isEmpty();
        if (!received.isEmpty())
            ++m_page;
        m_loading = false;
        m_loadingMore = false;
        rebuildList();
        QMetaObject::invokeMethod(this, [self] { if (self) self->onScroll(); }, Qt::QueuedConnection);
    }

    QCoro::Task<void> assign()
    {
        QPointer<ContactPickerForm> self(this);
        if (m_selection.isEmpty() || m_assigning)
            co_return;
        m_assigning = true;
        updateButtons();
        const QList<qint64> chosen = m_selection;
        const std::function<void()> onSaved = m_onSaved;
        auto &controller = ContactDetailController::findOrPut();
        const QPointer<ContactDetailController> kept(&controller);
        const Kind kind = m_kind;
        auto assigning = kind == Kind::partners ? controller.assignPartnersToContact(m_contactId, chosen)
                                                : controller.associateDealToContact(m_contactId, chosen.first());
        const bool ok = co_await assigning;
        if (!self || !self->isShown()) {
            if (ok && onSaved)
                onSaved(); // dismissed while assigning: the page still shows the change
            co_return;
        }
        m_assigning = false;
        updateButtons();
        if (ok) {
            customSnackBar(this, m_kind == Kind::partners ? QString::number(chosen.size()) + u" partner(s) assigned successfully"_s
                                                          : u"Deal associated successfully"_s,
                           ToastType::success);
            if (onSaved)
                onSaved();
            if (self && self->isShown())
                closeDesktopEditDrawer(self);
        } else {
            const QString error = kept ? kept->errorMessage() : QString();
            customSnackBar(this, !error.isEmpty() ? error
                                 : m_kind == Kind::partners ? u"Failed to assign partners"_s
                                                            : u"Failed to associate deal"_s,
                           ToastType::failed);
        }
    }

private:
    void onSearchChanged()
    {
        const QString query = m_search->text().trimmed();
        if (query == m_query)
            return;
        m_query = query;
        load(true);
    }
    void onScroll()
    {
        QScrollBar *bar = m_scroll->verticalScrollBar();
        if (bar->maximum() <= 0)
            return; // the list does not scroll
        if (bar->value() >= bar->maximum() - 120 && m_hasMore && !m_loading && !m_loadingMore)
            load(false);
    }
    void openAddDeal()
    {
        closeDesktopEditDrawer(this);
        if (platform::Locator::instance().tryFind<DesktopNavController>())
            DealPages::openAddDeal();
    }
    void updateButtons()
    {
        m_assign->setEnabled(!m_selection.isEmpty() && !m_assigning);
        m_assign->setBusy(m_assigning);
        m_cancel->setEnabled(!m_assigning);
    }
    void rebuildList()
    {
        while (QLayoutItem *item = m_list->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        if (m_items.isEmpty() && m_loading) {
            QWidget *loading = pageLoadingView({.diameter = 28});
            loading->setObjectName(u"pickerLoading"_s);
            loading->setMinimumHeight(96);
            m_list->addWidget(loading);
            m_list->addStretch(1);
            return;
        }
        if (m_items.isEmpty()) {
            auto *text = new QLabel(m_kind == Kind::partners ? u"No partners found"_s : u"No deals found"_s);
            text->setObjectName(u"pickerEmpty"_s);
            text->setAlignment(Qt::AlignCenter);
            text->setStyleSheet(u"color: #64748B; padding: 24px;"_s);
            m_list->addWidget(text);
            m_list->addStretch(1);
            return;
        }
        for (const PickerItem &item : std::as_const(m_items)) {
            const qint64 id = item.id;
            const QString shown = item.name.isEmpty() ? u"—"_s : item.name;
            QAbstractButton *row = nullptr;
            QWidget *placed = nullptr;
            if (m_kind == Kind::partners) {
                auto *box = new QCheckBox(platform::mnemonicSafe(shown));
                box->setChecked(m_selection.contains(id));
                box->setStyleSheet(u"QCheckBox { font-weight: 500; color: #1E293B; }"_s);
                row = box;
                placed = box;
                if (!item.business.isEmpty()) {
                    // Two blanks, then the business name in blue italics, cut
                    // with "…" where the drawer is too narrow for it.
                    placed = new QWidget;
                    auto *line = new QHBoxLayout(placed);
                    line->setContentsMargins(0, 0, 0, 0);
                    line->setSpacing(0);
                    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
                    line->addWidget(box);
                    auto *business = new ElidedLabel(item.business);
                    business->setObjectName(u"pickerBusiness"_s);
                    business->setStyleSheet(u"color: #2196F3; font-style: italic;"_s);
                    business->setContentsMargins(box->fontMetrics().horizontalAdvance(u"  "_s), 0, 0, 0);
                    business->setCursor(Qt::PointingHandCursor);
                    runOnTap(business, [box] { box->click(); });
                    line->addWidget(business, 1);
                }
            } else {
                auto *radio = new QRadioButton(platform::mnemonicSafe(shown));
                radio->setAutoExclusive(false);
                radio->setChecked(m_selection.contains(id));
                if (radio->isChecked())
                    radio->setStyleSheet(u"font-weight: 600;"_s);
                row = radio;
                placed = radio;
            }
            row->setObjectName(u"pickerRow"_s);
            row->setProperty("itemId", id);
            row->setMinimumHeight(36);
            connect(row, &QAbstractButton::clicked, this, [this, id] {
                QMetaObject::invokeMethod(this, [this, id] { toggle(id); }, Qt::QueuedConnection);
            });
            m_list->addWidget(placed);
        }
        if (m_loadingMore)
            m_list->addWidget(pageSpinner({.diameter = 20, .stroke = 2}), 0, Qt::AlignHCenter);
        m_list->addStretch(1);
    }

    Kind m_kind;
    qint64 m_contactId;
    std::function<void()> m_onSaved;
    QLineEdit *m_search = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_list = nullptr;
    DrawerActionButton *m_assign = nullptr;
    QPushButton *m_cancel = nullptr;
    struct PickerItem {
        qint64 id = 0;
        QString name;
        QString business; // partners only
    };
    QList<PickerItem> m_items;
    QList<qint64> m_selection;
    QString m_query;
    int m_page = 1;
    NewestLoad m_loads;
    bool m_loading = false;
    bool m_loadingMore = false;
    bool m_hasMore = true;
    bool m_assigning = false;
};

} // namespace

void showContactBasicInfoEditDrawer(const ContactDetails &contact, QWidget *context, std::function<void()> onSaved)
{
    contactDrawerOpen(context, new BasicInfoForm(contact, std::move(onSaved)), 460);
}

void showContactSocialMediaEditDrawer(const ContactDetails &contact, QWidget *context, std::function<void()> onSaved)
{
    contactDrawerOpen(context, new SocialMediaForm(contact, std::move(onSaved)), 460);
}

void showContactOtherInfoEditDrawer(const ContactDetails &contact, QWidget *context, std::function<void()> onSaved)
{
    auto *form = new OtherInfoForm(contact, std::move(onSaved));
    contactDrawerOpen(context, form, 460);
}

void showAssociatedCompanyEditDrawer(const AssociatedCompanyInfo &company, QWidget *context, std::function<void()> onSaved)
{
    contactDrawerOpen(context, new CompanyForm(company, 0, std::move(onSaved)), 460);
}

void showAssociatedCompanyAddDrawer(qint64 contactId, QWidget *context, std::function<void()> onSaved)
{
    contactDrawerOpen(context, new CompanyForm(std::nullopt, contactId, std::move(onSaved)), 460);
}

void showAllocateContactToPartnersDrawer(qint64 contactId, QWidget *context, std::function<void()> onSaved)
{
    contactDrawerOpen(context, new ContactPickerForm(ContactPickerForm::Kind::partners, contactId, std::move(onSaved)), 420);
}

void showAssociateDealDrawer(qint64 contactId, QWidget *context, std::function<void()> onSaved)
{
    contactDrawerOpen(context, new ContactPickerForm(ContactPickerForm::Kind::deals, contactId, std::move(onSaved)), 420);
}
