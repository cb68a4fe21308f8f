/*
 * Shows two confirmation dialogs and carries out the confirmed action. Each show function passes a
 * new dialog to present, which puts it on the overlay and waits for the result. The buttons call
 * finish, with a choice string for the confirming one and nothing for the others; the finished
 * signal then closes the layer with that value. Back in the show function, only the matching
 * string leads on to the controller, so closing in another way changes nothing.
 */
#include "app/home/shell/desktop_dialogs.h"

#include "app/auth/account/account_controller.h"
#include "app/core/auth_controller.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/home/shell/shell_style.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/locator/locator.h"
#include "platform/overlay/overlay_host.h"
#include "platform/text/plain_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using widget_style::uiFont;

namespace {

// The dialogs finish with these strings and the show functions compare against them, so both sides
// must use the same constant.
const QString kLogoutChoice = u"logout"_s;
const QString kDeleteChoice = u"delete"_s;

// Plain text format keeps Qt from reading markup in the text. No parent is set here: the layout
// that takes the label provides one.
QLabel *label(const QString &text, qreal size, int weight, const QString &color)
{
    auto *l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setFont(uiFont(size, weight));
    l->setStyleSheet(u"color: %1;"_s.arg(color));
    l->setWordWrap(true);
    return l;
}

QPushButton *outlinedButton(const QString &text)
{
    auto *button = new QPushButton(platform::mnemonicSafe(text));
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(uiFont(14, 500));
    button->setFixedHeight(40);
    shell_style::ButtonLook look;
    look.text = u"#334155"_s;
    look.background = u"white"_s;
    look.border = u"1px solid #CBD5E1"_s;
    look.hover = u"#F8FAFC"_s;
    look.padding = u"0px 18px"_s;
    button->setStyleSheet(shell_style::button(look));
    return button;
}

// Closes the dialog that holds `content` with `choice` once its content says so.
QCoro::Task<QVariant> present(QWidget *context, DialogContent *content, const QColor &barrier)
{
    // With no overlay nobody takes over the content, so it is deleted here. The invalid QVariant
    // turns into an empty string, which matches neither choice, and the caller treats it as a
    // cancel.
    platform::OverlayHost *overlay = platform::OverlayHost::of(context);
    if (!overlay) {
        delete content;
        co_return QVariant();
    }
    // Using content as the context object ends the connection together with the dialog. The host
    // is looked up again when the dialog finishes, so no overlay pointer is kept in the lambda.
    QObject::connect(content, &DialogContent::finished, content, [content](const QVariant &result) {
        if (auto *host = platform::OverlayHost::of(content))
            host->closeLayerOf(content, result);
    });
    platform::DialogOptions options;
    options.barrier = {barrier, true, {}};
    co_return co_await overlay->showDialogForResult(content, options);
}

} // namespace

QCoro::Task<void> showDesktopLogoutDialog(QWidget *context)
{
    // The coroutine stays suspended here until the dialog closes. An alpha of 115 out of 255 gives
    // the 45 % barrier.
    const QVariant choice = co_await present(context, new DesktopLogoutDialog, QColor(0, 0, 0, 115));
    if (choice.toString() != kLogoutChoice)
        co_return;
    // The task is kept in a local and not awaited, so this coroutine completes without waiting for
    // the logout. With no AuthController registered nothing happens.
    if (auto *auth = platform::Locator::instance().tryFind<AuthController>()) {
        // Signing out replaces the whole navigation, this shell included.
        auto signingOut = auth->logout();
    }
}

QCoro::Task<void> showDeleteAccountDialog(QWidget *context)
{
    // The barrier is a little darker than the logout one: 138 out of 255 is about 54 %.
    const QVariant choice = co_await present(context, new DeleteAccountDialog, QColor(0, 0, 0, 138));
    if (choice.toString() != kDeleteChoice)
        co_return;
    if (auto *account = platform::Locator::instance().tryFind<AccountController>()) {
        // Started but not awaited, so the caller gets control back while the deletion may still be
        // running.
        auto deleting = account->deleteAccount();
    } else {
        // What the deletion says when no account is loaded.
        customSnackBar(u"Error"_s, ToastType::failed);
    }
}

DesktopLogoutDialog::DesktopLogoutDialog(QWidget *parent)
    : DialogContent(parent)
{
    setObjectName(u"desktopLogoutDialog"_s);
    setCornerRadius(14);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QWidget;
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(24, 22, 14, 20);
    headerRow->setSpacing(14);
    QWidget *badge = app_icon::circle(u"logout"_s, 22, QColor(0xEF, 0x44, 0x44), QColor(0xFE, 0xE2, 0xE2), 44);
    headerRow->addWidget(badge, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(label(u"Log out of your account?"_s, 17, 600, u"#0F172A"_s));
    texts->addWidget(label(u"Are you sure you want to logout?"_s, 14, 400, u"#64748B"_s));
    // The stretch of 1 gives the texts the width left between the badge and the close button,
    // where long labels wrap.
    headerRow->addLayout(texts, 1);
    m_close = new QPushButton;
    m_close->setObjectName(u"close"_s);
    m_close->setAccessibleName(u"Close"_s);
    m_close->setToolTip(u"Close"_s);
    app_icon::setIcon(m_close, u"close"_s, 18, QColor(0x64, 0x74, 0x8B));
    m_close->setFixedSize(30, 30);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setStyleSheet(shell_style::iconButton(30));
    headerRow->addWidget(m_close, 0, Qt::AlignTop);
    column->addWidget(header);

    auto *rule = new QFrame;
    rule->setFixedHeight(1);
    rule->setStyleSheet(u"background: #E2E8F0;"_s);
    column->addWidget(rule);

    auto *footer = new QWidget;
    auto *footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(24, 16, 24, 18);
    footerRow->setSpacing(10);
    // The stretch in front pushes both buttons to the right edge.
    footerRow->addStretch(1);
    m_cancel = outlinedButton(u"Cancel"_s);
    footerRow->addWidget(m_cancel);
    m_logout = new QPushButton(u"Log out"_s);
    app_icon::setIcon(m_logout, u"logout"_s, 16, Qt::white);
    m_logout->setCursor(Qt::PointingHandCursor);
    m_logout->setFont(uiFont(14, 600));
    m_logout->setFixedHeight(40);
    shell_style::ButtonLook logoutLook;
    logoutLook.text = u"white"_s;
    logoutLook.background = u"#EF4444"_s;
    logoutLook.hover = u"#DC2626"_s;
    logoutLook.pressed = u"#B91C1C"_s;
    logoutLook.fontWeight = 600;
    logoutLook.padding = u"0px 18px"_s;
    m_logout->setStyleSheet(shell_style::button(logoutLook));
    footerRow->addWidget(m_logout);
    column->addWidget(footer);

    // Close and Cancel finish without a value, so to the waiting function they are the same as a
    // dismissal. Only the third button passes a choice.
    connect(m_close, &QPushButton::clicked, this, [this] { finish(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { finish(); });
    connect(m_logout, &QPushButton::clicked, this, [this] { finish(kLogoutChoice); });
}

QSize DesktopLogoutDialog::sizeHint() const
{
    const QSize hint = DialogContent::sizeHint();
    // The width is fixed and the height has a floor: a content height of 130 gives 440 by 160,
    // while 200 stays 200.
    return {kMaxWidth, std::max(hint.height(), 160)};
}

DeleteAccountDialog::DeleteAccountDialog(QWidget *parent)
    : DialogContent(parent)
{
    setObjectName(u"deleteAccountDialog"_s);
    setCornerRadius(12);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 14);
    column->setSpacing(12);
    column->addWidget(label(u"Delete Account Data"_s, 18, 600, u"#0F172A"_s));
    column->addWidget(label(u"Are you sure you want to delete your account data?"_s, 14, 400, u"#475569"_s));
    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    // Both actions share this look and differ in text and colour alone. The button has no parent
    // until the actions layout is added to the column.
    const auto textButton = [](const QString &text, const QString &color) {
        auto *button = new QPushButton(platform::mnemonicSafe(text));
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(uiFont(14, 600));
        button->setFixedHeight(36);
        shell_style::ButtonLook look;
        look.text = color;
        look.radius = 6;
        look.fontWeight = 600;
        look.padding = u"0px 14px"_s;
        button->setStyleSheet(shell_style::button(look));
        return button;
    };
    m_cancel = textButton(u"Cancel"_s, u"#2196F3"_s);
    m_delete = textButton(u"Delete"_s, u"#DB0000"_s);
    actions->addWidget(m_cancel);
    actions->addWidget(m_delete);
    column->addLayout(actions);

    connect(m_cancel, &QPushButton::clicked, this, [this] { finish(); });
    // The dialog only reports the choice; showDeleteAccountDialog starts the deletion once the
    // layer has closed.
    connect(m_delete, &QPushButton::clicked, this, [this] { finish(kDeleteChoice); });
}

QSize DeleteAccountDialog::sizeHint() const
{
    // Same rule as for the logout dialog, with a width of 400 and a height of at least 150.
    return {400, std::max(DialogContent::sizeHint().height(), 150)};
}
