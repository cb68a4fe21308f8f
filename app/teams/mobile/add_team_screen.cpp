/*
 * Builds the add and edit form of a team member over a TeamsController. Text fields write each
 * edit into the controller's values, the pickers set its selected role, business and country, and
 * showValues() redraws the picker boxes when those change. The constructor builds the widgets and
 * then starts enter(), which clears the form and, for an edit, loads the member and fills it in;
 * syncFields() copies the values back to the widgets. save() validates, awaits saveTeam() and
 * leaves the page on success. Page and controller can go during an await, so code that needs them
 * afterwards checks guarded pointers first.
 */
#include "app/teams/mobile/add_team_screen.h"

#include "app/auth/layout/auth_validators.h"
#include "app/auth/layout/record_email_rules.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/teams/teams_controller.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/forms/edit_marks.h"
#include "app/ui_kit/forms/small_form_parts.h"
#include "app/ui_kit/overlay/country_code_picker_field.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/message_bar.h"
#include "app/ui_kit/phone_format.h"
#include "app/ui_kit/widgets/app_form.h"
#include "app/ui_kit/widgets/app_text_field.h"

#include "platform/locator/locator.h"
#include "platform/router/router.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

// Each caption doubles as the object name and, but for the phone, as the key in m_fields or
// m_pickers, star included, so a changed text changes all of them.
const QString kAddTeamEmail = u"Email *"_s;
const QString kAddTeamPassword = u"Password *"_s;
const QString kAddTeamPerson = u"Contact Person *"_s;
const QString kAddTeamRole = u"Role *"_s;
const QString kAddTeamBusiness = u"Business Name"_s;
const QString kAddTeamPhone = u"Phone"_s;
const QString kAddTeamCountry = u"Country"_s;
const QString kAddTeamState = u"State"_s;
const QString kAddTeamCity = u"City"_s;

// A plain message at the foot of the window, not a toast.
void addTeamBottomMessage(QWidget *context, const QString &text, std::chrono::milliseconds shown = std::chrono::seconds(2))
{
    showMessageBar(context, text, int(shown.count()));
}

// A free function with by-value parameters, so the coroutine's frame owns the guarded pointer and
// the items; a lambda coroutine's captures would die with the lambda. An empty pick keeps the
// business chosen before.
QCoro::Task<void> addTeamTakeBusiness(QPointer<TeamsController> ctrl, QList<TeamBusinessPick> picked)
{
    if (ctrl && !picked.isEmpty())
        ctrl->selectBusiness(picked.first());
    co_return;
}

} // namespace

std::optional<QString> AddTeamScreen::checkEmail(const QString &text)
{
    return trimmedEmailRule(text, u"Please enter your email"_s, u"Please enter a valid email"_s, hasEmailShape);
}

std::optional<QString> AddTeamScreen::checkPassword(const QString &text)
{
    // Spaces at the ends do not count towards the length: " abc12 " trims to 5 characters and is
    // refused, "abc123" has 6 and passes.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return u"Please enter password"_s;
    if (trimmed.size() < 6)
        return u"Password must be at least 6 characters"_s;
    return std::nullopt;
}

AddTeamScreen::AddTeamScreen(const QVariantMap &arguments, QWidget *parent)
    : QWidget(parent), m_ctrl(TeamsController::findOrPut()), m_id(teamsArgumentId(arguments))
{
    setObjectName(u"AddTeamScreen"_s);
    CountryController &countries = m_ctrl.ensurePickerLists();
    // Roles already held or on their way are not asked for again.
    if (m_ctrl.roles.isEmpty() && !m_ctrl.isRolesLoading())
        [[maybe_unused]] auto roles = m_ctrl.fetchRoles();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_save = new small_form::SaveAction([this] { [[maybe_unused]] auto saving = save(); });
    m_save->button()->setObjectName(u"addTeamSave"_s);
    CustomAppBar::Params bar;
    bar.title = m_id ? u"Update Team Member"_s : u"Add Team Member"_s;
    bar.showBackButton = true;
    bar.actions = {m_save};
    outer->addWidget(new CustomAppBar(bar, this));
    const auto busy = [this] {
        m_save->setBusy(m_ctrl.isCreating() || m_ctrl.isUpdating());
    };
    m_ctrl.isCreating.watch(this, busy);
    m_ctrl.isUpdating.watch(this, busy);
    busy();

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *centre = new QHBoxLayout(content);
    auto *formBox = new QWidget;
    formBox->setMaximumWidth(402);
    centre->addWidget(formBox);
    auto *column = new QVBoxLayout(formBox);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(6);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    // No check runs while the user types; the validators wait for validate() in save().
    m_form = new AppForm(this, AutovalidateMode::Disabled);
    AppForm *form = m_form;
    const auto caption = [column](const QString &text) {
        auto *label = new QLabel(text);
        label->setStyleSheet(u"color:#374151;font-size:13px;font-weight:500;"_s);
        column->addWidget(label);
    };
    // Makes one captioned field that starts with the controller's value and writes each edit back
    // to it; a change made in the controller later reaches the field through syncFields(). The
    // slot's &bound refers to the controller's own member, not to this parameter, so it stays
    // valid after the constructor returns.
    const auto text = [&](const QString &label, const QString &hint, platform::RxString &bound, FieldValidator check,
                          AppTextField::KeyboardType keyboard = AppTextField::KeyboardType::Text) {
        caption(label);
        auto *field = new AppTextField(hint);
        field->setObjectName(label);
        field->setKeyboardType(keyboard);
        field->setText(bound());
        field->setValidator(std::move(check));
        connect(field, &AppTextField::textEdited, this, [&bound](const QString &value) { bound.set(value); });
        form->addField(field);
        m_fields.insert(label, field);
        column->addWidget(field);
        column->addSpacing(8);
        return field;
    };
    // Pickers stay out of the AppForm, so validate() does not cover them; save() checks the role
    // itself.
    const auto pickerBox = [&](const QString &label, const QString &hint, std::function<void()> onTap) {
        caption(label);
        auto *picker = new CustomPickerField(std::nullopt, hint, std::nullopt, std::move(onTap));
        picker->setObjectName(label);
        m_pickers.insert(label, picker);
        column->addWidget(picker);
        column->addSpacing(8);
    };
    text(kAddTeamEmail, u"Enter email"_s, m_ctrl.emailController, &AddTeamScreen::checkEmail,
         AppTextField::KeyboardType::Email);
    // A password is required for a new member only; an edit may leave it empty.
    const bool creating = !m_id;
    AppTextField *password = text(kAddTeamPassword, u"Please enter your password"_s, m_ctrl.passwordController,
                                  [creating](const QString &value) -> std::optional<QString> {
                                      return creating ? checkPassword(value) : std::nullopt;
                                  });
    password->setPassword(true);
    text(kAddTeamPerson, u"Enter contact person"_s, m_ctrl.contactPersonController,
         [](const QString &value) -> std::optional<QString> {
             if (value.trimmed().isEmpty())
                 return u"Enter contact person"_s;
             return std::nullopt;
         });
    pickerBox(kAddTeamRole, u"Select Role"_s, [this] { [[maybe_unused]] auto picking = pickRole(); });
    pickerBox(kAddTeamBusiness, u"Select Business"_s, [this] { [[maybe_unused]] auto picking = pickBusiness(); });
    caption(kAddTeamPhone);
    m_phone = new CountryCodePickerField(m_ctrl.selectedDialCode, m_ctrl.phoneCountry);
    m_phone->setObjectName(kAddTeamPhone);
    m_phone->setHint(u"Enter phone"_s);
    m_phone->setValidator([](const QString &number) { return PhoneFormat::validatePhone(number); });
    m_phone->setText(m_ctrl.phoneController());
    connect(m_phone->phoneInput(), &AppTextField::textEdited, this,
            [this](const QString &value) { m_ctrl.phoneController.set(value); });
    edit_body::markTextEdits(m_phone, m_ctrl.formEdits(), u"phone"_s);
    form->addField(m_phone);
    column->addWidget(m_phone);
    column->addSpacing(8);
    pickerBox(kAddTeamCountry, u"Select Country"_s, [this] { [[maybe_unused]] auto picking = pickCountry(); });
    // No validator is given here or for the city: both may stay blank.
    text(kAddTeamState, u"Enter state"_s, m_ctrl.stateController, {});
    text(kAddTeamCity, u"Enter city"_s, m_ctrl.cityController, {});
    column->addStretch(1);

    // A pick sets the controller's value and not the box itself; these watchers bring it to the
    // screen.
    m_ctrl.selectedRole.watch(this, [this] { showValues(); });
    m_ctrl.selectedBusiness.watch(this, [this] { showValues(); });
    m_ctrl.selectedCountry.watch(this, [this] { showValues(); });
    (void)countries;
    showValues();
    // Has to come last: the task starts running at once, and its first syncFields() looks up
    // widgets in m_fields and m_pickers that must exist by then.
    [[maybe_unused]] auto entering = enter();
}

AddTeamScreen::~AddTeamScreen()
{
    // The password never outlives the form.
    if (auto *ctrl = platform::Locator::instance().tryFind<TeamsController>())
        ctrl->passwordController.set(QString());
}

QCoro::Task<void> AddTeamScreen::enter()
{
    // The controller may outlive a visit to this page, so what an earlier form left is wiped
    // first; the sync right after shows blank fields while the member loads.
    m_ctrl.clearTeamForm();
    syncFields();
    if (m_id) {
        const qint64 id = *m_id;
        // teamDetails may belong to another member. With 7 held and 9 to edit, holds() is false
        // and 9 is fetched; should that fail with 7 still held, the second check keeps 7 out of
        // the form. Details already held for 9 fill it without a request.
        const auto holds = [this, id] { return m_ctrl.teamDetails() && m_ctrl.teamDetails()->id == id; };
        if (!holds()) {
            const QPointer<AddTeamScreen> self(this);
            const QPointer<TeamsController> ctrl(&m_ctrl);
            co_await m_ctrl.fetchTeamById(id);
            // Checked before `holds` runs again, since it reads through `this`.
            if (!self || !ctrl)
                co_return;
        }
        // Only this member's details fill the form.
        if (holds())
            m_ctrl.prefillFromTeamDetail(*m_ctrl.teamDetails());
    }
    syncFields();
}

void AddTeamScreen::syncFields()
{
    // The labels must be the ones the constructor made the fields with: value() gives a null
    // pointer for an unknown key.
    const QList<std::pair<QString, platform::RxString *>> bound{{kAddTeamEmail, &m_ctrl.emailController},
                                                               {kAddTeamPassword, &m_ctrl.passwordController},
                                                               {kAddTeamPerson, &m_ctrl.contactPersonController},
                                                               {kAddTeamState, &m_ctrl.stateController},
                                                               {kAddTeamCity, &m_ctrl.cityController}};
    for (const auto &[label, value] : bound)
        m_fields.value(label)->setText((*value)());
    m_phone->setText(m_ctrl.phoneController());
    showValues();
}

void AddTeamScreen::showValues()
{
    const auto &role = m_ctrl.selectedRole();
    m_pickers.value(kAddTeamRole)->setValue(role ? std::optional<QString>(role->name) : std::nullopt);
    const auto &business = m_ctrl.selectedBusiness();
    m_pickers.value(kAddTeamBusiness)->setValue(business ? std::optional<QString>(business->name) : std::nullopt);
    // A picked country wins over the text in countryFieldController, which is used when nothing is
    // picked; with both missing the box gets no value.
    const QString country = m_ctrl.selectedCountry().value_or(m_ctrl.countryFieldController());
    m_pickers.value(kAddTeamCountry)->setValue(country.isEmpty() ? std::nullopt : std::optional<QString>(country));
}

QCoro::Task<void> AddTeamScreen::pickRole()
{
    // A load in progress is not awaited: the user is told and can tap again later.
    if (m_ctrl.isRolesLoading()) {
        addTeamBottomMessage(this, u"Loading roles..."_s);
        co_return;
    }
    const QPointer<AddTeamScreen> self(this);
    const QPointer<TeamsController> ctrl(&m_ctrl);
    if (m_ctrl.rolesFailure()) {
        // The roles could not be loaded: the tap tries again, and a load
        // that fails again is told with its reason, never as no roles.
        co_await m_ctrl.fetchRoles();
        if (!self || !ctrl)
            co_return;
        // An empty reason is still a failure, so it gets the bare message without the colon.
        if (const std::optional<QString> failure = m_ctrl.rolesFailure()) {
            addTeamBottomMessage(this, failure->isEmpty() ? u"Failed to load roles"_s : u"Failed to load roles: "_s + *failure);
            co_return;
        }
    }
    if (m_ctrl.roles.isEmpty()) {
        addTeamBottomMessage(this, u"No roles available"_s);
        co_return;
    }
    QStringList names;
    for (const RoleModel &role : m_ctrl.roles())
        names.append(role.name);
    std::function<QString(const QString &)> labelOf = [](const QString &name) { return name; };
    auto picking = CustomBottomSheet::showSingle<QString>(this, labelOf, names, u"Select Role"_s);
    const auto picked = co_await picking;
    // Without a picked name the role stays as it was.
    if (!self || !ctrl || !picked)
        co_return;
    // The sheet returns a name, so the role is looked up in the list as it is now; that may have
    // changed while the sheet was open, and a name no longer there leaves the selection alone.
    for (const RoleModel &role : m_ctrl.roles()) {
        if (role.name == *picked) {
            m_ctrl.selectedRole.set(role);
            break;
        }
    }
}

QCoro::Task<void> AddTeamScreen::pickBusiness()
{
    // Guarding the controller is enough, as no member of the page is used after the await at the
    // end.
    const QPointer<TeamsController> ctrl(&m_ctrl);
    std::function<QString(const TeamBusinessPick &)> labelOf = [](const TeamBusinessPick &pick) { return pick.name; };
    // The first page is the accounts the business pages hold, when any.
    PageFetch<TeamBusinessPick> loader = [ctrl](int page, QString search) -> QCoro::Task<LoadResult<QList<TeamBusinessPick>>> {
        // A gone controller answers with an empty page instead of an error. The captured ctrl is
        // read before the await and not after it, because a lambda's captures are not part of its
        // coroutine frame.
        if (!ctrl)
            co_return LoadResult<QList<TeamBusinessPick>>::loaded({});
        auto loading = ctrl->fetchFormBusinessPage(page, std::move(search));
        co_return co_await loading;
    };
    std::function<qint64(const TeamBusinessPick &)> idOf = teamBusinessPickId;
    // Does nothing, since the pick is taken whole through options.onConfirmItems; the ids alone
    // would lack the name the box shows.
    std::function<QCoro::Task<void>(QList<qint64>)> onConfirm = [](QList<qint64>) -> QCoro::Task<void> { co_return; };
    UnifiedPickerBottomSheet::Options<TeamBusinessPick> options;
    options.searchHint = u"Search business..."_s;
    if (const auto &current = m_ctrl.selectedBusiness()) {
        // The chosen business goes in as an item as well as an id, because it may be on a page not
        // loaded yet.
        options.initialSelectedIds = {teamBusinessPickId(*current)};
        options.initialSelectedItems = {*current};
    }
    options.onConfirmItems = [ctrl](QList<TeamBusinessPick> picked) { return addTeamTakeBusiness(ctrl, std::move(picked)); };
    auto picking = UnifiedPickerBottomSheet::show<TeamBusinessPick>(this, labelOf, loader, idOf, false, onConfirm,
                                                                    u"Select Business"_s, options);
    co_await picking;
}

QCoro::Task<void> AddTeamScreen::pickCountry()
{
    CountryController &countries = m_ctrl.ensurePickerLists();
    // Loading is asked first, since a list still on its way can be empty too and would be reported
    // as having no countries.
    if (countries.isLoading()) {
        addTeamBottomMessage(this, u"Loading countries..."_s);
        co_return;
    }
    if (countries.countries.isEmpty()) {
        addTeamBottomMessage(this, u"No countries available"_s);
        co_return;
    }
    const QPointer<AddTeamScreen> self(this);
    const QPointer<TeamsController> ctrl(&m_ctrl);
    std::function<QString(const QString &)> labelOf = [](const QString &name) { return name; };
    auto picking = CustomBottomSheet::showSingle<QString>(this, labelOf, countries.countries.values(), u"Country"_s);
    const auto picked = co_await picking;
    if (!self || !ctrl || !picked)
        co_return;
    // Both are set so that they agree: showValues() prefers selectedCountry and falls back on the
    // text.
    m_ctrl.selectedCountry.set(*picked);
    m_ctrl.countryFieldController.set(*picked);
}

QCoro::Task<bool> AddTeamScreen::save()
{
    if (!m_form->validate())
        co_return false;
    if (!m_ctrl.selectedRole()) {
        addTeamBottomMessage(this, u"Please select a role"_s, std::chrono::seconds(4));
        co_return false;
    }
    // The id and the guarded pointers live in the coroutine's frame, so they can be read after the
    // await even when the page is gone.
    const std::optional<qint64> id = m_id;
    const QPointer<AddTeamScreen> self(this);
    const QPointer<TeamsController> ctrl(&m_ctrl);
    // Emptied first, so a message found after a failure belongs to this save and not to an earlier
    // one.
    m_ctrl.errorMessage.set(QString());
    auto saving = m_ctrl.saveTeam(id);
    const bool ok = co_await saving;
    if (!self || !ctrl)
        co_return ok;
    if (ok) {
        // Cleared on success; after a failure it stays, so the user can try again without retyping
        // it.
        m_ctrl.passwordController.set(QString());
        customSnackBar(this, id ? u"Team member updated successfully"_s : u"Team member created successfully"_s,
                       ToastType::success);
        // The true handed back marks the visit as saved for the page that opened this one; the
        // toast comes first, while `this` is still there.
        if (auto *router = platform::Router::instance())
            router->back(true);
        co_return true;
    }
    customSnackBar(this, m_ctrl.errorMessage().isEmpty() ? u"Operation failed"_s : m_ctrl.errorMessage(), ToastType::failed);
    co_return false;
}
