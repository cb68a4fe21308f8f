/*
 * Builds three settings pages on one base, which takes a copy of the configuration, owns the save
 * button and runs the save. A derived constructor fills its fields from that copy first and only
 * then hooks up the edit marks, so that m_edited holds the user's changes and not the initial
 * fill. On save the derived body() combines the stored record, the marks and the current field
 * contents, and the controller sends the result. A successful save closes the page; a failed one
 * leaves it open with its edits and marks in place, ready for another try.
 */
#include "app/pelmora/ui/setup/pelmora_config_screens.h"
#include "app/ui_kit/widgets/pill_round.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/pelmora/controllers/pelmora_v2_controller.h"
#include "app/pelmora/ui/pelmora_widgets.h"
#include "app/pelmora/ui/setup/pelmora_setup_kit.h"
#include "app/pelmora/ui/setup/pelmora_setup_logic.h"
#include "app/ui_kit/forms/edit_marks.h"
#include "app/ui_kit/overlay/time_zone_picker_field.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/layout_clear.h"
#include "platform/text/plain_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// border:none keeps a label from also drawing a border that an enclosing card's style sheet might
// pass down to its children.
const QString kConfigLabel = u"font-size:13px;font-weight:600;color:#374151;border:none;"_s;
const QString kConfigNote = u"font-size:12px;color:#6B7280;border:none;"_s;

// The "Run on" chips: filled with the accent and white semibold text when
// chosen, white with a light border otherwise, blending between the two looks
// when their day is chosen or dropped.
PelmoraChipLook::Style configDayChipLook()
{
    // The first triple of colours is the look of a dropped day (background, border, text), the
    // second that of a chosen one. The 16px radius here goes with the 16 given to keepPillRound in
    // the schedule constructor; change the two together.
    return PelmoraChipLook::Style{{QColor(0xFF, 0xFF, 0xFF), QColor(0xE5, 0xE7, 0xEB), QColor(0x6B, 0x72, 0x80)},
                                  {QColor(0x21, 0x96, 0xF3), QColor(0x21, 0x96, 0xF3), QColor(0xFF, 0xFF, 0xFF)},
                                  u"border-radius:16px;padding:6px 14px;font-size:13px;"_s,
                                  160};
}

// Wraps, so that a long note grows downwards instead of forcing its column wider.
QLabel *configNote(const QString &text, QWidget *parent)
{
    QLabel *note = pelmora_setup::label(text, kConfigNote, parent);
    note->setWordWrap(true);
    return note;
}

} // namespace

// ---- Shared ------------------------------------------------------------------------

PelmoraConfigEditor::PelmoraConfigEditor(const QString &name, const QString &title, QWidget *parent) : QWidget(parent)
{
    // Read once, as a copy: a configuration that changes later in the controller does not reach an
    // open page. It may be empty, in which case the derived pages show default or empty fields and
    // save() returns without sending.
    m_config = pelmora_setup::controller().config();
    m_column = pelmora_setup::pageFrame(this, name, title);
    m_saveButton = new pelmora_setup::FloatingSaveButton(this);
    // The coroutine starts at once and carries on after the returned task goes out of scope, so
    // the click handler neither waits for it nor keeps it.
    connect(m_saveButton, &QToolButton::clicked, this, [this] { [[maybe_unused]] auto saving = save(); });
}

// Sends the edits once and reports the outcome. Everything needed after the wait is either guarded
// by a QPointer or copied beforehand, because the user can leave the page while the request is
// running.
QCoro::Task<void> PelmoraConfigEditor::save()
{
    // No suspension lies between this check and setting m_saving, so a second click cannot slip
    // through. The m_config check also protects stored(), which body() calls and which asserts
    // that there is a configuration.
    if (m_saving || !m_config)
        co_return;
    const QPointer<PelmoraConfigEditor> alive(this);
    m_saving = true;
    m_saveButton->setBusy(true);
    // Taken now because window() cannot be asked once the page is gone; the window itself usually
    // outlives the page and can still show the message.
    const QPointer<QWidget> win(window());
    // A local copy, since m_failure dies with the page and is needed in the branch where the page
    // no longer exists.
    const QString failure = m_failure;
    // The id and the body are both evaluated before the coroutine suspends, so text typed during
    // the wait is not part of this request.
    const bool ok = co_await pelmora_setup::controller().saveConfig(m_config->id, body());
    if (!alive) {
        // Left meanwhile: a saved edit needs no word, but a refused one is
        // still told, in the window, so that it is not taken as saved.
        if (!ok)
            pelmora_setup::toast(win, failure, ToastType::failed);
        co_return;
    }
    // Released on both outcomes, so that after a failure the button works again. m_edited is left
    // as it is, and a retry covers the same keys.
    m_saving = false;
    m_saveButton->setBusy(false);
    if (ok) {
        pelmora_setup::closePage(this);
        pelmora_setup::toast(win, m_success, ToastType::success);
    } else {
        pelmora_setup::toast(win, m_failure, ToastType::failed);
    }
}

// ---- Schedule ----------------------------------------------------------------------

PelmoraV2ScheduleScreen::PelmoraV2ScheduleScreen(QWidget *parent)
    : PelmoraConfigEditor(u"pelmoraScheduleScreen"_s, u"Schedule"_s, parent)
{
    m_success = u"Schedule settings updated"_s;
    m_failure = u"Failed to save settings"_s;
    // Without a loaded configuration the fields take the values of a default PelmoraV2Config, so
    // the code below needs no null checks.
    const PelmoraV2Config c = m_config.value_or(PelmoraV2Config{});
    m_timezoneZone.set(c.timezone);
    // A zone that is not in the list is shown by its raw stored name rather than as an empty
    // field.
    const TimeZoneEntry *zone = findTimeZone(c.timezone);
    m_timezoneLabel.set(zone ? zone->label : c.timezone);
    m_discoveryMode.set(pelmora_setup::toDiscoveryLabel(c.discoveryMode));
    m_sendMode.set(pelmora_setup::toSendLabel(c.sendMode));
    // Has to be filled before the day chips are built, since each chip takes its checked state
    // from this list.
    m_runDays = pelmora_setup::toUiRunDays(c.runDays);

    m_enrichTime = timeField(u"06:00"_s, u"enrichTime"_s, c.enrichTime, u"enrich_time"_s);
    m_column->addWidget(field(u"Enrich and Discovery time"_s, m_enrichTime, u"When the daily discovery + draft run kicks off"_s));
    // The picker works on the two values directly: the zone is what body() sends, the label is
    // what people read. Only the zone is watched for edits further down.
    auto *zonePicker = new TimeZonePickerField(u"Timezone"_s, m_timezoneZone, m_timezoneLabel, QColor(0xE2, 0xE8, 0xF0), 8,
                                               QColor(Qt::white), this);
    zonePicker->setObjectName(u"scheduleTimezone"_s);
    m_column->addWidget(field(u"Timezone"_s, zonePicker));
    m_windowStart = timeField(u"09:00"_s, u"windowStart"_s, c.windowStart, u"window_start"_s);
    m_column->addWidget(field(u"Send window — start"_s, m_windowStart));
    m_windowEnd = timeField(u"17:00"_s, u"windowEnd"_s, c.windowEnd, u"window_end"_s);
    m_column->addWidget(field(u"Send window — end"_s, m_windowEnd, u"Emails are spaced randomly across this window"_s));
    m_maxCompanies = limitField(u"25"_s, u"maxCompanies"_s, c.maxCompanies);
    m_column->addWidget(field(u"Max companies / day"_s, m_maxCompanies));
    m_maxEmails = limitField(u"120"_s, u"maxEmails"_s, c.maxEmails);
    m_column->addWidget(field(u"Max emails / day"_s, m_maxEmails));
    m_maxPeople = limitField(u"2"_s, u"maxPeople"_s, c.maxPeoplePerCompany);
    m_column->addWidget(field(u"Max people / company"_s, m_maxPeople, u"Contacts to discover per company, across all target roles"_s));

    // The segment labels must match the texts that toDiscoveryLabel yields, as the switch and the
    // value share the label itself and not an index.
    m_column->addWidget(sectionRow({u"Scheduler"_s, u"Manual"_s}, m_discoveryMode,
                                   u"How companies & contacts are found and drafted"_s, u"Discovery"_s, u"discoveryMode"_s));
    m_column->addWidget(pelmora_setup::label(u"Run on"_s, kConfigLabel, this));
    auto *chips = new QWidget(this);
    auto *flow = new FlowLayout(chips, 8, 8);
    // Each name serves as chip text, as the end of the object name (runDayMon, for example) and as
    // the entry looked up in m_runDays, so a renamed day must also be renamed in the pelmora_setup
    // helpers.
    for (const QString &day : {u"Every day"_s, u"Mon"_s, u"Tue"_s, u"Wed"_s, u"Thu"_s, u"Fri"_s, u"Sat"_s, u"Sun"_s}) {
        auto *chip = new QPushButton(platform::mnemonicSafe(day), chips);
        chip->setObjectName(u"runDay"_s + day);
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        // Set before the look is created, because the look takes its starting point from
        // isChecked(): 1.0 for a chosen day, 0.0 for any other. A stored day thus opens in its
        // chosen colours without blending in.
        chip->setChecked(m_runDays.contains(day));
        (new PelmoraChipLook(chip, configDayChipLook(), chip->isChecked() ? 1.0 : 0.0))->followChecked();
        keepPillRound(chip, 16);
        // Connected to clicked and not toggled: setChecked() in refreshDays() emits toggled but
        // not clicked, so a refresh cannot call toggleDay() again.
        connect(chip, &QPushButton::clicked, this, [this, day] { toggleDay(day); });
        flow->addWidget(chip);
        m_dayChips.append(chip);
    }
    m_column->addWidget(chips);
    m_column->addWidget(configNote(u"Auto-discovery fires at the Enrich time above, on the selected days."_s, this));
    m_column->addWidget(sectionRow({u"Auto-send"_s, u"Hold for me"_s}, m_sendMode, u"What happens to drafted emails"_s,
                                   u"Sending"_s, u"sendMode"_s));
    m_holdNote = pelmora_setup::card(this, u"holdNote"_s);
    auto *noteRow = new QHBoxLayout(m_holdNote);
    noteRow->setContentsMargins(12, 10, 12, 10);
    auto *note = new QLabel(m_holdNote);
    note->setTextFormat(Qt::RichText);
    note->setWordWrap(true);
    note->setStyleSheet(u"font-size:13px;color:#374151;border:none;"_s);
    note->setText(u"Drafts stay <b>pending</b> — send or schedule them yourself from Pipeline / Leads."_s);
    noteRow->addWidget(note);
    m_column->addWidget(m_holdNote);
    // The note follows the mode whether the switch or setSendMode() changes it. The comparison is
    // with the exact segment label, so "Hold for me" must read the same in the segment list, here
    // and in the next statement.
    m_sendMode.watch(this, [this](const QString &mode) { m_holdNote->setVisible(mode == u"Hold for me"); });
    // Sets the state for the stored mode, which was assigned before the watch existed.
    m_holdNote->setVisible(m_sendMode() == u"Hold for me");
    m_column->addSpacing(80);
    m_column->addStretch(1);
    refreshDays();
    // From here on a change is the user's.
    // The three times are marked by their picks (pickTime).
    edit_body::markTextEdits(m_maxCompanies, m_edited, u"max_companies"_s);
    edit_body::markTextEdits(m_maxEmails, m_edited, u"max_emails"_s);
    edit_body::markTextEdits(m_maxPeople, m_edited, u"max_people_per_company"_s);
    m_timezoneZone.watch(this, [this] { m_edited.mark(u"timezone"_s); });
    // This also catches setDiscoveryMode(), which writes to the same value as the switch; a call
    // to it counts as an edit.
    m_discoveryMode.watch(this, [this] { m_edited.mark(u"discovery_mode"_s); });
    m_sendMode.watch(this, [this] { m_edited.mark(u"send_mode"_s); });
}

// Stacks label, control and optional note into one block. The control is created with the screen
// as parent and moves to the block when it is added to the layout, so the block then owns it.
QWidget *PelmoraV2ScheduleScreen::field(const QString &label, QWidget *control, const QString &note)
{
    auto *box = new QWidget(this);
    auto *stack = new QVBoxLayout(box);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(6);
    stack->addWidget(pelmora_setup::label(label, kConfigLabel, box));
    stack->addWidget(control);
    if (!note.isEmpty())
        stack->addWidget(configNote(note, box));
    return box;
}

// Makes a field that cannot be typed into. Its text is either the stored time or what pickTime()
// writes, so body() never meets a half-typed time.
AppTextField *PelmoraV2ScheduleScreen::timeField(const QString &hint, const QString &name, const QString &text,
                                                const QString &key)
{
    auto *f = new AppTextField(hint, this);
    f->setObjectName(name);
    f->setRadius(8);
    f->setReadOnly(true);
    f->setText(text);
    QLabel *clock = app_icon::view(u"clock"_s, 18, QColor(0x6B, 0x72, 0x80), f);
    // Lets a click on the clock pass through to the field below, so that tapping the icon opens
    // the picker as well.
    clock->setAttribute(Qt::WA_TransparentForMouseEvents);
    f->setSuffixWidget(clock);
    connect(f, &AppTextField::tapped, this, [this, f, key] { [[maybe_unused]] auto picking = pickTime(f, key); });
    return f;
}

// Makes a number field that takes digits only. No upper or lower bound is applied here; the text
// goes to scheduleBody() as it stands.
AppTextField *PelmoraV2ScheduleScreen::limitField(const QString &hint, const QString &name, int value)
{
    auto *f = new AppTextField(hint, this);
    f->setObjectName(name);
    f->setRadius(8);
    f->setKeyboardType(AppTextField::KeyboardType::Number);
    // The star lets the empty text pass too, so the user can clear the field before typing a new
    // number. The field is the validator's parent and deletes it.
    f->setInputValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d*"_s), f));
    f->setText(pelmora_setup::limitFieldText(value));
    return f;
}

// Lays out title and subtitle on the left and a switch bound to value on the right, under a
// divider. The switch is given the address of value, so callers must pass a member of the screen
// and not a local.
QWidget *PelmoraV2ScheduleScreen::sectionRow(const QStringList &segments, platform::RxString &value,
                                             const QString &subtitle, const QString &title, const QString &name)
{
    auto *box = new QWidget(this);
    auto *stack = new QVBoxLayout(box);
    stack->setContentsMargins(0, 8, 0, 0);
    stack->addWidget(pelmora_setup::divider(box));
    auto *row = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->addWidget(pelmora_setup::label(title, u"font-size:14px;font-weight:600;color:#1F2937;border:none;"_s, box));
    texts->addWidget(configNote(subtitle, box));
    row->addLayout(texts, 1);
    // The kit's two-segment switch, bound to the value: a tap sets it to the
    // segment's label.
    TabSwitcher::Params params;
    params.labels = segments;
    params.label = &value;
    params.trackHeight = 40;
    params.segmentHeight = 32;
    params.fontSize = 13;
    auto *segmentSwitch = new TabSwitcher(params, box);
    segmentSwitch->setObjectName(name);
    // Gives the segments names such as sendMode_Auto-send, built from the switch's name and the
    // segment's label.
    for (int i = 0; i < segmentSwitch->count(); ++i)
        segmentSwitch->segment(i)->setObjectName(name + u"_"_s + segments.at(i));
    row->addWidget(segmentSwitch, 0, Qt::AlignVCenter);
    stack->addLayout(row);
    return box;
}

// Opens the picker at the field's current time and writes the choice back. The key is taken by
// value because the coroutine still needs it after the wait, when a reference to the caller's
// string might no longer hold.
QCoro::Task<void> PelmoraV2ScheduleScreen::pickTime(AppTextField *target, QString key)
{
    const QPointer<AppTextField> alive(target);
    const auto [hour, minute] = pelmora_setup::timeFieldParts(target->text());
    // QTime is invalid for hour 24 or minute 60, so the remainder wraps them: parts 24 and 60 both
    // become 0.
    const std::optional<QTime> picked = co_await pelmora_setup::pickTime(target, QTime(hour % 24, minute % 60));
    // Leaves text and marks untouched when the picker was dismissed or the field is gone. The
    // field is a descendant of the screen, so while it lives m_edited may be used too.
    if (!alive || !picked)
        co_return;
    alive->setText(pelmora_setup::timeFieldText(picked->hour(), picked->minute()));
    // A time picked for the field is the user's edit of it.
    m_edited.mark(key);
}

// Replaces the whole list of days with the one the helper returns, so a single click may change
// several chips. It is marked as an edit even if a second click restores the first state.
void PelmoraV2ScheduleScreen::toggleDay(const QString &label)
{
    m_runDays = pelmora_setup::toggleDay(m_runDays, label);
    m_edited.mark(u"run_days"_s);
    refreshDays();
}

// Brings each chip in line with m_runDays. This is needed even for the clicked chip, because a
// checkable button has already flipped itself before clicked arrives, and the helper may have
// decided otherwise.
void PelmoraV2ScheduleScreen::refreshDays()
{
    for (QPushButton *chip : m_dayChips)
        chip->setChecked(m_runDays.contains(chip->text()));
}

// Collects what the fields show, texts and labels alike, and leaves the conversion to stored
// values to scheduleBody(). It calls stored(), so it may run only when a configuration was loaded.
edit_body::EditBody PelmoraV2ScheduleScreen::body() const
{
    pelmora_setup::ScheduleForm form;
    form.timezone = m_timezoneZone();
    form.enrichTime = m_enrichTime->text();
    form.windowStart = m_windowStart->text();
    form.windowEnd = m_windowEnd->text();
    form.maxCompanies = m_maxCompanies->text();
    form.maxEmails = m_maxEmails->text();
    form.maxPeople = m_maxPeople->text();
    form.discoveryLabel = m_discoveryMode();
    form.sendLabel = m_sendMode();
    form.runDayLabels = m_runDays;
    return pelmora_setup::scheduleBody(form, stored(), m_edited);
}

// ---- Targeting ---------------------------------------------------------------------

PelmoraV2TargetingScreen::PelmoraV2TargetingScreen(QWidget *parent)
    : PelmoraConfigEditor(u"pelmoraTargetingScreen"_s, u"Targeting"_s, parent)
{
    m_success = u"Targeting settings updated"_s;
    m_failure = u"Failed to save targeting settings"_s;
    m_column->addWidget(pelmora_setup::label(u"Discovery prompt"_s, kConfigLabel, this));
    m_prompt = new AppTextField(u"e.g. Series A–C B2B SaaS companies in North America..."_s, this);
    m_prompt->setObjectName(u"targetingPrompt"_s);
    m_prompt->setKeyboardType(AppTextField::KeyboardType::Multiline);
    m_prompt->setLines(4, 5);
    m_prompt->setRadius(8);
    m_prompt->setText(m_config ? m_config->prompt : QString());
    m_column->addWidget(m_prompt);
    m_column->addWidget(configNote(u"Free text — describe the kind of companies Pelmora should find."_s, this));
    m_column->addWidget(pelmora_setup::label(u"Target roles"_s, kConfigLabel, this));
    m_rolesField = new AppTextField(u"CTO, VP Engineering, Head of Platform"_s, this);
    m_rolesField->setObjectName(u"targetingRoles"_s);
    m_rolesField->setKeyboardType(AppTextField::KeyboardType::Multiline);
    m_rolesField->setLines(3, 4);
    m_rolesField->setRadius(8);
    m_rolesField->setText(m_config ? m_config->roles : QString());
    m_column->addWidget(m_rolesField);
    m_column->addWidget(configNote(u"Comma-separated. People matching these titles get enriched."_s, this));
    m_chips = new QWidget(this);
    m_chips->setObjectName(u"roleChips"_s);
    // The layout belongs to m_chips and is fetched later through m_chips->layout(), so no member
    // is kept for it.
    new FlowLayout(m_chips, 6, 6);
    m_column->addWidget(m_chips);
    m_column->addSpacing(80);
    m_column->addStretch(1);
    pelmora_setup::onTextChanged(m_rolesField, this, [this] { onRolesChanged(); });
    // The stored roles were set before the handler was attached, so the first chips have to be
    // drawn by this call.
    onRolesChanged();
    edit_body::markTextEdits(m_prompt, m_edited, u"prompt"_s);
    edit_body::markTextEdits(m_rolesField, m_edited, u"roles"_s);
}

// Rebuilds all chips from the text at each change instead of comparing old and new. The chips only
// mirror the field; nothing is saved from them.
void PelmoraV2TargetingScreen::onRolesChanged()
{
    m_roles = pelmora_setup::parseRoles(m_rolesField->text());
    // The old chips have to go first, or each keystroke would add another full set behind them.
    clearLayoutNow(m_chips->layout());
    for (const QString &role : m_roles) {
        // The alpha in a Qt style sheet counts to 255 here, so 31 gives a tint of about 12 percent
        // behind the blue text.
        QLabel *chip = pelmora_setup::pill(role, u"#2196F3"_s, u"rgba(33,150,243,31)"_s, m_chips);
        chip->setObjectName(u"roleChip"_s);
        m_chips->layout()->addWidget(chip);
    }
    // With no roles the empty strip is hidden, so the column keeps no gap for it.
    m_chips->setVisible(!m_roles.isEmpty());
}

// Sends the roles as the one text the user typed, trimmed at both ends, and not as the parsed
// list: "CTO, VP Engineering " goes out as "CTO, VP Engineering".
edit_body::EditBody PelmoraV2TargetingScreen::body() const
{
    edit_body::EditBody body(stored(), m_edited);
    body.put(u"prompt"_s, m_prompt->text().trimmed());
    body.put(u"roles"_s, m_rolesField->text().trimmed());
    return body;
}

// ---- Test mode ---------------------------------------------------------------------

PelmoraV2TestModeScreen::PelmoraV2TestModeScreen(QWidget *parent)
    : PelmoraConfigEditor(u"pelmoraTestModeScreen"_s, u"Test Mode"_s, parent)
{
    m_success = u"Test mode settings updated"_s;
    m_failure = u"Failed to save test mode settings"_s;
    QFrame *box = pelmora_setup::card(this, u"testModeCard"_s);
    auto *stack = new QVBoxLayout(box);
    stack->setContentsMargins(14, 12, 14, 14);
    stack->setSpacing(8);
    stack->addWidget(pelmora_setup::label(u"Override-to email"_s, kConfigLabel, box));
    m_overrideEmail = new AppTextField(u"test-inbox@example.com"_s, box);
    m_overrideEmail->setObjectName(u"overrideEmail"_s);
    m_overrideEmail->setKeyboardType(AppTextField::KeyboardType::Email);
    m_overrideEmail->setRadius(8);
    m_overrideEmail->setText(m_config ? m_config->overrideEmail : QString());
    stack->addWidget(m_overrideEmail);
    stack->addWidget(configNote(u"When set, every outreach send routes here instead of the real recipient. Leave blank in "
                                "production."_s,
                                box));
    m_column->addWidget(box);
    m_column->addStretch(1);
    edit_body::markTextEdits(m_overrideEmail, m_edited, u"override_email"_s);
}

edit_body::EditBody PelmoraV2TestModeScreen::body() const
{
    // An emptied address clears the override.
    const QString address = m_overrideEmail->text().trimmed();
    // Both cases put the key, so clearing the field is an edit like any other. A field holding
    // only spaces trims to nothing and is sent as JSON null, not as an empty string.
    edit_body::EditBody body(stored(), m_edited);
    body.put(u"override_email"_s,
             address.isEmpty() ? platform::OrderedJsonValue(nullptr) : platform::OrderedJsonValue(address));
    return body;
}
