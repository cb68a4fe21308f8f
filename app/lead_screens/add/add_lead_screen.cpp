/*
 * Builds the small-screen lead form and moves its values between the fields, the shared LeadForm
 * and the server. The page keeps no lead values of its own: the section builders tie the fields to
 * the controller's form, and watches on that form and on the controller's busy flags redraw the
 * tiles, the chips and the Save action. The constructor builds the sections, sets the watches and
 * then calls open(), which clears the form and, in edit mode, fills it from the loaded leads or
 * through loadLead(). save() validates, stores the dial code on show and asks the controller to
 * create or update.
 */
#include "app/lead_screens/add/add_lead_screen.h"

#include "app/core/user_messages.h"

#include "app/ui_kit/forms/page_frame.h"
#include "app/ui_kit/forms/small_form_parts.h"
#include "app/ui_kit/widgets/small_views.h"

#include "app/lead_screens/add/lead_form_picks.h"
#include "app/lead_screens/add/plain_snack_bar.h"
#include "app/leads/lead_service.h"
#include "app/leads/leads_controller.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/controls/form_dial_code.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/record_panels.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/overlay/country_code_picker_field.h"
#include "app/ui_kit/overlay/dial_code_box.h"
#include "app/ui_kit/phone_format.h"
#include "app/ui_kit/skeletons/detail_placeholders.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/painted_text_button.h"
#include "app/ui_kit/widgets/widget_style.h"
#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace widget_style;
namespace plog = platform::log;

namespace {

using Keyboard = AppTextField::KeyboardType;
using small_form::addLabelled;
using small_form::boundText;

// The white rounded box of a picker: its text and a down arrow; the whole
// box is the tap target.
class SelectTile : public PaintedTextButton
{
public:
    explicit SelectTile(QWidget *parent = nullptr) : PaintedTextButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(qRound(scaledH(48)));
    }

    // Changes the text colour only; the label is set separately, so a caller that swaps a prompt
    // for a real value has to make both calls.
    void setPlaceholder(bool placeholder)
    {
        m_placeholder = placeholder;
        update();
    }

    QSize sizeHint() const override { return {200, qRound(scaledH(48))}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(kBorder, 1));
        painter.setBrush(Qt::white);
        // The half-pixel inset centres the one-pixel pen on whole pixels, so the border stays
        // sharp and is not cut off at the widget's edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), scaledR(8), scaledR(8));
        // Keeps the text clear of the arrow. In a tile 200 wide the text runs from 12 to 164 and
        // the arrow from 170 to 190; a longer label is elided at 164.
        const QRect textRect = rect().adjusted(12, 0, -36, 0);
        painter.setFont(uiFont(scaledSp(14)));
        painter.setPen(m_placeholder ? kHintGrey : kDarkGrey);
        painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                         painter.fontMetrics().elidedText(label(), Qt::ElideRight, textRect.width()));
        app_icon::paint(painter, QRectF(width() - 30, height() / 2.0 - 10, 20, 20), u"arrow_down"_s, kHintGrey);
    }

private:
    bool m_placeholder = true;
};

QVBoxLayout *sectionColumn(QWidget *section)
{
    auto *column = new QVBoxLayout(section);
    const int inset = qRound(scaledW(12));
    column->setContentsMargins(inset, 0, inset, inset);
    column->setSpacing(6);
    return column;
}

} // namespace

// m_editingId is set before the body runs because the title, the Industry field and open() all
// depend on it.
AddLeadScreen::AddLeadScreen(const QVariantMap &args, QWidget *parent)
    : QWidget(parent), m_editingId(editingIdOf(args))
{
    setObjectName(u"AddLeadScreen"_s);
    paintPageGround(this);

    platform::Locator &locator = platform::Locator::instance();
    // The home screen registers the controller; the page never makes one.
    m_ctrl = locator.tryFind<LeadsController>();
    // Unlike the leads controller, this one is created on demand, so the country picker does not
    // depend on another page having registered it.
    m_countryCtrl = &locator.findOrPut<CountryController>([] { return std::make_unique<CountryController>(); });
    // Has to exist before the section builders run, since they register their fields with it.
    // Automatic validation is off, so the checks wait for validate() in save().
    m_form = new AppForm(this, AutovalidateMode::Disabled);

    // The Save action, or the spinner while a save runs.
    m_saveAction = new small_form::SaveAction([this] { save(); });
    m_save = m_saveAction->button();

    CustomAppBar::Params bar;
    bar.title = m_editingId ? u"Edit Lead"_s : u"Add New Lead"_s;
    bar.showBackButton = true;
    bar.centerTitle = true;
    bar.actions = {m_saveAction};
    auto *appBar = new CustomAppBar(bar, this);

    auto *content = new PageGround;
    auto *column = new QVBoxLayout(content);
    const int side = qRound(scaledW(16));
    column->setContentsMargins(side, qRound(scaledH(16)), side, qRound(scaledH(24)));
    column->setSpacing(qRound(scaledH(12)));
    // The builders dereference m_ctrl without a check, so they may run only in this branch.
    // Without a controller the section widgets, m_phone and m_country among them, stay null.
    if (m_ctrl) {
        column->addWidget(new SectionCard(u"Basic Information"_s, buildBasicSection()));
        column->addWidget(new SectionCard(u"Social Media"_s, buildSocialSection()));
        column->addWidget(new SectionCard(u"Associate Lead With"_s, buildAssociateSection()));
    } else {
        auto *missing = new QLabel(u"Leads are not available here"_s, content);
        missing->setAlignment(Qt::AlignCenter);
        column->addWidget(missing);
    }
    column->addStretch();

    QScrollArea *scroll = verticalScroll(content);
    scroll->setObjectName(u"formScroll"_s);

    m_body = new QStackedWidget(this);
    m_body->addWidget(scroll);
    // Second page of the stack, index 1: loadLead() shows it while the request runs and then
    // returns to the form at index 0.
    m_body->addWidget(new ContactFormShimmer);

    topOverBody(this, appBar, m_body);

    // Leaves before the watches and open(), which all need the controller. The page still shows
    // its bar and the notice, with Save disabled.
    if (!m_ctrl) {
        plog::warning(u"AddLeadScreen: ", u"no LeadsController is registered");
        m_save->setEnabled(false);
        return;
    }
    m_ctrl->isCreating.watch(this, [this] { refreshBusy(); });
    m_ctrl->isUpdating.watch(this, [this] { refreshBusy(); });
    m_ctrl->form.selectedCompanyName.watch(this, [this] { refreshAssociations(); });
    m_ctrl->form.selectedContactIds.watch(this, [this] { refreshAssociations(); });
    m_ctrl->form.selectedContactNames.watch(this, [this] { refreshAssociations(); });
    m_ctrl->isPickingContacts.watch(this, [this] { refreshAssociations(); });
    // The controller is shared, so a save may already be running when the page opens; this sets
    // the Save action to match without waiting for a change.
    refreshBusy();
    // Comes last so that the phone field and the association tiles are already watching when the
    // form is cleared and prefilled.
    open();
}

AddLeadScreen::~AddLeadScreen() = default;

// Picks the mode: a missing, null or non-numeric id gives no value and so create mode. The number
// 42 and the text "42" both edit lead 42, while "abc" creates a new lead.
std::optional<qint64> AddLeadScreen::editingIdOf(const QVariantMap &args)
{
    const QVariant id = args.value(u"id"_s);
    if (!id.isValid() || id.isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 value = id.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QWidget *AddLeadScreen::buildBasicSection()
{
    // The form belongs to the controller, not to the page. The lambdas below capture it by
    // reference, so the controller has to outlive these fields.
    LeadForm &form = m_ctrl->form;
    auto *section = new QWidget;
    QVBoxLayout *column = sectionColumn(section);
    addLabelled(column, u"First Name *"_s,
                boundText(u"firstName"_s, u"Enter first name"_s, form.nameField, Keyboard::Name,
                          LeadFormPicks::requiredText(u"Please enter first name"_s), m_form, section),
                section);
    addLabelled(column, u"Last Name *"_s,
                boundText(u"lastName"_s, u"Enter last name"_s, form.lastNameField, Keyboard::Name,
                          LeadFormPicks::requiredText(u"Please enter last name"_s), m_form, section),
                section);
    addLabelled(column, u"Email *"_s,
                boundText(u"email"_s, u"Enter email"_s, form.emailField, Keyboard::Email,
                          &LeadFormPicks::validateMobileEmail, m_form, section),
                section);

    m_phone = new CountryCodePickerField(form.phoneDialCode, form.phoneCountry, section);
    m_phone->setObjectName(u"phone"_s);
    m_phone->setHint(u"Enter phone"_s);
    m_phone->setShowDefaultCode(true);
    m_phone->setValidator(&PhoneFormat::validatePhone);
    m_phone->setText(form.corporatePhoneField());
    // Records that the code was chosen by the user. Filling the field from the form goes through
    // setText() below and does not make this call itself.
    connect(m_phone, &CountryCodeFieldBase::countryPicked, this, [&form] { form.markPhoneCodePicked(); });
    connect(m_phone->phoneInput(), &AppTextField::textEdited, this,
            [&form](const QString &text) { form.corporatePhoneField.set(text); });
    // The way back from form to field, used for instance by a prefill. Text typed by the user has
    // already reached the form through the handler above; the comparison then finds both equal and
    // leaves the field alone.
    form.corporatePhoneField.watch(m_phone, [this](const QString &text) {
        if (m_phone->text() != text)
            m_phone->setText(text);
    });
    m_form->addField(m_phone);
    addLabelled(column, u"Phone"_s, m_phone, section);

    addLabelled(column, u"Job Title"_s,
                boundText(u"jobTitle"_s, u"Enter job title"_s, form.titleField, Keyboard::Text, {}, m_form, section),
                section);
    addLabelled(column, u"Company Name *"_s,
                boundText(u"companyName"_s, u"Enter company name"_s, form.companyField, Keyboard::Text,
                          LeadFormPicks::requiredText(u"Please enter company name"_s), m_form, section),
                section);
    // Industry is offered for an existing lead only; the create form has no such field.
    if (m_editingId) {
        addLabelled(column, u"Industry"_s,
                    boundText(u"industry"_s, u"Enter industry"_s, form.industryField, Keyboard::Text, {}, m_form,
                              section),
                    section);
    }

    m_country = new CustomPickerField(std::nullopt, u"Select Country"_s, std::nullopt, [this] { pickCountry(); },
                                      section);
    m_country->setObjectName(u"country"_s);
    // The explicit pick wins and the plain country text is the fallback: with no pick and a
    // country text of "India" the field shows "India".
    const auto showCountry = [this, &form] {
        const std::optional<QString> picked = form.selectedCountry();
        m_country->setValue(picked ? picked : std::optional<QString>(form.countryField()));
    };
    // What is shown depends on both values, so a change to either one has to redraw the field.
    form.selectedCountry.watch(m_country, showCountry);
    form.countryField.watch(m_country, showCountry);
    showCountry();
    addLabelled(column, u"Country"_s, m_country, section);
    return section;
}

QWidget *AddLeadScreen::buildSocialSection()
{
    LeadForm &form = m_ctrl->form;
    auto *section = new QWidget;
    QVBoxLayout *column = sectionColumn(section);
    // Captures by reference, which is fine because it is called only inside this method. The links
    // get no validator, so whatever is typed there does not stop a save.
    const auto link = [&](const QString &name, const QString &label, const QString &hint, platform::RxString &value) {
        AppTextField *field = boundText(name, hint, value, Keyboard::Url, {}, m_form, section);
        field->setPrefixText(u"https://"_s);
        addLabelled(column, label, field, section);
    };
    link(u"linkedin"_s, u"LinkedIn"_s, u"Enter LinkedIn URL"_s, form.personLinkedinUrlField);
    link(u"facebook"_s, u"Facebook"_s, u"Enter Facebook URL"_s, form.facebookUrlField);
    link(u"twitter"_s, u"Twitter/X"_s, u"Enter Twitter URL"_s, form.twitterUrlField);
    link(u"website"_s, u"Website"_s, u"Enter website URL"_s, form.websiteField);
    return section;
}

QWidget *AddLeadScreen::buildAssociateSection()
{
    auto *section = new QWidget;
    QVBoxLayout *column = sectionColumn(section);

    auto *company = new SelectTile(section);
    company->setObjectName(u"companyTile"_s);
    connect(company, &QAbstractButton::clicked, this, [this] { pickCompany(); });
    // Stored as a plain button because SelectTile is private to this source file.
    // refreshAssociations() casts it back with static_cast, so both tile members must keep
    // pointing at SelectTile objects.
    m_companyTile = company;
    addLabelled(column, u"Company"_s, company, section);

    column->addWidget(small_form::caption(u"Contacts"_s, section));
    // Holds nothing but chips: refreshAssociations() deletes its direct child widgets on each
    // rebuild, so any other widget placed here would be lost.
    m_chips = new QWidget(section);
    m_chipFlow = new FlowLayout(m_chips, 8, 8);
    m_chipFlow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_chips);
    auto *contacts = new SelectTile(section);
    contacts->setObjectName(u"contactsTile"_s);
    connect(contacts, &QAbstractButton::clicked, this, [this] { pickContacts(); });
    m_contactsTile = contacts;
    column->addWidget(contacts);
    return section;
}

// A lead already held by the controller fills the form at once, without a request. Otherwise
// loadLead() is started and not awaited; its QCoro coroutine runs on after this method returns.
void AddLeadScreen::open()
{
    // A form left from an earlier use never shows: both modes start empty.
    m_ctrl->clearLeadForm();
    if (!m_editingId)
        return;
    if (const std::optional<Lead> lead = m_ctrl->getLeadById(*m_editingId)) {
        m_ctrl->prefillFromLead(*lead);
        matchPhoneCountryToDialCode();
        return;
    }
    // Not among the loaded leads: fetch it.
    loadLead(*m_editingId);
}

QCoro::Task<void> AddLeadScreen::loadLead(qint64 id)
{
    // The page or the controller can be destroyed while the request is pending, so both are
    // guarded before the first suspension. After it, no member may be touched until the guards
    // have been checked.
    QPointer<AddLeadScreen> alive(this);
    const QPointer<LeadsController> ctrl(m_ctrl);
    m_body->setCurrentIndex(1);
    // Lives in the coroutine frame, so it stays alive until the answer has arrived.
    LeadService service;
    QCoro::Task<ApiResponse> loading = service.getLeadById(id);
    const ApiResponse response = co_await loading;
    if (!alive || !ctrl)
        co_return;
    // Brings the form back whatever the outcome. A failed load therefore leaves the cleared form
    // on screen under the notice.
    m_body->setCurrentIndex(0);
    if (response.statusCode == 200) {
        if (const auto body = platform::json::parseObject(response.body)) {
            // Lead::fromJson can throw on a record it cannot read. The catch logs the reason and
            // falls through to the same notice as a bad status or a body that is not a JSON
            // object.
            try {
                m_ctrl->prefillFromLead(Lead::fromJson(StoredRecord::fromAnswer(*body)));
                matchPhoneCountryToDialCode();
                co_return;
            } catch (const std::exception &error) {
                plog::warning(u"AddLeadScreen: the lead is not readable: ", QString::fromUtf8(error.what()));
            }
        }
    }
    PlainSnackBar::show(this, u"Failed to load lead"_s);
}
void AddLeadScreen::matchPhoneCountryToDialCode()
{
    // The dial-code box shows the phone country; after a prefill it must
    // show the stored phone's code, which is what a save sends. Several
    // countries share a code (+44, +1, +7): the lead's own country, then
    // the user's, come first.
    LeadForm &form = m_ctrl->form;
    const std::optional<QString> code = form.phoneDialCode();
    // Without a stored code there is nothing to match, so the country on show stays as it is.
    if (!code || code->isEmpty())
        return;
    // The preferred countries go in order, with an empty string for an unknown one. For code 1, a
    // lead in Canada and a user in the United States, Canada is offered first.
    const std::optional<QString> country = phoneCountryForDialCode(
        form.phoneCountry(), *code,
        {form.selectedCountry().value_or(QString()), m_countryCtrl ? m_countryCtrl->countryName() : QString()});
    if (country != form.phoneCountry())
        form.quietly([&] { form.phoneCountry.set(country); });
}

// One page serves both modes, so either flag makes it busy. The flags belong to the shared
// controller, not to this page's own save.
void AddLeadScreen::refreshBusy()
{
    m_saveAction->setBusy(m_ctrl->isCreating() || m_ctrl->isUpdating());
}

// Redraws both tiles and all chips from the form alone, so it can run after any change and in any
// order. It reads the form and never writes to it.
void AddLeadScreen::refreshAssociations()
{
    const LeadForm &form = m_ctrl->form;
    auto *company = static_cast<SelectTile *>(m_companyTile);
    const QString companyName = form.selectedCompanyName().value_or(QString());
    company->setLabel(companyName.isEmpty() ? u"Select Company"_s : companyName);
    company->setPlaceholder(companyName.isEmpty());

    // The sources may not be installed; the known contacts are then an empty list and the picks
    // are worked out from the form with that.
    const LeadFormSources *sources = LeadFormSources::current();
    const QList<LeadContactOption> known = sources ? sources->contacts() : QList<LeadContactOption>();
    const QList<LeadContactOption> picked = LeadFormPicks::pickedContacts(form, known);
    QStringList names;
    for (const LeadContactOption &contact : picked)
        names.append(contact.name);
    auto *contacts = static_cast<SelectTile *>(m_contactsTile);
    // The picks are joined in one line, such as "Ann, Bob", and the tile elides what does not fit;
    // the chips carry the same names one by one.
    contacts->setLabel(names.join(u", "_s));
    contacts->setPlaceholder(false);
    // Blocks a second tap while the picker is open; pickContacts() tests the same flag for calls
    // that do not come from the tile.
    contacts->setEnabled(!m_ctrl->isPickingContacts());

    // Direct children only: deleting a chip also deletes its own child widgets, so a recursive
    // search would return pointers that are deleted twice.
    qDeleteAll(m_chips->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    for (const LeadContactOption &contact : picked) {
        // The removal rebuilds the chips, so it waits until the chip's own
        // click has ended.
        auto *chip = new AppFilterChip(contact.name, [this, id = contact.id] {
            // With the page as context the call is dropped if the page goes first. The id is
            // copied because the contact belongs to a list that ends with this refresh.
            QTimer::singleShot(0, this, [this, id] {
                // Asks for the sources again at the time of the removal, since they may have
                // changed or gone since the chip was built.
                const LeadFormSources *current = LeadFormSources::current();
                LeadFormPicks::removePickedContact(m_ctrl->form, id,
                                                   current ? current->contacts() : QList<LeadContactOption>());
            });
        }, m_chips);
        chip->setObjectName(u"contactChip"_s);
        m_chipFlow->addWidget(chip);
    }
    // A hidden widget takes no room in the layout, so an empty selection leaves no gap above the
    // tile.
    m_chips->setVisible(!picked.isEmpty());
}

void AddLeadScreen::pickCountry()
{
    // The callback holds the controller rather than the page, because all it writes is the form;
    // the country field follows through its watches.
    LeadsController *ctrl = m_ctrl;
    LeadFormPicks::pickCountry(this, m_countryCtrl, u"Select Country"_s, [ctrl](const QString &name) {
        // Both values are set so that the pick and the fallback text cannot name different
        // countries.
        ctrl->form.selectedCountry.set(name);
        ctrl->form.countryField.set(name);
    });
}

void AddLeadScreen::pickCompany()
{
    if (!m_ctrl)
        return;
    // The companies come through the lead form's sources, which the home
    // shell installs over the companies feature.
    if (!LeadFormSources::current()) {
        UserMessages::show(u"Failed to load companies"_s, MessageKind::Failed);
        return;
    }
    m_ctrl->pickCompany(this);
}

void AddLeadScreen::pickContacts()
{
    if (!m_ctrl || m_ctrl->isPickingContacts())
        return;
    const LeadFormSources *sources = LeadFormSources::current();
    // A failed load of the contacts is told as such, never as none.
    if (const std::optional<QString> failure = sources ? sources->contactsFailure() : std::nullopt) {
        // An empty failure text still means the load failed, just without details, so the notice
        // drops the colon. Only a missing value means no failure.
        PlainSnackBar::show(this, failure->isEmpty() ? u"Failed to load contacts"_s : u"Failed to load contacts: "_s + *failure);
        return;
    }
    if (!sources || sources->contacts().isEmpty()) {
        PlainSnackBar::show(this, u"No contacts available"_s);
        return;
    }
    // Nothing is returned here; the page learns of the new picks through its watches on the form.
    m_ctrl->pickContactMulti(this);
}

QCoro::Task<bool> AddLeadScreen::save()
{
    if (!m_ctrl || !m_form->validate())
        co_return false;
    LeadForm &form = m_ctrl->form;
    // The dial code sent is the one the box shows.
    // It joins a phone the user typed; a stored phone left alone goes back
    // as stored, whatever code the box shows.
    if (!form.corporatePhoneField().trimmed().isEmpty()) {
        // Has to happen before the request body is built below. If no digits come out, the code is
        // stored as none rather than as an empty string.
        const QString shown = LeadFormPicks::dialDigits(m_phone->dialCodeBox()->codeText());
        form.quietly([&] { form.phoneDialCode.set(shown.isEmpty() ? std::nullopt : std::optional<QString>(shown)); });
    }
    QPointer<AddLeadScreen> alive(this);
    const QPointer<LeadsController> ctrl(m_ctrl);
    // The body is built from the form before the request starts, so edits made while it runs are
    // not part of this save.
    QCoro::Task<bool> saving = m_editingId ? ctrl->updateLead(*m_editingId, form.editBody())
                                           : ctrl->createLead(form.buildBody());
    const bool saved = co_await saving;
    // If the page was closed during the save, the caller still gets the result, but no notice is
    // shown and no page is closed.
    if (!alive || !ctrl)
        co_return saved;
    if (saved) {
        closeCurrentPage(this);
        co_return true;
    }
    // After a failure the page stays open with the values in the form, so the user can correct
    // them and save again.
    const QString error = ctrl->errorMessage();
    PlainSnackBar::show(this, error.isEmpty() ? u"Operation failed"_s : error);
    co_return false;
}
