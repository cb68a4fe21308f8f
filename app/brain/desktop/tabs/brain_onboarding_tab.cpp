/*
 * Offers the onboarding chat from a centred introduction and runs it in an overlay dialog. The tab
 * is made again when the selected agent changes, and its start button passes that agent's id,
 * name, domain and company on to the dialog. The dialog owns the chat controller: user actions go
 * to the controller, and its watched values come back through one routine for the conversation
 * area and another for the buttons. That area shows either the message log or one of the states
 * before it, namely researching, greeting with questions, or a prompt to start. The controller is
 * started only after the widgets and watchers exist.
 */
#include "app/brain/desktop/tabs/brain_onboarding_tab.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/brain/brain_controller.h"
#include "app/brain/desktop/brain_desktop_kit.h"
#include "app/brain/desktop/tabs/brain_tab_parts.h"
#include "app/brain/mobile/brain_mobile_kit.h"
#include "app/brain/mobile/onboard_chat_log.h"
#include "app/brain/mobile/onboard_chat_screen.h"
#include "app/brain/onboard_chat_controller.h"
#include "app/lists/panels/page_states.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "platform/overlay/overlay_host.h"
#include "platform/text/plain_labels.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using brain_kit::text;

namespace {

// The greeting of the kickoff: a grey bubble alone, its top-left corner
// almost square.
QWidget *brainGreetingBubble(const QString &content, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel *bubble = text(content, 13, 400, brain_kit::ink, row);
    bubble->setObjectName(u"chatGreeting"_s);
    bubble->setMaximumWidth(520);
    bubble->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bubble->setStyleSheet(bubble->styleSheet()
                          + u"background:#F5F5F5;border-radius:12px;border-top-left-radius:2px;padding:10px;"_s);
    layout->addWidget(bubble);
    // The stretch takes the rest of the row and keeps a short greeting at the left edge.
    layout->addStretch(1);
    return row;
}

// Makes one message row for the log. The side, the colours and the avatar follow from the role
// alone.
QWidget *brainChatBubble(const QString &role, const QString &content, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Only the exact role "user" counts as the user's own. Any other role is drawn as the
    // assistant's, with the avatar on the left.
    const bool mine = role == u"user";
    QLabel *bubble = text(content, 13, 400, mine ? Qt::white : brain_kit::ink, row);
    bubble->setObjectName(mine ? u"chatUser"_s : u"chatAssistant"_s);
    bubble->setMaximumWidth(460);
    bubble->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The almost square corner is on the speaker's side: bottom right for the user, bottom left
    // for the assistant. The rules are appended so that the label keeps its font and text colour.
    bubble->setStyleSheet(bubble->styleSheet()
                          + (mine ? u"background:#2196F3;border-radius:12px;border-bottom-right-radius:2px;padding:10px;"_s
                                  : u"background:#F5F5F5;border-radius:12px;border-bottom-left-radius:2px;padding:10px;"_s));
    if (mine) {
        // A stretch before the bubble pushes it to the right edge. In the other branch the stretch
        // comes last and holds avatar and bubble at the left.
        layout->addStretch(1);
        layout->addWidget(bubble);
    } else {
        layout->addWidget(new BrainPersonaAvatar(30, row), 0, Qt::AlignTop);
        layout->addWidget(bubble);
        layout->addStretch(1);
    }
    return row;
}

// A grey note centred in the full width: centred by its text, not by the
// layout, which would give a wrapped note the height of one line.
// The waiting mark of a reply not yet begun: the persona's avatar and a
// small progress circle where the answer will grow.
QWidget *brainTypingBubble(QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(u"chatTyping"_s);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(new BrainPersonaAvatar(30, row), 0, Qt::AlignTop);
    layout->addWidget(brain_mobile::spinner(18, row), 0, Qt::AlignVCenter);
    layout->addStretch(1);
    return row;
}

QLabel *brainCentredNote(const QString &note, QWidget *parent)
{
    QLabel *label = text(note, 13, 400, brain_kit::slate, parent);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

// The chat window, whose lifetime is also that of the conversation's controller. The constructor
// builds the widgets, then connects the watchers, then starts the controller. After that the view
// is changed by rebuildList for the content and refreshButtons for the send and save controls.
// Keep that order when adding a widget, because both routines use the member pointers without
// checking them.
class BrainOnboardChatDialog : public QFrame
{
public:
    BrainOnboardChatDialog(qint64 agentId, const QString &agentName, const QString &companyDomain,
                           const QString &companyName)
        : m_chat(agentId, companyDomain), m_companyName(companyName)
    {
        setObjectName(u"brainOnboardChatDialog"_s);
        setStyleSheet(u"#brainOnboardChatDialog{background:white;border-radius:16px;}"_s);
        // 640 × 720 where the window has room; in a smaller window the
        // conversation gives way, so the question field and the send button
        // stay inside the dialog.
        setMaximumSize(kPreferred);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto *header = new QHBoxLayout;
        header->setContentsMargins(20, 14, 14, 14);
        header->setSpacing(10);
        auto *avatar = new BrainPersonaAvatar(36, this);
        avatar->setObjectName(u"chatHeaderAvatar"_s);
        header->addWidget(avatar);
        auto *titles = new QVBoxLayout;
        titles->setSpacing(0);
        titles->addWidget(text(u"Lunqis"_s, 15, 700, brain_kit::ink, this));
        titles->addWidget(text(agentName.isEmpty() ? u"AI GTM Agent"_s : agentName, 12, 400, brain_kit::slate, this));
        header->addLayout(titles, 1);
        // Its save icon gives way to a small progress circle while the
        // conversation is being turned into knowledge.
        m_save = new QPushButton(this);
        m_save->setObjectName(u"chatFinalize"_s);
        m_save->setAccessibleName(u"Generate General Knowledge"_s);
        m_save->setCursor(Qt::PointingHandCursor);
        auto *saveRow = new QHBoxLayout(m_save);
        saveRow->setContentsMargins(8, 0, 8, 0);
        saveRow->setSpacing(6);
        // Left empty here. Its picture, its colour and whether it or the spinner shows are set by
        // refreshButtons, which the constructor calls at its end.
        m_saveIcon = new QLabel(m_save);
        m_saveIcon->setFixedSize(16, 16);
        m_saveIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_saveSpinner = brain_mobile::spinner(16, m_save);
        m_saveSpinner->setObjectName(u"chatFinalizing"_s);
        m_saveSpinner->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_saveLabel = text(u"Generate General Knowledge"_s, 13, 600, brain_kit::blue, m_save);
        m_saveLabel->setWordWrap(false);
        m_saveLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        saveRow->addWidget(m_saveIcon);
        saveRow->addWidget(m_saveSpinner);
        saveRow->addWidget(m_saveLabel);
        // Measured from the row inside, since the button has no text of its own from which to work
        // out a width.
        m_save->setMinimumSize(saveRow->sizeHint().width() + 4, 34);
        // The handler does not check for a save already running. It relies on refreshButtons,
        // which disables the button while one is in progress.
        connect(m_save, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto t = m_chat.finalizeOnboarding(); });
        header->addWidget(m_save);
        // This calls the dialog's own close, which hides the one of QWidget and takes the dialog's
        // layer off the overlay host.
        QToolButton *closeButton = brainIconButton(u"close"_s, brain_kit::slate, [this] { close(); }, this);
        closeButton->setObjectName(u"chatClose"_s);
        closeButton->setToolTip(u"Close"_s);
        header->addWidget(closeButton);
        column->addLayout(header);
        auto *rule = new QFrame(this);
        rule->setFixedHeight(1);
        rule->setStyleSheet(u"background:#E2E8F0;"_s);
        column->addWidget(rule);
        m_scroll = new QScrollArea(this);
        m_scroll->setWidgetResizable(true);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setObjectName(u"chatScroll"_s);
        // Builds the scrolled content and sets m_list, the layout for the states before the
        // conversation. The two callbacks give the log this dialog's bubbles, so the log decides
        // when a row is made and this code decides how it looks.
        m_log = OnboardChatLog::fill(m_chat, m_scroll,
                                     {.message = [](const OnboardChatMessage &message, bool,
                                                    QWidget *parent) { return brainChatBubble(message.role, message.content, parent); },
                                      .typing = [](QWidget *parent) { return brainTypingBubble(parent); },
                                      .dayChips = false,
                                      .spacing = 10},
                                     QMargins(20, 16, 20, 16), m_list);
        // Valid only after the fill above has set m_list. The layout's parent widget is kept so
        // that all the earlier states can be hidden at once when messages arrive.
        m_other = m_list->parentWidget();
        column->addWidget(m_scroll, 1);
        // The input row: a white bar (the dialog's own white, so its rounded
        // corners show) with a thin line along its top.
        auto *inputBar = new QFrame(this);
        inputBar->setObjectName(u"chatInputRow"_s);
        inputBar->setStyleSheet(u"#chatInputRow{background:transparent;border-top:1px solid #E2E8F0;}"_s);
        auto *inputBarColumn = new QVBoxLayout(inputBar);
        // The 1 at the top leaves room for the bar's border line, so the content does not cover
        // it.
        inputBarColumn->setContentsMargins(0, 1, 0, 0);
        inputBarColumn->setSpacing(0);
        // The strip hands back its label through m_pickedText, which rebuildList later writes to.
        // Its callback only clears the selection; the strip is then hidden by the watcher on that
        // value.
        m_picked = brain_mobile::pickedQuestionStrip(m_pickedText, [this] { m_chat.selectedQuestion.set(std::nullopt); },
                                                     inputBar);
        inputBarColumn->addWidget(m_picked);
        auto *input = new QHBoxLayout;
        input->setContentsMargins(16, 10, 16, 14);
        auto *inputColumn = new QVBoxLayout;
        // The field works on the chat's own input controller, which is why sending needs no text
        // passed to it.
        m_field = new BrainTextField(m_chat.inputController, u"Ask a follow-up question…"_s, 1, 5, this);
        inputColumn->addWidget(m_field);
        input->addLayout(inputColumn, 1);
        m_send = new QPushButton(this);
        app_icon::setIcon(m_send, u"send_icon"_s, 18, Qt::white);
        m_send->setObjectName(u"chatSend"_s);
        m_send->setFixedSize(40, 40);
        connect(m_send, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto t = m_chat.sendMessage(); });
        // Aligned to the bottom, so the button stays level with the last line when the field is
        // taller than its 40 pixels.
        input->addWidget(m_send, 0, Qt::AlignBottom);
        inputBarColumn->addLayout(input);
        column->addWidget(inputBar);

        // Lets the controller close the dialog without knowing the widget. It is set before onInit
        // so that it is in place from the controller's first step.
        m_chat.closeChat = [this] { close(); };
        // One routine serves all five content values, because together they decide what is shown.
        // Streaming and finalizing change only the buttons and have their own handler below.
        auto rebuild = [this] { rebuildList(); };
        m_chat.messages.watch(this, rebuild);
        m_chat.isKickoffLoading.watch(this, rebuild);
        m_chat.greeting.watch(this, rebuild);
        m_chat.followUpQuestions.watch(this, rebuild);
        m_chat.selectedQuestion.watch(this, rebuild);
        m_chat.isStreaming.watch(this, [this] { refreshButtons(); });
        m_chat.isFinalizing.watch(this, [this] { refreshButtons(); });
        connect(&m_chat, &OnboardChatController::inputFocusCleared, this, [this] {
            if (m_field->textEdit())
                m_field->textEdit()->clearFocus();
        });
        // Comes after the watchers, so a value changed during the start is not missed. The two
        // direct calls then draw the first state even if the start changed nothing.
        m_chat.onInit();
        rebuildList();
        refreshButtons();
    }
    // Pairs with onInit. The body of the destructor runs before the members and the child widgets
    // are destroyed, so the controller can still finish its work against a whole dialog.
    ~BrainOnboardChatDialog() override { m_chat.onClose(); }

    static constexpr QSize kPreferred{640, 720};
    QSize sizeHint() const override { return kPreferred; }
    // Sized by its preferred size, not by the height its wrapped texts need
    // at a width: that would squeeze the conversation to nothing.
    bool hasHeightForWidth() const override { return false; }

    OnboardChatController &chat() { return m_chat; }

    void close()
    {
        // A dialog that is not inside an overlay host has no layer to close, and the call then
        // does nothing.
        if (auto *host = platform::OverlayHost::of(this))
            host->closeLayerOf(this);
    }

private:
    // Draws both buttons from the current flags. Each style sheet is set whole and not appended
    // to, so repeated calls do not pile up old rules.
    void refreshButtons()
    {
        m_send->setEnabled(!m_chat.isStreaming());
        m_send->setStyleSheet(m_chat.isStreaming() ? u"QPushButton{background:#E2E8F0;color:white;border-radius:20px;}"_s
                                                   : u"QPushButton{background:#1A1F36;color:white;border-radius:20px;}"_s);
        const bool finalizing = m_chat.isFinalizing();
        // Saving needs at least one message and no save under way. With three messages and a
        // running save this is false, so the button is disabled while its spinner turns.
        const bool canSave = !m_chat.messages.isEmpty() && !finalizing;
        m_save->setEnabled(canSave);
        m_save->setStyleSheet(u"QPushButton{border:none;background:transparent;}"_s);
        m_saveIcon->setPixmap(app_icon::pixmap(brain_mobile::saveIcon, 16, canSave ? brain_kit::blue : brain_kit::line));
        app_icon::markIcon(m_saveIcon, brain_mobile::saveIcon);
        m_saveIcon->setVisible(!finalizing);
        m_saveSpinner->setVisible(finalizing);
        m_saveLabel->setStyleSheet(u"color:%1;font-size:13px;font-weight:600;background:transparent;"_s.arg(
            (canSave ? brain_kit::blue : brain_kit::slate).name()));
    }

    // Brings the content area in line with the controller while touching as little as possible. It
    // updates the picked question strip, then the log, and then builds an earlier state only if
    // there are no messages and that state differs from the one on screen.
    void rebuildList()
    {
        const std::optional<QString> picked = m_chat.selectedQuestion();
        m_pickedText->setText(picked.value_or(QString()));
        m_picked->setVisible(bool(picked));
        // The conversation keeps its bubbles; the states before it keep
        // their widgets while they stay the same state.
        const bool messages = !m_chat.messages.isEmpty();
        m_log->refresh();
        m_log->setVisible(messages);
        m_other->setVisible(!messages);
        if (messages) {
            // The earlier state's widgets are cleared only on the first pass with messages. Later
            // passes, such as one for each new message, find the flag set and skip it.
            if (!m_showedMessages)
                brain_kit::clearLayout(m_list);
            m_showedMessages = true;
            // Forgets the earlier state, because its widgets are gone. If the messages are emptied
            // again, the comparison below then finds a difference and builds the state anew.
            m_shownKickoff.clear();
            return;
        }
        m_showedMessages = false;
        const QString shape = onboardKickoffShape(m_chat);
        // The same state keeps its widgets, and only the mark on the picked tile is brought up to
        // date. Picking a question thus need not replace the tile being clicked.
        if (shape == m_shownKickoff) {
            showPicked();
            return;
        }
        m_shownKickoff = shape;
        // The list is emptied together with the layout that holds the tiles, so it only ever
        // refers to tiles of the state now being built.
        m_questionTiles.clear();
        brain_kit::clearLayout(m_list);
        // Loading is tested first, so a greeting already present is not shown while the research
        // runs. The stretches above and below centre the spinner and its note in the height.
        if (m_chat.isKickoffLoading()) {
            m_list->addStretch(1);
            LoadingSpinner *researching = pageSpinner({.diameter = 20, .stroke = 2}, this);
            researching->setObjectName(u"kickoffSpinner"_s);
            m_list->addWidget(researching, 0, Qt::AlignHCenter);
            m_list->addSpacing(10);
            m_list->addWidget(brainCentredNote(u"Lunqis is researching "_s + m_companyName + u"…"_s, this));
            m_list->addStretch(1);
        } else if (!m_chat.greeting().isEmpty()) {
            m_list->addWidget(brainGreetingBubble(m_chat.greeting(), this));
            if (!m_chat.followUpQuestions.isEmpty()) {
                m_list->addWidget(text(u"Select a question to continue:"_s, 13, 600, brain_kit::ink, this));
                for (const QString &question : m_chat.followUpQuestions()) {
                    auto *tile = new BrainQuestionTile(question, QColor(0xB9, 0xE0, 0xF6), this);
                    connect(tile, &QPushButton::clicked, this, [this, question] {
                        // Queued, so the choice takes effect only after the tile's click has been
                        // fully handled. Toggling runs the watchers and may rebuild the list,
                        // which could otherwise remove the tile in the middle of its own signal.
                        // If the dialog is destroyed first, the queued call is dropped.
                        QMetaObject::invokeMethod(this, [this, question] { m_chat.toggleQuestion(question); }, Qt::QueuedConnection);
                    });
                    m_list->addWidget(tile);
                    m_questionTiles.append(tile);
                }
            }
            m_list->addStretch(1);
            // New tiles start without a mark, so a question that was already picked has to be
            // marked again here.
            showPicked();
        } else {
            m_list->addStretch(1);
            m_list->addWidget(brainCentredNote(u"Hit Start Onboarding to begin."_s, this));
            m_list->addStretch(1);
        }
    }

    // The picked question's tile in blue with a check mark, in place.
    void showPicked()
    {
        const std::optional<QString> picked = m_chat.selectedQuestion();
        // With nothing picked the comparison is false for each tile, so this loop also clears an
        // old mark. The constant view keeps the loop from copying the shared list.
        for (const QPointer<BrainQuestionTile> &tile : std::as_const(m_questionTiles))
            if (tile)
                tile->setPicked(picked == tile->question());
    }

    // Held by value, so it is created with the dialog and destroyed with it. It needs the agent id
    // and the company domain from the start.
    OnboardChatController m_chat;
    QString m_companyName;
    QScrollArea *m_scroll;
    QWidget *m_other; // the states before the conversation
    QVBoxLayout *m_list;
    OnboardChatLog *m_log;
    // Whether the last rebuild showed messages, which lets the next one recognise the change from
    // an earlier state to the conversation.
    bool m_showedMessages = false;
    QString m_shownKickoff; // the state before the conversation the list was made for
    // Guarded pointers, since the tiles belong to the widget tree and become null here when the
    // layout is cleared.
    QList<QPointer<BrainQuestionTile>> m_questionTiles;
    QFrame *m_picked;
    ElidedLabel *m_pickedText = nullptr;
    BrainTextField *m_field;
    QPushButton *m_send;
    QPushButton *m_save;
    QLabel *m_saveIcon;
    QWidget *m_saveSpinner;
    QLabel *m_saveLabel;
};

} // namespace

void showBrainOnboardChatDialog(QWidget *context, qint64 agentId, const QString &agentName,
                                const QString &companyDomain, const QString &companyName)
{
    // Created without a parent, so it must be either handed to the host or deleted here. With the
    // margin below, a window 700 high leaves 636 for the dialog, less than its preferred 720, and
    // the conversation shrinks to fit.
    auto *dialog = new BrainOnboardChatDialog(agentId, agentName, companyDomain, companyName);
    // 32 clear of the window's top and bottom (its sides as well: the host
    // keeps one distance).
    if (auto *host = platform::OverlayHost::of(context))
        host->showDialog(dialog, {.margin = 32});
    else
        delete dialog;
}

// Sets up a fixed frame once and refills only the inner column when the selected agent changes.
QWidget *buildBrainOnboardingTab(BrainController &brain, QWidget *parent)
{
    auto *tab = new QWidget(parent);
    tab->setObjectName(u"brainOnboardingTab"_s);
    QVBoxLayout *outer = brainTabColumn(tab);
    auto *box = new QWidget(tab);
    box->setMaximumWidth(520);
    auto *column = new QVBoxLayout(box);
    column->setSpacing(12);
    // Centred by stretches, not by alignment: an aligned item is given its
    // one-line height, which cut the wrapped introduction after its first line.
    auto *centre = new QHBoxLayout;
    centre->addStretch(1);
    // The factors give the box ten parts of twelve up to its maximum of 520. A row of 600 gives it
    // about 500; a row of 1200 gives it 520 and shares the rest equally between the two sides.
    centre->addWidget(box, 10);
    centre->addStretch(1);
    outer->addLayout(centre);
    outer->addStretch(1);
    // Clears the column and makes its content again, with wording that also works without an
    // agent. The start button is then shown pale and disabled and gets no click handler.
    auto rebuild = [column, box, &brain] {
        brain_kit::clearLayout(column);
        const LinkedinAgent agent = brain.selectedAgent();
        // Covers both a missing agent and an agent without a company name. The same text goes on
        // to the dialog, whose waiting note then ends in "researching your company…".
        const QString company = agent && !agent->companyName.isEmpty() ? agent->companyName : u"your company"_s;
        const QString website = agent ? brain_onboard::shownWebsite(agent->companyWebsite) : QString();
        column->addWidget(new BrainPersonaAvatar(56, box), 0, Qt::AlignHCenter);
        QLabel *title = text(u"Onboarding chat with Lunqis"_s, 17, 700, brain_kit::ink, box);
        title->setAlignment(Qt::AlignHCenter);
        column->addWidget(title);
        // The company name in bold; both outside texts are escaped for the rich label.
        QLabel *intro = platform::richLabel(u"I'll do quick homework on <b style=\"color:#1B1B1B;\">"_s
                                                + company.toHtmlEscaped() + u"</b>"_s
                                                + (website.isEmpty() ? QString() : u" ("_s + website.toHtmlEscaped() + u")"_s)
                                                + u" and walk you through what I found."_s,
                                            box);
        intro->setWordWrap(true);
        intro->setStyleSheet(u"font-size:13px;color:#677489;"_s);
        intro->setObjectName(u"onboardingIntro"_s);
        intro->setAlignment(Qt::AlignHCenter);
        column->addWidget(intro);
        auto *start = new QPushButton(u"Start Onboarding"_s, box);
        start->setObjectName(u"onboardingStart"_s);
        app_icon::setIcon(start, u"sparkle"_s, 16, Qt::white);
        start->setMinimumHeight(44);
        start->setEnabled(bool(agent));
        start->setStyleSheet(agent ? u"QPushButton{background:#1A1F36;color:white;border-radius:10px;font-weight:600;}"_s
                                   : u"QPushButton{background:rgba(26,31,54,0.5);color:white;border-radius:10px;}"_s);
        if (agent)
            QObject::connect(start, &QPushButton::clicked, box, [box, agent, company] {
                // The agent was copied into the handler, so the dialog opens for the agent this
                // button was made for. The box is passed as the context from which the overlay
                // host is found.
                showBrainOnboardChatDialog(box, agent->id, agent->agentName, brain_onboard::companyDomain(*agent), company);
            });
        column->addWidget(start);
        QLabel *note = text(u"Runs in ~10–20s. You can ask follow-up questions after."_s, 12, 400, brain_kit::hint, box);
        note->setAlignment(Qt::AlignHCenter);
        column->addWidget(note);
    };
    brain.selectedAgent.watch(tab, rebuild);
    // The first fill, made directly so that the tab has content before the selection changes for
    // the first time.
    rebuild();
    return tab;
}
