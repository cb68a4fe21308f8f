#include "app/teams/desktop/add_team_member_screen_desktop.h"
#include "app/teams/desktop/desktop_form_bar.h"
#include "app/lists/controls/form_input_look.h"
#include "app/ui_kit/widgets/searchable_dropdown.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/ui_kit/widgets/form_label.h"
#include "platform/text/plain_labels.h"

#include "app/auth/layout/auth_validators.h"
#include "app/auth/layout/record_email_rules.h"
#include "app/teams/member_form_errors.h"

#include "app/core/app_base_theme.h"

#include "app/core/desktop_nav_controller.h"
#include "app/teams/teams_controller.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/forms/edit_marks.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "app/ui_kit/forms/password_eye.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/locator/locator.h"
#include "platform/router/router.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kEmail = u"Email"_s;
const QString kPassword = u"Password"_s;
const QString kBusiness = u"Business Name"_s;
const QString kPerson = u"Contact Person"_s;
const QString kPhone = u"Phone"_s;
const QString kRole = u"Role"_s;
const QString kCountry = u"Country"_s;
const QString kState = u"State"_s;
const QString kCity = u"City"_s;

} // namespace

AddTeamMemberScreenDesktop::AddTeamMemberScreenDesktop(QWidget *parent)
    : QWidget(parent), m_ctrl(TeamsController::findOrPut())
{
    setObjectName(kPageId);
    CountryController &countries = m_ctrl.ensurePickerLists();
    if (m_ctrl.roles.isEmpty())
        [[maybe_unused]] auto roles = m_ctrl.fetchRoles();
    resetForm();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The bar runs the page's full width, as on the other desktop add forms;
    // the card keeps its padding below it.
    m_save = desktopFormBar(this, outer, u"memberBar"_s, u"Add Team Member"_s, u"memberSave"_s, 8, m_ctrl.isCreating,
                            [this] { close(); });
    connect(m_save, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto saving = save(); });
    auto *column = new QVBoxLayout;
    column->setContentsMargins(20, 16, 20, 16);
    outer->addLayout(column, 1);

    auto *card = new QWidget;
    card->setObjectName(u"memberCard"_s);
    card->setStyleSheet(u"#memberCard{background:white;border:1px solid #E5E7EB;border-radius:10px;}"_s
                        + errorMarkingInputLook() + formControlsLook());
    auto *grid = new QGridLayout(card);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(14);
    auto *section = new QLabel(u"Basic Information"_s);
    section->setStyleSheet(u"font-size:15px;font-weight:600;"_s);
    grid->addWidget(section, 0, 0, 1, 2);
    int cell = 0;
    const auto place = [&](const QString &caption, bool required, QWidget *control) {
        auto *box = new QWidget;
        auto *boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(0, 0, 0, 0);
        auto *label = requiredCaptionLabel(caption, required);
        boxColumn->addWidget(label);
        boxColumn->addWidget(control);
        auto *error = new QLabel;
        error->setStyleSheet(u"color:#EF4444;font-size:11px;"_s); // the shared field look's message
        error->hide();
        boxColumn->addWidget(error);
        // Fields of a row line up at the top, whichever is taller or shows an
        // error line: each fills the row and keeps its room below.
        boxColumn->addStretch(1);
        m_errorLabels.insert(caption, error);
        grid->addWidget(box, 1 + cell / 2, cell % 2, 1, cell == 8 ? 2 : 1);
        ++cell;
    };
    const auto text = [&](const QString &caption, bool required, platform::RxString &bound, const QString &hint) {
        auto *edit = new QLineEdit(bound());
        edit->setPlaceholderText(hint);
        setFormInputInks(edit);
        connect(edit, &QLineEdit::textEdited, this, [this, &bound, caption](const QString &value) {
            bound.set(value);
            m_errors.remove(caption); // a field being corrected no longer shows its message
            showFormErrors(m_errorLabels, m_errors);
            markFormFieldErrors(m_fields, m_errors);
        });
        m_fields.insert(caption, edit);
        place(caption, required, edit);
        return edit;
    };
    // A searchable dropdown over names; a pick clears the field's message.
    const auto dropdown = [&](const QString &caption, const QString &hint, const QString &searchHint) {
        auto *box = new SearchableDropdownField<QString>;
        box->setObjectName(u"memberPicker_"_s + caption);
        box->setHint(hint);
        box->setSearchHint(searchHint);
        box->setBoxHeight(44);
        m_pickers.insert(caption, box);
        connect(box, &SearchableDropdownBox::picked, this, [this, caption] {
            if (m_errors.remove(caption))
                showFormErrors(m_errorLabels, m_errors);
        });
        return box;
    };
    text(kEmail, true, m_ctrl.emailController, u"name@example.com"_s);
    addPasswordEye(text(kPassword, true, m_ctrl.passwordController, QString()));
    // A failed load of a picker's list is no empty picker: the failure with
    // Retry. The box is held in a layout, which sizes by its fixed height:
    // it has no size hint of its own for the section to take.
    const auto loadedPicker = [](const QString &what, QWidget *box, std::function<void()> retry) {
        auto *holder = new QWidget;
        auto *holderColumn = new QVBoxLayout(holder);
        holderColumn->setContentsMargins(0, 0, 0, 0);
        holderColumn->addWidget(box);
        return new DtLoadedSection(what, holder, std::move(retry));
    };
    SearchableDropdownField<QString> *business = dropdown(kBusiness, u"eg: Acme Ltd"_s, u"Search business"_s);
    m_businessSection = loadedPicker(u"business names"_s, business, [this] {
        [[maybe_unused]] auto again = m_ctrl.fetchAllBusinessNames();
    });
    place(kBusiness, true, m_businessSection);
    text(kPerson, true, m_ctrl.contactPersonController, u"eg: John"_s);
    // The number with its dial-code button; a country picked there is the
    // dial code only, the "Country" field stays as it is.
    auto *phone = new PhoneNumberField(m_ctrl.selectedDialCode().value_or(QString()), u"eg: 9876543210"_s);
    phone->setObjectName(u"memberPhone"_s);
    phone->setFieldHeight(44);
    phone->setNumber(m_ctrl.phoneController());
    phone->setOnDialCodeChanged([this](const QString &picked) {
        const QString code = QString(picked).remove(u'+').trimmed();
        m_ctrl.selectedDialCode.set(code.isEmpty() ? std::nullopt : std::optional(code));
    });
    connect(phone, &PhoneNumberField::numberChanged, this, [this](const QString &number) {
        m_ctrl.phoneController.set(number);
    });
    // A country detected after the page opened is the code the save sends:
    // the button shows it too.
    m_ctrl.selectedDialCode.watch(phone, [phone](const std::optional<QString> &code) {
        const Country &shown = PhoneNumberField::resolve(code.value_or(QString()));
        if (code && !code->trimmed().isEmpty() && phone->dialCodeText() != u"+"_s + shown.dialCode)
            phone->showCountry(shown);
    });
    edit_body::markTextEdits(phone, m_ctrl.formEdits(), u"phone"_s);
    m_fields.insert(kPhone, phone->numberInput());
    place(kPhone, false, phone);
    SearchableDropdownField<QString> *role = dropdown(kRole, u"eg: Select Role"_s, u"Search role"_s);
    m_rolesSection = loadedPicker(u"roles"_s, role, [this] { [[maybe_unused]] auto again = m_ctrl.fetchRoles(); });
    place(kRole, true, m_rolesSection);
    SearchableDropdownField<QString> *country = dropdown(kCountry, u"eg: India"_s, u"Search country"_s);
    place(kCountry, false, country);
    text(kState, false, m_ctrl.stateController, u"eg: Maharashtra"_s);
    text(kCity, false, m_ctrl.cityController, u"eg: Mumbai"_s);

    grid->setRowStretch(6, 1);

    // The accounts by their place in the list: two may share a name.
    connect(business, &SearchableDropdownBox::picked, this, [this](int index) {
        const QStringList names = m_ctrl.businessNames.values();
        if (index >= 0 && index < names.size() && index < m_ctrl.businessIds.size())
            m_ctrl.selectBusiness(TeamBusinessPick{m_ctrl.businessIds.at(index), names.at(index)});
        fillPickers();
    });
    // The roles by their place in the list: two roles may share a name.
    connect(role, &SearchableDropdownBox::picked, this, [this](int index) {
        if (index >= 0 && index < m_ctrl.roles.size())
            m_ctrl.selectedRole.set(m_ctrl.roles.at(index));
        fillPickers();
    });
    country->setOnChanged([this](const QString &name) {
        m_ctrl.selectedCountry.set(name);
        fillPickers();
    });

    auto *scroll = new QScrollArea;
    scroll->setWidget(card);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    column->addWidget(scroll, 1);

    m_ctrl.businessNames.watch(this, [this] { fillPickers(); });
    m_ctrl.businessNamesFailure.watch(this, [this] { m_businessSection->showFailure(m_ctrl.businessNamesFailure()); });
    m_businessSection->showFailure(m_ctrl.businessNamesFailure());
    m_ctrl.roles.watch(this, [this] { fillPickers(); });
    m_ctrl.rolesFailure.watch(this, [this] { m_rolesSection->showFailure(m_ctrl.rolesFailure()); });
    m_rolesSection->showFailure(m_ctrl.rolesFailure());
    countries.countries.watch(this, [this] { fillPickers(); });
    m_ctrl.selectedCountry.watch(this, [this] { fillPickers(); });
    fillPickers();
}

QLineEdit *AddTeamMemberScreenDesktop::field(const QString &caption) const
{
    return m_fields.value(caption);
}

SearchableDropdownField<QString> *AddTeamMemberScreenDesktop::picker(const QString &caption) const
{
    return m_pickers.value(caption);
}

void AddTeamMemberScreenDesktop::resetForm()
{
    for (platform::RxString *text : {&m_ctrl.emailController, &m_ctrl.passwordController, &m_ctrl.contactPersonController,
                                     &m_ctrl.phoneController, &m_ctrl.stateController, &m_ctrl.cityController})
        text->set(QString());
    m_ctrl.selectedRole.set(std::nullopt);
    m_ctrl.selectedBusiness.set(std::nullopt);
}

void AddTeamMemberScreenDesktop::fillPickers()
{
    const auto &business = m_ctrl.selectedBusiness();
    refillFormDropdown(m_pickers.value(kBusiness), m_ctrl.businessNames.values(),
           business ? std::optional(business->name) : std::nullopt);
    QStringList roleNames;
    for (const RoleModel &role : m_ctrl.roles())
        roleNames.append(role.name);
    const auto &role = m_ctrl.selectedRole();
    refillFormDropdown(m_pickers.value(kRole), roleNames, role ? std::optional(role->name) : std::nullopt);
    const QStringList countries = platform::Locator::instance().find<CountryController>().countries.values();
    refillFormDropdown(m_pickers.value(kCountry), countries, m_ctrl.selectedCountry());
}

std::optional<QString> AddTeamMemberScreenDesktop::validateEmail(const QString &text)
{
    static const QRegularExpression pattern(u"^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"_s);
    return trimmedEmailRule(text, u"Email is required"_s, u"Enter a valid email"_s,
                            [](const QString &trimmed) { return pattern.match(trimmed).hasMatch(); });
}

std::optional<QString> AddTeamMemberScreenDesktop::validatePassword(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return u"Password is required"_s;
    if (trimmed.size() < 6)
        return u"Password must be at least 6 characters"_s;
    return std::nullopt;
}

QCoro::Task<bool> AddTeamMemberScreenDesktop::save()
{
    m_errors.clear();
    if (const auto error = validateEmail(m_ctrl.emailController()))
        m_errors.insert(kEmail, *error);
    if (const auto error = validatePassword(m_ctrl.passwordController()))
        m_errors.insert(kPassword, *error);
    if (!m_ctrl.selectedBusiness())
        m_errors.insert(kBusiness, u"Business name is required"_s);
    if (m_ctrl.contactPersonController().trimmed().isEmpty())
        m_errors.insert(kPerson, u"Contact person is required"_s);
    if (!m_ctrl.selectedRole())
        m_errors.insert(kRole, u"Role is required"_s);
    showFormErrors(m_errorLabels, m_errors);
    markFormFieldErrors(m_fields, m_errors);
    if (!m_errors.isEmpty())
        co_return false;
    const QPointer<AddTeamMemberScreenDesktop> self(this);
    const QPointer<TeamsController> ctrl(&m_ctrl);
    const bool ok = co_await m_ctrl.saveTeam();
    if (!self)
        co_return ok;
    // A refusal tells the server's reason ("user with this email already exists.").
    const QString refused = ctrl && !ctrl->errorMessage().isEmpty() ? ctrl->errorMessage() : u"Operation failed"_s;
    customSnackBar(this, ok ? u"Team member created successfully"_s : refused, ok ? ToastType::success : ToastType::failed);
    if (ok)
        close();
    co_return ok;
}

void AddTeamMemberScreenDesktop::close()
{
    // The password goes with the form it was typed in.
    m_ctrl.passwordController.set(QString());
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>(); nav && nav->canPop()) {
        nav->pop();
        return;
    }
    if (auto *router = platform::Router::instance())
        router->back();
}
