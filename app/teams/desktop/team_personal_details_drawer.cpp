/*
 * Turns a member's record into an editable drawer form and sends the result back through
 * TeamsController. The opening values are worked out from the record with detected values as
 * fallback, and the form then tracks both the current values and which keys the user has touched.
 * Saving validates, builds the body from all of this and hands it to a coroutine that can outlive
 * the form. When the answer comes, the result is reported on the open drawer or, if that has
 * closed, without it.
 */
#include "app/teams/desktop/team_personal_details_drawer.h"
#include "app/teams/desktop/team_switch.h"

#include "app/auth/layout/auth_validators.h"
#include "app/auth/layout/record_email_rules.h"
#include "app/lead_screens/fields/lead_field_groups.h"
#include "app/teams/teams_controller.h"
#include "app/ui_kit/forms/edit_marks.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "app/ui_kit/phone_format.h"

#include "platform/locator/locator.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>

using namespace Qt::StringLiterals;

namespace team_personal_details {

Start start(const TeamDetails &details, const QString &detectedDialCode, const QString &detectedCountry)
{
    const TeamUser &user = details.user;
    Start result;
    result.name = user.name.trimmed();
    // With a blank name, first name "Ann" and an empty last name give "Ann " and, trimmed, "Ann".
    if (result.name.isEmpty())
        result.name = (user.firstName + u' ' + user.lastName).trimmed();
    result.email = user.email.trimmed();
    const auto split = PhoneFormat::parsePhoneNumber(user.contact);
    // A contact that can't be parsed is shown whole and untrimmed, so the user still sees what is
    // stored.
    result.phone = split ? split->number.trimmed() : user.contact;
    // The code in the stored number wins over the detected one. If both are empty, dialCode keeps
    // the default of Start; the country below follows the same order.
    if (split && !split->countryCode.isEmpty())
        result.dialCode = split->countryCode;
    else if (!detectedDialCode.trimmed().isEmpty())
        result.dialCode = detectedDialCode.trimmed();
    if (const QString country = details.country.trimmed(); !country.isEmpty())
        result.country = country;
    else if (!detectedCountry.trimmed().isEmpty())
        result.country = detectedCountry.trimmed();
    result.ndaSigned = user.ndaSigned;
    result.partnershipAgreement = user.partnershipAgreement;
    result.stored = details.stored;
    return result;
}

// Builds the update from plain values, without touching widgets. The stored phone and the opening
// dial code go to joinLeadPhone() beside the current ones, so it can compare what the user left
// with what was there. A country that was never set goes in as an empty string.
edit_body::EditBody body(const QString &name, const QString &email, const QString &phone,
                         const std::optional<QString> &dialCode, const std::optional<QString> &country, bool ndaSigned,
                         bool partnershipAgreement, const QString &storedPhone,
                         const std::optional<QString> &startDialCode, const StoredRecord &stored,
                         const edit_body::EditedKeys &edited)
{
    std::optional<QString> dial = dialCode;
    if (dial)
        dial = dial->trimmed();
    edit_body::EditBody body(stored, edited);
    putMemberDetails(body, {name, email, joinLeadPhone(dial, phone, storedPhone, startDialCode),
                            country.value_or(QString()), ndaSigned, partnershipAgreement});
    return body;
}

} // namespace team_personal_details

namespace {

// The form inside the drawer. Pickers and switches write into members as they change, while name,
// email and number stay in their fields until save() reads them. m_edited collects the keys of the
// changed values under the names the update body uses.
class TeamPersonalDetailsForm : public QWidget
{
public:
    TeamPersonalDetailsForm(const TeamDetails &details, std::function<void()> onSaved)
        : m_id(details.id), m_onSaved(std::move(onSaved))
    {
        setObjectName(u"teamPersonalDetailsForm"_s);
        auto &countries = platform::Locator::instance().findOrPut<CountryController>(
            [] { return std::make_unique<CountryController>(); });
        const auto values = team_personal_details::start(details, countries.dialCode(), countries.countryName());
        m_dialCode = values.dialCode;
        // Kept apart from m_dialCode, which follows the picker, so that the body can still be
        // given the opening code.
        m_startDialCode = values.dialCode;
        m_storedPhone = details.user.contact;
        m_country = values.country;
        m_stored = values.stored;
        m_nda = values.ndaSigned;
        m_partnership = values.partnershipAgreement;

        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);
        m_header = new EditDrawerHeader(u"Edit Personal Details"_s, u"UPDATE"_s, [this] { closeDesktopEditDrawer(this); },
                                        [this] { save(); });
        outer->addWidget(m_header);
        auto *content = new QWidget;
        m_column = new QVBoxLayout(content);
        m_column->setContentsMargins(20, 16, 20, 20);
        m_column->setSpacing(4);
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(content);
        outer->addWidget(scroll, 1);

        m_name = new DrawerTextField(u"eg: John Doe"_s, DrawerTextField::KeyboardType::Text,
                                     [](const QString &text) -> std::optional<QString> {
                                         if (text.trimmed().isEmpty())
                                             return u"Please enter name"_s;
                                         return std::nullopt;
                                     });
        m_name->setObjectName(u"name"_s);
        m_name->setText(values.name);
        // Edit marking is attached after setText(), so the prefill is in place before changes
        // start to count; the other text fields keep the same order.
        edit_body::markTextEdits(m_name, m_edited, u"contactPerson"_s);
        addField(u"Name"_s, m_name, true);
        m_email = new DrawerTextField(u"eg: john.doe@example.com"_s, DrawerTextField::KeyboardType::Email,
                                      &recordEmailRule);
        m_email->setObjectName(u"email"_s);
        m_email->setText(values.email);
        edit_body::markTextEdits(m_email, m_edited, u"email"_s);
        addField(u"Email"_s, m_email, true);
        m_phone = new PhoneNumberField(m_dialCode.value_or(QString()), u"eg: 1234567890"_s);
        m_phone->setObjectName(u"contact"_s);
        m_phone->setFieldHeight(44);
        m_phone->setNumber(values.phone);
        edit_body::markTextEdits(m_phone, m_edited, u"phone"_s);
        m_phone->setOnDialCodeChanged([this](const QString &code) {
            m_dialCode = heldDialCode(code);
            // The dial code and the number are joined into one phone value, so changing the code
            // alone has to mark the phone as edited.
            m_edited.mark(u"phone"_s);
        });
        addField(u"Contact"_s, m_phone, false);

        m_picker = new DrawerPickerField<QString>(m_country, u"India"_s, {}, [this](const QString &name) {
            m_country = name;
            m_edited.mark(u"country"_s);
        });
        m_picker->setObjectName(u"country"_s);
        addField(u"Country"_s, m_picker, false);
        // The list and the loading flag can change separately, and either one runs this refill of
        // both items and hint. The capture of countries refers to the controller itself, not to
        // the constructor's local name, so it stays usable after the constructor returns.
        const auto refill = [this, &countries] {
            m_picker->setItems(countries.countries());
            m_picker->setHint(countries.isLoading() ? u"Loading countries…"_s : u"India"_s);
        };
        countries.countries.watch(this, refill);
        countries.isLoading.watch(this, refill);
        // Shows the present state once by hand, before loading is asked for; the watchers above
        // are already in place for what follows.
        refill();
        countries.ensureCountries();

        addToggle(u"ndaSigned"_s, u"NDA Signed"_s, m_nda);
        addToggle(u"partnershipAgreement"_s, u"Partnership Agreement"_s, m_partnership);
        m_column->addStretch(1);
    }

    // Called when the drawer has finished. The widget may exist for a while after that, so a
    // pending save needs this flag as well as a null check.
    void markClosed() { m_shown = false; }
    bool isSaving() const { return m_saving; }

    void save()
    {
        if (m_saving)
            return;
        // Both fields are validated before either result is tested; joining the calls with &&
        // would skip the email check whenever the name fails.
        const bool nameOk = m_name->validate();
        const bool emailOk = m_email->validate();
        if (!nameOk || !emailOk) {
            customSnackBar(this, u"Please fill all required fields"_s, ToastType::failed);
            return;
        }
        setSaving(true);
        // The body is built from the fields now, so typing during the request does not change what
        // is sent. Dropping the returned task does not cancel the coroutine, which runs on by
        // itself.
        [[maybe_unused]] auto sending = send(QPointer<TeamPersonalDetailsForm>(this), m_id,
                                             team_personal_details::body(m_name->text(), m_email->text(), m_phone->number(),
                                                                         m_dialCode, m_country, m_nda, m_partnership,
                                                                         m_storedPhone, m_startDialCode, m_stored,
                                                                         m_edited),
                                             m_onSaved);
    }

private:
    void addField(const QString &caption, QWidget *field, bool required)
    {
        m_column->addWidget(new DrawerFieldLabel(caption, required));
        m_column->addWidget(field);
        m_column->addSpacing(12);
    }

    // The switch writes into value through a reference kept by the connection, so value must be a
    // member of this form and never a local of the caller.
    void addToggle(const QString &key, const QString &caption, bool &value)
    {
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 4, 0, 4);
        auto *label = new QLabel(caption);
        label->setStyleSheet(u"color:#374151;font-size:13px;"_s);
        line->addWidget(label);
        line->addStretch();
        // The caption on the left, a switch on the right.
        auto *toggle = new TeamSwitch;
        toggle->setObjectName(key);
        toggle->setChecked(value);
        connect(toggle, &QCheckBox::toggled, this, [&value](bool on) { value = on; });
        // Uses clicked, which setChecked() does not emit, so only a user's press marks the key,
        // while toggled above keeps the value in step with either. A key other than "ndaSigned"
        // maps to "partnership_agreement", so a third switch would need its own case here.
        edit_body::markOnChange(toggle, &QCheckBox::clicked, m_edited,
                                key == u"ndaSigned" ? u"nda_signed"_s : u"partnership_agreement"_s);
        line->addWidget(toggle);
        m_column->addWidget(row);
    }

    void setSaving(bool saving)
    {
        m_saving = saving;
        m_header->setBusy(saving);
    }

    // Static, with its arguments taken by value, because the form can be destroyed while the
    // request is pending. onSaved is a copy for the same reason: the member would go with the
    // form. self is checked again after each point where the form may have gone.
    static QCoro::Task<void> send(QPointer<TeamPersonalDetailsForm> self, qint64 id, edit_body::EditBody payload,
                                  std::function<void()> onSaved)
    {
        TeamsController &controller = TeamsController::findOrPut();
        QPointer<TeamsController> teams(&controller);
        bool ok = false;
        QString failure;
        try {
            // Cleared first, so that a message left by an earlier request is not reported as the
            // reason for this one.
            controller.errorMessage.set(QString());
            // The call is made before the await: its arguments then live
            // in the coroutine, not in the awaiting expression.
            auto updating = controller.updateTeam(id, std::move(payload));
            ok = co_await updating;
            if (!ok && teams)
                failure = teams->errorMessage();
            // The fallback text is also set after a success, which is harmless because failure is
            // read only when ok is false.
            if (failure.isEmpty())
                failure = u"Failed to update personal details"_s;
        } catch (const std::exception &error) {
            // An exception leaves ok false, so it takes the same path below as a refused update.
            failure = u"Error updating personal details: "_s + QString::fromUtf8(error.what());
        }
        // Covers both a form already destroyed and one whose drawer has closed but which is not
        // yet deleted. The outcome is still settled, so a late success refreshes the caller and a
        // late failure is not lost.
        if (!self || !self->m_shown) {
            settleClosedDetailsSave(ok, failure, onSaved);
            co_return;
        }
        if (ok) {
            // The parent is read before closing, because the form may no longer be there to ask
            // when the success toast is shown.
            QWidget *context = self->parentWidget();
            closeDesktopEditDrawer(self);
            if (onSaved)
                onSaved();
            customSnackBar(context, u"Personal details updated successfully"_s, ToastType::success);
            // Closing the drawer or running onSaved() may have ended the form, so it is tested
            // again before the busy state is reset.
            if (!self || !self->m_shown)
                co_return;
        } else {
            // The drawer stays open with the user's entries, and the reset below lets them try
            // again.
            customSnackBar(self, failure, ToastType::failed);
        }
        self->setSaving(false);
    }

    qint64 m_id;
    std::function<void()> m_onSaved;
    EditDrawerHeader *m_header = nullptr;
    QVBoxLayout *m_column = nullptr;
    DrawerTextField *m_name = nullptr;
    DrawerTextField *m_email = nullptr;
    PhoneNumberField *m_phone = nullptr;
    DrawerPickerField<QString> *m_picker = nullptr;
    std::optional<QString> m_dialCode;
    std::optional<QString> m_startDialCode; // the code the phone opened with
    QString m_storedPhone;
    StoredRecord m_stored;
    edit_body::EditedKeys m_edited;
    std::optional<QString> m_country;
    bool m_nda = false;
    bool m_partnership = false;
    bool m_saving = false;
    // True from construction, before the drawer is shown, and never set back to true once
    // markClosed() has cleared it.
    bool m_shown = true;
};

// Waits for the drawer to finish and then marks the form closed. The drawer may have destroyed the
// form by then, hence the weak pointer taken before the await.
QCoro::Task<void> teamPersonalDetailsOpen(QWidget *context, TeamPersonalDetailsForm *form)
{
    const QPointer<TeamPersonalDetailsForm> ref(form);
    co_await showDesktopEditDrawer(context, form);
    if (ref)
        ref->markClosed();
}

} // namespace

// Reports a save whose form has gone: a success runs the callback with no toast, a success without
// a callback does nothing, and a failure shows a toast that needs no widget.
void settleClosedDetailsSave(bool saved, const QString &failure, const std::function<void()> &onSaved)
{
    if (saved && onSaved)
        onSaved();
    else if (!saved)
        customSnackBar(failure, ToastType::failed);
}

void showTeamPersonalDetailsEditDrawer(QWidget *context, std::function<void()> onSaved, const TeamDetails &details)
{
    // The form reads details only while it is being constructed, so the caller's record need not
    // outlive this call.
    [[maybe_unused]] auto opening = teamPersonalDetailsOpen(context, new TeamPersonalDetailsForm(details, std::move(onSaved)));
}
