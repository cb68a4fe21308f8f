/*
 * Builds the sender form from small builder methods that store their input widgets in members,
 * then shows the field group of the chosen kind and hides the other two. A passed-in sender puts
 * the page in edit mode: its values are copied into the widgets before edit tracking is attached.
 * The linked Google accounts load in a coroutine that starts in the constructor and switches a
 * stacked widget between loading, empty, list and error pages. On submit the widgets are read into
 * one SenderForm, which is validated, confirmed if needed and passed to the controller. The
 * coroutines check that the screen still exists after each wait, before touching its members.
 */
#include "app/pelmora/ui/setup/pelmora_add_sender_screen.h"

#include "app/lists/table/dt_chevron_combo_box.h"
#include "app/lists/table/dt_load_error.h"
#include "app/pelmora/controllers/pelmora_v2_controller.h"
#include "app/pelmora/data/pelmora_v2_service.h"
#include "app/pelmora/ui/setup/pelmora_setup_kit.h"
#include "app/ui_kit/forms/edit_marks.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/primary_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using pelmora_setup::Encryption;
using pelmora_setup::SenderKind;

namespace {

// Ends in a semicolon so that callers can append further declarations, as warmupGrid() does with
// "border:none;".
const QString kAddSenderGrey = u"font-size:12px;color:#6B7280;"_s;

// What one kind chip shows, along with the object name given to its button.
struct AddSenderKindLook
{
    SenderKind kind;
    QString label;
    QString subtitle;
    QString color;
    QString tint;
    QString name;
};

// The order here sets the chips' left-to-right order and nothing else, since typeSelector() files
// each chip under addSenderKindIndex() rather than under its position in this array.
const std::array<AddSenderKindLook, 3> &addSenderKinds()
{
    static const std::array<AddSenderKindLook, 3> kinds{{
        {SenderKind::Resend, u"Resend"_s, u"API-based, fastest setup"_s, u"#4F46E5"_s, u"#EEF2FF"_s, u"senderKindResend"_s},
        {SenderKind::Smtp, u"SMTP"_s, u"Any mailbox via SMTP"_s, u"#16A34A"_s, u"#DCFCE7"_s, u"senderKindSmtp"_s},
        {SenderKind::Gmail, u"Gmail"_s, u"Connected Google account"_s, u"#DC2626"_s, u"#FEE2E2"_s, u"senderKindGmail"_s},
    }};
    return kinds;
}

// Gives the slot of a kind in both m_kindChips and m_kindFields. Whatever is neither Resend nor
// Smtp lands in slot 2, so a new kind would share Gmail's slot until this mapping and both arrays
// are extended.
int addSenderKindIndex(SenderKind kind)
{
    return kind == SenderKind::Resend ? 0 : kind == SenderKind::Smtp ? 1 : 2;
}

// A drop-down drawn as the form's fields are: white, outlined, with a chevron.
QComboBox *addSenderDropdown(const QString &name, QWidget *parent)
{
    auto *box = new DtChevronComboBox(parent);
    box->setObjectName(name);
    box->setMinimumHeight(48);
    box->setCursor(Qt::PointingHandCursor);
    box->setStyleSheet(u"QComboBox{background:#FFFFFF;border:1px solid #E2E8F0;border-radius:8px;padding:0 12px;"
                       "font-size:15px;color:#1F2937;}QComboBox:focus{border-color:#2196F3;}"_s
                       + DtChevronComboBox::arrowPlaceStyle());
    return box;
}

AppTextField *addSenderText(const QString &hint, const QString &name, QWidget *parent)
{
    auto *field = new AppTextField(hint, parent);
    field->setObjectName(name);
    field->setRadius(8);
    return field;
}

} // namespace

// The order of the steps matters. The builders must run first because prefill() and the refresh
// methods dereference the widgets they create. The refresh methods follow prefill() so that they
// show the stored kind and warm-up state. The account load comes last, as it needs the Gmail
// widgets and the kind set by prefill(). The sender argument has been moved from, so the body goes
// by m_sender.
PelmoraV2AddSenderScreen::PelmoraV2AddSenderScreen(std::optional<PelmoraV2Sender> sender, QWidget *parent)
    : QWidget(parent), m_sender(std::move(sender))
{
    QVBoxLayout *column = pelmora_setup::pageFrame(this, u"pelmoraAddSenderScreen"_s,
                                                   isEditing() ? u"Edit sender account"_s : u"Add sender account"_s);
    // A press beside the fields ends the typing, as a tap there hides a
    // keyboard.
    pelmora_setup::dropFocusOnTapOutside(column->parentWidget());
    column->addWidget(pelmora_setup::label(u"Sender type"_s, u"font-size:13px;font-weight:600;color:#374151;"_s, this));
    column->addWidget(typeSelector());
    // Must be listed in addSenderKindIndex() order, 0 Resend, 1 SMTP, 2 Gmail, because
    // refreshKind() shows a group by that index.
    m_kindFields = {resendFields(), smtpFields(), gmailFields()};
    for (QWidget *fields : m_kindFields)
        column->addWidget(fields);
    column->addWidget(commonFields());
    column->addStretch(1);
    // Called for its side effects: it creates m_primary, and footerBar() is given this screen, so
    // the returned widget is not needed here.
    footer();
    prefill();
    refreshKind();
    refreshWarmup();
    // Comes after prefill() so that writing the stored values into the fields does not count as an
    // edit by the user.
    markEdits();
    // The task runs at once up to its first wait, so the loading page is already chosen when the
    // constructor returns. Dropping the task object does not cancel the load.
    [[maybe_unused]] auto loading = loadGmailAccounts();
}

void PelmoraV2AddSenderScreen::markEdits()
{
    // Pairs each text field with the request key it feeds. The Resend and SMTP address fields
    // share "email", since a sender has one address whatever its kind.
    const std::pair<AppTextField *, QString> texts[] = {
        {m_resendEmail, u"email"_s},          {m_smtpUser, u"email"_s},
        {m_smtpHost, u"smtp_host"_s},         {m_smtpPort, u"smtp_port"_s},
        {m_dailyCap, u"daily_capacity"_s},    {m_coolLimit, u"cool_down_limit"_s},
        {m_coolDays, u"cool_down_days"_s}};
    for (const auto &[field, key] : texts)
        edit_body::markTextEdits(field, m_edited, key);
    // The five week fields form one rule, so a change to one of them marks the whole rule as
    // edited.
    for (AppTextField *week : m_weeks)
        edit_body::markTextEdits(week, m_edited, u"warming_rule"_s);
    // QComboBox::activated and QCheckBox::clicked fire on user action but not on setCurrentIndex()
    // or setChecked(). That keeps the refill of the account list in showAccounts() from marking
    // keys.
    edit_body::markOnChange(m_encryption, &QComboBox::activated, m_edited, u"smtp_security"_s);
    edit_body::markOnChange(m_gmailAccounts, &QComboBox::activated, m_edited, u"email"_s);
    // A picked account supplies both an address and an id, so one choice marks two keys.
    edit_body::markOnChange(m_gmailAccounts, &QComboBox::activated, m_edited, u"gmail_integration_id"_s);
    edit_body::markOnChange(m_warmup, &QCheckBox::clicked, m_edited, u"is_warming"_s);
    // Switching the ramp on or off marks the rule too, even when no week field was touched.
    edit_body::markOnChange(m_warmup, &QCheckBox::clicked, m_edited, u"warming_rule"_s);
}

QWidget *PelmoraV2AddSenderScreen::typeSelector()
{
    auto *row = new QWidget(this);
    auto *chips = new QHBoxLayout(row);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(8);
    for (const AddSenderKindLook &look : addSenderKinds()) {
        auto *chip = new QPushButton(row);
        chip->setObjectName(look.name);
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setMinimumHeight(64);
        auto *inner = new QVBoxLayout(chip);
        inner->setContentsMargins(10, 8, 10, 8);
        inner->setSpacing(4);
        auto *tag = pelmora_setup::label(
            look.label,
            u"background:%1;color:%2;font-size:12px;font-weight:700;border-radius:6px;padding:2px 8px;"_s.arg(look.tint, look.color),
            chip);
        tag->setAlignment(Qt::AlignCenter);
        tag->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        // The labels lie on top of the button, so they let the mouse through and a press on them
        // still reaches the chip.
        tag->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The tag, and at the right the check mark of the chosen kind.
        auto *head = new QHBoxLayout;
        head->setContentsMargins(0, 0, 0, 0);
        head->setSpacing(4);
        head->addWidget(tag);
        head->addStretch(1);
        QLabel *check = app_icon::view(u"circle_check_filled"_s, 16, QColor(0x21, 0x96, 0xF3), chip);
        check->setObjectName(u"senderKindCheck"_s);
        check->setAttribute(Qt::WA_TransparentForMouseEvents);
        check->setVisible(false);
        // Bound to toggled rather than clicked, so the mark also follows the setChecked() calls in
        // refreshKind(). It starts hidden to match a chip that starts unchecked.
        connect(chip, &QPushButton::toggled, check, &QWidget::setVisible);
        head->addWidget(check);
        inner->addLayout(head);
        auto *subtitle = pelmora_setup::label(look.subtitle, kAddSenderGrey, chip);
        subtitle->setWordWrap(true);
        subtitle->setAttribute(Qt::WA_TransparentForMouseEvents);
        inner->addWidget(subtitle);
        chip->setStyleSheet(u"QPushButton{background:#FFFFFF;border:1px solid #E5E7EB;border-radius:10px;text-align:left;}"
                            "QPushButton:checked{border:2px solid #2196F3;}"_s);
        const SenderKind kind = look.kind;
        // Uses clicked because selectKind() ends in setChecked() calls. With toggled, those calls
        // would come back into selectKind() and mark the kind keys without a user action.
        connect(chip, &QPushButton::clicked, this, [this, kind] { selectKind(kind); });
        m_kindChips[addSenderKindIndex(look.kind)] = chip;
        chips->addWidget(chip, 1);
    }
    return row;
}

// Stacks a caption, the control and a grey note in one box; adding the control to the layout makes
// the box its parent. The note label is created even for an empty note, merely hidden, so noteOut
// receives a valid pointer that the caller can show or hide later.
QWidget *PelmoraV2AddSenderScreen::field(const QString &label, QWidget *control, const QString &note, QLabel **noteOut)
{
    auto *box = new QWidget(this);
    auto *stack = new QVBoxLayout(box);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(6);
    stack->addWidget(pelmora_setup::label(label, u"font-size:13px;font-weight:600;color:#374151;"_s, box));
    stack->addWidget(control);
    auto *noteLabel = pelmora_setup::label(note, kAddSenderGrey, box);
    noteLabel->setWordWrap(true);
    noteLabel->setVisible(!note.isEmpty());
    stack->addWidget(noteLabel);
    if (noteOut)
        *noteOut = noteLabel;
    return box;
}

AppTextField *PelmoraV2AddSenderScreen::digits(const QString &hint, const QString &name, const QString &text)
{
    AppTextField *f = addSenderText(hint, name, this);
    f->setKeyboardType(AppTextField::KeyboardType::Number);
    // The pattern keeps out signs, points and letters but accepts an empty field and any number of
    // digits, so emptiness and range are not checked at this point. The validator is a child of
    // the field and is deleted with it.
    f->setInputValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d*"_s), f));
    f->setText(text);
    return f;
}

QWidget *PelmoraV2AddSenderScreen::resendFields()
{
    auto *box = new QWidget(this);
    auto *stack = new QVBoxLayout(box);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);
    m_resendEmail = addSenderText(u"outreach@yourdomain.com"_s, u"resendEmail"_s, box);
    m_resendEmail->setKeyboardType(AppTextField::KeyboardType::Email);
    stack->addWidget(field(u"From email"_s, m_resendEmail, u"Verified domain on your Resend account"_s));
    m_resendKey = addSenderText(u"re_xxxxxxxxxxxx — blank uses the default account"_s, u"resendKey"_s, box);
    stack->addWidget(field(u"Resend API key (optional)"_s, m_resendKey,
                           u"Leave blank to send through Pelmora's default Resend account. Or paste your own key to "
                           "send from your Resend account."_s));
    return box;
}

QWidget *PelmoraV2AddSenderScreen::smtpFields()
{
    auto *box = new QWidget(this);
    auto *stack = new QVBoxLayout(box);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);
    m_smtpHost = addSenderText(u"smtp.yourdomain.com"_s, u"smtpHost"_s, box);
    stack->addWidget(field(u"SMTP host"_s, m_smtpHost));
    // Starts at 587, which goes with TLS, the first entry of the encryption list. The two controls
    // are independent: picking another encryption leaves the port as typed.
    m_smtpPort = digits(u"587"_s, u"smtpPort"_s, u"587"_s);
    stack->addWidget(field(u"Port"_s, m_smtpPort, u"587 for TLS · 465 for SSL · 25 for none"_s));
    m_encryption = addSenderDropdown(u"smtpEncryption"_s, box);
    // The positions are a contract with prefill() and form(), which translate 0, 1 and 2 to TLS,
    // SSL and None. Reordering the entries means changing both.
    m_encryption->addItems({u"TLS"_s, u"SSL"_s, u"None"_s});
    stack->addWidget(field(u"Encryption"_s, m_encryption));
    m_smtpUser = addSenderText(u"you@yourdomain.com"_s, u"smtpUser"_s, box);
    m_smtpUser->setKeyboardType(AppTextField::KeyboardType::Email);
    stack->addWidget(field(u"Email / username"_s, m_smtpUser));
    m_smtpPassword = addSenderText(u"••••••••"_s, u"smtpPassword"_s, box);
    m_smtpPassword->setPassword(true);
    stack->addWidget(field(u"Password"_s, m_smtpPassword));
    return box;
}

QWidget *PelmoraV2AddSenderScreen::gmailFields()
{
    auto *box = new QWidget(this);
    auto *stack = new QVBoxLayout(box);
    stack->setContentsMargins(0, 0, 0, 0);
    // The pages must be added in this order, as showAccounts() selects them by number: 0 the
    // spinner, 1 the "none found" label, 2 the drop-down. The error panel is selected by pointer
    // instead.
    m_gmailControl = new QStackedWidget(box);
    m_gmailControl->setObjectName(u"gmailControl"_s);
    auto *waiting = new QFrame(m_gmailControl);
    waiting->setObjectName(u"gmailLoading"_s);
    waiting->setMinimumHeight(44);
    auto *waitingRow = new QHBoxLayout(waiting);
    auto *spinner = new LoadingSpinner(waiting);
    spinner->setDiameter(18);
    spinner->setColor(QColor(0x21, 0x96, 0xF3));
    waitingRow->addWidget(spinner, 0, Qt::AlignCenter);
    m_gmailControl->addWidget(waiting);
    auto *none = pelmora_setup::label(u"No linked Google accounts found"_s,
                                      u"QLabel{background:#FFFFFF;border:1px solid #E2E8F0;border-radius:8px;padding:12px;color:#6B7280;font-size:14px;}"_s,
                                      m_gmailControl);
    none->setObjectName(u"gmailNone"_s);
    m_gmailControl->addWidget(none);
    m_gmailAccounts = addSenderDropdown(u"gmailAccounts"_s, m_gmailControl);
    m_gmailAccounts->setPlaceholderText(u"Select an account..."_s);
    connect(m_gmailAccounts, &QComboBox::activated, this, [this](int index) {
        // Row 0 is the "Select an account..." entry, so row n stands for m_accounts[n - 1]:
        // picking row 2 stores m_accounts[1]. Picking row 0 clears the choice, and the upper bound
        // keeps the lookup inside the list.
        if (index <= 0 || index > m_accounts.size())
            m_selected.reset();
        else
            m_selected = m_accounts[index - 1];
    });
    m_gmailControl->addWidget(m_gmailAccounts);
    // A failed load says so where the accounts would be, with Retry.
    m_accountsError = new DtLoadErrorPanel(u"linked Google accounts"_s, [this] {
        [[maybe_unused]] auto loading = loadGmailAccounts();
    }, m_gmailControl);
    m_accountsError->setObjectName(u"gmailAccountsFailed"_s);
    m_gmailControl->addWidget(m_accountsError);
    // The control is as tall as what it shows now, not as its tallest state.
    connect(m_gmailControl, &QStackedWidget::currentChanged, m_gmailControl, [stack = m_gmailControl](int shown) {
        // A stacked widget takes its height from its tallest page, but a page with an Ignored
        // vertical policy counts as zero. Giving just the shown page a Fixed policy therefore
        // makes the height follow it. Inside this lambda, stack is the stacked widget, not the
        // layout of the same name outside.
        for (int i = 0; i < stack->count(); ++i)
            stack->widget(i)->setSizePolicy(QSizePolicy::Preferred, i == shown ? QSizePolicy::Fixed : QSizePolicy::Ignored);
        stack->updateGeometry();
    });
    stack->addWidget(field(u"Connected Gmail account"_s, m_gmailControl, u"Pick from your linked Google accounts"_s));
    return box;
}

QWidget *PelmoraV2AddSenderScreen::commonFields()
{
    auto *box = new QWidget(this);
    auto *stack = new QVBoxLayout(box);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);
    m_dailyCap = digits(u"50"_s, u"dailyCap"_s, u"50"_s);
    // The note label is kept in m_dailyCapNote because its text holds only while the ramp is on;
    // refreshWarmup() hides it otherwise.
    stack->addWidget(field(u"Daily cap"_s, m_dailyCap,
                           u"Disabled — the warmup ramp controls the daily cap while warming"_s, &m_dailyCapNote));
    m_warmup = pelmora_setup::makeSwitch(box, u"warmupSwitch"_s, u"Gradually ramp daily volume"_s);
    // Set before the signal is connected. refreshWarmup() uses m_weekGrid, which is still null
    // until warmupGrid() runs below, so a call at this point would crash. The constructor makes
    // the first call once everything exists.
    m_warmup->setChecked(true);
    connect(m_warmup, &QCheckBox::toggled, this, [this] { refreshWarmup(); });
    stack->addWidget(field(u"Warmup ramp"_s, m_warmup));
    stack->addWidget(warmupGrid());
    auto *cool = new QWidget(box);
    auto *grid = new QGridLayout(cool);
    grid->setContentsMargins(0, 0, 0, 0);
    m_coolLimit = digits(u"100"_s, u"coolDownLimit"_s, u"100"_s);
    m_coolDays = digits(u"6"_s, u"coolDownDays"_s, u"6"_s);
    grid->addWidget(m_coolLimit, 0, 0);
    grid->addWidget(m_coolDays, 0, 1);
    grid->addWidget(pelmora_setup::label(u"Pause after N sends"_s, kAddSenderGrey, cool), 1, 0);
    grid->addWidget(pelmora_setup::label(u"Cooldown days"_s, kAddSenderGrey, cool), 1, 1);
    stack->addWidget(field(u"Cooldown"_s, cool, u"If a sender hits the limit, it auto-pauses for this many days."_s));
    return box;
}

QWidget *PelmoraV2AddSenderScreen::warmupGrid()
{
    m_weekGrid = pelmora_setup::card(this, u"warmupGrid"_s);
    auto *stack = new QVBoxLayout(m_weekGrid);
    stack->setContentsMargins(12, 10, 12, 12);
    stack->addWidget(pelmora_setup::label(u"Weekly sending cap during warmup"_s,
                                          u"font-size:13px;font-weight:600;color:#374151;border:none;"_s, m_weekGrid));
    auto *grid = new QGridLayout;
    for (int week = 0; week < 5; ++week) {
        // The default serves twice, as the starting text and as the hint that remains when the
        // field is emptied.
        const QString value = QString::number(pelmora_setup::kWeekCapDefaults[week]);
        m_weeks[week] = digits(value, u"weekCap%1"_s.arg(week + 1), value);
        if (auto *line = qobject_cast<QLineEdit *>(m_weeks[week]->editor()))
            line->setAlignment(Qt::AlignCenter);
        grid->addWidget(m_weeks[week], 0, week);
        // Array slots run from 0 to 4 while captions and object names run from 1 to 5. Slot 4 is
        // captioned "Week 5+" because its cap also covers the weeks after the fifth.
        auto *caption = pelmora_setup::label(week == 4 ? u"Week 5+"_s : u"Week %1"_s.arg(week + 1),
                                             kAddSenderGrey + u"border:none;"_s, m_weekGrid);
        caption->setAlignment(Qt::AlignCenter);
        grid->addWidget(caption, 1, week);
    }
    stack->addLayout(grid);
    return m_weekGrid;
}

QWidget *PelmoraV2AddSenderScreen::footer()
{
    m_primary = new PrimaryButton(isEditing() ? u"Save changes"_s : u"Add sender"_s, this);
    m_primary->setObjectName(u"addSenderSubmit"_s);
    // The task is dropped, as submit() reports its own result by toast. Repeated presses are
    // turned away inside submit() by m_submitting.
    m_primary->setAction([this] { [[maybe_unused]] auto submitting = submit(); });
    return pelmora_setup::footerBar(this, m_primary, u"addSenderCancel"_s);
}

// Copies the stored sender into the widgets. A new sender returns early and keeps the defaults set
// by the builders. The API key and password fields are left empty, and a Gmail sender's account is
// chosen later, when loadGmailAccounts() has the list.
void PelmoraV2AddSenderScreen::prefill()
{
    if (!m_sender)
        return;
    const PelmoraV2Sender &s = *m_sender;
    // Assigned directly instead of through selectKind(), which would mark the kind keys as edited.
    m_kind = pelmora_setup::senderKindOf(s.senderType);
    if (m_kind == SenderKind::Smtp) {
        m_smtpUser->setText(s.email);
        m_smtpHost->setText(s.smtpHost.value_or(QString()));
        // A sender stored without a port shows 587, the same default as a new form.
        m_smtpPort->setText(QString::number(s.smtpPort.value_or(587)));
        const Encryption encryption = pelmora_setup::encryptionOf(s.smtpSecurity.value_or(QString()));
        m_encryption->setCurrentIndex(encryption == Encryption::Tls ? 0 : encryption == Encryption::Ssl ? 1 : 2);
    } else if (m_kind == SenderKind::Resend) {
        m_resendEmail->setText(s.email);
    }
    m_dailyCap->setText(QString::number(s.dailyCapacity));
    m_warmup->setChecked(s.isWarming);
    // The rule is keyed by week number as text, "1" to "5", so slot 0 reads key "1". A week
    // missing from the rule falls back to its default cap.
    for (int week = 0; week < 5; ++week)
        m_weeks[week]->setText(QString::number(s.warmingRule.value(QString::number(week + 1), pelmora_setup::kWeekCapDefaults[week])));
    m_coolLimit->setText(QString::number(s.coolDownLimit));
    m_coolDays->setText(QString::number(s.coolDownDays));
}

QCoro::Task<void> PelmoraV2AddSenderScreen::loadGmailAccounts()
{
    // The page can be closed while the request is running. The guarded pointer turns null when
    // that happens, and the coroutine then ends without touching its members.
    const QPointer<PelmoraV2AddSenderScreen> alive(this);
    m_accountsLoading = true;
    showAccounts();
    // The temporary service lives until this full expression ends, so it outlasts the wait.
    LoadResult<QList<PelmoraV2GmailAccount>> loaded = co_await PelmoraV2Service().getAvailableGmailAccounts();
    if (!alive)
        co_return;
    // The outcome is read before take() hands the list over. After a failure the list is emptied,
    // so accounts from an earlier load do not linger.
    m_accountsFailure = loaded.ok() ? QString() : loaded.failure();
    m_accountsFailed = !loaded.ok();
    m_accounts = loaded.ok() ? loaded.take() : QList<PelmoraV2GmailAccount>();
    if (m_sender && m_kind == SenderKind::Gmail) {
        for (const PelmoraV2GmailAccount &account : m_accounts) {
            // Finds the edited sender's account by integration id or, failing that, by address
            // without regard to case. The first account in the list that meets either test wins.
            if ((m_sender->gmailIntegrationId && account.id == *m_sender->gmailIntegrationId)
                || account.email.compare(m_sender->email, Qt::CaseInsensitive) == 0) {
                m_selected = account;
                break;
            }
        }
    }
    // Must be cleared before showAccounts(), which checks this flag first and would otherwise stay
    // on the spinner.
    m_accountsLoading = false;
    showAccounts();
}

// Picks the page from the load state, and the order of the tests counts. A failed load also leaves
// m_accounts empty, so testing for emptiness first would report "none found" instead of the error
// with its Retry.
void PelmoraV2AddSenderScreen::showAccounts()
{
    if (m_accountsLoading) {
        m_gmailControl->setCurrentIndex(0);
        return;
    }
    if (m_accountsFailed) {
        m_accountsError->setReason(m_accountsFailure);
        m_gmailControl->setCurrentWidget(m_accountsError);
        return;
    }
    if (m_accounts.isEmpty()) {
        m_gmailControl->setCurrentIndex(1);
        return;
    }
    m_gmailAccounts->clear();
    m_gmailAccounts->addItem(u"Select an account..."_s);
    // Row 0 is the prompt, so the account at position i sits in row i + 1: a selection matching
    // m_accounts[1] gives row 2. With no match the prompt stays current.
    int current = 0;
    for (int i = 0; i < m_accounts.size(); ++i) {
        m_gmailAccounts->addItem(m_accounts[i].email);
        if (m_selected && m_selected->id == m_accounts[i].id)
            current = i + 1;
    }
    // Setting the row from code does not emit activated, so m_selected is left as it was.
    m_gmailAccounts->setCurrentIndex(current);
    m_gmailControl->setCurrentIndex(2);
}

void PelmoraV2AddSenderScreen::selectKind(SenderKind kind)
{
    m_kind = kind;
    // The three keys are marked whichever chip was pressed, so the flag of the kind being left
    // counts as edited along with that of the new one.
    for (const QString &key : {u"use_resend"_s, u"use_smtp"_s, u"use_gmail"_s})
        m_edited.mark(key);
    refreshKind();
}

void PelmoraV2AddSenderScreen::refreshKind()
{
    const int index = addSenderKindIndex(m_kind);
    for (int i = 0; i < 3; ++i) {
        // The chips belong to no button group, so this loop is what keeps exactly one checked. It
        // also restores the chosen chip when it is pressed again, since that press has just
        // unchecked it.
        m_kindChips[i]->setChecked(i == index);
        m_kindChips[i]->setText(QString());
    }
    // Hiding a group leaves its text in place, so switching kinds back and forth loses no typing.
    for (int i = 0; i < 3; ++i)
        m_kindFields[i]->setVisible(i == index);
}

void PelmoraV2AddSenderScreen::refreshWarmup()
{
    const bool on = m_warmup->isChecked();
    m_dailyCap->setEnabled(!on);
    // Disabled, the cap is drawn dimmed as well: the field alone keeps its
    // typed colour.
    if (on && !m_dailyCap->graphicsEffect()) {
        auto *dimmed = new QGraphicsOpacityEffect(m_dailyCap);
        dimmed->setOpacity(0.5);
        m_dailyCap->setGraphicsEffect(dimmed);
    } else if (!on) {
        m_dailyCap->setGraphicsEffect(nullptr);
    }
    m_dailyCapNote->setVisible(on);
    m_weekGrid->setVisible(on);
}

// Takes a snapshot of the widgets as raw text, without trimming or number parsing. Fields of the
// hidden kinds are copied too, so whoever reads the result must go by its kind.
pelmora_setup::SenderForm PelmoraV2AddSenderScreen::form() const
{
    pelmora_setup::SenderForm f;
    f.kind = m_kind;
    const int encryption = m_encryption->currentIndex();
    // Reverses the index mapping used in prefill(). An index other than 1 or 2, including -1 for
    // no selection, reads as TLS.
    f.encryption = encryption == 1 ? Encryption::Ssl : encryption == 2 ? Encryption::None : Encryption::Tls;
    f.resendEmail = m_resendEmail->text();
    f.resendApiKey = m_resendKey->text();
    f.smtpHost = m_smtpHost->text();
    f.smtpPort = m_smtpPort->text();
    f.smtpUser = m_smtpUser->text();
    f.smtpPassword = m_smtpPassword->text();
    // Without a chosen account the pair stays unset, which tells "nothing picked" apart from an
    // empty address.
    if (m_selected)
        f.gmailAccount = std::make_pair(m_selected->id, m_selected->email);
    f.dailyCap = m_dailyCap->text();
    f.warmup = m_warmup->isChecked();
    for (int week = 0; week < 5; ++week)
        f.weekCaps[week] = m_weeks[week]->text();
    f.coolDownLimit = m_coolLimit->text();
    f.coolDownDays = m_coolDays->text();
    return f;
}

QCoro::Task<void> PelmoraV2AddSenderScreen::submit()
{
    // Turns away a second press while the confirmation or the request is still pending.
    if (m_submitting)
        co_return;
    // Read once, before the waits, so the values validated and confirmed are the ones sent, even
    // if a field changes meanwhile.
    const pelmora_setup::SenderForm f = form();
    // Runs before m_submitting is set, so a rejected form can be corrected and submitted again
    // straight away.
    if (!pelmora_setup::senderFormValid(f, isEditing())) {
        pelmora_setup::toast(window(), pelmora_setup::senderFormWarning(f), ToastType::warning);
        co_return;
    }
    const QPointer<PelmoraV2AddSenderScreen> alive(this);
    m_submitting = true;
    m_primary->setLoading(true);
    if (pelmora_setup::needsPlainPasswordConfirmation(f)) {
        const std::optional<bool> go = co_await pelmora_setup::ask(
            this, u"Send password unencrypted?"_s,
            u"With encryption set to None the SMTP password travels to the mail server in plain text. Save anyway?"_s,
            u"Save anyway"_s, true);
        if (!alive)
            co_return;
        // A dialog that ends without an answer counts as a refusal. The flag and the button's
        // loading state must both be reset here, or the form could not be submitted again.
        if (!go.value_or(false)) {
            m_submitting = false;
            m_primary->setLoading(false);
            co_return;
        }
    }
    const bool editing = isEditing();
    // Taken before the request because the toast is shown after closePage(), when this screen
    // should no longer be asked for its window. The pointer is guarded since the window may go
    // away during the wait.
    QPointer<QWidget> win(window());
    PelmoraV2Controller &ctrl = pelmora_setup::controller();
    bool ok = false;
    if (editing) {
        // An edit passes the stored data and the edited keys along with the form, whereas adding a
        // sender builds its payload from the form alone.
        ok = co_await ctrl.editSender(m_sender->id, pelmora_setup::senderEditBody(f, m_sender->stored, m_edited));
    } else {
        const ActionResult added = co_await ctrl.addSender(pelmora_setup::senderPayload(f, false, true));
        ok = added.ok();
    }
    // If the page was closed during the request, the coroutine ends here and no toast reports the
    // outcome.
    if (!alive)
        co_return;
    m_submitting = false;
    m_primary->setLoading(false);
    // Success closes the page. A failure leaves it open with the input intact and the button
    // active again, so the user can retry.
    if (ok) {
        pelmora_setup::closePage(this);
        pelmora_setup::toast(win, editing ? u"Sender updated"_s : u"Sender added successfully"_s, ToastType::success);
    } else {
        pelmora_setup::toast(win, editing ? u"Failed to update sender"_s : u"Failed to add sender"_s, ToastType::failed);
    }
}
