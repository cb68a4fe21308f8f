/*
 * Draws the desktop integrations page: a header and a white card holding a tab strip and the body
 * of the chosen tab. Choosing a tab discards the old body and builds a new one; the strip stays.
 * The Gmail, WhatsApp and Meta Ads bodies share one scheme: a mode is worked out from status,
 * loading and failure, and a key made of the mode and the shown texts decides whether the view is
 * built again. The LinkedIn body has its own controller and refills its counters when the agent
 * list changes. Presses go to the controllers, whose observable fields drive the redraws.
 */
#include "app/integrations/ui/integration_screen_desktop.h"
#include "app/ui_kit/widgets/kept_section.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/lists/table/dt_section_failure.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/integrations/integration_controller.h"
#include "app/linkedin/linkedin_main_controller.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimeZone>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;
using widget_style::uiFont;
using widget_style::withOpacity;

namespace {

// The accents of this page. kIntegrationBlue has a second role: integrationButton compares the
// fill with it to decide whether a colour has to be set.
const QColor kIntegrationBlue{0x21, 0x96, 0xF3};
const QColor kIntegrationGreen{0x16, 0xA3, 0x4A};
const QColor kIntegrationRed{0xDC, 0x26, 0x26};
const QColor kIntegrationGrey{0x64, 0x74, 0x8B};
const QColor kIntegrationLinkedin{0x0A, 0x66, 0xC2};
// Stands wherever a name, currency or date is missing.
const QString kIntegrationDash = u"—"_s;

// Outside texts (addresses, names) go in as plain text, never as markup.
QLabel *integrationLabel(const QString &text, qreal px, int weight, const QColor &color, bool centred = true)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(uiFont(px, weight));
    label->setWordWrap(true);
    // Without centring the label keeps Qt's default, left and vertically centred, which the
    // headers, detail rows and tiles rely on.
    if (centred)
        label->setAlignment(Qt::AlignCenter);
    // The colour goes through the palette, so the label carries no style sheet of its own.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// One line that cuts an address with "…" where its box is narrower; the
// whole line is its tooltip then.
QLabel *integrationLine(const QString &text, qreal px, int weight, const QColor &color)
{
    // For texts without good places to wrap, such as addresses; integrationLabel would try to
    // break them over several lines.
    auto *label = new ElidedLabel(text);
    label->setFont(uiFont(px, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// A tab's body on white, scrolling up and down when it is taller than the
// card.
QScrollArea *integrationScroll(QWidget *body)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the body take the viewport's width, so texts wrap; it scrolls once its minimum height
    // no longer fits.
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    // The style below finds the body by this name and paints it white without touching the widgets
    // nested deeper.
    body->setObjectName(u"integrationTabBody"_s);
    scroll->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget#integrationTabBody { background: white; }"_s);
    // The scroll area takes ownership of the body, so deleting the returned widget removes the
    // whole tab, along with what hangs on the body.
    scroll->setWidget(body);
    return scroll;
}

// A circle tinted with `color` holding a picture in that colour.
class IntegrationBadge : public QWidget
{
public:
    IntegrationBadge(const QColor &color, QWidget *content, qreal opacity, int size = 64) : m_color(color), m_opacity(opacity)
    {
        // Width and height are equal, so the ellipse drawn over the full rectangle comes out as a
        // circle.
        setFixedSize(size, size);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content, 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // No outline: a pen would draw a rim in another tone around the tint.
        painter.setPen(Qt::NoPen);
        // The tint is the picture's own colour thinned by the opacity: at 0.12 the circle is a
        // pale shade and the picture on it stays readable.
        painter.setBrush(withOpacity(m_color, m_opacity));
        painter.drawEllipse(rect());
    }

private:
    QColor m_color;
    qreal m_opacity;
};

QWidget *integrationAssetBadge(QStringView asset, const QColor &color, qreal opacity = 0.12)
{
    // Callers pass an asset path; the icon set works with names, so the path is converted first.
    // The 28 pixel picture leaves 18 pixels of tint on each side of the 64 pixel circle.
    QLabel *picture = app_icon::view(app_icon::nameOf(asset.toString()), 28, color);
    return new IntegrationBadge(color, picture, opacity);
}

QWidget *integrationCheckBubble(const QColor &color)
{
    return new IntegrationBadge(color, dtGlyphView(DtGlyph::Check, color, 30), 0.12);
}

// The common base of the page's buttons. Two styles follow from the fill: on white the ink also
// colours border and loader, on a filled button the loader is white and no border is set. Red ink
// on white thus gives a red outlined button with a red loader. The button has no action yet; the
// caller adds it.
PrimaryButton *integrationButton(const QString &title, const QColor &ink, const QColor &fill, std::optional<DtGlyph> glyph)
{
    auto *button = new PrimaryButton(title);
    button->setFixedButtonHeight(40);
    button->setRadius(8);
    button->setPadding(QMargins(16, 0, 16, 0));
    // The blue fill is left to the button's own default; other fills are set here.
    if (fill != kIntegrationBlue)
        button->setColor(fill);
    button->setTextColor(ink);
    button->setLoaderColor(fill == Qt::white ? ink : QColor(Qt::white));
    if (fill == Qt::white)
        button->setBorderColor(ink);
    // Without a glyph the prefix stays unset, which the overload below uses to put its own icon
    // there.
    if (glyph)
        button->setPrefix(dtGlyphView(*glyph, ink, 16));
    return button;
}

// The same button with a picture of the icon set in front of its title.
PrimaryButton *integrationButton(const QString &title, const QColor &ink, const QColor &fill, const QString &icon)
{
    PrimaryButton *button = integrationButton(title, ink, fill, std::nullopt);
    button->setPrefix(app_icon::view(icon, 16, ink));
    return button;
}

// A connect button while its operation runs: grey, not pressable, with a
// white spinner where its icon stands; the title stays.
void integrationBindBusy(PrimaryButton *button, std::function<void()> action, platform::Rx<bool> &busy,
                         std::function<QWidget *()> makeIcon, const QColor &spinnerColor)
{
    // Runs for each change of the busy flag and so holds its own copies of the action and the icon
    // maker. The icon is made anew at each return to idle, because the spinner has taken the
    // prefix place in between.
    auto follow = [button, action = std::move(action), makeIcon = std::move(makeIcon), spinnerColor](bool running) {
        if (running) {
            auto *spinner = new LoadingSpinner;
            spinner->setObjectName(u"busySpinner"_s);
            spinner->setColor(spinnerColor);
            spinner->setDiameter(16);
            button->setPrefix(spinner);
        } else {
            button->setPrefix(makeIcon());
        }
        // An empty action makes the button inactive while the operation runs. The stored action is
        // copied, not moved, so it can be given back after each run.
        button->setAction(running ? std::function<void()>() : action);
    };
    // The present value is applied first: a button built while its operation is already running
    // starts with the spinner.
    follow(busy.value());
    busy.watch(button, follow);
}

void integrationBindConnecting(PrimaryButton *button, std::function<void()> action, platform::Rx<bool> &busy,
                               std::function<QWidget *()> makeIcon)
{
    // Set before the busy state is bound, so that the grey is in place if the button starts out
    // inactive.
    button->setDisabledColor(QColor(0x94, 0xA3, 0xB8));
    integrationBindBusy(button, std::move(action), busy, std::move(makeIcon), Qt::white);
}

// "Refresh Status": enabled while `busy` (when given) is clear.
PrimaryButton *integrationRefreshButton(std::function<void()> action, platform::RxBool *busy, bool compact = false,
                                        const QString &title = u"Refresh Status"_s)
{
    PrimaryButton *button = integrationButton(title, kIntegrationBlue, Qt::white, DtGlyph::Refresh);
    // The compact form sits in a header line next to a title; the larger one stands in the row of
    // main actions.
    if (compact) {
        button->setFixedButtonHeight(32);
        button->setPadding(QMargins(10, 0, 10, 0));
    }
    // With no flag to follow, the button stays pressable during a load.
    if (!busy) {
        button->setAction(std::move(action));
        return button;
    }
    // The action is copied into the closure because it has to be put back each time the flag
    // clears. The title and icon stay as they are; only the action changes.
    auto follow = [button, action](bool running) { button->setAction(running ? std::function<void()>() : action); };
    follow(busy->value());
    busy->watch(button, follow);
    return button;
}

// A red outlined button whose spinner shows while its operation runs.
PrimaryButton *integrationDisconnectButton(const QString &title, std::function<void()> action, platform::RxBool &busy)
{
    PrimaryButton *button = integrationButton(title, kIntegrationRed, Qt::white, u"logout"_s);
    // The spinner gets the same red as the icon it replaces, since white would vanish on the white
    // fill.
    integrationBindBusy(button, std::move(action), busy, [] { return app_icon::view(u"logout"_s, 16, kIntegrationRed); },
                        kIntegrationRed);
    return button;
}

// A column of centred rows, with room around it.
QWidget *integrationColumn(const QList<QWidget *> &rows)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(24, 32, 24, 32);
    layout->setSpacing(12);
    // This stretch and the one after the rows share the spare height, so the rows sit in the
    // vertical middle of the tab.
    layout->addStretch(1);
    // Texts take the whole width (they centre themselves and wrap); the
    // rest keeps its own size.
    for (QWidget *row : rows)
        layout->addWidget(row, 0, qobject_cast<QLabel *>(row) ? Qt::Alignment() : Qt::AlignHCenter);
    layout->addStretch(1);
    return column;
}

QWidget *integrationRow(const QList<QWidget *> &items)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    // The 8 pixels on top come on top of the column's own spacing and set the buttons apart from
    // the texts.
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(12);
    for (QWidget *item : items)
        layout->addWidget(item);
    return row;
}

QString integrationTextOrDash(const std::optional<QString> &text)
{
    // Missing and empty count as the same, so a view does not show a blank line for an empty text.
    return text && !text->isEmpty() ? *text : kIntegrationDash;
}

// The body of one connection's tab: a spinner while the first load runs,
// then the connect or the connected view, or the failure of a status never
// read. The view is rebuilt when the record changes or the body moves
// between these states; later loads only disable their own refresh control.
class IntegrationStatusBody : public QWidget
{
public:
    // The number of the mode goes into the view's key, so two modes do not share a key even where
    // neither adds texts.
    enum class Mode { Loading, Connect, Connected, Failed };

    // `shown` gives the texts the connected view draws from the status: an
    // answer that leaves them as they were keeps the view, and with it a
    // focused button and the reader's place.
    IntegrationStatusBody(std::function<Mode()> mode, std::function<QWidget *()> connectView,
                          std::function<QWidget *()> connectedView, std::function<QWidget *()> failedView,
                          std::function<QStringList()> shown, LoadFailure &failure)
        : m_mode(std::move(mode)), m_connectView(std::move(connectView)), m_connectedView(std::move(connectedView)),
          m_failedView(std::move(failedView)), m_shown(std::move(shown)), m_failure(failure)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // The section must exist before the rebuild below, which hands it the first view. The
        // callbacks also run during construction, so what they read has to be ready by then.
        m_section = new KeptSection(this);
        layout->addWidget(m_section);
        rebuild();
    }

    void rebuild()
    {
        // The mode is read once and used for both the key and the view, so the two cannot
        // disagree.
        const Mode mode = m_mode();
        QStringList key{QString::number(int(mode))};
        // The texts are asked for in Connected mode alone, because the callbacks behind m_shown
        // dereference the status. A Gmail status with no address, no date and no aliases gives the
        // key parts "2", "—", "—"; a first alias adds a part and so brings a new view.
        if (mode == Mode::Connected)
            key << m_shown();
        else if (mode == Mode::Failed)
            key << m_failure().value_or(QString());
        // The builder captures this function's locals by reference, so it must run within this
        // call and must not be stored.
        m_section->show(valuesKey(key), [&]() -> QWidget * {
            if (mode == Mode::Loading) {
                auto *area = new QWidget;
                // A fixed height keeps the spinner's area from collapsing to the spinner; the
                // failure panel uses the same 320 as its minimum.
                area->setFixedHeight(320);
                auto *layout = new QVBoxLayout(area);
                auto *spinner = new LoadingSpinner;
                spinner->setColor(kIntegrationBlue);
                spinner->setDiameter(32);
                layout->addWidget(spinner, 0, Qt::AlignCenter);
                return area;
            }
            if (mode == Mode::Failed)
                return m_failedView();
            return mode == Mode::Connect ? m_connectView() : m_connectedView();
        });
    }

private:
    std::function<Mode()> m_mode;
    std::function<QWidget *()> m_connectView;
    std::function<QWidget *()> m_connectedView;
    std::function<QWidget *()> m_failedView;
    std::function<QStringList()> m_shown;
    // Held by reference, as its reason is read again at each rebuild; the field has to outlive the
    // body.
    LoadFailure &m_failure;
    KeptSection *m_section;
};

// A body follows the fields it reads; each change that leaves the view's
// texts as they were keeps it.
template <typename... Fields>
void integrationRedrawOn(IntegrationStatusBody *body, Fields &...fields)
{
    (fields.watch(body, [body] { body->rebuild(); }), ...);
}

// A status never read is told as a failure, not as "not connected".
template <typename Status>
IntegrationStatusBody::Mode integrationModeOf(const std::optional<Status> &status, bool loading,
                                              const std::optional<QString> &failure)
{
    // Loading and failure matter only while there is no status. Once one is held, a refresh or a
    // failed refresh leaves the mode as it was, and the view with its buttons stays.
    if (!status) {
        if (loading)
            return IntegrationStatusBody::Mode::Loading;
        // With no status, no load running and no failure noted, the connect view is the answer:
        // nothing has been asked yet or nothing came back to report.
        return failure ? IntegrationStatusBody::Mode::Failed : IntegrationStatusBody::Mode::Connect;
    }
    return status->connected ? IntegrationStatusBody::Mode::Connected : IntegrationStatusBody::Mode::Connect;
}

// The failure view of a status: "Could not load <what>", the reason, Retry.
std::function<QWidget *()> integrationFailedView(const QString &what, LoadFailure &failure,
                                                 std::function<void()> retry)
{
    // Returns a maker, not a panel: the reason is read when the panel is built. The name is
    // captured by value, the failure field by reference, so the field must outlive the returned
    // function.
    return [what, &failure, retry] {
        auto *panel = new DtSectionFailure(what, retry);
        panel->setReason(failure().value_or(QString()));
        panel->setMinimumHeight(320);
        return static_cast<QWidget *>(panel);
    };
}

void integrationNotAvailable(QWidget *context, const QString &what)
{
    customSnackBar(context, what + u" is not available yet"_s, ToastType::warning);
}

QWidget *integrationConnectView(QWidget *badge, const QString &title, const QString &text, PrimaryButton *button)
{
    // The order of the list is the order on screen. The badge and the button keep their size and
    // are centred; the two labels take the full width.
    return integrationColumn({badge, integrationLabel(title, 20, 700, widget_style::kSlate900),
                              integrationLabel(text, 14, 400, kIntegrationGrey), button});
}

// The pattern the other status tabs repeat: a connect view, a connected view, a mode, the shown
// texts for the key, and the fields to follow. The lambdas keep a reference to the controller,
// which therefore has to outlive the body.
QWidget *integrationGmailBody(IntegrationController &ctrl)
{
    auto connectView = [&ctrl] {
        PrimaryButton *connect = integrationButton(u"Connect Gmail"_s, Qt::white, kIntegrationBlue, u"login"_s);
        integrationBindConnecting(connect, [&ctrl] { ctrl.connectGmail(); }, ctrl.isGmailConnecting,
                                  [] { return app_icon::view(u"login"_s, 16, Qt::white); });
        return integrationConnectView(integrationAssetBadge(u"assets/svg/mail.svg", kIntegrationGrey),
                                      u"Connect your Gmail account"_s,
                                      u"Send emails on behalf of your Gmail account from inside the CRM."_s, connect);
    };
    auto connectedView = [&ctrl] {
        // Valid because the connected view is built only in Connected mode, which needs a status.
        // The copy keeps the view on one record while it is put together.
        const GmailStatus status = *ctrl.gmailStatus();
        auto *aliases = new QWidget;
        aliases->setMinimumWidth(420);
        auto *aliasLayout = new QVBoxLayout(aliases);
        aliasLayout->setContentsMargins(0, 0, 0, 0);
        auto *header = new QHBoxLayout;
        header->addWidget(integrationLabel(u"Email Aliases ("_s + QString::number(status.aliases.size()) + u")"_s, 14, 600,
                                           widget_style::kSlate900, false));
        header->addStretch(1);
        // Aliases are part of the Gmail status, so this asks for the same record as the main
        // refresh button. It follows no flag and stays pressable while a load runs.
        header->addWidget(integrationRefreshButton([&ctrl] { ctrl.fetchStatus(); }, nullptr, true, u"Refresh Aliases"_s));
        aliasLayout->addLayout(header);
        auto *box = new QWidget;
        box->setObjectName(u"integrationAliasBox"_s);
        box->setStyleSheet(u"#integrationAliasBox { border: 1px solid #E2E8F0; border-radius: 8px; }"_s);
        auto *boxLayout = new QVBoxLayout(box);
        if (status.aliases.isEmpty()) {
            boxLayout->addWidget(integrationLabel(u"No aliases found for this account."_s, 13, 400, kIntegrationGrey));
        } else {
            for (const QString &alias : status.aliases) {
                auto *line = new QHBoxLayout;
                line->setSpacing(8);
                line->addWidget(app_icon::view(u"at"_s, 16, kIntegrationGrey));
                // The alias gets the stretch in its line, so the icon keeps its width and the text
                // is what gets cut.
                QLabel *text = integrationLine(alias, 13, 400, widget_style::kSlate900);
                text->setObjectName(u"integrationAlias"_s);
                line->addWidget(text, 1);
                boxLayout->addLayout(line);
            }
        }
        aliasLayout->addWidget(box);
        return integrationColumn(
            {integrationCheckBubble(kIntegrationBlue),
             integrationLabel(u"Gmail Connected Successfully!"_s, 20, 700, widget_style::kSlate900),
             integrationLabel(u"Connected account:"_s, 14, 400, kIntegrationGrey),
             integrationLabel(integrationTextOrDash(status.email), 15, 600, kIntegrationBlue),
             integrationLabel(u"Connected on: "_s + IntegrationScreenDesktop::formatConnected(status.connectedAt), 13, 400,
                              kIntegrationGrey),
             aliases,
             integrationRow({integrationRefreshButton([&ctrl] { ctrl.fetchStatus(); }, &ctrl.isGmailLoading),
                             integrationDisconnectButton(u"Disconnect Gmail"_s, [&ctrl] { ctrl.disconnectGmail(); },
                                                         ctrl.isGmailDisconnecting)})});
    };
    // The arguments go by position: mode, connect view, connected view, failure view, shown texts,
    // failure field. Four of the callbacks return a widget or a mode without arguments, so keep
    // the order when changing them.
    auto *body = new IntegrationStatusBody(
        [&ctrl] { return integrationModeOf(ctrl.gmailStatus(), ctrl.isGmailLoading(), ctrl.gmailFailure()); },
        connectView, connectedView,
        integrationFailedView(u"the Gmail status"_s, ctrl.gmailFailure, [&ctrl] { ctrl.fetchStatus(); }),
        [&ctrl] {
            const GmailStatus status = *ctrl.gmailStatus();
            // Must list each text the connected view takes from the status; one left out here
            // would stay stale on screen after an answer that changed it alone. The alias count
            // needs no entry, as the list itself follows.
            return QStringList{integrationTextOrDash(status.email),
                               IntegrationScreenDesktop::formatConnected(status.connectedAt)}
                + status.aliases;
        },
        ctrl.gmailFailure);
    // One answer can change several of these fields and call rebuild several times. The calls that
    // end in the same key keep the view, so the repeats cost little.
    integrationRedrawOn(body, ctrl.gmailFailure, ctrl.gmailStatus, ctrl.isGmailLoading);
    return integrationScroll(body);
}

QWidget *integrationWhatsappBody(IntegrationController &ctrl)
{
    auto connectView = [] {
        PrimaryButton *connect = integrationButton(u"Connect WhatsApp"_s, Qt::white, kIntegrationGreen, DtGlyph::Plus);
        // The action is set after the button exists because it captures the button as the place
        // the message is raised from.
        connect->setAction([connect] { integrationNotAvailable(connect, u"Connecting WhatsApp"_s); });
        return integrationConnectView(integrationAssetBadge(u"assets/svg/chat_smile.svg", kIntegrationGreen),
                                      u"Connect WhatsApp Business"_s,
                                      u"Reach contacts on WhatsApp from inside the CRM and automate replies."_s, connect);
    };
    auto connectedView = [&ctrl] {
        const WhatsappStatus status = *ctrl.whatsappStatus();
        QList<QWidget *> rows{integrationCheckBubble(kIntegrationGreen),
                              integrationLabel(u"WhatsApp Business Connected!"_s, 20, 700, widget_style::kSlate900),
                              integrationLabel(u"Business Name:"_s, 14, 400, kIntegrationGrey),
                              integrationLabel(integrationTextOrDash(status.businessName), 15, 600, kIntegrationGreen)};
        // The phone line has no label of its own, so without a number the whole row is left out
        // instead of showing a dash.
        if (status.phoneNumber && !status.phoneNumber->isEmpty())
            rows.append(integrationLabel(*status.phoneNumber, 13, 400, kIntegrationGrey));
        rows.append(integrationLabel(u"Connected on: "_s + IntegrationScreenDesktop::formatConnected(status.connectedAt), 13,
                                     400, kIntegrationGrey));
        // The refresh button follows the loading flag and the disconnect button its own flag, so
        // either can be inactive while the other still works.
        rows.append(integrationRow({integrationRefreshButton([&ctrl] { ctrl.fetchWhatsappStatus(); }, &ctrl.isWhatsappLoading),
                                    integrationDisconnectButton(u"Disconnect WhatsApp"_s,
                                                                [&ctrl] { ctrl.disconnectWhatsapp(); },
                                                                ctrl.isWhatsappDisconnecting)}));
        PrimaryButton *guide = integrationButton(u"Download Guide"_s, kIntegrationGrey, Qt::white, u"download"_s);
        guide->setAction([guide] { integrationNotAvailable(guide, u"The guide"_s); });
        rows.append(guide);
        return integrationColumn(rows);
    };
    auto *body = new IntegrationStatusBody(
        [&ctrl] { return integrationModeOf(ctrl.whatsappStatus(), ctrl.isWhatsappLoading(), ctrl.whatsappFailure()); },
        connectView, connectedView,
        integrationFailedView(u"the WhatsApp status"_s, ctrl.whatsappFailure, [&ctrl] { ctrl.fetchWhatsappStatus(); }),
        [&ctrl] {
            const WhatsappStatus status = *ctrl.whatsappStatus();
            // A missing number enters the key as empty text. That matches the view, which leaves
            // out the row for both, so a change from missing to empty does not rebuild it.
            return QStringList{integrationTextOrDash(status.businessName), status.phoneNumber.value_or(QString()),
                               IntegrationScreenDesktop::formatConnected(status.connectedAt)};
        },
        ctrl.whatsappFailure);
    integrationRedrawOn(body, ctrl.whatsappFailure, ctrl.whatsappStatus, ctrl.isWhatsappLoading);
    return integrationScroll(body);
}

// What the connected Meta Ads view shows: the account's name, its currency
// (else the status's) and the date of connection.
QStringList integrationMetaShown(const IntegrationController &ctrl)
{
    // Needs a status, so it may be called in Connected mode only, which holds for both of its
    // callers.
    const MetaAdsStatus status = *ctrl.metaAdsStatus();
    const std::optional<MetaAdsAccount> account = ctrl.metaAdsAccount();
    const std::optional<QString> name = account ? account->name : std::nullopt;
    // The account's currency wins when it is present; the status fills in otherwise. With an
    // account that has none and a status saying "EUR", the result is "EUR"; with neither, the
    // dash.
    const std::optional<QString> currency = account && account->currency ? account->currency : status.currency;
    // The positions are fixed: name, currency, date. The connected view reads them by index.
    return {integrationTextOrDash(name), integrationTextOrDash(currency),
            IntegrationScreenDesktop::formatConnected(status.connectedAt)};
}

QWidget *integrationMetaDetailRow(const QString &label, const QString &value)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(integrationLabel(label, 13, 400, kIntegrationGrey, false));
    // The stretch pushes the label to the left edge and the value to the right.
    layout->addStretch(1);
    layout->addWidget(integrationLabel(value, 13, 700, widget_style::kSlate900, false));
    return row;
}

QWidget *integrationMetaBody(IntegrationController &ctrl)
{
    auto connectView = [] {
        PrimaryButton *connect = integrationButton(u"Connect Meta Ads"_s, Qt::white, kIntegrationBlue, u"login"_s);
        connect->setAction([connect] { integrationNotAvailable(connect, u"Connecting Meta Ads"_s); });
        return integrationConnectView(integrationAssetBadge(u"assets/svg/campaign_more.svg", kIntegrationBlue),
                                      u"Connect Meta Ads"_s, u"Run and track Meta ad campaigns from inside the CRM."_s,
                                      connect);
    };
    auto connectedView = [&ctrl] {
        // View and key take their texts from the same function, so a text added there and drawn
        // here is also watched for changes.
        const QStringList shown = integrationMetaShown(ctrl);
        auto *box = new QWidget;
        box->setObjectName(u"integrationMetaBox"_s);
        box->setStyleSheet(u"#integrationMetaBox { border: 1px solid #E2E8F0; border-radius: 8px; }"_s);
        // Keeps the box wide enough for label and value to stand apart, since the centred column
        // would otherwise shrink it to its contents.
        box->setMinimumWidth(420);
        auto *boxLayout = new QVBoxLayout(box);
        boxLayout->addWidget(integrationLabel(u"Ad Account Details"_s, 14, 600, widget_style::kSlate900, false));
        boxLayout->addWidget(integrationMetaDetailRow(u"Account Name"_s, shown[0]));
        boxLayout->addWidget(integrationMetaDetailRow(u"Currency"_s, shown[1]));
        return integrationColumn(
            {integrationCheckBubble(kIntegrationBlue),
             integrationLabel(u"Meta Ads Connected!"_s, 20, 700, widget_style::kSlate900), box,
             integrationLabel(u"Connected on: "_s + shown[2], 13, 400, kIntegrationGrey),
             integrationRow({integrationRefreshButton([&ctrl] { ctrl.fetchMetaStatus(); }, &ctrl.isMetaLoading),
                             integrationDisconnectButton(u"Disconnect Meta Ads"_s, [&ctrl] { ctrl.disconnectMeta(); },
                                                         ctrl.isMetaDisconnecting)})});
    };
    auto *body = new IntegrationStatusBody(
        [&ctrl] { return integrationModeOf(ctrl.metaAdsStatus(), ctrl.isMetaLoading(), ctrl.metaFailure()); },
        connectView, connectedView,
        integrationFailedView(u"the Meta Ads status"_s, ctrl.metaFailure, [&ctrl] { ctrl.fetchMetaStatus(); }),
        [&ctrl] { return integrationMetaShown(ctrl); }, ctrl.metaFailure);
    // The account is followed next to the status because the name and currency can come from it:
    // when it changes, the dashes give way without a new status.
    integrationRedrawOn(body, ctrl.metaFailure, ctrl.metaAdsStatus, ctrl.metaAdsAccount, ctrl.isMetaLoading);
    return integrationScroll(body);
}

// One counter's caption and colours; the number is passed separately because it changes with the
// agent list.
struct IntegrationAgentTile
{
    QString label;
    QColor tile;
    QColor ink;
};

QWidget *integrationAgentTile(const IntegrationAgentTile &tile, int count)
{
    auto *box = new QWidget;
    box->setObjectName(u"integrationAgentTile"_s);
    // The fill differs from tile to tile, so it is written into each tile's own style; name()
    // gives the "#rrggbb" form the style expects.
    box->setStyleSheet(u"#integrationAgentTile { background: %1; border-radius: 10px; }"_s.arg(tile.tile.name()));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(14, 12, 14, 12);
    QLabel *label = integrationLabel(tile.label, 11, 700, tile.ink, false);
    // The font is copied, changed and set again, because a label hands out its font as a constant.
    QFont font = label->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    label->setFont(font);
    layout->addWidget(label);
    layout->addWidget(integrationLabel(QString::number(count), 24, 700, widget_style::kSlate900, false));
    return box;
}

QWidget *integrationLinkedinBody()
{
    // This tab does not use the integration controller; its data lives in the LinkedIn one,
    // created on first use if it is not registered yet.
    LinkedinMainController &link = findOrRegisterLinkedinHub();
    // Agents already held are reused, so returning to the tab does not load them again. The body
    // is built at each visit, which means an empty list is asked for each time.
    if (link.agents.isEmpty())
        link.fetchAgents();
    // The closures below can outlive a look at this tab, so they test this pointer before each use
    // instead of keeping the reference.
    QPointer<LinkedinMainController> linkCtrl(&link);

    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(20);

    PrimaryButton *connect = integrationButton(u"Connect LinkedIn Account"_s, Qt::white, kIntegrationBlue, DtGlyph::Plus);
    // The button shows its spinner for as long as the controller's loading flag is set.
    integrationBindConnecting(
        connect,
        [linkCtrl] {
            if (linkCtrl)
                linkCtrl->handleLinkedinConnect();
        },
        link.isLoading, [] { return dtGlyphView(DtGlyph::Plus, Qt::white, 16); });
    layout->addWidget(integrationColumn(
        {integrationAssetBadge(u"assets/svg/linkedin.svg", kIntegrationLinkedin),
         integrationLabel(u"LinkedIn Integration"_s, 20, 700, widget_style::kSlate900),
         integrationLabel(u"Connect your LinkedIn account via Rivevad to automate outreach.\nYou can connect multiple accounts."_s,
                          14, 400, kIntegrationGrey),
         connect}));

    auto *agents = new QWidget;
    agents->setObjectName(u"integrationAgentsBox"_s);
    agents->setStyleSheet(u"#integrationAgentsBox { border: 1px solid #E2E8F0; border-radius: 12px; }"_s);
    auto *agentsLayout = new QVBoxLayout(agents);
    agentsLayout->setContentsMargins(16, 16, 16, 16);
    agentsLayout->setSpacing(12);
    auto *header = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->addWidget(integrationLabel(u"LinkedIn Agents"_s, 16, 700, widget_style::kSlate900, false));
    // Starts empty; fill writes the number of agents into it.
    QLabel *count = integrationLabel({}, 12, 400, kIntegrationGrey, false);
    titles->addWidget(count);
    header->addLayout(titles);
    header->addStretch(1);
    // No flag is passed, so this refresh button stays pressable throughout.
    header->addWidget(integrationRefreshButton(
        [linkCtrl] {
            if (linkCtrl)
                linkCtrl->fetchAgents();
        },
        nullptr, true));
    agentsLayout->addLayout(header);
    auto *search = new QWidget;
    search->setObjectName(u"integrationAgentSearch"_s);
    search->setStyleSheet(u"#integrationAgentSearch { background: #F8FAFC; border: 1px solid #E2E8F0; border-radius: 8px; }"_s);
    auto *searchLayout = new QHBoxLayout(search);
    searchLayout->setContentsMargins(12, 8, 12, 8);
    searchLayout->addWidget(dtGlyphView(DtGlyph::Search, widget_style::kSlate400, 16));
    searchLayout->addWidget(integrationLabel(u"Search by name or username…"_s, 13, 400, widget_style::kSlate400, false), 1);
    agentsLayout->addWidget(search);
    // Left empty here: the counters are put in by fill, which also replaces them later. The header
    // and the frame around them are made once.
    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(12);
    agentsLayout->addLayout(tiles);
    layout->addWidget(agents);
    layout->addStretch(1);

    // Rebuilds the counters from the controller's present numbers. It captures the label and the
    // layout as plain pointers, which is right as long as it is tied to the body that owns them.
    auto fill = [linkCtrl, count, tiles] {
        if (!linkCtrl)
            return;
        const ColumnChange change(tiles); // the new tiles show at once, the place held
        // takeAt hands the layout item over, and it gives null when the layout is empty, which
        // ends the loop.
        while (QLayoutItem *item = tiles->takeAt(0)) {
            if (QWidget *widget = item->widget()) {
                // Hidden at once, because deleteLater leaves the old tile alive until the event
                // loop runs and it would show next to the new ones.
                widget->hide();
                widget->deleteLater();
            }
            // The item does not own its widget, so both have to be released, each in its own way.
            delete item;
        }
        // Both numbers are read once, so the tiles and the line under the title agree. The last
        // tile is their difference: 10 agents with 7 connected give GHOST 3.
        const int total = linkCtrl->totalAgents();
        const int connected = linkCtrl->connectedAgents();
        count->setText(QString::number(total) + u" agents"_s);
        // QColor built from a single number reads it as red, green and blue and ignores the alpha
        // byte, so these six-digit values come out opaque.
        const QList<std::pair<IntegrationAgentTile, int>> rows{
            {{u"TOTAL"_s, QColor(0xF1F5F9), QColor(0x1B1B1B)}, total},
            {{u"ACTIVE"_s, QColor(0xDCFCE7), QColor(0x15803D)}, linkCtrl->activeAgents()},
            {{u"PAUSED"_s, QColor(0xFEF3C7), QColor(0xB45309)}, linkCtrl->pausedAgents()},
            {{u"CONNECTED"_s, QColor(0xDBEAFE), QColor(0x1D4ED8)}, connected},
            {{u"GHOST"_s, QColor(0xF1F5F9), QColor(0x585858)}, total - connected},
        };
        // Equal stretch gives the five tiles the same width whatever their numbers are.
        for (const auto &[tile, n] : rows)
            tiles->addWidget(integrationAgentTile(tile, n), 1);
    };
    // The first call draws what is held now; the watch below handles later changes, such as the
    // answer to the load started above.
    fill();
    link.agents.watch(body, fill);

    return integrationScroll(body);
}

} // namespace

IntegrationScreenDesktop::IntegrationScreenDesktop(QWidget *parent)
    : QWidget(parent), m_ctrl(&IntegrationController::findOrPut())
{
    setObjectName(u"IntegrationScreenDesktop"_s);
    // The page paints its own light background, against which the white card stands out.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    setPalette(palette);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(16);
    layout->addWidget(new DtListHeader(u"Integrations"_s, u"Manage your email and messaging integrations"_s, {}));
    auto *card = new QWidget;
    card->setObjectName(u"integrationCard"_s);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(u"#integrationCard { background: white; border-radius: 12px; }"_s);
    m_cardLayout = new QVBoxLayout(card);
    m_cardLayout->setContentsMargins(16, 16, 16, 16);
    m_cardLayout->setSpacing(12);
    // The card takes all the height the header leaves.
    layout->addWidget(card, 1);
    // Has to come last: the strip and the first body go into m_cardLayout.
    buildTab();
}

const QStringList &IntegrationScreenDesktop::tabLabels()
{
    // The order is a contract with the switch in buildTab, where the position is the case number.
    // A new label needs its own case, since the last one also serves as the default.
    static const QStringList labels{u"LinkedIn"_s, u"Email (Gmail)"_s, u"WhatsApp Business"_s, u"Meta Ads"_s};
    return labels;
}

void IntegrationScreenDesktop::selectTab(int index)
{
    // An index outside the labels is ignored. So is the current tab, which keeps its body and the
    // reader's place in it instead of building it anew.
    if (index < 0 || index >= tabLabels().size() || index == m_tab)
        return;
    // Set before building, because buildTab reads m_tab for the strip as well as for the body.
    m_tab = index;
    buildTab();
}

void IntegrationScreenDesktop::buildTab()
{
    // The strip is made once: a tap moves its choice eased. The body left
    // may be the sender of the press that got here: it goes once that has
    // returned.
    if (m_body) {
        // Hidden now so that the old and the new body do not share the card until the deletion
        // happens. m_body gets its new value in the switch below, so the old pointer is not used
        // again.
        m_body->hide();
        m_body->deleteLater();
    }
    if (!m_strip) {
        QList<DtTabItem> items;
        for (const QString &label : tabLabels())
            items.append({label, std::nullopt});
        m_strip = new DtTabStrip(items, m_tab, [this](int index) { selectTab(index); });
        m_cardLayout->addWidget(m_strip);
    } else if (m_strip->currentIndex() != m_tab) {
        // Reached when the tab was changed from code and the strip still shows the old choice.
        // After a press on the strip that already moved it, the indexes agree and nothing is done.
        m_strip->setCurrentIndex(m_tab, true);
    }
    IntegrationController &ctrl = *m_ctrl;
    switch (m_tab) {
    case 0:
        m_body = integrationLinkedinBody();
        break;
    case 1:
        m_body = integrationGmailBody(ctrl);
        break;
    case 2:
        m_body = integrationWhatsappBody(ctrl);
        break;
    default:
        m_body = integrationMetaBody(ctrl);
        break;
    }
    // The strip went in first and stays on top; each new body is appended below it and takes the
    // remaining height.
    m_cardLayout->addWidget(m_body, 1);
    m_strip->show();
    // A child added to a window that is already on screen is not visible right away, so it is
    // shown here explicitly.
    m_body->show();
}

// Static and public, so the tab bodies above can use it for their views and keys without having
// the page at hand.
QString IntegrationScreenDesktop::formatConnected(const std::optional<QDateTime> &when)
{
    // An invalid time would format as empty text, so it is treated like a missing one and gives
    // the dash.
    if (!when || !when->isValid())
        return kIntegrationDash;
    // Converted to local time on a 24-hour clock: 13:07:09 UTC on the fifth of March, seen one
    // hour ahead of UTC, ends in "14:07:09" and starts with "05/03", day before month.
    return when->toLocalTime().toString(u"dd/MM/yyyy, HH:mm:ss"_s);
}
