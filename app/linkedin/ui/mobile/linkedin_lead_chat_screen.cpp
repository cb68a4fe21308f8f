#include "app/linkedin/ui/mobile/linkedin_lead_screens.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/lists/table/dt_section_failure.h"

#include "app/core/link_launcher.h"
#include "app/linkedin/ui/mobile/linkedin_mobile_parts.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/panels/circular_avatars.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/linkedin/ui/linkedin_parts.h"
#include "app/ui_kit/widgets/growing_text_field.h"
#include "app/ui_kit/widgets/soft_shadow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace linkedin_mobile;

namespace {

// Reads the lead out of the route arguments. A missing key or a value of another type gives a
// default lead, so the page still opens, without the lead's details.
LinkedinLeadModel chatScreenLead(const QVariantMap &args)
{
    const QVariant value = args.value(u"lead"_s);
    // The exact stored type is compared, so a map or a string under the same key is not converted.
    if (value.metaType() == QMetaType::fromType<LinkedinLeadModel>())
        return value.value<LinkedinLeadModel>();
    return {};
}

// Builds the picture and name for the app bar. The name has the bar to itself at 16px when the
// lead has no headline, and shrinks to 14px to make room for the 11px headline line below it.
QWidget *chatScreenTitle(const LinkedinLeadModel &lead, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    CircularCommonWidget::Params avatar;
    avatar.radius = 16;
    avatar.imageUrl = lead.rawUnipileData.profilePictureUrl.value_or(QString());
    row->addWidget(new CircularCommonWidget(avatar, box));
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    const QString headline = lead.rawUnipileData.headline.value_or(QString());
    auto *name = elidedText(lead.fullNameText(), headline.isEmpty() ? u"font-size:16px;font-weight:600;color:#1B1B1B;"_s
                                                                    : u"font-size:14px;font-weight:600;color:#1B1B1B;"_s,
                            box);
    name->setObjectName(u"chatLeadName"_s);
    names->addWidget(name);
    if (!headline.isEmpty())
        names->addWidget(elidedText(headline, u"font-size:11px;color:#677489;"_s, box));
    row->addLayout(names, 1);
    return box;
}

// The white input bar at the foot of the chat, with a faint shadow cast
// upward over the foot of the list, in room it keeps above itself.
class ChatScreenInputBar : public QWidget
{
public:
    static SoftShadow shadow() { return SoftShadow{QColor(0x0F, 0x17, 0x2A), 0x18, QPointF(0, -2), 8}; }
    // The height kept free above the white bar for the shadow. The painting and the input row's
    // top margin both use it, so changing the shadow moves them together.
    static int shadowRoom() { return shadow().room().top(); }

    explicit ChatScreenInputBar(QWidget *parent) : QWidget(parent) { setObjectName(u"chatInputBar"_s); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const int top = shadowRoom();
        // With a blur of 8 this gives 10. A bar 360 wide then casts the shadow of a rectangle from
        // x = -10 to x = 370 that also ends 10 below the widget, so the side and bottom edges of
        // the shadow fall outside what is painted.
        const int side = int(std::ceil(shadow().blur)) + 2;
        // The shadow of a bar wider than this one, so that only its upper
        // edge shows; then the bar itself.
        shadow().paint(painter, QRectF(-side, top, width() + 2 * side, height() - top + side), 0);
        painter.fillRect(QRect(0, top, width(), height() - top), Qt::white);
    }
};

} // namespace

// Builds the page from top to bottom. The controller comes first because the profile button and
// the title read the lead from it.
LinkedInLeadChatScreen::LinkedInLeadChatScreen(const QVariantMap &args, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"linkedInLeadChatScreen"_s);
    // The conversation belongs to this page: its poll stops when the page goes.
    m_ctrl = new LinkedInLeadChatController(chatScreenLead(args), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QList<QWidget *> actions;
    const QString profile = m_ctrl->linkedInUrl();
    // A lead without a LinkedIn address gets no profile button at all, rather than one that does
    // nothing.
    if (!profile.isEmpty()) {
        auto *open = new QToolButton;
        open->setObjectName(u"chatOpenProfile"_s);
        open->setToolTip(u"Open LinkedIn profile"_s);
        open->setFixedSize(34, 34);
        open->setStyleSheet(u"QToolButton{background:#E9F5FC;border:none;border-radius:17px;}"_s);
        app_icon::setIcon(open, u"linkedin2"_s, 18, QColor(0x0A, 0x66, 0xC2));
        // The address is copied into the handler. The returned task is dropped on purpose: a QCoro
        // task runs on without anyone waiting for it.
        connect(open, &QToolButton::clicked, this, [profile] { [[maybe_unused]] auto opening = linkedinOpenWebAddress(profile); });
        actions.append(open);
    }
    // The bar's leading part: the back arrow, the lead's picture and name.
    auto *leading = new QWidget;
    auto *leadingRow = new QHBoxLayout(leading);
    leadingRow->setContentsMargins(4, 0, 0, 0);
    auto *back = new QToolButton(leading);
    back->setObjectName(u"chatBack"_s);
    back->setToolTip(u"Back"_s);
    app_icon::setIcon(back, u"back"_s, 22, QColor(0x1E, 0x9B, 0xE1));
    back->setStyleSheet(u"QToolButton{border:none;background:transparent;}"_s);
    connect(back, &QToolButton::clicked, this, [this] { closeCurrentPage(this); });
    leadingRow->addWidget(back);
    leadingRow->addWidget(chatScreenTitle(m_ctrl->lead(), leading), 1);
    leading->setMinimumWidth(240);
    CustomAppBar::Params bar;
    bar.leading = leading;
    bar.centerTitle = false;
    bar.actions = actions;
    column->addWidget(new CustomAppBar(bar, this));

    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget(m_scroll);
    inner->setObjectName(u"chatInner"_s);
    inner->setStyleSheet(u"QWidget#chatInner{background:#FFFFFF;}"_s);
    m_list = new QVBoxLayout(inner);
    m_list->setContentsMargins(12, 12, 12, 12);
    m_list->setSpacing(10);
    // The stretch takes up the height a short conversation leaves over, so its rows keep their
    // natural height instead of being spread out.
    m_list->addStretch(1);
    m_rows = std::make_unique<LinkedinKeyedRows>(m_list, 0);
    m_scroll->setWidget(inner);
    column->addWidget(m_scroll, 1);

    auto *inputBar = new ChatScreenInputBar(this);
    auto *inputRow = new QHBoxLayout(inputBar);
    // The top margin is the usual 8 plus the shadow's room, which keeps the field inside the white
    // part of the bar.
    inputRow->setContentsMargins(12, 8 + ChatScreenInputBar::shadowRoom(), 12, 8);
    // One to five lines high; beyond five the field scrolls. Enter starts a new line.
    auto *input = new GrowingTextField(5, inputBar);
    m_input = input;
    m_input->setObjectName(u"chatInput"_s);
    m_input->setPlaceholderText(u"write a message..."_s);
    m_input->setStyleSheet(u"QTextEdit{border:1px solid #E5E7EB;border-radius:10px;padding:4px;font-size:14px;}"_s);
    // Aligned to the bottom, like the send button, so that the button stays beside the last line
    // while the field grows upward.
    inputRow->addWidget(m_input, 1, Qt::AlignBottom);
    auto *send = new QPushButton(inputBar);
    send->setObjectName(u"chatSend"_s);
    app_icon::setIcon(send, u"send_icon"_s, 18, Qt::white);
    send->setFixedSize(42, 42);
    send->setCursor(Qt::PointingHandCursor);
    send->setStyleSheet(u"QPushButton{background:#2196F3;color:white;border:none;border-radius:21px;font-size:16px;}"
                        "QPushButton:disabled{background:#90CAF9;}"_s);
    connect(send, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto sending = this->send(); });
    m_send = send;
    // Always tappable: a second message goes out while the first is on its
    // way, each shown at once.
    inputRow->addWidget(send, 0, Qt::AlignBottom);
    column->addWidget(inputBar);

    // All three values lead to the same method. It reads them afresh each time, so it does not
    // matter which of them changes first.
    m_ctrl->messages.watch(this, [this] { showMessages(); });
    m_ctrl->isLoading.watch(this, [this] { showMessages(); });
    m_ctrl->loadFailure.watch(this, [this] { showMessages(); });
    showMessages();
    // Started last, so that changes made by the first load already find the watches and the
    // finished layout.
    m_ctrl->start();
}

// Closes the controller while it still exists: as a child of the page it is deleted after this
// body, by the base class.
LinkedInLeadChatScreen::~LinkedInLeadChatScreen()
{
    m_ctrl->close();
}

// Brings the list in line with the controller, and may be called at any time. Loading wins over
// the other states. A failure takes the place of the list only when there are no messages, so a
// failed poll leaves a conversation on screen.
void LinkedInLeadChatScreen::showMessages()
{
    QWidget *inner = m_scroll->widget();
    // The first load, a failure or no messages take the list's place;
    // otherwise the day chips and bubbles, kept by message across polls.
    QString state;
    if (m_ctrl->isLoading())
        state = u"loading"_s;
    else if (m_ctrl->messages.isEmpty() && m_ctrl->loadFailure())
        state = u"failed"_s;
    else if (m_ctrl->messages.isEmpty())
        state = u"empty"_s;
    // The view is replaced only when the state changes. Repeated calls in the same state keep the
    // widget that is there, so the loading indicator does not start over.
    if (state != m_stateShown) {
        if (m_stateView) {
            // Deletion waits for the event loop, so the old view is hidden now; otherwise it would
            // share the list with its successor until then.
            m_stateView->hide();
            m_stateView->deleteLater();
        }
        m_stateShown = state;
        if (state == u"loading") {
            m_stateView = progress(inner);
        } else if (state == u"failed") {
            // The retry handler holds a guarded pointer because it belongs to another widget and
            // must do nothing once the controller is gone.
            const QPointer<LinkedInLeadChatController> ctrl(m_ctrl);
            m_stateView = dtSectionFailureFor(u"messages"_s, m_ctrl->loadFailure(), [ctrl] {
                if (ctrl)
                    [[maybe_unused]] auto loading = ctrl->loadMessages(true);
            });
        } else if (state == u"empty") {
            EmptyStateWidget::Options options;
            options.imagePath = u"assets/svg/message.svg"_s;
            options.description = u"Send a message to start the conversation."_s;
            m_stateView = new EmptyStateWidget(u"No messages yet"_s, options, inner);
        }
        if (m_stateView)
            m_list->insertWidget(0, m_stateView, 1);
    }
    if (!state.isEmpty()) {
        m_rows->clear();
        // In a state without rows the state's name is the only entry.
        m_entries = {state};
        return;
    }
    const LinkedinLeadModel lead = m_ctrl->lead();
    const QList<LinkedInChatMessage> messages = m_ctrl->messages.values();
    // One entry a day chip or a message, top to bottom.
    struct Entry
    {
        QString chip;
        // Index into messages; -1 marks a day chip.
        qsizetype message = -1;
    };
    QList<Entry> entries;
    QList<LinkedinKeyedRows::Key> keys;
    m_entries.clear();
    QDate previous;
    // Puts a chip before the first message and before each message whose local day differs from
    // the one above. Messages of 3 May, 3 May and 4 May give five entries: chip, 0, 1, chip, 2.
    // Entries and keys grow together, because the builders below use a position in one as the
    // position in the other.
    for (qsizetype i = 0; i < messages.size(); ++i) {
        const LinkedInChatMessage &message = messages.at(i);
        // The day is taken in local time, so messages around midnight are grouped by the reader's
        // date and not by the server's.
        const QDate day = message.createdAt.toLocalTime().date();
        if (!previous.isValid() || day != previous) {
            const QString label = chatDateLabel(message.createdAt);
            entries.append({label, -1});
            keys.append({u"chip:"_s + label, label});
            m_entries.append(u"chip:"_s + label);
        }
        previous = day;
        entries.append({QString(), i});
        // The first half identifies the row, the second holds the text and time it shows. A
        // message without an id is known by sender and text, such as "mine:Hello"; once it carries
        // the id 42 its key is "id:42".
        keys.append({message.id ? u"id:"_s + *message.id : (message.isMe ? u"mine:"_s : u"lead:"_s) + message.text,
                     message.text + u'\n' + message.timeLabel()});
        m_entries.append((message.isMe ? u"me:"_s : u"lead:"_s) + message.text);
    }
    // Builds the widget for one entry. This and the alignment function borrow the local lists by
    // reference, so they are valid only during this call and must not be stored.
    const auto make = [&](qsizetype at) -> QWidget * {
        const Entry &entry = entries.at(at);
        if (entry.message < 0)
            return keepPillRound(text(entry.chip, u"background:#F1F5F9;color:#677489;border-radius:10px;padding:3px 10px;font-size:11px;"_s,
                                      inner),
                                 10);
        const LinkedInChatMessage &message = messages.at(entry.message);
        auto *bubble = new QWidget(inner);
        auto *row = new QHBoxLayout(bubble);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        CircularCommonWidget::Params avatar;
        avatar.radius = 14;
        avatar.name = message.isMe ? u"You"_s : lead.fullNameText();
        avatar.imageUrl = message.isMe ? QString() : lead.rawUnipileData.profilePictureUrl.value_or(QString());
        row->addWidget(new CircularCommonWidget(avatar, bubble), 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(4);
        auto *head = new QHBoxLayout;
        head->addWidget(text(message.isMe ? u"You"_s : lead.fullNameText(), u"font-size:12px;font-weight:600;color:#1B1B1B;"_s, bubble));
        head->addStretch();
        head->addWidget(text(message.timeLabel(), u"font-size:11px;color:#9CA3AF;"_s, bubble));
        texts->addLayout(head);
        auto *body = text(message.text,
                          message.isMe ? u"background:#2196F3;color:white;border-radius:10px;padding:8px 10px;font-size:14px;"_s
                                       : u"background:#F0F2F5;color:#2A2A2A;border-radius:10px;padding:8px 10px;font-size:14px;"_s,
                          bubble);
        // Without wrapping, a long message would widen the list beyond the viewport, and the
        // horizontal scroll bar is switched off.
        body->setWordWrap(true);
        texts->addWidget(body);
        row->addLayout(texts, 1);
        return bubble;
    };
    // Chips are centred; a message has no alignment, so its row fills the width.
    const auto alignment = [&entries](qsizetype at) -> Qt::Alignment {
        return entries.at(at).message < 0 ? Qt::AlignHCenter : Qt::Alignment();
    };
    m_rows->show(keys, make, {}, alignment);
    // A poll never moves the reader; the first history and a send show the
    // newest message.
    if (m_toEnd) {
        // Cleared only here, after rows were shown. The states without rows return earlier, so a
        // pending scroll waits until there is something to scroll to.
        m_toEnd = false;
        linkedinScrollToEnd(m_scroll);
    }
}

// Sends the field's text without its outer white space and returns at once for blank input. The
// untrimmed text is kept so that a refused message comes back just as it was typed.
QCoro::Task<void> LinkedInLeadChatScreen::send()
{
    const QString typed = m_input->toPlainText();
    if (typed.trimmed().isEmpty())
        co_return;
    // The page may be closed while the request runs, so after the wait no member may be touched
    // before this pointer is checked.
    QPointer<LinkedInLeadChatScreen> self(this);
    m_input->clear();
    // Set before the controller is called, because adding the message can run showMessages during
    // that call, and that is where the flag is read.
    m_toEnd = true;
    auto sending = m_ctrl->sendMessage(typed.trimmed());
    const bool sent = co_await sending;
    if (!self || sent)
        co_return;
    // Nothing typed is lost: a refused message comes back into the field.
    if (m_input->toPlainText().isEmpty())
        m_input->setPlainText(typed);
    customSnackBar(this, u"Failed to send message. Please try again."_s, ToastType::failed);
}
