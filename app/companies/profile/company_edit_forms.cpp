/*
 * Builds and runs the edit form for a company's details, financial figures or social links, shown
 * either as a desktop drawer or as a sheet on small screens. The constructor adds the section's
 * fields under string keys, and those same keys later serve to read the values, mark edits and
 * refresh choices. Saving validates the form, turns the values and edit marks into a request body
 * and sends it in a coroutine that can outlive the form. A success closes the form and calls the
 * caller's onSaved; a failure leaves an open form ready for another try. The functions at the end
 * only choose the section and the look.
 */
#include "app/companies/profile/company_edit_forms.h"

#include "app/ui_kit/forms/edit_marks.h"

#include "app/companies/company_service.h"
#include "app/home/controller/home_controller.h"
#include "app/lead_screens/add/plain_snack_bar.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "app/lists/sheets/sheet_parts.h"
#include "app/ui_kit/country_catalogue.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "app/ui_kit/widgets/small_views.h"

#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/overlay/overlay_host.h"

#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace company_profile;
using Keyboard = AppTextField::KeyboardType;

namespace {

// The texts of one section. The prefix is put before a transport error and the failure text stands
// in for a refusal that has no readable message, so both are needed.
struct CompanyEditTexts {
    QString title;
    QString success;
    QString failure;
    QString errorPrefix;
};

CompanyEditTexts companyEditTexts(CompanyEditSection section)
{
    switch (section) {
    case CompanyEditSection::details:
        return {u"Edit Company Details"_s, u"Company details updated successfully"_s,
                u"Failed to update company details"_s, u"Error updating company details: "_s};
    case CompanyEditSection::financial:
        return {u"Edit Financial Info"_s, u"Financial information updated successfully"_s,
                u"Failed to update financial information"_s, u"Error updating financial information: "_s};
    // Social leaves the switch and uses the return below it, which also gives the function a
    // result on its last path.
    case CompanyEditSection::social:
        break;
    }
    return {u"Edit Social Media"_s, u"Social media updated successfully"_s, u"Failed to update social media"_s,
            u"Error updating social media: "_s};
}

// Creates the controller when none is registered yet, so the details form can rely on having one.
// The other lookups in the form use tryFind and must handle null.
CountryController &companyEditCountries()
{
    return platform::Locator::instance().findOrPut<CountryController>(
        [] { return std::make_unique<CountryController>(); });
}

// Blank text becomes none and other text is trimmed: "  India " gives "India". Code that tests
// m_country or m_industry can therefore treat a set value as a real one.
std::optional<QString> companyEditPicked(const QString &text)
{
    return text.trimmed().isEmpty() ? std::nullopt : std::optional(text.trimmed());
}

// The message of a refused update: "detail", else the raw body of a JSON
// object, else the section's failure text.
QString companyEditRefusal(const ApiResponse &response, const QString &failure)
{
    // A body that is not a JSON object, such as an HTML error page, is not shown to the user; the
    // section's own text is used.
    const auto object = platform::json::parseObject(response.body);
    if (!object)
        return failure;
    const QJsonValue detail = object->value(u"detail");
    // Without "detail" the whole body is shown, so an answer like {"email":["Invalid"]} still
    // tells which field was refused.
    if (detail.isUndefined() || detail.isNull())
        return QString::fromUtf8(response.body);
    // A nested object or array has no plain text form, so it is shown as compact JSON.
    if (detail.isObject())
        return QString::fromUtf8(QJsonDocument(detail.toObject()).toJson(QJsonDocument::Compact));
    if (detail.isArray())
        return QString::fromUtf8(QJsonDocument(detail.toArray()).toJson(QJsonDocument::Compact));
    return platform::json::toText(detail).value_or(failure);
}


} // namespace

void CompanyWhiteStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // A line one pixel high at the top or bottom edge. At a height of 48 the bottom one lies at y
    // = 47, the last row inside the widget.
    painter.fillRect(QRect(0, m_ruleAtTop ? 0 : height() - 1, width(), 1), QColor(0xE2, 0xE8, 0xF0));
}

// Both looks share the body and differ in header, margins and field widgets. The header must exist
// before setSaving runs, as that works on the widgets stored here.
CompanyEditForm::CompanyEditForm(CompanyEditSection section, CompanyEditLook look, const CompanyDetailsModel &company,
                                 std::function<void()> onSaved, QWidget *parent)
    : QWidget(parent), m_section(section), m_look(look), m_company(company), m_onSaved(std::move(onSaved))
{
    setObjectName(u"companyEditForm"_s);
    const bool sheet = look == CompanyEditLook::sheet;
    if (sheet) {
        auto *header = new CompanyWhiteStrip(false, this);
        auto *row = new QHBoxLayout(header);
        row->setContentsMargins(16, 12, 16, 12);
        auto *caption = new QLabel(title(), header);
        caption->setTextFormat(Qt::PlainText);
        caption->setStyleSheet(u"font-size:18px;font-weight:600;color:#1E293B;"_s);
        row->addWidget(caption, 1);
        auto *closeButton = new CustomTextButton(u"CLOSE"_s, [this] { close(); }, header);
        // Kept as a member because the sheet's header is a plain strip: setSaving has to disable
        // this button itself.
        m_close = closeButton;
        row->addWidget(closeButton);
        m_save = new DrawerActionButton(u"SAVE"_s, header);
        connect(m_save, &QAbstractButton::clicked, this, [this] { save(); });
        row->addWidget(m_save);
        m_header = header;
    } else {
        // The drawer's header brings its own two buttons. They are stored in the same members, so
        // later code finds them in either look.
        auto *header = new EditDrawerHeader(title(), u"SAVE"_s, [this] { close(); }, [this] { save(); }, this);
        m_close = header->closeButton();
        m_save = header->actionButton();
        m_header = header;
    }

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    if (sheet)
        column->setContentsMargins(16, 16, 16, 16);
    else
        column->setContentsMargins(20, 18, 20, 24);
    // No automatic gaps, because the add functions put in their own: a small one after a caption
    // and 16 after a field.
    column->setSpacing(0);
    switch (section) {
    case CompanyEditSection::details:
        buildDetails(column);
        break;
    case CompanyEditSection::financial:
        buildFinancial(column);
        break;
    case CompanyEditSection::social:
        buildSocial(column);
        break;
    }
    // Takes up the spare height, so a short section stays at the top and its fields are not spread
    // out.
    column->addStretch(1);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the body follow the width of the viewport; together with the hidden horizontal bar this
    // keeps the form to vertical scrolling.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(body);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    // A plain widget does not paint its palette background unless auto fill is on, so both calls
    // are needed here and for the form itself.
    body->setPalette(white);
    body->setAutoFillBackground(true);
    setPalette(white);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(scroll, 1);
}

QString CompanyEditForm::title() const
{
    return companyEditTexts(m_section).title;
}

// The required flag only draws the star. Refusing an empty value is the job of the field's
// validator, so a required field needs both.
void CompanyEditForm::addCaption(QVBoxLayout *column, const QString &caption, bool required)
{
    // Small screens carry the star inside the caption's text.
    if (m_look == CompanyEditLook::sheet)
        column->addWidget(new DrawerFieldLabel(required ? caption + u" *"_s : caption, false));
    else
        column->addWidget(new DrawerFieldLabel(caption, required));
    column->addSpacing(m_look == CompanyEditLook::sheet ? 8 : 6);
}

// Creates a field and enters it in three places under the rules of its key: m_edited records that
// the user changed it, m_form checks it on save, and m_texts lets body() read it. A field missing
// from m_texts would be read as empty text.
DrawerTextField *CompanyEditForm::addText(QVBoxLayout *column, const QString &key, const QString &caption,
                                          const QString &hint, const QString &value, Keyboard keyboard,
                                          FieldValidator validator, bool required)
{
    addCaption(column, caption, required);
    auto *field = new DrawerTextField(hint, keyboard, std::move(validator));
    field->setObjectName(key);
    // The stored text goes in before edit marking is attached, so filling the form comes ahead of
    // anything the user changes.
    field->setText(value);
    edit_body::markTextEdits(field, m_edited, key);
    m_form.addField(field);
    m_texts.insert(key, field);
    // Only the sheet shows the scheme label; in the drawer a web address looks like any other text
    // field.
    const bool urlPrefix = m_look == CompanyEditLook::sheet && keyboard == Keyboard::Url;
    if (urlPrefix) {
        // The scheme shows in front of the typed address and is never part of it.
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        auto *prefix = new QLabel(u"https://"_s);
        prefix->setObjectName(u"httpsPrefix"_s);
        prefix->setStyleSheet(u"font-size:16px;color:#1E293B;"_s);
        row->addWidget(prefix, 0, Qt::AlignTop | Qt::AlignLeft);
        row->addWidget(field, 1);
        column->addLayout(row);
    } else {
        column->addWidget(field);
    }
    column->addSpacing(16);
    return field;
}

// Creates a phone field whose number, dial code and starting value are kept apart, because phoneOf
// needs all three to build the value to send.
PhoneNumberField *CompanyEditForm::addPhone(QVBoxLayout *column, const QString &key, const QString &caption,
                                            const PhoneStart &start)
{
    addCaption(column, caption, false);
    auto *phone = new PhoneNumberField(start.dialCode, u"81234 56789"_s);
    phone->setObjectName(key);
    phone->setFieldHeight(44);
    phone->setNumber(start.number);
    edit_body::markTextEdits(phone, m_edited, key);
    const bool sheet = m_look == CompanyEditLook::sheet;
    if (sheet) {
        // The small sheet keeps each phone's own dial code apart from its
        // button, which shows the flag and code of the form's country.
        if (start.codeStored)
            m_dialCodes.insert(key, QString(start.dialCode).remove(u'+'));
        phone->setShowsFlag(true);
        // At most 14 digits are typed; a longer stored text still shows whole.
        phone->numberInput()->setMaxLength(std::max<int>(14, int(start.number.size())));
        // The lookup runs on each check and not once at creation, so a dial code picked later
        // changes how the number is checked.
        phone->setValidator([this, key](const QString &typed) {
            return checkSheetPhone(typed, m_dialCodes.contains(key));
        });
    }
    // Runs when another dial code is picked. In the drawer that affects this phone alone; in the
    // sheet it also moves the country, and with it the flag on the phone buttons.
    phone->setOnDialCodeChanged([this, phone, key, sheet](const QString &) {
        m_edited.mark(key);
        // A second mark, such as "phone/code", tells a picked code from a typed number. phoneOf
        // looks for it in the drawer before it lets the default code through.
        m_edited.mark(key + u"/code"_s);
        if (!sheet)
            return;
        // On small screens a chosen dial code is the phone's and the country follows it.
        m_dialCodes.insert(key, phone->country().dialCode);
        // Set before showChoice, which refreshes the phone buttons from m_country. Picking Germany
        // for one phone stores the code for that phone only, yet the buttons of both phones then
        // show Germany.
        m_country = phone->country().name;
        m_edited.mark(u"company_country"_s);
        showChoice(u"company_country"_s, m_country);
    });
    m_form.addField(phone);
    m_phones.insert(key, phone);
    // The starting value is kept for phoneOf, which hands it to phoneValue along with what the
    // field now holds.
    m_phoneStarts.insert(key, start);
    column->addWidget(phone);
    column->addSpacing(16);
    return phone;
}

// The small sheet's dial-code buttons show the form's country, else the
// detected one (India while neither is known).
void CompanyEditForm::refreshPhoneButtons()
{
    // In the drawer each button holds its own phone's code, so a common country must not overwrite
    // it.
    if (m_look != CompanyEditLook::sheet)
        return;
    // A country name that the catalogue does not know gives null as well, and the detected country
    // is tried next.
    const Country *shown = m_country ? CountryCatalogue::byName(*m_country) : nullptr;
    if (!shown) {
        const CountryController *countries = platform::Locator::instance().tryFind<CountryController>();
        if (countries) {
            // The detected name is tried first and its dial code only when the name finds nothing.
            shown = CountryCatalogue::byName(countries->countryName().trimmed());
            if (!shown && !countries->dialCode().isEmpty())
                shown = &PhoneNumberField::resolve(countries->dialCode());
        }
    }
    const Country &country = shown ? *shown : PhoneNumberField::resolve(QString());
    // as_const keeps the loop from detaching the shared Qt container.
    for (PhoneNumberField *phone : std::as_const(m_phones))
        phone->showCountry(country);
}

void CompanyEditForm::buildDetails(QVBoxLayout *column)
{
    CountryController &countries = companyEditCountries();
    // The list is requested only when it is empty and no load is running, so opening the form
    // again does not fetch it twice.
    if (countries.countries().isEmpty() && !countries.isLoading())
        countries.loadCountries();
    // The stored country wins over the detected one. A detected country is put in without an edit
    // mark, so m_edited still shows that the user did not choose it.
    m_country = companyEditPicked(m_company.companyCountry);
    if (!m_country)
        m_country = companyEditPicked(countries.countryName());
    m_industry = companyEditPicked(m_company.industry);

    addText(column, u"company_name"_s, u"Company Name"_s, u"www.example.com"_s, m_company.companyName, Keyboard::Text,
            [](const QString &text) -> std::optional<QString> {
                // Blanks count as empty: "   " is refused just like no text.
                if (text.trimmed().isEmpty())
                    return u"Please enter company name"_s;
                return std::nullopt;
            },
            true);
    addText(column, u"email"_s, u"Email"_s, u"contact@example.com"_s, m_company.primaryEmail(), Keyboard::Email,
            [](const QString &text) { return checkEmail(text); }, true);

    addChoice(column, u"industry"_s, u"Industry"_s, u"eg: Technology"_s, m_industry);
    addText(column, u"employees"_s, u"Employees"_s, u"eg: 1000"_s, m_company.employees, Keyboard::Number);

    // Without a stored code the drawer's buttons start at India and send
    // that code only once picked; the sheet's show the form's country.
    const QString fallback = m_look == CompanyEditLook::sheet ? QString() : u"+91"_s;
    addPhone(column, u"phone"_s, u"Company Phone"_s, startPhone(m_company.companyPhone, fallback));
    addPhone(column, u"corporate_phone"_s, u"Corporate Phone"_s, startPhone(m_company.corporatePhone, fallback));
    // Needs both phones in m_phones and m_country already set. Until this call the sheet's buttons
    // have no country from the form.
    refreshPhoneButtons();

    addChoice(column, u"company_country"_s, u"Country"_s, u"India"_s, m_country);
    addText(column, u"company_state"_s, u"State"_s, u"eg: California"_s, m_company.companyState.value_or(QString()),
            Keyboard::Text);
    addText(column, u"company_city"_s, u"City"_s, u"eg: Los Angeles"_s, m_company.companyCity.value_or(QString()),
            Keyboard::Text);

    // The names may arrive while the form is open, so a change of the list or of its loading flag
    // fills the pickers again.
    countries.countries.watch(this, [this] { refreshPickers(); });
    countries.isLoading.watch(this, [this] { refreshPickers(); });
    countries.countryName.watch(this, [this](const QString &detected) {
        // The guess arrives after the form opened: it fills an empty country.
        if (!m_country && !detected.trimmed().isEmpty()) {
            m_country = detected.trimmed();
            showChoice(u"company_country"_s, m_country);
        }
    });
    // Without a home controller the details form still opens, but its industry choice has no names
    // to offer.
    if (auto *home = platform::Locator::instance().tryFind<HomeController>()) {
        home->industries.watch(this, [this] { refreshPickers(); });
        home->isIndustriesLoading.watch(this, [this] { refreshPickers(); });
        // Started after the watches are set, so the changes made by this load reach the pickers.
        home->ensureIndustriesLoaded();
    }
    // Lists that were loaded earlier may not change again, so the pickers are filled once here
    // without waiting for a watch.
    refreshPickers();
}

// Only the drawer puts pickers into m_pickers. In the sheet both lookups give null and nothing
// happens, because there the names are read when the field is tapped.
void CompanyEditForm::refreshPickers()
{
    auto &locator = platform::Locator::instance();
    if (auto *country = m_pickers.value(u"company_country"_s)) {
        const CountryController *countries = locator.tryFind<CountryController>();
        country->setHint(countries && countries->isLoading() ? u"Loading countries..."_s : u"India"_s);
        country->setItems(countries ? countries->countries() : QList<QString>());
    }
    if (auto *industry = m_pickers.value(u"industry"_s)) {
        const HomeController *home = locator.tryFind<HomeController>();
        QString hint = u"eg: Technology"_s;
        // Loading is tested before the error, so an error left from an earlier try is not shown
        // while a new load runs.
        if (home && home->isIndustriesLoading())
            hint = u"Loading industries..."_s;
        else if (home && !home->industriesError().isEmpty())
            hint = u"Failed to load industries"_s;
        industry->setHint(hint);
        industry->setItems(home ? home->industryNameList() : QStringList());
    }
}

// The industry or the country: a searchable drop-down in the drawer, a
// field that opens a choice sheet when tapped on a small screen.
void CompanyEditForm::addChoice(QVBoxLayout *column, const QString &key, const QString &caption, const QString &hint,
                                const std::optional<QString> &value)
{
    addCaption(column, caption, false);
    if (m_look == CompanyEditLook::sheet) {
        // The task is held only to the end of the tap handler. The coroutine goes on without it
        // and looks after the form's lifetime itself.
        auto *field = new CustomPickerField(value, hint, std::nullopt, [this, key] {
            [[maybe_unused]] auto picking = pickChoice(key);
        });
        field->setObjectName(key);
        m_choices.insert(key, field);
        column->addWidget(field);
    } else {
        // Starts without items; refreshPickers sets them, so it has to run after the picker has
        // been added.
        auto *picker = new DrawerPickerField<QString>(value, hint, {}, [this, key](const QString &name) {
            (key == u"industry" ? m_industry : m_country) = name;
            m_edited.mark(key);
        });
        picker->setObjectName(key);
        m_pickers.insert(key, picker);
        column->addWidget(picker);
    }
    column->addSpacing(16);
}

// Changes only what is shown. The caller sets m_industry or m_country and the edit mark itself,
// and must set m_country first because the phone buttons are drawn from it. A key is found in one
// of the two maps at most, depending on the look.
void CompanyEditForm::showChoice(const QString &key, const std::optional<QString> &value)
{
    if (auto *picker = m_pickers.value(key))
        picker->setValue(value);
    if (auto *field = m_choices.value(key))
        field->setValue(value);
    if (key == u"company_country")
        refreshPhoneButtons();
}

// A tap on a small screen's industry or country: the choice sheet over the
// names, or a plain message saying whether they still load, failed or are
// none. Closing the sheet without a choice keeps the old value.
QCoro::Task<void> CompanyEditForm::pickChoice(QString key)
{
    // The form can be closed and deleted during either wait below, so self is checked after each
    // one before a member is used. The key is taken by value for the same reason: it has to live
    // in the coroutine's frame.
    QPointer<CompanyEditForm> self(this);
    auto &locator = platform::Locator::instance();
    QStringList names;
    QString title;
    if (key == u"company_country") {
        const CountryController *countries = locator.tryFind<CountryController>();
        // Countries are not awaited, unlike industries: a tap during the load only shows a
        // message, and the user taps again.
        if (countries && countries->isLoading()) {
            PlainSnackBar::show(this, u"Loading countries..."_s);
            co_return;
        }
        names = countries ? countries->countries() : QStringList();
        // The error counts only when there are no names. A list that is already there can still be
        // chosen from, even if an error is recorded.
        if (names.isEmpty() && countries && !countries->errorMessage().isEmpty()) {
            PlainSnackBar::show(this, u"Failed to load countries"_s);
            co_return;
        }
        if (names.isEmpty()) {
            PlainSnackBar::show(this, u"No countries available"_s);
            co_return;
        }
        title = u"Select Country"_s;
    } else {
        // A guarded pointer, because the controller too might be gone when the wait ends.
        QPointer<HomeController> home = locator.tryFind<HomeController>();
        if (home) {
            auto loading = home->ensureIndustriesLoaded();
            co_await loading;
        }
        // Comes before the messages below, since they use this form as their context.
        if (!self)
            co_return;
        if (home && home->isIndustriesLoading()) {
            PlainSnackBar::show(this, u"Loading industries..."_s);
            co_return;
        }
        if (home && !home->industriesError().isEmpty()) {
            PlainSnackBar::show(this, u"Failed to load industries"_s);
            co_return;
        }
        // Without a controller the list stays empty, and the user is told that no industries were
        // found.
        names = home ? home->industryNameList() : QStringList();
        if (names.isEmpty()) {
            PlainSnackBar::show(this, u"No industries found"_s);
            co_return;
        }
        title = u"Select Industry"_s;
    }
    const auto labelOf = [](const QString &name) { return name; };
    auto picking = CustomBottomSheet::showSingle<QString>(this, labelOf, names, title);
    const std::optional<QString> picked = co_await picking;
    // Ends here both when the sheet was closed without a choice and when the form is gone; no edit
    // is marked.
    if (!self || !picked)
        co_return;
    (key == u"industry" ? m_industry : m_country) = *picked;
    // Marked only after a real choice, so opening and closing the sheet does not count as an edit.
    m_edited.mark(key);
    showChoice(key, *picked);
}

void CompanyEditForm::buildFinancial(QVBoxLayout *column)
{
    // The starting texts come from FinancialValues::of, which works on the same m_company that
    // body() passes to financialBody.
    const FinancialValues start = FinancialValues::of(m_company);
    // The keys in this function are repeated as text in body(). A key changed in one place only
    // would still compile, but the value would be read as empty.
    addText(column, u"employees"_s, u"Employees"_s, u"eg: 1000"_s, start.employees, Keyboard::Number);
    // Amounts are free text, not numbers, so entries such as "$10M" can be typed.
    addText(column, u"annual_revenue"_s, u"Annual Revenue"_s, u"eg: $10M"_s, start.annualRevenue, Keyboard::Text);
    addText(column, u"total_funding"_s, u"Total Funding"_s, u"eg: $50M"_s, start.totalFunding, Keyboard::Text);
    addText(column, u"latest_funding"_s, u"Latest Funding"_s, u"eg: Series C"_s, start.latestFunding, Keyboard::Text);
    addText(column, u"latest_funding_amount"_s, u"Latest Funding Amount"_s, u"eg: $20M"_s, start.latestFundingAmount,
            Keyboard::Text);
    addText(column, u"last_raised_at"_s, u"Last Raised At"_s, u"eg: 2023-01-15"_s, start.lastRaisedAt, Keyboard::Text);
    addText(column, u"number_of_retail_locations"_s, u"Retail Locations"_s, u"eg: 50"_s, start.retailLocations,
            Keyboard::Number);
}

void CompanyEditForm::buildSocial(QVBoxLayout *column)
{
    const auto check = [](const QString &text) { return checkUrl(text); };
    addText(column, u"website"_s, u"Website"_s, u"www.example.com"_s, stripScheme(m_company.website), Keyboard::Url,
            check);
    addText(column, u"linkedin"_s, u"LinkedIn URL"_s, u"www.linkedin.com/company/example"_s,
            stripScheme(m_company.companyLinkedinUrl.value_or(QString())), Keyboard::Url, check);
}

// Builds the value to send for one phone. The last argument of phoneValue says whether the dial
// code is a real one, stored or picked, or just what the button happens to show.
QString CompanyEditForm::phoneOf(const QString &key) const
{
    const PhoneNumberField *field = m_phones.value(key);
    if (!field)
        return {};
    const PhoneStart start = m_phoneStarts.value(key);
    if (m_look == CompanyEditLook::sheet) {
        // The phone's own dial code goes in front, never the button's.
        const QString code = m_dialCodes.value(key);
        // Codes are kept without the plus here, so "44" is passed as "+44" and counts as real.
        // Without a stored or picked code an empty text and false are passed.
        return phoneValue(start, code.isEmpty() ? QString() : u'+' + code, field->number(), !code.isEmpty());
    }
    // The drawer's button opens at India as a default: it goes in front of
    // a typed number only when stored or picked.
    const bool offered = start.codeStored || m_edited.has(key + u"/code"_s);
    // A new number typed while the button still shows its default +91 gives false for the last
    // argument; picking a code, even +91 again if that is reported as a change, sets the mark and
    // gives true.
    return phoneValue(start, field->dialCodeText(), field->number(), offered);
}

edit_body::EditBody CompanyEditForm::body() const
{
    // An unknown key gives an empty text and no error, so the keys must match those used in the
    // build functions.
    const auto text = [this](const QString &key) {
        const DrawerTextField *field = m_texts.value(key);
        return field ? field->text() : QString();
    };
    switch (m_section) {
    case CompanyEditSection::details:
        // The values are matched by position, not by name. Nearly all are texts, so two swapped
        // entries would compile and send the values under the wrong fields.
        return detailsBody({text(u"company_name"_s), text(u"email"_s), m_industry, text(u"employees"_s),
                            phoneOf(u"phone"_s), phoneOf(u"corporate_phone"_s), m_country, text(u"company_state"_s),
                            text(u"company_city"_s)},
                           m_company, m_edited);
    case CompanyEditSection::financial:
        return financialBody(m_company,
                             {text(u"employees"_s), text(u"annual_revenue"_s), text(u"total_funding"_s),
                              text(u"latest_funding"_s), text(u"latest_funding_amount"_s), text(u"last_raised_at"_s),
                              text(u"number_of_retail_locations"_s)},
                             m_edited);
    case CompanyEditSection::social:
        break;
    }
    return socialBody(m_company, text(u"website"_s), text(u"linkedin"_s), m_edited);
}

void CompanyEditForm::setSaving(bool saving)
{
    // This flag is what makes close() and save() return early; the busy state of the buttons only
    // shows it to the user.
    m_saving = saving;
    // The type of the header tells the two looks apart. The drawer's header takes the busy state
    // as a whole, while in the sheet the two buttons are set one by one.
    if (auto *header = dynamic_cast<EditDrawerHeader *>(m_header)) {
        header->setBusy(saving);
        return;
    }
    m_save->setBusy(saving);
    m_close->setEnabled(!saving);
}

void CompanyEditForm::close()
{
    // Closing through the button is refused while a request runs. The form can still disappear in
    // other ways, which is why send() does not count on it.
    if (m_saving)
        return;
    if (m_look == CompanyEditLook::drawer)
        closeDesktopEditDrawer(this);
    else
        closeOwnLayer(this);
}

void CompanyEditForm::save()
{
    // A second click during a running request is dropped, so the same edit is not sent twice.
    if (m_saving)
        return;
    // Nothing is sent and the saving state is not entered when a field is refused, so the form
    // stays usable.
    if (!m_form.validate()) {
        customSnackBar(this, u"Please fill all required fields"_s, ToastType::failed);
        return;
    }
    // Must come before send(), which runs at once up to its first wait and can itself end the
    // saving state.
    setSaving(true);
    // The body is built now, so text typed while the request runs is not part of it. The task is
    // dropped, and the coroutine carries on alone.
    send(QPointer(this), m_section, m_look, m_company.id, body(), m_onSaved);
}

QCoro::Task<void> CompanyEditForm::send(QPointer<CompanyEditForm> self, CompanyEditSection section,
                                        CompanyEditLook look, qint64 companyId, edit_body::EditBody body,
                                        std::function<void()> onSaved)
{
    // Everything needed after the answer lives in this frame: the form may
    // be dismissed (and deleted) while the request runs.
    const CompanyEditTexts texts = companyEditTexts(section);
    // The temporary service lives until the awaited call has finished, because it belongs to the
    // same full expression.
    const ApiResponse response = co_await CompanyService().updateCompany(companyId, std::move(body));
    // A form that was dismissed but not yet deleted counts as gone. Clearing the pointer sends the
    // later steps down the same path as for a deleted form.
    if (self && !self->isShown())
        self.clear();
    if (response.statusCode == 200 || response.statusCode == 201) {
        const auto closeForm = [&self, look] {
            if (!self)
                return;
            // Reset directly and not through setSaving, since the form is about to close and its
            // buttons need no update.
            self->m_saving = false;
            if (look == CompanyEditLook::drawer)
                closeDesktopEditDrawer(self);
            else
                closeOwnLayer(self);
        };
        // The sheet tells of the success before it closes, the drawer only after closing and
        // calling onSaved.
        if (look == CompanyEditLook::sheet)
            customSnackBar(texts.success, ToastType::success);
        closeForm();
        // The record changed on the server: the page reloads whether or not
        // the form is still open.
        if (onSaved)
            onSaved();
        if (look == CompanyEditLook::drawer)
            customSnackBar(texts.success, ToastType::success);
        co_return;
    }
    // Without an answer from the server the text is, for example, "Error updating company details:
    // " followed by the transport error. With an answer such as {"detail":"Name is taken"} it is
    // "Name is taken".
    const QString message = response.isTransportError() ? texts.errorPrefix + response.transportError
                                                        : companyEditRefusal(response, texts.failure);
    // A form closed while the save was out still hears of its failure, in
    // the window, as a success is told either way.
    if (!self) {
        customSnackBar(message, ToastType::failed);
        co_return;
    }
    customSnackBar(self, message, ToastType::failed);
    // Makes the buttons usable again with the typed values still in place, so the user can correct
    // them and save once more.
    self->setSaving(false);
}

// Shows a form and waits until it is closed. The company is taken by value, so the caller's object
// does not have to outlive the wait.
QCoro::Task<void> CompanyEditForm::open(CompanyEditSection section, CompanyEditLook look, QWidget *context,
                                        CompanyDetailsModel company, std::function<void()> onSaved)
{
    auto *form = new CompanyEditForm(section, look, company, std::move(onSaved));
    // The form may already be deleted when the wait ends, so it is reached only through this
    // guarded pointer afterwards.
    const QPointer<CompanyEditForm> ref(form);
    if (look == CompanyEditLook::drawer) {
        co_await showDesktopEditDrawer(context, form);
    } else {
        platform::OverlayHost *overlay = platform::OverlayHost::of(context);
        if (!overlay) {
            // The form was created without a parent and nothing has taken it over yet, so it has
            // to be deleted here.
            delete form;
            co_return;
        }
        // The social section has only two fields and gets the smaller height factor.
        const double factor = section == CompanyEditSection::social ? 0.5 : 0.85;
        // A height of 0 stands in when the overlay has no window.
        const int windowHeight = overlay->window() ? overlay->window()->height() : 0;
        form->setFixedHeight(bottomSheetHeight(windowHeight, factor));
        platform::SheetOptions options;
        options.maxHeightFactor = 1.0; // the form sets its own height
        co_await overlay->showSheetForResult(form, options);
    }
    if (ref)
        ref->m_shown = false;
}

// Not a coroutine: the company is copied into the parameter of open() during this call, so the
// reference need not stay valid while the drawer is shown. The same holds for the five functions
// below.
QCoro::Task<void> showCompanyDetailsEditDrawer(const CompanyDetailsModel &company, QWidget *context,
                                               std::function<void()> onSaved)
{
    return CompanyEditForm::open(CompanyEditSection::details, CompanyEditLook::drawer, context, company,
                                 std::move(onSaved));
}

QCoro::Task<void> showCompanyFinancialInfoEditDrawer(const CompanyDetailsModel &company, QWidget *context,
                                                     std::function<void()> onSaved)
{
    return CompanyEditForm::open(CompanyEditSection::financial, CompanyEditLook::drawer, context, company,
                                 std::move(onSaved));
}

QCoro::Task<void> showCompanySocialMediaEditDrawer(const CompanyDetailsModel &company, QWidget *context,
                                                   std::function<void()> onSaved)
{
    return CompanyEditForm::open(CompanyEditSection::social, CompanyEditLook::drawer, context, company,
                                 std::move(onSaved));
}

// The small-screen counterpart of the details drawer. The sheet look changes not only the frame
// but also how phones, dial codes and the country work together.
QCoro::Task<void> CompanyDetailsBottomSheet::show(const CompanyDetailsModel &company, QWidget *context,
                                                  std::function<void()> onSaved)
{
    return CompanyEditForm::open(CompanyEditSection::details, CompanyEditLook::sheet, context, company,
                                 std::move(onSaved));
}

QCoro::Task<void> CompanyFinancialInfoBottomSheet::show(const CompanyDetailsModel &company, QWidget *context,
                                                        std::function<void()> onSaved)
{
    return CompanyEditForm::open(CompanyEditSection::financial, CompanyEditLook::sheet, context, company,
                                 std::move(onSaved));
}

// This is the pairing in which web addresses get the fixed scheme label, as that needs both the
// sheet look and the address fields of the social section.
QCoro::Task<void> CompanySocialMediaBottomSheet::show(const CompanyDetailsModel &company, QWidget *context,
                                                      std::function<void()> onSaved)
{
    return CompanyEditForm::open(CompanyEditSection::social, CompanyEditLook::sheet, context, company,
                                 std::move(onSaved));
}
