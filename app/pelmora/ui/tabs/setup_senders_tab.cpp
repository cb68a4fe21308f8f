/*
 * Shows the sender accounts as cards and lets the user add, edit, delete and pause them. Changes
 * to three controller values run rebuild(), which picks a stack page and passes the senders to
 * keyed rows that call senderCard() for the cards they need. Deleting and pausing are coroutines
 * that wait for the controller, and the tab or the card may be destroyed during the wait. They
 * therefore hold QPointers and check them before touching a widget again. Neither edits the list
 * itself; cards change when the controller's list does.
 */
#include "app/pelmora/ui/tabs/setup_senders_tab.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "platform/text/plain_labels.h"

#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/table/dt_load_error.h"
#include "app/pelmora/controllers/pelmora_v2_controller.h"
#include "app/pelmora/ui/pelmora_widgets.h"
#include "app/pelmora/ui/setup/pelmora_add_sender_screen.h"
#include "app/pelmora/ui/setup/pelmora_setup_kit.h"
#include "app/pelmora/ui/setup/pelmora_setup_logic.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/clock/clock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kSendersCaption = u"font-size:11px;font-weight:600;color:#6B7280;letter-spacing:1px;border:none;"_s;

// Makes the square edit and delete buttons of a card. `color` tints both the icon and the button's
// style, and `name` becomes the object name.
QToolButton *sendersIconButton(const QString &icon, const QString &color, const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    app_icon::setIcon(button, icon, 16, QColor::fromString(color));
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(30, 30);
    button->setStyleSheet(
        u"QToolButton{border:1px solid #E5E7EB;border-radius:8px;background:#FFFFFF;color:%1;font-size:14px;}"_s.arg(color));
    return button;
}

} // namespace

PelmoraV2SendersTab::PelmoraV2SendersTab(PelmoraV2Controller &controller, QWidget *parent)
    : QWidget(parent), m_ctrl(controller)
{
    setObjectName(u"pelmoraSendersTab"_s);
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    frame->addWidget(m_stack);

    auto *waiting = new QWidget(m_stack);
    auto *waitingRow = new QVBoxLayout(waiting);
    waitingRow->addWidget(pelmora_setup::spinner(waiting, 28, QColor(0x21, 0x96, 0xF3)), 0, Qt::AlignCenter);
    // Page 0, followed by the empty text as 1 and the refresh wrapper as 2; rebuild() relies on
    // these numbers.
    m_stack->addWidget(waiting);

    auto *empty = pelmora_setup::label(u"No senders configured"_s, u"font-size:14px;color:#6B7280;"_s, m_stack);
    empty->setObjectName(u"sendersEmpty"_s);
    empty->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(empty);

    m_scroll = new QScrollArea(m_stack);
    m_scroll->setObjectName(u"sendersList"_s);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget(m_scroll);
    m_cards = new QVBoxLayout(inner);
    m_cards->setContentsMargins(16, 16, 16, 96); // room for the add button
    m_cards->setSpacing(10);
    // Added once, before there are rows, to keep a short list at the top. rebuild() adds no
    // stretch of its own, unlike the templates list, which does so on each refill.
    m_cards->addStretch(1);
    // A card stays while its sender is unchanged: the list keeps its place.
    m_rows = std::make_unique<KeyedRows<qint64, PelmoraV2Sender>>(
        m_cards, [](const PelmoraV2Sender &sender) { return sender.id; },
        [this](const PelmoraV2Sender &sender) { return senderCard(sender, m_cards->parentWidget()); });
    m_scroll->setWidget(inner);
    // A failed read ends the pull as failed; the list keeps what it had.
    const QPointer<PelmoraV2Controller> ctrl(&m_ctrl);
    auto *refresh = new AppSmartRefresh(m_scroll, {.guard = ctrl.data(), .refresh = [ctrl] { return ctrl->fetchSenders(); }});
    m_stack->addWidget(refresh);

    // A child of the tab itself and in no layout, so that it can float over the list;
    // resizeEvent() gives it its place.
    m_add = new QToolButton(this);
    m_add->setObjectName(u"addSenderButton"_s);
    m_add->setToolTip(u"Add sender"_s);
    m_add->setAccessibleName(u"Add sender"_s);
    app_icon::setIcon(m_add, u"plus"_s, 24, Qt::white);
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setFixedSize(56, 56);
    // The radius of 28 is half the fixed size of 56, which makes the button a circle.
    m_add->setStyleSheet(u"QToolButton{background:#2196F3;border:none;border-radius:28px;}"_s);
    // No sender means a new one; a card's edit button passes its sender instead.
    connect(m_add, &QToolButton::clicked, this, [this] { openEditor(std::nullopt); });

    // A failed load stands in the list's place ("No senders configured" only
    // after a load that worked); Retry loads again.
    m_failure = new DtLoadErrorPanel(
        u"senders"_s, [ctrl] { pelmora_ui::retryLoad(ctrl, &PelmoraV2Controller::fetchSenders); }, m_stack);
    m_failure->setObjectName(u"sendersFailure"_s);
    // Comes after the three indexed pages and is selected by pointer.
    m_stack->addWidget(m_failure);

    m_ctrl.senders.watch(this, [this] { rebuild(); });
    m_ctrl.isSendersLoading.watch(this, [this] { rebuild(); });
    m_ctrl.sendersError.watch(this, [this] { rebuild(); });
    // Picks the first page from the controller's present state, without waiting for a change.
    rebuild();
}

// Keeps the add button 20 pixels from the right and bottom edges: in a tab of 400 by 600 the 56
// pixel button moves to 324, 524. It covers the lowest 76 pixels there, so the list's bottom
// margin of 96 leaves 20 free above it. Change these sizes together.
void PelmoraV2SendersTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_add->move(width() - m_add->width() - 20, height() - m_add->height() - 20);
    // The stack is a sibling that fills the tab, so the button has to be on top to be seen and
    // clicked.
    m_add->raise();
}

void PelmoraV2SendersTab::openEditor(std::optional<PelmoraV2Sender> sender)
{
    pelmora_setup::pushPage(this, new PelmoraV2AddSenderScreen(std::move(sender)));
}

// Loading goes before an error, and an error before the empty text, so a failed load is not taken
// for an account without senders. The rows are updated only for a list that has entries.
void PelmoraV2SendersTab::rebuild()
{
    if (m_ctrl.isSendersLoading()) {
        m_stack->setCurrentIndex(0);
        return;
    }
    if (!m_ctrl.sendersError().isEmpty()) {
        m_failure->setReason(m_ctrl.sendersError());
        m_stack->setCurrentWidget(m_failure);
        return;
    }
    const QList<PelmoraV2Sender> &senders = m_ctrl.senders();
    if (senders.isEmpty()) {
        m_stack->setCurrentIndex(1);
        return;
    }
    // The rows are brought up to date before the page is shown, so the list does not appear with
    // its former cards first.
    m_rows->update(senders);
    m_stack->setCurrentIndex(2);
}

// Builds the whole card from one sender record. The handlers capture that record by value, because
// `s` is only a reference for the time of this call.
QWidget *PelmoraV2SendersTab::senderCard(const PelmoraV2Sender &s, QWidget *parent)
{
    QFrame *card = pelmora_setup::card(parent, u"senderCard"_s);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);

    auto *head = new QHBoxLayout;
    QLabel *email = pelmora_setup::label(s.email, u"font-size:14px;font-weight:600;color:#1F2937;border:none;"_s, card);
    email->setObjectName(u"senderEmail"_s);
    // A long address gives way to the two buttons: its own width is ignored, and the stretch of 1
    // hands it whatever the row has left.
    email->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    head->addWidget(email, 1);
    QToolButton *edit = sendersIconButton(u"edit"_s, u"#2196F3"_s, u"senderEdit"_s, card);
    connect(edit, &QToolButton::clicked, this, [this, s] { openEditor(s); });
    head->addWidget(edit);
    QToolButton *remove = sendersIconButton(u"delete"_s, u"#EF4444"_s, u"senderDelete"_s, card);
    // The returned task is dropped on purpose. A QCoro task starts at once and runs on to its end
    // without its handle, so the dialog and the request continue after this handler returns.
    connect(remove, &QToolButton::clicked, this, [this, s] { [[maybe_unused]] auto asking = confirmDelete(s); });
    head->addWidget(remove);
    column->addLayout(head);
    column->addWidget(pelmora_setup::divider(card));

    auto *badges = new QHBoxLayout;
    // Compared without regard to case, so "gmail" and "GMAIL" both get the red badge; other types
    // get the indigo one.
    const bool gmail = s.senderType.compare(u"gmail", Qt::CaseInsensitive) == 0;
    QLabel *type = pelmora_setup::pill(s.senderType.toUpper(), gmail ? u"#DC2626"_s : u"#4F46E5"_s,
                                       gmail ? u"#FEE2E2"_s : u"#EEF2FF"_s, card);
    type->setObjectName(u"senderTypeBadge"_s);
    badges->addWidget(type);
    QWidget *status = s.isActive ? pelmora_setup::iconPill(u"dot"_s, u"Active"_s, u"#16A34A"_s, u"#DCFCE7"_s, card, u"senderStatusBadge"_s)
                                 : pelmora_setup::iconPill(u"dot"_s, u"Paused"_s, u"#6B7280"_s, u"#F3F4F6"_s, card, u"senderStatusBadge"_s);
    badges->addWidget(status);
    badges->addStretch(1);
    // The toggle gets the tab as well as its parent card, since it may need a window for its
    // message after the card is gone.
    badges->addWidget(new PelmoraSenderPauseToggle(s.id, s.isActive, this, card));
    column->addLayout(badges);

    column->addWidget(pelmora_setup::label(u"CAPACITY (TODAY)"_s, kSendersCaption, card));
    auto *counts = new QHBoxLayout;
    QLabel *count = pelmora_setup::label(u"%1/%2"_s.arg(QString::number(s.sentToday), QString::number(s.dailyCapacity)),
                                         u"font-size:13px;color:#1F2937;border:none;"_s, card);
    count->setObjectName(u"senderCount"_s);
    counts->addWidget(count);
    counts->addStretch(1);
    QLabel *percent = pelmora_setup::label(
        u"%1%"_s.arg(pelmora_setup::capacityPercent(s.sentToday, s.dailyCapacity)),
        u"font-size:13px;font-weight:600;color:#1F2937;border:none;"_s, card);
    percent->setObjectName(u"senderPercent"_s);
    counts->addWidget(percent);
    column->addLayout(counts);
    auto *bar = new QProgressBar(card);
    bar->setObjectName(u"senderBar"_s);
    bar->setRange(0, 1000);
    // The bar runs in thousandths, finer than the whole percent shown above it. With 20 of 50 sent
    // the fraction 0.4 gives 400; with 1 of 3 the rest is cut off and 333 remains.
    bar->setValue(int(pelmora_setup::capacityFraction(s.sentToday, s.dailyCapacity) * 1000.0));
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    bar->setStyleSheet(u"QProgressBar{background:#EEF2F7;border:none;border-radius:3px;}"
                       "QProgressBar::chunk{background:#2196F3;border-radius:3px;}"_s);
    column->addWidget(bar);

    // Worked out once and used twice, so the line below and the WARMUP column agree. Without a
    // week the line is left out and the column reads "Off".
    const std::optional<int> week =
        pelmora_setup::warmingWeek(s.isWarming, s.warmingStartedAt, platform::Clock::currentDateTime());
    if (week) {
        QLabel *line = pelmora_setup::label(u"Warmup · week %1"_s.arg(*week), u"font-size:12px;color:#4F46E5;border:none;"_s, card);
        line->setObjectName(u"senderWarmupLine"_s);
        column->addWidget(line);
    }

    auto *columns = new QHBoxLayout;
    auto *warm = new QVBoxLayout;
    warm->addWidget(pelmora_setup::label(u"WARMUP"_s, kSendersCaption, card));
    QWidget *warmValue = nullptr;
    if (week) {
        warmValue = pelmora_setup::iconPill(u"thunder"_s, u"Week %1"_s.arg(*week), u"#4F46E5"_s, u"#EEF2FF"_s, card, u"senderWarmup"_s);
    } else {
        warmValue = pelmora_setup::label(u"Off"_s, u"font-size:13px;color:#1F2937;border:none;"_s, card);
        warmValue->setObjectName(u"senderWarmup"_s);
    }
    // Left alignment lets the pill keep its own width instead of filling half the card.
    warm->addWidget(warmValue, 0, Qt::AlignLeft);
    columns->addLayout(warm, 1);
    auto *last = new QVBoxLayout;
    last->addWidget(pelmora_setup::label(u"LAST SEND"_s, kSendersCaption, card));
    // lastSend is optional and is read only when set; a sender that has not sent yet shows a dash.
    QLabel *lastValue = pelmora_setup::label(s.lastSend ? pelmora_setup::lastSendText(*s.lastSend) : u"–"_s,
                                             u"font-size:13px;color:#1F2937;border:none;"_s, card);
    lastValue->setObjectName(u"senderLastSend"_s);
    last->addWidget(lastValue);
    columns->addLayout(last, 1);
    column->addLayout(columns);
    return card;
}

// Asks first, then deletes. The sender is taken by value, so it lives in the coroutine's frame
// even if the card whose button started it is destroyed meanwhile.
QCoro::Task<void> PelmoraV2SendersTab::confirmDelete(PelmoraV2Sender sender)
{
    const QPointer<PelmoraV2SendersTab> alive(this);
    const QPointer<PelmoraV2Controller> ctrl(&m_ctrl);
    const std::optional<bool> yes = co_await pelmora_setup::ask(
        this, u"Remove sender"_s, u"Remove "_s + sender.email + u"? This cannot be undone."_s, u"Remove"_s, true);
    // The tab may have been closed while the question was open, so this check has to come before
    // m_ctrl is used. A dialog that ends without an answer counts as no.
    if (!alive || !ctrl || !yes.value_or(false))
        co_return;
    const ActionResult removed = co_await m_ctrl.deleteSender(sender.id);
    const bool ok = removed.ok();
    // Told in the window, the tab's or the main one when it was left.
    pelmora_setup::toast(alive ? window() : nullptr, ok ? u"Sender removed"_s : u"Failed to remove sender"_s,
                         ok ? ToastType::success : ToastType::failed);
}

// The switch stands for "paused", the opposite of isActive: an active sender starts with it off.
PelmoraSenderPauseToggle::PelmoraSenderPauseToggle(qint64 senderId, bool isActive, QWidget *tab, QWidget *parent)
    : QWidget(parent), m_id(senderId), m_tab(tab)
{
    setObjectName(u"senderPauseToggle"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_box = pelmora_setup::makeSwitch(this, u"senderPauseSwitch"_s);
    m_box->setChecked(!isActive);
    m_box->setToolTip(u"Paused"_s);
    row->addWidget(m_box);
    m_spinner = pelmora_setup::spinner(this, 16, QColor(0x21, 0x96, 0xF3));
    m_spinner->hide();
    row->addWidget(m_spinner);
    // clicked comes from the user only, not from setChecked(), so putting the switch back in code
    // does not send another request.
    connect(m_box, &QCheckBox::clicked, this, [this](bool paused) { [[maybe_unused]] auto flipping = flip(paused); });
}

// Sends the new state while a spinner stands in for the switch. `paused` is the position after the
// click, so !paused is both the active flag to send and the position to return to on failure.
QCoro::Task<void> PelmoraSenderPauseToggle::flip(bool paused)
{
    // A request is still running: the click has already turned the switch, so it is turned back
    // and nothing is sent.
    if (m_busy) {
        const QSignalBlocker quiet(m_box);
        m_box->setChecked(!paused);
        co_return;
    }
    const QPointer<PelmoraSenderPauseToggle> alive(this);
    // Copied into the frame because m_tab goes away with this widget, and the message below needs
    // the tab after that.
    const QPointer<QWidget> tab = m_tab;
    m_busy = true;
    m_box->hide();
    m_spinner->show();
    const ActionResult flipped = co_await pelmora_setup::controller().toggleSenderActive(m_id, !paused);
    const bool ok = flipped.ok();
    // A successful change reloads the list, which replaces this card: the tab
    // tells the outcome when the switch itself is gone.
    if (alive) {
        // Members may be touched only inside this check. After a success the switch stays where
        // the user put it; after a failure it goes back before it is shown again.
        m_busy = false;
        m_spinner->hide();
        if (!ok) {
            const QSignalBlocker quiet(m_box);
            m_box->setChecked(!paused);
        }
        m_box->show();
    }
    // Without the tab (left meanwhile), told in the window.
    QWidget *where = tab ? tab->window() : nullptr;
    // Stands outside the check above, so the outcome is told even when the switch no longer
    // exists.
    if (!ok)
        pelmora_setup::toast(where, u"Failed to update sender"_s, ToastType::failed);
    else
        pelmora_setup::toast(where, paused ? u"Sender paused"_s : u"Sender resumed"_s, ToastType::success);
}
