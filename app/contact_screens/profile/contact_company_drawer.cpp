// The company drawers of the desktop contact profile: edit the associated
// company, or add one and link it to the contact.

#include "app/contact_screens/profile/contact_edit_drawers.h"
#include "app/contact_screens/profile/contact_drawer_form.h"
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
#include "app/ui_kit/widgets/layout_clear.h"
#include "app/ui_kit/widgets/small_views.h"
#include "platform/clock/clock.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/text/plain_labels.h"

#include <QApplication>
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


using namespace contact_drawers;

namespace {

// ---------------------------------------------------------------- company

class CompanyForm : public ContactDrawerForm
{
public:
    // Serves both uses: a present `company` gives an edit form filled with its texts, an empty one
    // an add form with blank fields. The base class is set up first, so the title and action text
    // are picked before `company` is moved into m_company. Fields join the column in the order
    // they are built here.
    CompanyForm(std::optional<AssociatedCompanyInfo> company, qint64 contactId, std::function<void()> onSaved)
        : ContactDrawerForm(company ? u"Edit Company"_s : u"Add Company"_s, company ? u"Update"_s : u"Save"_s,
                            std::move(onSaved)),
          m_company(std::move(company)), m_contactId(contactId)
    {
        const AssociatedCompanyInfo c = m_company.value_or(AssociatedCompanyInfo{});
        m_column->addWidget(new DrawerSectionTitle(u"Basic Information"_s));
        m_name = addText(u"business_name"_s, u"Business Name"_s, u"eg: Northwind Traders"_s, c.companyName,
                         DrawerTextField::KeyboardType::Text, [](const QString &t) -> std::optional<QString> {
                             // Trimmed as body() trims, so a name of three spaces is refused here
                             // instead of going out as an empty string.
                             if (t.trimmed().isEmpty())
                                 return u"Please enter business name"_s;
                             return std::nullopt;
                         });
        m_industry = c.industry;
        // The holder stays empty until fillOptionFields() at the end of the constructor puts a
        // text field or a picker into it, starting from m_industry; the company type works the
        // same way.
        m_industryHolder = addHolder(u"Industry"_s);
        m_headquarters = addText(u"headquarters"_s, u"Headquarters"_s, u"eg: New York, NY"_s, c.headquarters.value_or(QString()));
        m_type = c.companyType.value_or(QString());
        m_typeHolder = addHolder(u"Company Type"_s);
        m_employees = addText(u"employees"_s, u"Employees"_s, u"eg: 1000"_s, c.employees, DrawerTextField::KeyboardType::Number);
        m_founded = addText(u"founded"_s, u"Founded"_s, u"eg: 2010"_s, c.founded.value_or(QString()), DrawerTextField::KeyboardType::Number);
        m_column->addWidget(new DrawerSectionTitle(u"Location"_s));
        // An empty country leaves m_country unset, so the picker starts without a value; body()
        // turns unset back into an empty string.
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
        // Watched before ensureDropdowns() is called below, so that lists arriving later turn the
        // text fields into pickers and a failed load is told. A starting load resets the failure
        // to none, which the check for a value passes over.
        dd.dropdowns.watch(this, [this] { fillOptionFields(); });
        dd.dropdownsFailure.watch(this, [this](const std::optional<QString> &failure) {
            if (failure)
                customSnackBar(this, u"Failed to load the industries and company types: "_s + *failure, ToastType::failed);
        });
        // The controller outlives the drawers and may hold the lists already; ensureDropdowns()
        // then returns without a change and no watcher runs, so the fields must be filled here.
        // With no lists yet, this gives text fields to type in meanwhile.
        fillOptionFields();
        dd.ensureCountries();
        dd.ensureDropdowns();
    }

    bool isAdd() const { return !m_company.has_value(); }

    // A new company sends what the form shows; an edit sends what the user
    // left alone as the contact's answer carried the company (its name is
    // kept there as "company_name").
    edit_body::EditBody body() const
    {
        // A copy: marking all the keys for an add must not turn them into edits by the user in
        // m_edited.
        edit_body::EditedKeys edited = m_edited;
        if (!m_company) {
            for (const QString &key : {u"business_name"_s, u"industry"_s, u"headquarters"_s, u"company_type"_s,
                                       u"employees"_s, u"founded"_s, u"company_country"_s, u"company_state"_s,
                                       u"company_city"_s, u"website"_s})
                edited.mark(key);
        }
        // A new company goes as the form shows it; an edit starts from the
        // company as it was stored.
        edit_body::EditBody b = m_company ? edit_body::EditBody(m_company->stored, edited) : edit_body::EditBody::forNew(edited);
        b.putFrom(u"business_name"_s, {u"company_name"_s}, m_name->text().trimmed());
        b.put(u"industry"_s, currentIndustry().trimmed());
        b.put(u"headquarters"_s, m_headquarters->text().trimmed());
        b.put(u"company_type"_s, currentType().trimmed());
        b.put(u"employees"_s, m_employees->text().trimmed());
        b.put(u"founded"_s, m_founded->text().trimmed());
        b.put(u"company_country"_s, m_country.value_or(QString()).trimmed());
        b.put(u"company_state"_s, m_state->text().trimmed());
        b.put(u"company_city"_s, m_city->text().trimmed());
        b.put(u"website"_s, m_website->text().trimmed());
        return b;
    }

    void save() override
    {
        // m_saving turns away a second press while a request runs, which could otherwise create
        // the company twice. finish() clears the flag again if the drawer is still shown.
        if (m_saving || !m_form.validate())
            return;
        setSaving(true);
        run(QPointer<CompanyForm>(this));
    }

private:
    // Adds an empty container under the label and returns its layout, so the field inside can be
    // exchanged later without moving the label or the fields around it.
    QVBoxLayout *addHolder(const QString &label)
    {
        auto *holder = new QWidget;
        auto *layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        addLabelled(label, holder);
        return layout;
    }
    // Typed text is not copied into m_industry as it changes, so a text field is read directly; a
    // picker writes its choice to m_industry, which is read when no text field exists.
    QString currentIndustry() const { return m_industryText ? m_industryText->text() : m_industry; }
    QString currentType() const { return m_typeText ? m_typeText->text() : m_type; }

    // A picker when the option list has entries, else a text field; what
    // was typed so far stays as the value. A field of the right kind is
    // kept (a picker takes the new options in place), and a text field the
    // user is typing into becomes a picker only once the typing leaves it.
    void fillOptionFields()
    {
        // Both values are taken over before fillOne() runs, because it may delete the text field
        // that holds what was typed.
        m_industry = currentIndustry();
        m_type = currentType();
        fillOne(m_industryHolder, m_industryText, m_industryPicker, m_industry, {u"industries"_s, u"industry"_s},
                u"industry"_s, u"eg: Automotive And Vehicles"_s);
        fillOne(m_typeHolder, m_typeText, m_typePicker, m_type, {u"company_types"_s, u"company_type"_s},
                u"company_type"_s, u"eg: Private, Public, Startup"_s);
    }
    void fillOne(QVBoxLayout *holder, QPointer<DrawerTextField> &text, QPointer<DrawerPickerField<QString>> &picker,
                 QString &value, const QStringList &keys, const QString &name, const QString &hint)
    {
        const QStringList options = ContactEditDropdownsController::find().optionsFor(keys);
        // True when the field already has the kind the options call for. With no options a present
        // text field stays; with options a present picker stays and gets the new items. On the
        // first call both pointers are null, so a field is built below.
        if (options.isEmpty() ? bool(text) : bool(picker)) {
            if (picker)
                picker->setItems(options);
            return;
        }
        // Replacing the field now would take it from under the user's cursor. The refill waits for
        // editingFinished and is queued, so the line edit is not deleted while it is still sending
        // that signal. Return also sends it with the focus still here; the refill then finds the
        // focus again and waits for the next one.
        if (text && text->isAncestorOf(QApplication::focusWidget())) {
            QPointer<CompanyForm> self(this);
            if (auto *line = qobject_cast<QLineEdit *>(text->editor()))
                connect(line, &QLineEdit::editingFinished, this, [self] {
                    if (self)
                        QMetaObject::invokeMethod(self, [self] { if (self) self->fillOptionFields(); },
                                                  Qt::QueuedConnection);
                }, Qt::SingleShotConnection);
            return;
        }
        // The pointers are emptied by hand, so the checks above see the new field alone, whenever
        // the old widget's deletion takes place.
        clearLayoutNow(holder);
        text.clear();
        picker.clear();
        if (options.isEmpty()) {
            text = new DrawerTextField(hint);
            text->setObjectName(name);
            text->setText(value);
            // Attached after setText(), so that filling in the kept value is not taken for typing.
            // The marks live in the form's m_edited and therefore outlast an exchange of the
            // field.
            edit_body::markTextEdits(text.data(), m_edited, name);
            holder->addWidget(text);
            return;
        }
        // The callback keeps a reference to `value`, so it must be a member of the form, as
        // m_industry and m_type are; a local variable would be gone by the time the user picks
        // something.
        picker = new DrawerPickerField<QString>(value.isEmpty() ? std::nullopt : std::optional(value), hint, options,
                                                [this, &value, name](const QString &v) {
                                                    value = v;
                                                    m_edited.mark(name);
                                                });
        picker->setObjectName(name);
        holder->addWidget(picker);
    }

    // Static, with a guarded pointer, because the drawer may be dismissed and the form deleted
    // during a wait. What is needed after a wait is copied first, and `self` is tested before each
    // later use. Dismissing the drawer does not stop the sequence: the company is still linked and
    // onSaved still runs.
    static QCoro::Task<void> run(QPointer<CompanyForm> self)
    {
        const bool add = self->isAdd();
        const std::function<void()> onSaved = self->m_onSaved;
        const qint64 contactId = self->m_contactId;
        // Not zero when an earlier Save created the company but could not link it. For example,
        // the first Save creates company 57 and the link fails; the next Save starts with 57,
        // skips the creation and goes straight to linkCompany(contactId, 57).
        qint64 companyId = self->m_createdId;
        if (!add || companyId == 0) {
            ApiResponse response;
            // Built before the wait, while the form and its fields are sure to exist.
            edit_body::EditBody body = self->body();
            if (add)
                response = co_await CompanyService().createCompany(body.body());
            else
                response = co_await CompanyService().updateCompany(self->m_company->id, std::move(body));
            if (response.isTransportError()) {
                tellFailed(self, (add ? u"Failed to add company: "_s : u"Failed to update company: "_s) + response.transportError);
                finish(self);
                co_return;
            }
            if (response.statusCode != 200 && response.statusCode != 201) {
                tellFailed(self, contact_profile::serverText(response.body, add ? u"Failed to add company"_s : u"Failed to update company"_s));
                finish(self);
                co_return;
            }
            if (add) {
                const QJsonObject created = QJsonDocument::fromJson(response.body).object();
                // The id is accepted as a number or as text: 57 and "57" both give 57, while a
                // missing id gives 0.
                const QJsonValue id = created.value(u"id");
                companyId = id.isDouble() ? id.toInteger() : id.toVariant().toString().toLongLong();
                // Kept in the form for a further Save; the local companyId carries this run on to
                // the link even when the form is gone.
                if (self)
                    self->m_createdId = companyId;
            }
        }
        if (add && companyId != 0) {
            // Linked through the contact's update, holding only the company's
            // id; a failed link is told and a second Save links this company
            // rather than creating one.
            const ApiResponse linked = co_await ContactService().linkCompany(contactId, companyId);
            if (linked.isTransportError()) {
                tellFailed(self, u"Failed to link the company to the contact: "_s + linked.transportError);
                finish(self);
                co_return;
            }
            if (linked.statusCode != 200 && linked.statusCode != 201) {
                tellFailed(self, contact_profile::serverText(linked.body, u"Failed to link the company to the contact"_s));
                finish(self);
                co_return;
            }
        }
        // An edit arrives here straight after its update, an add after the link. succeed() comes
        // before finish(), which touches the form just if it still exists and is shown.
        succeed(self, onSaved, add ? u"Company added successfully"_s : u"Company updated successfully"_s);
        finish(self);
    }

    // Empty for an add; isAdd() and body() go by this alone.
    std::optional<AssociatedCompanyInfo> m_company;
    qint64 m_contactId;
    // Id of the company this form has created, 0 until then.
    qint64 m_createdId = 0;
    DrawerTextField *m_name, *m_headquarters, *m_employees, *m_founded, *m_state, *m_city, *m_website;
    QVBoxLayout *m_industryHolder = nullptr, *m_typeHolder = nullptr;
    // Of each text and picker pair at most one is set, the one now in the holder; the guarded
    // pointers turn null when their widget is deleted.
    QPointer<DrawerTextField> m_industryText, m_typeText;
    QPointer<DrawerPickerField<QString>> m_industryPicker, m_typePicker;
    QString m_industry, m_type;
    std::optional<QString> m_country;
};


} // namespace

void showAssociatedCompanyEditDrawer(const AssociatedCompanyInfo &company, QWidget *context, std::function<void()> onSaved)
{
    // The contact id is 0 because an edit does not reach the linking step, the one place that uses
    // it.
    contactDrawerOpen(context, new CompanyForm(company, 0, std::move(onSaved)), 460);
}

void showAssociatedCompanyAddDrawer(qint64 contactId, QWidget *context, std::function<void()> onSaved)
{
    contactDrawerOpen(context, new CompanyForm(std::nullopt, contactId, std::move(onSaved)), 460);
}
