/*
 * Builds the change-password page and keeps its requirement list in step with what is typed. Text
 * passes from each input into a string held by the account controller; the page watches those
 * strings, recomputes every check and repaints the rows. The same pass gives the submit button its
 * action or takes it away, so the button can submit only while all checks hold and no change is
 * running. The form and the requirement rows must be built before the first refresh, which writes
 * to both.
 */
#include "app/auth/account/ui/desktop/edit_password_screen_desktop.h"

#include "app/auth/account/account_controller.h"
#include "app/auth/account/ui/desktop/account_page_parts.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/core/desktop_nav_controller.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/locator/locator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QAction>
#include <QVBoxLayout>

using namespace account_ui;

namespace {

// Compares single UTF-16 units and stops at the first hit; empty text gives false.
bool containsAny(const QString &text, QStringView characters)
{
    for (const QChar c : text) {
        if (characters.contains(c))
            return true;
    }
    return false;
}

// Both ends are included, and the comparison is on raw code values, not Unicode categories. With
// 'A' to 'Z' (0x41 to 0x5A) an accented capital such as É (0xC9) is outside the range and does not
// count as uppercase, in keeping with the "(A-Z)" shown to the user.
bool containsRange(const QString &text, char16_t first, char16_t last)
{
    for (const QChar c : text) {
        if (c.unicode() >= first && c.unicode() <= last)
            return true;
    }
    return false;
}

// The lock in a pale blue circle over the page's title.
class LockBadge : public QWidget
{
public:
    explicit LockBadge(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(80, 80);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        usePaleBlueFill(p);
        p.drawEllipse(QRectF(rect()));
        // A 32-pixel glyph with 24 pixels on either side fills the fixed 80, which centres it;
        // changing the badge size means changing these offsets too.
        paintGlyph(p, QRectF(24, 24, 32, 32), Glyph::Lock, kBlue);
    }
};

// The pale card of tips.
class TipsCard : public QFrame
{
public:
    explicit TipsCard(QWidget *parent)
        : QFrame(parent)
    {
        setObjectName(QStringLiteral("tipsCard"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(8);
        auto *title = new QHBoxLayout;
        title->setSpacing(8);
        title->addWidget(glyphLabel(Glyph::LightBulb, QColor(0xD9, 0x77, 0x06), 18, this));
        title->addWidget(textLabel(QStringLiteral("Tips for a strong password:"), 14, 600, kInk, this));
        title->addStretch();
        column->addLayout(title);
        const QString tips[] = {
            QStringLiteral("Avoid common words or personal information"),
            QStringLiteral("Use a mix of characters for better security"),
            QStringLiteral("Consider using a passphrase with special characters"),
            QStringLiteral("Don't reuse passwords from other accounts"),
        };
        for (const QString &tip : tips) {
            QLabel *line = textLabel(QStringLiteral("•  ") + tip, 13, 400, kMuted, this);
            line->setWordWrap(true);
            column->addWidget(line);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xDB, 0xEA, 0xFE), 1));
        p.setBrush(QColor(0xF5, 0xF9, 0xFF));
        // A 1-pixel pen is centred on its path, so the half-pixel inset keeps the whole stroke
        // inside the widget; without it the outer half of the border would be clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

// Maps a field index to the controller's own string: 0 old, 1 new, anything else the confirmation.
// It returns a reference, so callers write straight to the controller and must not keep the
// reference longer than the controller lives.
platform::RxString &inputOf(AccountController &c, int index)
{
    switch (index) {
    case 0:
        return c.oldPasswordCtrl;
    case 1:
        return c.newPasswordCtrl;
    default:
        return c.confirmPasswordCtrl;
    }
}

// Uses the same index order as inputOf(); if the two drift apart, an eye would reveal a different
// field from the one it sits in.
platform::RxBool &hiddenFlagOf(AccountController &c, int index)
{
    switch (index) {
    case 0:
        return c.hideOldPassword;
    case 1:
        return c.hideNewPassword;
    default:
        return c.hideConfirmPassword;
    }
}

const QString kLineEditStyle = QStringLiteral(
    "QLineEdit { border: 1px solid #E2E8F0; border-radius: 8px; padding: 0 8px 0 12px; background: white;"
    " color: #1E293B; lineedit-password-character: 8226; }"
    "QLineEdit:focus { border: 1.5px solid #2196F3; }");

} // namespace

// ---- PasswordChecks --------------------------------------------------------

PasswordChecks PasswordChecks::of(const QString &oldPassword, const QString &newPassword,
                                  const QString &confirmation)
{
    // Blanks at either end are dropped before any rule is judged, so "  Abc1!  " counts as 5
    // characters and fails the length rule, and a trailing blank alone does not make the new
    // password differ from the old.
    const QString oldText = oldPassword.trimmed();
    const QString newText = newPassword.trimmed();
    const QString confirmText = confirmation.trimmed();
    PasswordChecks checks;
    checks.hasMinLength = newText.size() >= 8;
    checks.hasUppercase = containsRange(newText, u'A', u'Z');
    checks.hasLowercase = containsRange(newText, u'a', u'z');
    checks.hasDigit = containsRange(newText, u'0', u'9');
    checks.hasSpecial = containsAny(newText, u"!@#$%^&*");
    // The emptiness test matters when the old password is filled in and the new one is not: the
    // texts differ, yet the rule must not show as met.
    checks.differsFromOld = !newText.isEmpty() && newText != oldText;
    // Two empty texts are equal, so without the first test this rule would show as met on an
    // untouched page.
    checks.confirmMatches = !confirmText.isEmpty() && confirmText == newText;
    checks.hasOldPassword = !oldText.isEmpty();
    return checks;
}

// Includes hasOldPassword, which has no row on the page. With the old field empty and "Abcdef1!"
// in both others, all seven rows show as met, but this returns false and the button stays without
// an action.
bool PasswordChecks::allHold() const
{
    return hasMinLength && hasUppercase && hasLowercase && hasDigit && hasSpecial && differsFromOld
        && confirmMatches && hasOldPassword;
}

// ---- the page --------------------------------------------------------------

EditPasswordScreenDesktop::EditPasswordScreenDesktop(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EditPasswordScreenDesktop"));
    // Takes the controller already registered with the locator, or registers the one made here, so
    // this page works on the same state as other users of that controller.
    m_ctrl = &platform::Locator::instance().findOrPut<AccountController>(
        [] { return std::make_unique<AccountController>(); });

    // A plain child QWidget does not paint its palette's Window colour by itself; this flag makes
    // the background set below visible.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    setPalette(palette);

    auto *card = new PanelCard(nullptr, 32);
    card->setObjectName(QStringLiteral("changePasswordCard"));
    card->body()->setSpacing(28);
    card->body()->addWidget(buildHeader());
    auto *columns = new QHBoxLayout;
    columns->setSpacing(48);
    columns->addWidget(buildFormColumn(), 1, Qt::AlignTop);
    // Equal stretch gives both columns half the width, and top alignment keeps the shorter one
    // from drifting down beside the taller.
    columns->addWidget(buildRequirementsColumn(), 1, Qt::AlignTop);
    card->body()->addLayout(columns);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(centredScrollArea(card, 1100, 24, this));

    AccountController &c = *m_ctrl;
    // Register these after both columns exist, because onChange() uses m_rows and m_change without
    // checking that they were built.
    for (int i = 0; i < 3; ++i)
        inputOf(c, i).watch(this, [this] { onChange(); });
    c.isChangingPassword.watch(this, [this] { onChange(); });
    // Sets the first state explicitly: the row icons are still blank and the button has no action
    // until this runs.
    onChange();
}

QWidget *EditPasswordScreenDesktop::buildHeader()
{
    auto *header = new QWidget;
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new LockBadge(header), 0, Qt::AlignHCenter);
    column->addSpacing(8);
    QLabel *title = textLabel(QStringLiteral("Change your password"), 22, 700, kInk, header);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    QLabel *line = textLabel(QStringLiteral("Create a strong password to keep your account safe."), 14, 400,
                             kMuted, header);
    line->setAlignment(Qt::AlignHCenter);
    column->addWidget(line);
    return header;
}

// Builds one labelled input and binds it both ways to the controller's string and hidden flag for
// that index. The index also picks the slot in m_inputs and m_eyes, so it must stay within 0 to 2.
QWidget *EditPasswordScreenDesktop::passwordField(int index, const QString &label, const QString &hint)
{
    AccountController &c = *m_ctrl;
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(textLabel(label, 13, 500, kInk, box));

    auto *input = new QLineEdit(box);
    input->setPlaceholderText(hint);
    input->setFixedHeight(44);
    input->setFont(widget_style::uiFont(14));
    input->setStyleSheet(kLineEditStyle);
    input->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    m_inputs[index] = input;

    // The eye at the input's right end flips whether the text is hidden.
    QAction *eye = input->addAction(QIcon(), QLineEdit::TrailingPosition);
    m_eyes[index] = eye;

    platform::RxString &text = inputOf(c, index);
    platform::RxBool &hidden = hiddenFlagOf(c, index);
    // The current text goes in before the signal is connected, so filling the input does not write
    // back to the controller.
    input->setText(text());
    // The lambda holds a reference into the controller, so the controller is the connection's
    // context: Qt drops the connection when it is destroyed, and the reference is not used
    // afterwards.
    connect(input, &QLineEdit::textChanged, m_ctrl.data(), [&text](const QString &typed) { text.set(typed); });
    // Carries changes made elsewhere, such as a cleared field, into the input. The comparison
    // stops the echo of the user's own typing; calling setText() then would throw the cursor to
    // the end on each keystroke in the middle of the text.
    text.watch(input, [input](const QString &value) {
        if (input->text() != value)
            input->setText(value);
    });
    auto showHidden = [input, eye](bool isHidden) {
        input->setEchoMode(isHidden ? QLineEdit::Password : QLineEdit::Normal);
        const QIcon picture = InputDecorations::eyeIcon(!isHidden, kMuted);
        eye->setIcon(picture);
        app_icon::nameShown(eye, picture);
        // The tooltip names what a click will do, not the present state: hidden text offers "Show
        // password".
        eye->setToolTip(isHidden ? QStringLiteral("Show password") : QStringLiteral("Hide password"));
    };
    showHidden(hidden());
    hidden.watch(input, showHidden);
    // The click changes only the flag; the watch above then updates echo mode, icon and tooltip,
    // so a change of the flag from anywhere else looks the same.
    connect(eye, &QAction::triggered, m_ctrl.data(), [&hidden] { hidden.set(!hidden()); });
    column->addWidget(input);
    return box;
}

QWidget *EditPasswordScreenDesktop::buildFormColumn()
{
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    column->addWidget(passwordField(0, QStringLiteral("Old Password"), QStringLiteral("Enter old password")));
    column->addWidget(passwordField(1, QStringLiteral("New Password"), QStringLiteral("Enter new password")));
    column->addWidget(passwordField(2, QStringLiteral("Confirm Password"), QStringLiteral("Confirm new password")));
    column->addSpacing(6);

    // No click handler is connected here; onChange() supplies or removes the button's action.
    m_change = new GradientButton(QStringLiteral("Change Password"), form);
    m_change->setObjectName(QStringLiteral("changePasswordButton"));
    m_change->setFixedHeight(46);
    column->addWidget(m_change);

    auto *back = new OutlinedButton(QStringLiteral("Back"), form);
    back->setObjectName(QStringLiteral("backButton"));
    back->setFixedHeight(46);
    back->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The explicit this-> is needed because the local button named back hides the method of the
    // same name.
    connect(back, &QAbstractButton::clicked, this, [this] { this->back(); });
    m_back = back;
    column->addWidget(back);
    return form;
}

QWidget *EditPasswordScreenDesktop::buildRequirementsColumn()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(textLabel(QStringLiteral("Password Requirements"), 16, 600, kInk, box));

    // Pairs each text with a pointer to the member that decides it, so onChange() can treat all
    // rows alike. A new rule needs its member, its computation in PasswordChecks::of(), a term in
    // allHold() and an entry here.
    const std::pair<QString, bool PasswordChecks::*> rules[] = {
        {QStringLiteral("At least 8 characters"), &PasswordChecks::hasMinLength},
        {QStringLiteral("One uppercase letter (A-Z)"), &PasswordChecks::hasUppercase},
        {QStringLiteral("One lowercase letter (a-z)"), &PasswordChecks::hasLowercase},
        {QStringLiteral("One number (0-9)"), &PasswordChecks::hasDigit},
        {QStringLiteral("One special character (!@#$%^&*)"), &PasswordChecks::hasSpecial},
        {QStringLiteral("New password must differ from old"), &PasswordChecks::differsFromOld},
        {QStringLiteral("New & Confirm password match"), &PasswordChecks::confirmMatches},
    };
    for (const auto &[text, check] : rules) {
        RequirementRow row;
        row.text = text;
        row.check = check;
        auto *line = new QHBoxLayout;
        line->setSpacing(10);
        row.icon = new QLabel(box);
        row.icon->setFixedSize(18, 18);
        row.label = textLabel(text, 14, 400, kMuted, box);
        line->addWidget(row.icon);
        line->addWidget(row.label, 1);
        column->addLayout(line);
        m_rows.append(row);
    }
    column->addSpacing(8);
    column->addWidget(new TipsCard(box));
    return box;
}

PasswordChecks EditPasswordScreenDesktop::checks() const
{
    if (!m_ctrl)
        return {};
    return PasswordChecks::of(m_ctrl->oldPasswordCtrl(), m_ctrl->newPasswordCtrl(), m_ctrl->confirmPasswordCtrl());
}

// The single refresh for typing and for the busy state. It recomputes everything from the
// controller instead of tracking which value changed, so calling it again is harmless.
void EditPasswordScreenDesktop::onChange()
{
    if (!m_ctrl)
        return;
    const PasswordChecks now = checks();
    for (RequirementRow &row : m_rows) {
        // Reads, through the row's member pointer, the one check this row stands for.
        const bool met = now.*(row.check);
        // Kept so that shownRequirements() can report what was last painted without computing the
        // checks again.
        row.shownMet = met;
        const QIcon mark = glyphIcon(met ? Glyph::Check : Glyph::Cross, met ? kGreen : kRed, 18);
        row.icon->setPixmap(mark.pixmap(18, 18));
        app_icon::nameShown(row.icon, mark);
        row.label->setFont(widget_style::uiFont(14, met ? 500 : 400));
        QPalette palette = row.label->palette();
        palette.setColor(QPalette::WindowText, met ? kInk : kMuted);
        row.label->setPalette(palette);
    }
    const bool busy = m_ctrl->isChangingPassword();
    m_change->setBusy(busy);
    // While a change is running the action is removed even if all checks hold, which keeps a
    // second click from starting another; the watch on isChangingPassword brings it back when the
    // change ends.
    if (now.allHold() && !busy)
        m_change->setAction([this] { submit(); });
    else
        m_change->setAction({});
}

// Tests no rules itself and relies on onChange() installing it only while they hold. Progress
// returns through isChangingPassword.
void EditPasswordScreenDesktop::submit()
{
    if (m_ctrl)
        m_ctrl->changePassword();
}

void EditPasswordScreenDesktop::back()
{
    // The controller outlives the page, so typed passwords would otherwise still be there when the
    // page is opened again.
    if (m_ctrl)
        m_ctrl->clearPasswordFields();
    // Without a registered navigation controller the fields are still cleared, but the page is not
    // closed.
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>())
        nav->closePage();
}

// Lists the rows in display order, with the state from the latest onChange(), not a fresh
// evaluation.
QList<std::pair<QString, bool>> EditPasswordScreenDesktop::shownRequirements() const
{
    QList<std::pair<QString, bool>> shown;
    for (const RequirementRow &row : m_rows)
        shown.append({row.label->text(), row.shownMet});
    return shown;
}
