/*
 * Builds the small-screen onboarding chat page, the card that leads into it, and two helpers that
 * shorten a company's web address. The page draws its state from an OnboardChatController: taps
 * and typed text go to the controller, and the watches on its values call back into the redraw
 * methods. A scroll area holds two sibling boxes, one for the states before the conversation and
 * one for the message log, and only one is visible at a time. The controller is initialised after
 * the widgets and watches exist and closed in the page's destructor, so widget access from a watch
 * relies on that order.
 */
#include "app/brain/mobile/onboard_chat_screen.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/pill_round.h"

#include "app/brain/desktop/brain_desktop_kit.h"
#include "app/brain/mobile/brain_mobile_kit.h"
#include "app/brain/onboard_chat_controller.h"
#include "app/brain/mobile/onboard_chat_log.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/iso_date.h"

#include "platform/clock/clock.h"
#include "platform/text/view_text.h"
#include "app/ui_kit/widgets/soft_shadow.h"

#include <QPainter>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using brain_kit::text;
using brain_mobile::plain;

namespace brain_onboard {

QString shownWebsite(QString website)
{
    for (const QString &prefix : {u"https://"_s, u"http://"_s, u"www."_s}) {
        const qsizetype at = website.indexOf(prefix);
        if (at >= 0)
            website.remove(at, prefix.size());
    }
    return website;
}

// Picks the domain in two steps: a non-empty string under "company_domain" wins unchanged, and any
// other value there, including a missing one, falls back to the website without its scheme.
QString companyDomain(const LinkedinAccountModel &agent)
{
    const QJsonValue domain = agent.knowledgeBase.value(u"company_domain");
    if (domain.isString() && !domain.toString().isEmpty())
        return domain.toString();
    QString website = agent.companyWebsite;
    static const QRegularExpression scheme(u"https?://(www\\.)?"_s);
    const QRegularExpressionMatch match = scheme.match(website);
    if (match.hasMatch())
        website.remove(match.capturedStart(), match.capturedLength());
    return website;
}

} // namespace brain_onboard

namespace {

// The white bar under the chat with a soft shadow along its top edge.
class ChatInputBar final : public QFrame
{
public:
    explicit ChatInputBar(QWidget *parent) : QFrame(parent)
    {
        // Reserves a strip above the bar for the shadow. A layout set on this widget starts below
        // the strip, so the input controls stay on the white part.
        setContentsMargins(0, kShadow.room().top(), 0, 0);
    }

    // One shadow value serves both the reserved strip and the painting; changing it here keeps the
    // two in step.
    static inline const SoftShadow kShadow{QColor(0x0F, 0x17, 0x2A), 0x14, {0, -2}, 8};

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The bar is the widget without the shadow strip, using the same top margin that the
        // constructor set.
        const QRect bar = rect().adjusted(0, contentsMargins().top(), 0, 0);
        // Wider than the bar, so the shadow's ends fall outside it.
        const QMargins room = kShadow.room();
        kShadow.paint(painter, QRectF(bar).adjusted(-room.left() - 1, 0, room.right() + 1, 0), 0);
        // Painted after the shadow, so the white covers whatever part of the shadow falls inside
        // the bar.
        painter.fillRect(bar, Qt::white);
    }
};

// The text is read as HTML, so callers must escape any outside value before passing it in. Despite
// its name, `points` ends up as a pixel size in the style sheet.
QLabel *brainOnboardRich(const QString &html, int points, QWidget *parent)
{
    auto *label = new QLabel(html, parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    label->setStyleSheet(u"font-size:%1px;color:#677489;"_s.arg(points));
    return label;
}

QString brainOnboardStrong(const QString &value)
{
    // Escaping keeps a name from being read as markup: "A&B <Co>" is shown literally instead of
    // losing "<Co>" as an unknown tag.
    return u"<b style=\"color:#1A1F36;\">"_s + value.toHtmlEscaped() + u"</b>"_s;
}

QWidget *brainChatDateChip(const QDateTime &time, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 4, 0, 4);
    QLabel *chip = plain(chatDateLabel(time), 11, 500, brain_kit::slate, box);
    chip->setObjectName(u"chatDateChip"_s);
    // Appended to the label's own sheet, because setStyleSheet replaces the whole text and would
    // drop the font and colour set by plain().
    chip->setStyleSheet(chip->styleSheet() + u"background:#EEEEEE;border-radius:10px;padding:3px 10px;"_s);
    keepPillRound(chip, 10);
    row->addWidget(chip, 0, Qt::AlignHCenter);
    return box;
}

// Lays out one message by its role: "user" goes to the right with the avatar last, and any other
// role is drawn as the assistant on the left with the avatar first. The stretch on the opposite
// side pushes the row to its edge. The live reply is built through here too, so its bubble looks
// the same as a finished one.
QWidget *brainChatBubbleMobile(const OnboardChatMessage &message, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(u"chatBubbleRow"_s);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    const bool mine = message.role == u"user";
    auto *column = new QVBoxLayout;
    column->setSpacing(3);
    QLabel *who = plain(mine ? u"You"_s : OnboardChatController::kAiName, 11, 600, brain_kit::slate, row);
    who->setObjectName(u"chatSpeaker"_s);
    column->addWidget(who, 0, mine ? Qt::AlignRight : Qt::AlignLeft);
    QLabel *bubble = plain(message.content, 13, 400, mine ? Qt::white : brain_kit::ink, row);
    // OnboardChatLog finds the label by the name "chatAssistant" to grow a streaming reply in
    // place. With another name the bubble would stay at its first words until the row is replaced.
    bubble->setObjectName(mine ? u"chatUser"_s : u"chatAssistant"_s);
    bubble->setMaximumWidth(260);
    bubble->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The tighter corner at the bottom points to the speaker: 4 px on the right for the user and
    // on the left for the assistant, against 24 px on the opposite side.
    bubble->setStyleSheet(bubble->styleSheet()
                          + (mine ? u"background:#2196F3;padding:10px;border-top-left-radius:12px;border-top-right-radius:12px;"
                                    u"border-bottom-left-radius:24px;border-bottom-right-radius:4px;"_s
                                  : u"background:rgba(226,232,240,102);padding:10px;border-top-left-radius:12px;"
                                    u"border-top-right-radius:12px;border-bottom-left-radius:4px;border-bottom-right-radius:24px;"_s));
    column->addWidget(bubble, 0, mine ? Qt::AlignRight : Qt::AlignLeft);
    // createdAt is optional and must be tested before it is dereferenced.
    if (message.createdAt) {
        QLabel *time = plain(IsoDate::format(*message.createdAt, u"h:mm a"), 10, 400, brain_kit::hint, row);
        time->setObjectName(u"chatTime"_s);
        column->addWidget(time, 0, mine ? Qt::AlignRight : Qt::AlignLeft);
    }
    if (mine) {
        layout->addStretch(1);
        layout->addLayout(column);
        QLabel *avatar = plain(u"Y"_s, 12, 600, brain_kit::blue, row);
        avatar->setFixedSize(28, 28);
        avatar->setAlignment(Qt::AlignCenter);
        avatar->setStyleSheet(avatar->styleSheet() + u"background:#E9F5FC;border-radius:14px;"_s);
        layout->addWidget(avatar, 0, Qt::AlignTop);
    } else {
        layout->addWidget(new BrainPersonaAvatar(32, row), 0, Qt::AlignTop);
        layout->addLayout(column);
        layout->addStretch(1);
    }
    return row;
}

// A message's row, under the chip of its day when it is the day's first.
QWidget *brainChatRowMobile(const OnboardChatMessage &message, bool newDay, QWidget *parent)
{
    // The time is tested as well as the flag because the chip below dereferences it; a message
    // without a time gets its bare bubble.
    if (!newDay || !message.createdAt)
        return brainChatBubbleMobile(message, parent);
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(brainChatDateChip(*message.createdAt, box));
    column->addWidget(brainChatBubbleMobile(message, box));
    return box;
}

} // namespace

// `start` may be empty. The card then still shows its text, but the button is disabled, dimmed and
// left unconnected.
BrainOnboardingCard::BrainOnboardingCard(const QString &companyName, const QString &website, std::function<void()> start,
                                         QWidget *parent)
    : QFrame(parent)
{
    setObjectName(u"brainOnboardingCard"_s);
    setStyleSheet(u"#brainOnboardingCard{background:white;border:1px solid #E2E8F0;border-radius:16px;}"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 24, 20, 20);
    column->setSpacing(12);
    column->addWidget(new BrainPersonaAvatar(64, this), 0, Qt::AlignHCenter);
    QLabel *title = text(u"Onboarding chat with Lunqis"_s, 17, 700, brain_kit::ink, this);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    const QString shown = brain_onboard::shownWebsite(website);
    // Both outside values are escaped before they enter the HTML: the name in brainOnboardStrong,
    // the address here. Without a website the brackets are left out too, so the sentence never
    // shows an empty "()".
    m_intro = brainOnboardRich(u"I'll do quick homework on "_s + brainOnboardStrong(companyName)
                                   + (website.isEmpty() ? QString() : u" ("_s + shown.toHtmlEscaped() + u")"_s)
                                   + u" and walk you through what I found."_s,
                               13, this);
    m_intro->setObjectName(u"onboardingIntro"_s);
    column->addWidget(m_intro);
    m_start = new QPushButton(u"Start Onboarding"_s, this);
    m_start->setObjectName(u"onboardingStart"_s);
    app_icon::setIcon(m_start, u"sparkle"_s, 16, Qt::white);
    m_start->setMinimumHeight(46);
    m_start->setEnabled(bool(start));
    m_start->setStyleSheet(start ? u"QPushButton{background:#1A1F36;color:white;border-radius:10px;font-weight:600;}"_s
                                 : u"QPushButton{background:rgba(26,31,54,120);color:white;border-radius:10px;}"_s);
    // Moving `start` into the handler must stay the last use of it, since the enabled state and
    // the style above still test it.
    if (start)
        connect(m_start, &QPushButton::clicked, this, [start = std::move(start)] { start(); });
    column->addWidget(m_start);
    QLabel *note = text(u"Runs in ~10–20s. You can ask follow-up questions after."_s, 12, 400, brain_kit::hint, this);
    note->setAlignment(Qt::AlignHCenter);
    column->addWidget(note);
}

// The label holds HTML, so its text is converted back to give the sentence without tags.
QString BrainOnboardingCard::introText() const
{
    return platform::ViewText::html(m_intro->text()).plainText();
}

// Builds the page from top to bottom (app bar, scrolling list, input bar), then wires the
// controller. The controller is made in the initialiser list because the log and the text field
// below take references to it or its members.
OnboardChatScreen::OnboardChatScreen(qint64 agentId, const QString &agentName, const QString &companyName,
                                     const QString &companyDomain, QWidget *parent)
    : QWidget(parent), m_chat(std::make_unique<OnboardChatController>(agentId, companyDomain)), m_companyName(companyName)
{
    setObjectName(u"onboardChatScreen"_s);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#onboardChatScreen{background:white;}"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_save = new QToolButton;
    m_save->setObjectName(u"chatSaveAction"_s);
    m_save->setToolTip(u"Save to knowledge base"_s);
    m_save->setAutoRaise(true);
    m_saving = brain_mobile::spinner(18, nullptr);
    auto *actions = new QWidget;
    auto *actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 8, 0);
    actionRow->addWidget(m_save);
    actionRow->addWidget(m_saving);
    m_save->setParent(actions);
    m_saving->setParent(actions);
    connect(m_save, &QToolButton::clicked, this, [this] { [[maybe_unused]] auto t = m_chat->finalizeOnboarding(); });
    CustomAppBar::Params bar;
    bar.title = agentName;
    bar.centerTitle = false;
    bar.showBackButton = true;
    bar.onBackPressed = [this] { brain_mobile::closePage(this); };
    bar.actions = {actions};
    column->addWidget(new CustomAppBar(bar, this));

    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setObjectName(u"chatScroll"_s);
    // `fill` creates both boxes inside the scroll area and sets m_list to the column of the box
    // for the states before the conversation. The spacing of 12 applies to that column as well as
    // to the log's rows.
    m_log = OnboardChatLog::fill(*m_chat, m_scroll,
                                 {.message = [](const OnboardChatMessage &message, bool newDay,
                                                QWidget *parent) { return brainChatRowMobile(message, newDay, parent); },
                                  .typing = [](QWidget *parent) -> QWidget * { return new BrainTypingIndicator(parent); },
                                  .dayChips = true,
                                  .spacing = 12},
                                 QMargins(16, 16, 16, 16), m_list);
    // m_list is only a layout; its parent widget is what rebuildList shows and hides against the
    // log.
    m_other = m_list->parentWidget();
    column->addWidget(m_scroll, 1);

    auto *inputBar = new ChatInputBar(this);
    inputBar->setObjectName(u"chatInputRow"_s);
    auto *inputColumn = new QVBoxLayout(inputBar);
    inputColumn->setContentsMargins(0, 0, 0, 0);
    inputColumn->setSpacing(0);
    // The callback only clears the picked question. The watch on selectedQuestion then runs
    // rebuildList, which empties the strip's text and hides it.
    m_pickedStrip = brain_mobile::pickedQuestionStrip(m_pickedText, [this] { m_chat->selectedQuestion.set(std::nullopt); },
                                                      inputBar);
    inputColumn->addWidget(m_pickedStrip);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(12, 10, 12, 12);
    row->setSpacing(10);
    m_field = new BrainTextField(m_chat->inputController, u"Ask a follow-up question…"_s, 1, 5, inputBar);
    m_field->setObjectName(u"chatInput"_s);
    // A light grey pill without a border; the editor's own sheet wins over one set on the field.
    if (m_field->textEdit()) {
        m_field->textEdit()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_field->textEdit()->setStyleSheet(
            u"QPlainTextEdit{background:#F5F5F5;border:none;border-radius:18px;padding:6px 12px;color:#1A1F36;}"_s);
    }
    row->addWidget(m_field, 1);
    m_send = new QPushButton(inputBar);
    app_icon::setIcon(m_send, brain_mobile::sendIcon, 18, Qt::white);
    m_send->setIconSize(QSize(18, 18));
    m_send->setObjectName(u"chatSend"_s);
    m_send->setFixedSize(40, 40);
    connect(m_send, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto t = m_chat->sendMessage(); });
    row->addWidget(m_send, 0, Qt::AlignBottom);
    inputColumn->addLayout(row);
    column->addWidget(inputBar);

    // The controller keeps this callback, so it holds a guarded pointer: once the page is
    // destroyed the call does nothing instead of reaching a dead widget.
    m_chat->closeChat = [self = QPointer<OnboardChatScreen>(this)] {
        if (self)
            brain_mobile::closePage(self);
    };
    // Every value that decides which state is shown, or how it looks, leads to the same rebuild.
    // streamingText is not among them, because the log watches it itself and the page need not be
    // rebuilt for each piece of a reply.
    auto rebuild = [this] { rebuildList(); };
    m_chat->messages.watch(this, rebuild);
    m_chat->isKickoffLoading.watch(this, rebuild);
    m_chat->greeting.watch(this, rebuild);
    m_chat->followUpQuestions.watch(this, rebuild);
    m_chat->selectedQuestion.watch(this, rebuild);
    m_chat->isStreaming.watch(this, [this] {
        refreshActions();
        rebuildList();
    });
    m_chat->isFinalizing.watch(this, [this] { refreshActions(); });
    connect(m_chat.get(), &OnboardChatController::inputFocusCleared, this, [this] {
        if (m_field->textEdit())
            m_field->textEdit()->clearFocus();
    });
    // Runs after the watches are in place, so changes made during the start reach the page. The
    // two calls after it draw the first state even if nothing changed.
    m_chat->onInit();
    rebuildList();
    refreshActions();
}

OnboardChatScreen::~OnboardChatScreen()
{
    // Called in the destructor's body, while m_chat and the page's members still exist.
    m_chat->onClose();
}

// Sets the send and save controls from the controller's state. Sending is blocked while a reply
// streams. Saving needs at least one message and no save under way; during a save the spinner
// takes the button's place.
void OnboardChatScreen::refreshActions()
{
    const bool streaming = m_chat->isStreaming();
    m_send->setEnabled(!streaming);
    m_send->setStyleSheet(streaming ? u"QPushButton{background:#E2E8F0;color:white;border-radius:20px;font-size:16px;}"_s
                                    : u"QPushButton{background:#1A1F36;color:white;border-radius:20px;font-size:16px;}"_s);
    const bool finalizing = m_chat->isFinalizing();
    const bool canSave = !m_chat->messages.isEmpty() && !finalizing;
    m_save->setVisible(!finalizing);
    m_saving->setVisible(finalizing);
    m_save->setEnabled(canSave);
    app_icon::setIcon(m_save, brain_mobile::saveIcon, 22, canSave ? brain_kit::blue : brain_kit::line);
    m_save->setIconSize(QSize(22, 22));
    m_save->setStyleSheet(u"QToolButton{border:none;}"_s);
}

// Brings the page in line with the controller and may be called at any time, as unchanged parts
// are kept. The order of choice is messages first, then loading, then greeting, then the empty
// state; the last three must match the order in onboardKickoffShape, or a change of state could go
// unnoticed.
void OnboardChatScreen::rebuildList()
{
    const std::optional<QString> picked = m_chat->selectedQuestion();
    m_pickedText->setText(picked.value_or(QString()));
    m_pickedStrip->setVisible(bool(picked));
    // Whether saving is possible depends on there being messages, and the watch on messages calls
    // only this method, so the actions are refreshed from here.
    refreshActions();
    // The conversation keeps its bubbles; the states before it keep their
    // widgets while they stay the same state.
    const bool messages = !m_chat->messages.isEmpty();
    // Refreshed even when there are no messages, so that an emptied conversation drops its old
    // rows.
    m_log->refresh();
    m_log->setVisible(messages);
    m_other->setVisible(!messages);
    if (messages) {
        // Only the first pass with messages clears the earlier state's widgets. Forgetting the
        // shape as well means a conversation that is emptied later gets its kickoff built anew.
        if (m_state != u"messages"_s) {
            brain_kit::clearLayout(m_list);
            m_shownKickoff.clear();
        }
        m_state = u"messages"_s;
        return;
    }
    // The shape is never an empty text, so a cleared m_shownKickoff cannot match it. It covers
    // loading, greeting and questions but not the pick: picking a question leaves it equal and
    // takes the short path, while a new greeting forces a rebuild.
    const QString shape = onboardKickoffShape(*m_chat);
    if (shape == m_shownKickoff && m_state != u"messages"_s) {
        // A question picked or an answer streaming restyles what is there.
        showKickoffChoice();
        return;
    }
    m_shownKickoff = shape;
    // The references to the old tiles and button are dropped before the layout is cleared, so
    // showKickoffChoice has only widgets of the current build to restyle.
    m_questionTiles.clear();
    m_reset = nullptr;
    brain_kit::clearLayout(m_list);
    if (m_chat->isKickoffLoading() && m_chat->messages.isEmpty()) {
        m_state = u"kickoffLoading"_s;
        m_list->addStretch(1);
        m_list->addWidget(brain_mobile::spinner(22, this), 0, Qt::AlignHCenter);
        QLabel *note = plain(u"Lunqis is researching "_s + m_companyName + u"…"_s, 12, 400, brain_kit::slate, this);
        note->setAlignment(Qt::AlignHCenter);
        m_list->addWidget(note);
        m_list->addStretch(1);
        return;
    }
    if (!m_chat->greeting().isEmpty()) {
        m_state = u"kickoff"_s;
        auto *head = new QHBoxLayout;
        head->setSpacing(10);
        head->addWidget(new BrainPersonaAvatar(36, this));
        auto *names = new QVBoxLayout;
        names->setSpacing(0);
        names->addWidget(text(OnboardChatController::kAiName, 14, 600, brain_kit::ink, this));
        names->addWidget(text(u"AI GTM Agent"_s, 11, 400, brain_kit::slate, this));
        head->addLayout(names, 1);
        m_list->addLayout(head);
        QLabel *greeting = plain(m_chat->greeting(), 13, 400, brain_kit::ink, this);
        greeting->setObjectName(u"chatGreeting"_s);
        greeting->setStyleSheet(greeting->styleSheet()
                                + u"background:rgba(226,232,240,89);padding:12px;border-top-left-radius:2px;"
                                  u"border-top-right-radius:12px;border-bottom-left-radius:12px;border-bottom-right-radius:12px;"_s);
        m_list->addWidget(greeting);
        if (!m_chat->followUpQuestions.isEmpty()) {
            m_list->addWidget(text(u"Select a question to continue:"_s, 13, 600, brain_kit::ink, this));
            for (const QString &question : m_chat->followUpQuestions()) {
                auto *tile = new BrainQuestionTile(question, QColor(0xCF, 0xE8, 0xF7), this);
                connect(tile, &QPushButton::clicked, this, [this, question] {
                    // Queued, so the pick changes after the tile's click has been fully handled
                    // rather than inside its signal. The question is captured by value and does
                    // not depend on the tile still existing.
                    QMetaObject::invokeMethod(this, [this, question] { m_chat->toggleQuestion(question); }, Qt::QueuedConnection);
                });
                m_list->addWidget(tile);
                m_questionTiles.append(tile);
            }
        }
        m_reset = new QPushButton(this);
        m_reset->setObjectName(u"chatReset"_s);
        m_reset->setMinimumHeight(40);
        m_reset->setStyleSheet(u"QPushButton{background:white;border:1px solid #E2E8F0;border-radius:8px;color:#1B1B1B;}"_s);
        // The spinner sits in a layout inside the button, over the place where the button paints
        // its own text; showKickoffChoice shows one or the other.
        auto *inner = new QHBoxLayout(m_reset);
        QWidget *busy = brain_mobile::spinner(16, m_reset);
        busy->setObjectName(u"chatResetSpinner"_s);
        inner->addWidget(busy, 0, Qt::AlignCenter);
        connect(m_reset, &QPushButton::clicked, this, [this] {
            // A reset can change the shape and so clear this very button from the list. Queuing it
            // lets the clicked signal finish first, and Qt drops the call if the page is destroyed
            // before it runs.
            QMetaObject::invokeMethod(this, [this] { m_chat->resetConversation(); }, Qt::QueuedConnection);
        });
        m_list->addWidget(m_reset);
        m_list->addStretch(1);
        // New tiles and the reset button have no pick, label or busy state yet; this applies the
        // current ones, including a question picked before the rebuild.
        showKickoffChoice();
        return;
    }
    m_state = u"empty"_s;
    m_list->addStretch(1);
    m_list->addWidget(new BrainPersonaAvatar(64, this), 0, Qt::AlignHCenter);
    QLabel *title = text(u"Onboarding chat with Lunqis"_s, 17, 700, brain_kit::ink, this);
    title->setAlignment(Qt::AlignHCenter);
    m_list->addWidget(title);
    QLabel *intro = brainOnboardRich(u"I'll research "_s + brainOnboardStrong(m_companyName)
                                         + u" and walk you through the results. Hit <span style=\"color:#2196F3;\">Start Onboarding</span> to begin."_s,
                                     13, this);
    intro->setObjectName(u"chatEmptyText"_s);
    m_list->addWidget(intro);
    m_list->addStretch(1);
}

// Restyles the kickoff in place, without making or removing widgets, so it suits both a fresh
// build and a later change of pick or streaming.
void OnboardChatScreen::showKickoffChoice()
{
    const std::optional<QString> picked = m_chat->selectedQuestion();
    // With no pick the empty optional equals no question, so every tile is unmarked; otherwise a
    // tile is marked when its text equals the pick. Two tiles with the same text would both be
    // marked.
    for (const QPointer<BrainQuestionTile> &tile : std::as_const(m_questionTiles))
        if (tile)
            tile->setPicked(picked == tile->question());
    // While a reply streams the button is disabled and its text emptied, which leaves the spinner
    // alone in it. m_reset is null in the loading and empty states.
    if (m_reset) {
        const bool streaming = m_chat->isStreaming();
        m_reset->setText(streaming ? QString() : u"Reset"_s);
        m_reset->setEnabled(!streaming);
        if (auto *busy = m_reset->findChild<QWidget *>(u"chatResetSpinner"_s))
            busy->setVisible(streaming);
    }
}
