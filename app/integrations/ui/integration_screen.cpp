/*
 * Draws the small-screen Gmail page in two stages. The constructor makes the lasting parts (app
 * bar, body column, empty scroll area), hooks the shared controller's loading, status and failure
 * fields to rebuild, then draws once. Each rebuild puts one of three things in the body: a
 * spinner, a failure panel with a retry, or the scroll area with a freshly built card. m_content
 * records which one is on show, so the next rebuild knows whether a temporary widget has to go.
 * Presses call the controller, and the page follows when those fields change.
 */
#include "app/integrations/ui/integration_screen.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/lists/table/dt_section_failure.h"

#include "app/integrations/ui/integration_page_frame.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/integrations/integration_controller.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/table/dt_icons.h"
#include "app/meetings/schedule_meeting.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QColor kIntegrationSmallBlue{0x21, 0x96, 0xF3};

QLabel *integrationSmallLabel(const QString &text, qreal px, int weight, const QColor &color)
{
    auto *label = new QLabel(text);
    // Addresses and aliases come from outside, so markup in them is shown as typed instead of
    // being interpreted.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(widget_style::uiFont(px, weight));
    label->setStyleSheet(u"color: %1;"_s.arg(color.name()));
    return label;
}

QWidget *integrationSmallBadge(QWidget *content)
{
    auto *badge = new QWidget;
    badge->setObjectName(u"integrationSmallBadge"_s);
    badge->setAttribute(Qt::WA_StyledBackground);
    // The radius of 36 in the style is half of this side, which turns the square into a circle;
    // change both together.
    badge->setFixedSize(72, 72);
    badge->setStyleSheet(u"#integrationSmallBadge { background: #E3F2FD; border-radius: 36px; }"_s);
    auto *layout = new QVBoxLayout(badge);
    layout->addWidget(content, 0, Qt::AlignCenter);
    return badge;
}

} // namespace

// The controller is shared and found by lookup, not owned by the page: the page keeps a plain
// pointer, and the callbacks that may run later go through a QPointer.
IntegrationScreen::IntegrationScreen(QWidget *parent) : QWidget(parent), m_ctrl(&IntegrationController::findOrPut())
{
    QVBoxLayout *layout = integrationPageColumn(this, QColor(0xF5, 0xF7, 0xFA));
    CustomAppBar::Params bar;
    bar.title = u"Integration"_s;
    bar.showBackButton = true;
    layout->addWidget(new CustomAppBar(bar));
    auto *body = new QWidget;
    m_body = new QVBoxLayout(body);
    m_body->setContentsMargins(16, 16, 16, 16);
    // The body takes the height the app bar leaves; the scroll area, spinner or failure panel then
    // fills or centres itself in it.
    layout->addWidget(body, 1);
    // The scrolled card is made once; a new status refills it, so the reader
    // keeps their place.
    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The holder follows the viewport's width, so the wrapping labels of the card break to the
    // window instead of asking for sideways scrolling.
    m_scroll->setWidgetResizable(true);
    m_scroll->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto *holder = new QWidget;
    holder->setAutoFillBackground(false);
    m_card = new QVBoxLayout(holder);
    m_card->setContentsMargins(0, 0, 0, 0);
    m_scroll->setWidget(holder);
    m_body->addWidget(m_scroll, 1);

    IntegrationController &ctrl = *m_ctrl;
    // Three separate fields decide what is shown, so a change in one of them is enough for a
    // redraw. One answer may touch several and redraw more than once, which is harmless because
    // rebuild reads the present values afresh.
    ctrl.isGmailLoading.watch(this, [this] { rebuild(); });
    ctrl.gmailStatus.watch(this, [this] { rebuild(); });
    ctrl.gmailFailure.watch(this, [this] { rebuild(); });
    // The state signal belongs to QGuiApplication; with a plain QCoreApplication the cast gives
    // null and the page goes without the reload on return.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // The connection ends with this page, but the controller has its own lifetime, so the
        // pointer is tested at the time of the signal.
        QPointer<IntegrationController> alive(m_ctrl);
        connect(app, &QGuiApplication::applicationStateChanged, this, [alive](Qt::ApplicationState state) {
            if (alive && state == Qt::ApplicationActive)
                alive->fetchStatus();
        });
    }
    // The first picture is drawn by hand from whatever the controller holds now. It comes last
    // because rebuild uses m_body, m_scroll and m_card.
    rebuild();
}

// The English locale keeps AM and PM the same on every system. With AP in the pattern the hour
// runs to 12: 13:07 local time reads "01:07 PM".
QString IntegrationScreen::formatConnected(const QDateTime &when)
{
    return QLocale(QLocale::English).toString(when.toLocalTime(), u"MM/dd/yyyy, hh:mm AP"_s);
}

void IntegrationScreen::rebuild()
{
    // The scroll area is kept for the life of the page; a spinner or failure panel is temporary.
    // Hiding comes first because deleteLater waits for the event loop, and deleting later lets a
    // press on the panel's own Retry return before its widget goes.
    if (m_content && m_content != m_scroll) {
        m_content->hide();
        m_content->deleteLater();
    }
    IntegrationController &ctrl = *m_ctrl;
    // Loading is tested before the status, so a refresh of a known account also swaps the card for
    // the spinner until the answer is in.
    if (ctrl.isGmailLoading()) {
        // The spinner stands in for the card: the place waits for the answer.
        const ScrollHold hold(m_scroll->widget(), ScrollHold::AcrossLoad);
        m_scroll->hide();
        auto *spinner = new LoadingSpinner;
        spinner->setColor(kIntegrationSmallBlue);
        spinner->setDiameter(32);
        m_content = spinner;
        m_body->addWidget(spinner, 1, Qt::AlignCenter);
        spinner->show();
        return;
    }
    // Both conditions count: when a refresh fails but an earlier status is still held, the card
    // stays and this panel is not used.
    if (!ctrl.gmailStatus() && ctrl.gmailFailure()) {
        // A status never read is not "not connected".
        const QPointer<IntegrationController> retry(m_ctrl);
        auto *failure = new DtSectionFailure(u"the Gmail status"_s, [retry] {
            if (retry)
                retry->fetchStatus();
        });
        failure->setReason(*ctrl.gmailFailure());
        m_scroll->hide();
        m_content = failure;
        m_body->addWidget(failure, 1);
        failure->show();
        return;
    }
    auto *card = new QWidget;
    card->setObjectName(u"integrationSmallCard"_s);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(u"#integrationSmallCard { background: white; border-radius: 16px; }"_s);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 24, 20, 24);
    column->setSpacing(12);
    QPointer<IntegrationController> alive(m_ctrl);
    if (ctrl.isGmailConnected()) {
        // A copy, so that the whole card is drawn from one record.
        const GmailStatus status = *ctrl.gmailStatus();
        column->addWidget(integrationSmallBadge(dtGlyphView(DtGlyph::Check, kIntegrationSmallBlue, 32)), 0, Qt::AlignHCenter);
        column->addWidget(integrationSmallLabel(u"Gmail Connected Successfully!"_s, 18, 700, widget_style::kSlate900));
        auto *account = new QHBoxLayout;
        account->addStretch(1);
        account->addWidget(app_icon::view(u"gmail"_s, 18));
        QLabel *accountLabel = integrationSmallLabel(u"Connected account:"_s, 14, 400, widget_style::kSlate600);
        // Wrapping is switched off because the two stretches compete for the width, and a wrapping
        // label could be squeezed onto a second line.
        accountLabel->setWordWrap(false);
        account->addWidget(accountLabel);
        account->addStretch(1);
        column->addLayout(account);
        // A missing address and an empty one both show as "-".
        column->addWidget(integrationSmallLabel(status.email && !status.email->isEmpty() ? *status.email : u"-"_s, 15, 600,
                                                kIntegrationSmallBlue));
        // Without a date the row stays in the column with an empty text.
        column->addWidget(integrationSmallLabel(
            status.connectedAt ? u"Connected on: "_s + formatConnected(*status.connectedAt) : QString(), 13, 400,
            widget_style::kSlate600));
        column->addWidget(integrationSmallLabel(u"Email Aliases ("_s + QString::number(status.aliases.size()) + u")"_s, 14,
                                                600, widget_style::kSlate900));
        auto *box = new QWidget;
        box->setObjectName(u"integrationSmallAliases"_s);
        // The selector names this box alone, so the border is not inherited by the labels inside
        // it.
        box->setStyleSheet(u"#integrationSmallAliases { border: 1px solid #E2E8F0; border-radius: 8px; }"_s);
        auto *boxLayout = new QVBoxLayout(box);
        if (status.aliases.isEmpty())
            boxLayout->addWidget(integrationSmallLabel(u"No aliases found for this account."_s, 13, 400, widget_style::kSlate600));
        for (const QString &alias : status.aliases) {
            // An address is cut with "…" where the box is narrower, whole in its tooltip.
            auto *line = new ElidedLabel(alias);
            line->setAlignment(Qt::AlignCenter);
            line->setFont(widget_style::uiFont(13, 400));
            line->setStyleSheet(u"color: %1;"_s.arg(widget_style::kSlate900.name()));
            boxLayout->addWidget(line);
        }
        column->addWidget(box);
        auto *buttons = new QWidget;
        auto *flow = new FlowLayout(buttons, 12, 12);
        auto *refresh = new PrimaryButton(u"Refresh Status"_s);
        refresh->setColor(Qt::white);
        refresh->setTextColor(kIntegrationSmallBlue);
        refresh->setBorderColor(kIntegrationSmallBlue);
        refresh->setPrefix(app_icon::view(u"refresh"_s, 16, kIntegrationSmallBlue));
        refresh->setAction([alive] {
            if (alive)
                alive->fetchStatus();
        });
        auto *disconnect = new PrimaryButton(u"Disconnect Gmail"_s);
        disconnect->setColor(widget_style::kDropdownRed);
        disconnect->setTextColor(Qt::white);
        // Both buttons get the same shape here; only colours, icon and action differ.
        for (PrimaryButton *button : {refresh, disconnect}) {
            button->setRadius(10);
            button->setPadding(QMargins(16, 0, 16, 0));
            button->setFixedButtonHeight(44);
        }
        // While a disconnect runs the button holds an empty action, so a second press starts
        // nothing; when it ends the real action is put back. Both branches are spelled as
        // std::function because the conditional needs one common type.
        auto follow = [disconnect, alive](bool busy) {
            disconnect->setAction(busy ? std::function<void()>() : std::function<void()>([alive] {
                if (alive)
                    alive->disconnectGmail();
            }));
        };
        // Applied once for the present value, then for later changes, so a card built in the
        // middle of a disconnect starts out inactive.
        follow(ctrl.isGmailDisconnecting());
        ctrl.isGmailDisconnecting.watch(disconnect, follow);
        flow->addWidget(refresh);
        flow->addWidget(disconnect);
        column->addWidget(buttons);
    } else {
        column->addWidget(integrationSmallBadge(app_icon::view(u"mail"_s, 30, kIntegrationSmallBlue)),
                          0, Qt::AlignHCenter);
        column->addWidget(integrationSmallLabel(u"Email Integration"_s, 18, 700, widget_style::kSlate900));
        column->addWidget(integrationSmallLabel(
            u"Allow our application to access your email account to send emails on your behalf.\nYour data will be handled securely and according to our privacy policy."_s,
            13, 400, widget_style::kSlate600));
        auto *connect = new PrimaryButton(u"Connect to Email"_s);
        connect->bindLoading(ctrl.isGmailConnecting);
        // The sheet is opened over this page, so the press does nothing once the page is gone.
        QPointer<QWidget> self(this);
        connect->setAction([self] {
            if (self)
                CustomBottomSheet::showCustom(new GoogleCalendarConnectSheet, self, u"Set up your calender"_s);
        });
        column->addWidget(connect);
    }
    // The spare height goes below the rows and keeps them at the top of the card.
    column->addStretch(1);
    const ColumnRefill refill(m_card);
    m_card->addWidget(card);
    // Marks the lasting scroll area as the current content, so the next rebuild leaves it alone.
    m_content = m_scroll;
    m_scroll->show();
}
