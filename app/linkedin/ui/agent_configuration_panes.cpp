// The seven panes of the desktop agent configuration dialog. Each pane is
// built once when its section is chosen; an edit changes the working copy
// and the controls that show it follow in place, so the control the user
// is working with (a chip input, a switch, a slider) stays as it is.

#include "app/linkedin/ui/agent_configuration_controls.h"
#include "app/linkedin/ui/agent_configuration_dialog_desktop.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/icon_text.h"

#include "platform/text/plain_labels.h"
#include "app/ui_kit/widgets/growing_text_field.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace agent_config_detail;
using State = AgentConfigurationState;

namespace {

// Puts the chip row of `values` in `holder`, in place of the one it held;
// the holder hides while there are none.
void cfgRefillChips(QWidget *holder, const QStringList &values, const std::function<void(const QString &)> &onRemove)
{
    // The cast holds only for a widget made by cfgChipHolder, which gives it a QVBoxLayout; a
    // holder with another kind of layout must not be passed here.
    auto *column = static_cast<QVBoxLayout *>(holder->layout());
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            // A refill can start from the onRemove callback of the very row being replaced, so the
            // old row must outlive this call. It is hidden at once, so that old and new chips are
            // not seen together, and destroyed when control is back in the event loop.
            old->hide();
            old->deleteLater();
        }
        // takeAt hands the layout item to the caller, and deleting it does not delete the widget
        // it wrapped; that is why the widget is dealt with separately above.
        delete item;
    }
    if (!values.isEmpty())
        column->addWidget(cfgChipRow(values, onRemove));
    holder->setVisible(!values.isEmpty());
}

// The holder starts without a parent and takes one when a pane's layout adopts it. Its zero
// margins let the chips line up with the labels and inputs around them.
QWidget *cfgChipHolder()
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    return holder;
}

// The list of the 24 hours: the chosen one tinted, in the accent colour,
// semi-bold and checked; a tap on a row ends the dialog with its hour.
class CfgHourPickerDialog : public DialogContent
{
public:
    // The class needs no Q_OBJECT, since it declares no signals or slots and connects an inherited
    // signal to a lambda. A `current` outside 0 to 23 matches no row, so the list opens at the top
    // with nothing checked.
    CfgHourPickerDialog(int current, QWidget *parent = nullptr) : DialogContent(parent)
    {
        setObjectName(u"hourPickerDialog"_s);
        setFixedSize(240, 360);
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 8, 0, 8);
        auto *scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *list = new QWidget(scroll);
        list->setObjectName(u"hourPickerList"_s);
        list->setStyleSheet(u"#hourPickerList{background:white;}"_s);
        auto *rows = new QVBoxLayout(list);
        rows->setContentsMargins(8, 0, 8, 0);
        rows->setSpacing(2);
        QPushButton *chosen = nullptr;
        for (int hour = 0; hour < 24; ++hour) {
            const bool selected = hour == current;
            auto *row = new QPushButton(list);
            row->setObjectName(u"hour_"_s + QString::number(hour));
            row->setProperty("selected", selected);
            row->setCursor(Qt::PointingHandCursor);
            row->setFixedHeight(40);
            auto *h = new QHBoxLayout(row);
            h->setContentsMargins(12, 0, 12, 0);
            QLabel *text = cfgText(cfgHourText(hour),
                                   selected ? u"color:%1;font-size:14px;font-weight:600;"_s.arg(kAccent)
                                            : u"color:#1B1B1B;font-size:14px;"_s,
                                   row);
            text->setWordWrap(false);
            // The labels lie on top of the button. Letting mouse events pass through them makes a
            // click on the text or the check mark reach the row itself, and keeps its hover colour
            // working.
            text->setAttribute(Qt::WA_TransparentForMouseEvents);
            h->addWidget(text, 1);
            if (selected) {
                QLabel *check = app_icon::view(u"check"_s, 16, QColor(kAccent), row);
                check->setAttribute(Qt::WA_TransparentForMouseEvents);
                h->addWidget(check);
                chosen = row;
            }
            row->setStyleSheet(selected ? u"QPushButton{background:#EFF6FF;border:none;border-radius:8px;}"_s
                                        : u"QPushButton{background:transparent;border:none;border-radius:8px;}"
                                          "QPushButton:hover{background:#F8FAFC;}"_s);
            // `hour` is captured by value because the loop variable is gone by the time a row is
            // clicked. The value given to finish is what pickHour receives after its wait.
            connect(row, &QPushButton::clicked, this, [this, hour] { finish(hour); });
            rows->addWidget(row);
        }
        scroll->setWidget(list);
        outer->addWidget(scroll);
        // The scroll is queued because the rows have no final positions until the dialog has been
        // laid out. With rows of 40 pixels and a spacing of 2, hour 22 starts 22 × 42 = 924 pixels
        // down a view about 344 high, so it would open out of sight. The margin of 120 keeps
        // nearly three neighbouring rows visible. Using `scroll` as the context drops the call if
        // the dialog is gone by then.
        if (chosen)
            QMetaObject::invokeMethod(
                scroll, [scroll, chosen] { scroll->ensureWidgetVisible(chosen, 0, 120); }, Qt::QueuedConnection);
    }
};

// Asks for an hour and puts it in `field` when one is picked.
QCoro::Task<void> cfgPickHourInto(QPointer<AgentConfigurationDialogDesktop> dialog, int State::*field,
                                  QPointer<QPushButton> anchor)
{
    // `dialog` is dereferenced here before any null test, so the caller must pass a live one, as
    // the click handler in hourField does. The current value of the field is read now, to mark the
    // row to check in the list.
    auto asking = AgentConfigurationDialogDesktop::pickHour(anchor, dialog->state().*field);
    const std::optional<int> hour = co_await asking;
    // The configuration dialog can be destroyed while the hour list is open, so the pointer is
    // tested again after the wait. A dismissed list gives no hour and leaves the field and its
    // edited marks untouched.
    if (!dialog || !hour)
        co_return;
    // set marks the body keys even when the picked hour equals the old one: choosing 22 over 22
    // changes no value but still counts the field as edited.
    dialog->editState().set(field, *hour);
    dialog->changed();
}

} // namespace

// The dialog's result travels as a QVariant and is turned into an optional here, so that callers
// need not know how the hour list reports its answer.
QCoro::Task<std::optional<int>> AgentConfigurationDialogDesktop::pickHour(QWidget *context, int current)
{
    auto presenting = presentDialog(context, new CfgHourPickerDialog(current));
    const QVariant picked = co_await presenting;
    // Validity is tested, not the number, because midnight is hour 0: a picked 0 is a valid
    // variant and must not be taken for a dismissal.
    if (!picked.isValid())
        co_return std::nullopt;
    co_return picked.toInt();
}

// The slider is the control being edited and the large number only mirrors it, so the number alone
// is registered with follow. An edit goes from the slider into m_state and then, through changed,
// to the label.
QWidget *AgentConfigurationDialogDesktop::dailyLimitsPane()
{
    auto *pane = new QWidget;
    QVBoxLayout *v = cfgPaneLayout(pane, 14);
    v->addWidget(cfgIntro(u"How many new leads to add to this agents pipeline each day. Every lead added is processed "
                       "end-to-end — like, comment, invite, and (if messaging is enabled) opening DM — so this single "
                       "number is the throughput knob. Keep it conservative: LinkedIn flags unusually high outbound "
                       "activity."_s));
    auto *top = new QHBoxLayout;
    top->addWidget(cfgColumn({cfgFieldLabel(u"Daily Leads to Add"_s),
                           cfgFieldHint(u"new leads added per day; controls overall throughput"_s)}), 1);
    // The field is a double but is shown and edited in whole leads. The conversion cuts the
    // fraction off, so 12.7 would read 12.
    auto *number = cfgText(QString::number(int(m_state.dailyLeads)), u"color:#2563EB;font-size:30px;font-weight:800;"_s);
    number->setObjectName(u"dailyLeadsValue"_s);
    number->setWordWrap(false);
    top->addWidget(number);
    v->addLayout(top);
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(u"dailyLeadsSlider"_s);
    // The range must be set before the value. A new QSlider ends at 99, so a value of 100 set
    // first would be clamped to 99 and stay there after the range grew.
    slider->setRange(1, 100);
    slider->setValue(int(m_state.dailyLeads));
    // Connecting after setValue keeps the first fill, and any clamping it does, out of this
    // handler. Connected earlier, merely opening the pane could mark dailyLeads as edited and so
    // replace the agent's stored value on save.
    connect(slider, &QSlider::valueChanged, this, [this](int value) {
        m_state.set(&State::dailyLeads, double(value));
        changed();
    });
    follow([this, number] { number->setText(QString::number(int(m_state.dailyLeads))); });
    v->addWidget(slider);
    auto *ends = new QHBoxLayout;
    ends->addWidget(cfgFieldHint(u"1"_s));
    ends->addStretch();
    ends->addWidget(cfgFieldHint(u"100"_s));
    v->addLayout(ends);
    return pane;
}

// The controls here follow two patterns. The mode pills and day segments are redrawn from m_state
// after an edit, because choosing one must deselect another; the switches only write their new
// state into m_state.
QWidget *AgentConfigurationDialogDesktop::behaviourPane()
{
    auto *pane = new QWidget;
    QVBoxLayout *v = cfgPaneLayout(pane, 10);
    v->addWidget(cfgIntro(u"Control what actions this agent is allowed to perform automatically."_s));

    QFrame *modeCard = cfgBorderedCard();
    auto *mv = new QVBoxLayout(modeCard);
    mv->setContentsMargins(16, 14, 16, 14);
    mv->addWidget(cfgFieldLabel(u"Messaging mode"_s));
    QLabel *modeHint = cfgFieldHint(QString());
    modeHint->setObjectName(u"modeHint"_s);
    mv->addWidget(modeHint);
    auto *modes = new QHBoxLayout;
    const std::pair<const char16_t *, LinkedinMessagingMode> modeOptions[] = {
        {u"No messages", LinkedinMessagingMode::noMessages},
        {u"Opening DM only", LinkedinMessagingMode::openingOnly},
        {u"Full chitchat", LinkedinMessagingMode::fullChitchat}};
    // The pills are kept with their modes so that showMode can restyle the whole group. The
    // pointers are raw, so the closure holding them may run only while this pane exists, which is
    // the rule follow sets.
    QList<std::pair<QPushButton *, LinkedinMessagingMode>> pills;
    for (const auto &[labelText, value] : modeOptions) {
        QPushButton *b = cfgPill(QString::fromUtf16(labelText), value == m_state.messagingMode);
        b->setObjectName(u"mode_"_s + QString::number(int(value)));
        // The click only stores the mode. The pill does not select itself: changed runs showMode,
        // which selects the new pill and deselects the previous one in the same pass.
        connect(b, &QPushButton::clicked, this, [this, value] {
            m_state.set(&State::messagingMode, value);
            changed();
        });
        modes->addWidget(b);
        pills.append({b, value});
    }
    // One closure serves both the first display and later edits, so the hint and the pills cannot
    // disagree. A mode that is neither noMessages nor openingOnly gets the full conversation text.
    const auto showMode = [this, modeHint, pills] {
        const LinkedinMessagingMode mode = m_state.messagingMode;
        modeHint->setText(mode == LinkedinMessagingMode::noMessages
                              ? u"Connect only — the agent never sends a message."_s
                          : mode == LinkedinMessagingMode::openingOnly
                              ? u"Send the first message after connecting. No replies or follow-ups."_s
                              : u"Send the opening message and keep replying to keep the conversation going."_s);
        for (const auto &[pill, value] : pills)
            cfgSetPillSelected(pill, value == mode);
    };
    // The hint label was created empty and follow runs its closures only after an edit, so the
    // first display needs this direct call.
    showMode();
    follow(showMode);
    modes->addStretch();
    mv->addLayout(modes);
    v->addWidget(modeCard);

    // A switch shows its own new state: nothing else follows it.
    const auto setter = [this](bool State::*field) {
        // The inner closure copies `field`, because the parameter of the outer one is gone long
        // before the switch is toggled. The pointer to member lets one helper serve the eight
        // switches of this pane.
        return [this, field](bool on) {
            m_state.set(field, on);
            changed();
        };
    };
    const auto segment = [this](int State::*field, QWidget *row) {
        // The row is registered and then handed back, so a call can be wrapped around the row's
        // creation inside addWidget. After an edit the segment is chosen from m_state, the same
        // source that is saved, and not from the click.
        follow([this, field, row] { cfgSelectSegment(row, m_state.*field); });
        return row;
    };
    const auto setDays = [this](int State::*field) {
        return [this, field](int days) {
            m_state.set(field, days);
            changed();
        };
    };
    v->addWidget(cfgToggleRow(u"Auto-generate leads"_s,
                           u"Automatically discover and queue new leads based on your ICP settings."_s,
                           m_state.autoGenerateLeads, setter(&State::autoGenerateLeads), u"autoGenerateLeads"_s));
    v->addWidget(cfgToggleRow(u"Auto-comment on posts"_s,
                           u"Post an AI-written comment on the lead's latest post before sending a connection invite."_s,
                           m_state.autoCommentOnPosts, setter(&State::autoCommentOnPosts), u"autoCommentOnPosts"_s));
    QFrame *ageCard = cfgBorderedCard();
    auto *av = new QVBoxLayout(ageCard);
    av->setContentsMargins(16, 12, 16, 12);
    av->addWidget(cfgFieldLabel(u"How old can a post be to comment on?"_s));
    av->addWidget(cfgFieldHint(u"The agent only comments when the lead latest post is within this window. Older posts are "
                            "skipped (liking is unaffected)."_s));
    // The state holds days, not the index of a segment: "Up to 1 month old" stores 30 and "Up to 3
    // months old" stores 90. A new choice therefore needs only a label and its number of days.
    av->addWidget(segment(&State::commentMaxPostAgeDays,
                          cfgSegmentPills({{u"Up to 1 week old"_s, 7}, {u"Up to 1 month old"_s, 30},
                                           {u"Up to 3 months old"_s, 90}},
                                          m_state.commentMaxPostAgeDays, setDays(&State::commentMaxPostAgeDays),
                                          u"postAge"_s)));
    v->addWidget(ageCard);
    v->addWidget(cfgToggleRow(u"Auto-invite leads"_s,
                           u"Send a connection request automatically after the warm-up sequence completes."_s,
                           m_state.autoInviteLeads, setter(&State::autoInviteLeads), u"autoInviteLeads"_s));
    v->addWidget(cfgToggleRow(u"Send invite with personalised note"_s,
                           u"Attach an AI-personalised note to each connection request."_s, m_state.sendInviteWithNote,
                           setter(&State::sendInviteWithNote), u"sendInviteWithNote"_s));
    v->addWidget(cfgToggleRow(u"Like post before invite"_s, u"Like the lead's most recent post before sending the invite."_s,
                           m_state.likePostBeforeInvite, setter(&State::likePostBeforeInvite),
                           u"likePostBeforeInvite"_s));
    v->addWidget(cfgToggleRow(u"Auto-accept incoming requests"_s,
                           u"Automatically accept unsolicited connection requests received by this account."_s,
                           m_state.handleNewInvitations, setter(&State::handleNewInvitations),
                           u"handleNewInvitations"_s));
    // The dependence on the messaging mode is told in the text alone. Changing the mode above
    // neither disables this switch nor alters its value, so the user's choice survives a change of
    // mode and back.
    v->addWidget(cfgToggleRow(u"Reply to unknown contacts"_s,
                           u"Send AI-generated replies to inbound messages from people not in your lead list. Only "
                           "active when Messaging mode is Full chitchat."_s,
                           m_state.handleNonLeadMessages, setter(&State::handleNonLeadMessages),
                           u"handleNonLeadMessages"_s));
    v->addWidget(cfgToggleRow(u"Auto-withdraw unanswered invites"_s,
                           u"Withdraw pending connection requests that have not been accepted within the selected "
                           "period."_s,
                           m_state.autoCleanupStaleInvites, setter(&State::autoCleanupStaleInvites),
                           u"autoCleanupStaleInvites"_s));
    // These segments do not depend on the switch above them: the period can be chosen while
    // withdrawal is off, and it is kept in m_state either way. The values are again days, with 14
    // as the default in AgentConfigurationState.
    v->addWidget(segment(&State::inviteWithdrawAfterDays,
                         cfgSegmentPills({{u"1 week"_s, 7}, {u"2 weeks"_s, 14}, {u"1 month"_s, 30}},
                                         m_state.inviteWithdrawAfterDays, setDays(&State::inviteWithdrawAfterDays),
                                         u"withdrawAfter"_s)));
    return pane;
}

// Builds one editable list, chosen by `field`. An added text goes from the input bar through onAdd
// into addTo, then changed runs the follower below, which redraws the chips; a removal takes the
// same path through onRemove. `name` becomes the object name of the section and the stem for its
// parts, so "icpTitles" gives "icpTitlesChips" and "icpTitlesInput".
QWidget *AgentConfigurationDialogDesktop::chipSection(QStringList State::*field, const QString &labelText,
                                                      const QString &hint, const QString &placeholder,
                                                      const QString &name, const QString &accent)
{
    auto *section = new QWidget;
    section->setObjectName(name);
    // The callbacks are copied into child widgets, and replaced chip rows live on until the event
    // loop deletes them. The guarded pointer turns a late call, after the dialog is gone, into no
    // action.
    QPointer<AgentConfigurationDialogDesktop> dialog(this);
    const auto onRemove = [dialog, field](const QString &value) {
        if (!dialog)
            return;
        dialog->m_state.removeFrom(field, value);
        dialog->changed();
    };
    const auto onAdd = [dialog, field](const QString &value) {
        if (!dialog)
            return;
        dialog->m_state.addTo(field, value);
        dialog->changed();
    };
    QWidget *chips = cfgChipHolder();
    chips->setObjectName(name + u"Chips"_s);
    cfgRefillChips(chips, m_state.*field, onRemove);
    // The chip row follows the list; the input bar under it stays.
    follow([this, chips, field, onRemove, shown = m_state.*field]() mutable {
        // This runs after any edit in the pane, including edits of other lists. On the targeting
        // pane, adding a job title runs three such followers, and the comparison lets only the
        // titles rebuild their chips.
        if (m_state.*field == shown)
            return;
        // The remembered list must move on with each redraw. If it stayed at the first value,
        // adding "SaaS" and then removing it would compare equal to the start, and the chip would
        // remain on screen.
        shown = m_state.*field;
        cfgRefillChips(chips, shown, onRemove);
    });
    // Passing `section` as the last argument makes cfgColumn lay its widgets out in that widget,
    // which already carries the object name. Calls without it take the column that cfgColumn
    // returns.
    cfgColumn({cfgFieldLabel(labelText), cfgFieldHint(hint), chips,
               cfgChipInputBar(placeholder, onAdd, accent, name + u"Input"_s)},
              section);
    return section;
}

QWidget *AgentConfigurationDialogDesktop::targetingPane()
{
    auto *pane = new QWidget;
    QVBoxLayout *v = cfgPaneLayout(pane, 14);
    v->addWidget(cfgIntro(u"Define who this agent should target. Leads are matched against your ICP before being queued."_s));
    // The pointer to member both selects the list to edit and, through markKeysOf, decides which
    // body keys an edit marks. Label, object name and field must therefore be kept matched when a
    // section is added or copied.
    v->addWidget(chipSection(&State::icpTitles, u"ICP Job Titles"_s,
                             u"Job titles of your ideal customer profile. Press Enter or comma to add."_s,
                             u"e.g. VP of Sales, Head of HR…"_s, u"icpTitles"_s, kAccent));
    v->addWidget(cfgDivider());
    v->addWidget(chipSection(&State::icpIndustries, u"ICP Industries"_s,
                             u"Industries to focus on. Leave empty to target all industries."_s,
                             u"e.g. SaaS, Healthcare, Finance…"_s, u"icpIndustries"_s, kAccent));
    v->addWidget(cfgDivider());
    v->addWidget(chipSection(&State::monitoredPages, u"Monitored Pages"_s,
                             u"LinkedIn company or profile page URLs the agent will monitor for leads."_s,
                             u"https://www.linkedin.com/company/…"_s, u"monitoredPages"_s, kAccent));
    return pane;
}

QWidget *AgentConfigurationDialogDesktop::messagingPane()
{
    auto *pane = new QWidget;
    QVBoxLayout *v = cfgPaneLayout(pane, 14);
    v->addWidget(cfgIntro(u"Fine-tune how this agent communicates — custom instructions, keyword filters, and conversion "
                       "goals."_s));
    auto *link = new QLineEdit;
    link->setObjectName(u"meetingLink"_s);
    link->setPlaceholderText(u"https://app.rivevad.com/ext/meeting/…"_s);
    link->setText(m_state.meetingLink);
    link->setStyleSheet(u"QLineEdit{border:1px solid #CBD5E1;border-radius:8px;padding:7px 10px;background:white;}"_s);
    // textEdited fires for the user's typing but not for setText, so filling the field does not
    // count as an edit. Each keystroke is stored as it stands, which means m_state is current
    // whenever the user saves.
    connect(link, &QLineEdit::textEdited, this, [this](const QString &value) {
        m_state.set(&State::meetingLink, value);
        changed();
    });
    v->addWidget(cfgColumn({cfgFieldLabel(u"Meeting link"_s),
                         cfgFieldHint(u"Calendly or booking URL the agent will share when a lead is ready to convert."_s),
                         link}));
    v->addWidget(cfgDivider());
    // One line when empty, growing with the text up to five, then scrolling.
    auto *directions = new GrowingTextField(5);
    directions->setObjectName(u"customDirections"_s);
    directions->setPlaceholderText(u"e.g. Always mention our free trial. Never discuss pricing before a call."_s);
    // The text is set before textChanged is connected, so the first fill does not reach the
    // handler that marks edits.
    directions->setPlainText(m_state.customDirections);
    directions->setStyleSheet(u"QTextEdit{border:1px solid #CBD5E1;border-radius:8px;padding:4px;background:white;}"_s);
    connect(directions, &QTextEdit::textChanged, this, [this, directions] {
        // QTextEdit has no signal for user edits alone, and textChanged can also fire when only
        // formatting changes. Comparing with the stored text keeps such signals from marking
        // customDirections as edited.
        if (directions->toPlainText() == m_state.customDirections)
            return;
        m_state.set(&State::customDirections, directions->toPlainText());
        changed();
    });
    v->addWidget(cfgColumn({cfgFieldLabel(u"Custom directions"_s),
                         cfgFieldHint(u"Additional instructions the AI will follow when crafting messages and comments."_s),
                         directions}));
    v->addWidget(cfgDivider());
    v->addWidget(chipSection(&State::conversionEvents, u"Conversion events"_s,
                             u"Keywords or phrases that signal a lead is ready to convert (e.g. 'interested', 'book a "
                             "call')."_s,
                             u"e.g. let's connect, sounds good…"_s, u"conversionEvents"_s, kAccent));
    v->addWidget(chipSection(&State::stopKeywords, u"Stop after keywords"_s,
                             u"If a lead says any of these, the agent will stop messaging them."_s,
                             u"e.g. not interested, unsubscribe…"_s, u"stopKeywords"_s, kAccent));
    v->addWidget(chipSection(&State::inclusionKeywords, u"Inclusion keywords"_s,
                             u"Only engage leads whose profile contains at least one of these keywords."_s,
                             u"e.g. hiring, talent acquisition…"_s, u"inclusionKeywords"_s, kAccent));
    // This list works like the three above it but takes a red accent instead of kAccent, to set
    // apart the keywords that exclude a lead.
    v->addWidget(chipSection(&State::exclusionKeywords, u"Exclusion keywords"_s,
                             u"Skip leads whose profile contains any of these keywords."_s,
                             u"e.g. intern, student, freelancer…"_s, u"exclusionKeywords"_s, u"#EF4444"_s));
    return pane;
}

// The field shows one hour and lets it be picked only while sleep time is enabled. Its look
// depends on two values, the hour and sleepEnabled, and either can change after it is built.
QWidget *AgentConfigurationDialogDesktop::hourField(const QString &caption, int State::*field, const QString &name)
{
    QPushButton *box = cfgPickerField(cfgHourText(m_state.*field), m_state.sleepEnabled, name);
    QPointer<AgentConfigurationDialogDesktop> dialog(this);
    // The switch is read at the moment of the click, so a box drawn earlier cannot open the list
    // once sleep time is off. The returned task is dropped when the handler ends while the
    // coroutine runs on, which is why it takes guarded pointers to both the dialog and the box.
    connect(box, &QPushButton::clicked, this, [dialog, field, box] {
        if (dialog && dialog->m_state.sleepEnabled)
            [[maybe_unused]] auto t = cfgPickHourInto(dialog, field, box);
    });
    // Both hour fields refresh on any edit in the pane. This is how turning the switch off dims
    // them, although the switch knows nothing about them.
    follow([this, box, field] { cfgSetPickerField(box, cfgHourText(m_state.*field), m_state.sleepEnabled); });
    return cfgColumn({cfgFieldLabel(caption), box});
}

QWidget *AgentConfigurationDialogDesktop::sleepTimePane()
{
    auto *pane = new QWidget;
    QVBoxLayout *v = cfgPaneLayout(pane, 14);
    v->addWidget(cfgIntro(u"Block the agent from any outbound actions during specific hours — ideal for respecting business "
                       "hours or avoiding activity overnight."_s));
    v->addWidget(cfgToggleRow(u"Enable sleep time"_s, u"Outbound actions pause during the window and resume automatically."_s,
                           m_state.sleepEnabled,
                           [this](bool on) {
                               m_state.set(&State::sleepEnabled, on);
                               changed();
                           },
                           u"sleepEnabled"_s));
    auto *pickers = new QHBoxLayout;
    // The two hours are picked independently and no order is imposed, because a window may cross
    // midnight: the defaults of 22 and 7 mean from ten in the evening until seven the next
    // morning.
    pickers->addWidget(hourField(u"Sleep from"_s, &State::sleepFromHour, u"sleepFrom"_s), 1);
    pickers->addWidget(hourField(u"Wake at"_s, &State::wakeAtHour, u"wakeAt"_s), 1);
    v->addLayout(pickers);
    // The timezone is display only here. The field is created disabled, and it has neither a click
    // handler nor a follower, so its text stays as it was when the pane was built.
    v->addWidget(cfgColumn({cfgFieldLabel(u"Timezone"_s), cfgPickerField(m_state.sleepTimezone, false, u"timezone"_s)}));
    return pane;
}

// The box shows commentTone itself and does not look it up among the menu's entries, so a tone
// outside the six is still shown as it is until the user picks another.
QWidget *AgentConfigurationDialogDesktop::toneDropdown()
{
    QPushButton *box = cfgPickerField(m_state.commentTone, true, u"commentTone"_s);
    box->setMinimumWidth(180);
    QPointer<AgentConfigurationDialogDesktop> dialog(this);
    connect(box, &QPushButton::clicked, this, [dialog, box] {
        if (!dialog)
            return;
        // The six tones; the menu marks none of them as current.
        auto *menu = new QMenu(box);
        menu->setObjectName(u"toneMenu"_s);
        // A new menu is made on each click with the box as its parent. Without deletion on close,
        // every opening would leave one more hidden menu behind until the box was destroyed.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->setMinimumWidth(box->width());
        for (const char16_t *tone : {u"Professional", u"Friendly", u"Casual", u"Formal", u"Direct", u"Funny"}) {
            const QString text = QString::fromUtf16(tone);
            platform::addMenuEntry(menu, text, dialog, [dialog, text] {
                if (!dialog)
                    return;
                dialog->m_state.set(&State::commentTone, text);
                dialog->changed();
            });
        }
        // popup returns at once and the menu stays open after this handler has ended, so it has to
        // live on the heap and its entries must capture by value. It opens 4 pixels under the box,
        // in screen coordinates.
        menu->popup(box->mapToGlobal(QPoint(0, box->height() + 4)));
    });
    follow([this, box] { cfgSetPickerField(box, m_state.commentTone, true); });
    return box;
}

QWidget *AgentConfigurationDialogDesktop::languagePane()
{
    auto *pane = new QWidget;
    QVBoxLayout *v = cfgPaneLayout(pane, 14);
    auto *toneRow = new QHBoxLayout;
    toneRow->addWidget(toneDropdown());
    toneRow->addStretch();
    auto *toneBox = cfgColumn({cfgFieldLabel(u"Comment tone"_s),
                            cfgFieldHint(u"Controls the tone used in AI-generated comments and messages sent to leads."_s)});
    // cfgColumn accepts widgets only, so the row is added to its layout afterwards; the cast
    // relies on that layout being a QVBoxLayout. The row exists for its stretch, which keeps the
    // dropdown at its own width on the left.
    static_cast<QVBoxLayout *>(toneBox->layout())->addLayout(toneRow);
    v->addWidget(toneBox);
    v->addWidget(cfgDivider());

    QPointer<AgentConfigurationDialogDesktop> dialog(this);
    const auto onRemove = [dialog](const QString &value) {
        if (!dialog)
            return;
        dialog->m_state.removeFrom(&State::allowedLanguages, value);
        dialog->changed();
    };
    const auto onAdd = [dialog](const QString &value) {
        if (!dialog)
            return;
        dialog->m_state.addTo(&State::allowedLanguages, value);
        dialog->changed();
    };
    // Languages do not use chipSection because two things depend on the list here: the chips of
    // the chosen languages and the suggestions still on offer.
    QWidget *chips = cfgChipHolder();
    chips->setObjectName(u"allowedLanguagesChips"_s);
    auto *quick = new QWidget;
    quick->setObjectName(u"quickAdd"_s);
    auto *flow = new FlowLayout(quick, 6, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    QList<QPushButton *> suggestions;
    for (const char16_t *language : {u"Spanish", u"French", u"German", u"Portuguese", u"Italian", u"Dutch", u"Hindi",
                                     u"Arabic", u"Chinese", u"Japanese", u"Korean"}) {
        const QString name = QString::fromUtf16(language);
        auto *chip = new QPushButton(platform::mnemonicSafe(u"+ "_s + name), quick);
        // The object name also carries data: showLanguages cuts the first six characters off
        // "quick_Spanish" to get "Spanish". If the prefix changes, the 6 given to mid must change
        // with it. The button text cannot serve, since it starts with "+ ".
        chip->setObjectName(u"quick_"_s + name);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(u"QPushButton{background:white;color:#2563EB;border:1px dashed #93C5FD;border-radius:12px;"
                            "padding:4px 10px;font-size:12px;}QPushButton:hover{background:#EFF6FF;}"_s);
        // A suggestion goes through the same onAdd as typed text, so both are stored and marked
        // alike. Its button is only hidden afterwards, and so reappears in its old place when the
        // language is removed.
        connect(chip, &QPushButton::clicked, this, [onAdd, name] { onAdd(name); });
        flow->addWidget(chip);
        suggestions.append(chip);
    }
    // The chips of the list, and the suggestions it does not hold yet.
    const auto showLanguages = [this, chips, suggestions, onRemove] {
        cfgRefillChips(chips, m_state.allowedLanguages, onRemove);
        // The match is exact, including case. A typed "spanish" becomes a chip of its own and
        // leaves the "Spanish" suggestion visible.
        for (QPushButton *chip : suggestions)
            chip->setVisible(!m_state.allowedLanguages.contains(chip->objectName().mid(6)));
    };
    showLanguages();
    // As in chipSection, the copy of the list shown last saves a rebuild when the edit was to
    // something else, such as the tone. It is refreshed before redrawing so that undoing a change
    // is noticed too.
    follow([showLanguages, shown = m_state.allowedLanguages, this]() mutable {
        if (m_state.allowedLanguages == shown)
            return;
        shown = m_state.allowedLanguages;
        showLanguages();
    });
    v->addWidget(cfgColumn({cfgFieldLabel(u"Allowed languages"_s),
                         cfgFieldHint(u"The agent will only engage with leads in these languages. Leave empty to use English "
                                   "and engage all leads."_s),
                         chips, cfgChipInputBar(u"Type a language…"_s, onAdd, kAccent, u"languageInput"_s),
                         cfgText(u"QUICK ADD"_s, u"color:#94A3B8;font-size:11px;font-weight:700;"_s), quick}));
    return pane;
}

QWidget *AgentConfigurationDialogDesktop::emailReportsPane()
{
    auto *pane = new QWidget;
    QVBoxLayout *v = cfgPaneLayout(pane, 14);
    v->addWidget(cfgIntro(u"Get an end-of-day email summary of this agents activity — invites sent, comments, accepted "
                       "invitations, chat messages, replies received — plus an AI-written summary of notable lead "
                       "replies (e.g. \"Priya is interested but only free tomorrow\")."_s));
    v->addWidget(cfgToggleRow(u"Send daily report"_s, u"One email per day to every address below."_s, m_state.sendDailyReport,
                           [this](bool on) {
                               m_state.set(&State::sendDailyReport, on);
                               changed();
                           },
                           u"sendDailyReport"_s));
    // The time comes from m_agent and not from the working copy, because the user cannot edit it.
    // The row is built once and has no follower; when the text is empty the row is left out
    // altogether.
    const QString lastSent = cfgLastSentText(m_agent->dailyEmailReportLastSentAt);
    if (!lastSent.isEmpty())
        v->addWidget(icon_text::row(u"clock"_s, 14, QColor(0x67, 0x74, 0x89),
                                    cfgText(u"Last sent: "_s + lastSent, u"color:#677489;font-size:12px;"_s), 6));
    v->addWidget(cfgDivider());

    auto *head = new QHBoxLayout;
    head->addWidget(cfgFieldLabel(u"Recipients"_s), 1);
    auto *count = cfgText(QString(), u"color:#677489;font-size:12px;"_s);
    count->setObjectName(u"recipientCount"_s);
    count->setWordWrap(false);
    head->addWidget(count);
    v->addLayout(head);
    QPointer<AgentConfigurationDialogDesktop> dialog(this);
    const auto onRemove = [dialog](const QString &value) {
        if (!dialog)
            return;
        dialog->m_state.removeFrom(&State::reportRecipients, value);
        dialog->changed();
    };
    QWidget *chips = cfgChipHolder();
    chips->setObjectName(u"reportRecipientsChips"_s);
    v->addWidget(chips);
    // The count and the chips are redrawn together from the same list, so three recipients always
    // read "3 / 10" beside three chips. The 10 in this text repeats the limit in the Enter handler
    // below, and the two must be changed together.
    const auto showRecipients = [this, chips, count, onRemove] {
        count->setText(QString::number(m_state.reportRecipients.size()) + u" / 10"_s);
        cfgRefillChips(chips, m_state.reportRecipients, onRemove);
    };
    showRecipients();
    follow([showRecipients, shown = m_state.reportRecipients, this]() mutable {
        if (m_state.reportRecipients == shown)
            return;
        shown = m_state.reportRecipients;
        showRecipients();
    });
    auto *input = new QLineEdit;
    input->setObjectName(u"recipientInput"_s);
    input->setPlaceholderText(u"name@company.com — press Enter to add"_s);
    app_icon::setIcon(input->addAction(QIcon(), QLineEdit::LeadingPosition), u"mail"_s, 16, QColor(0x94, 0xA3, 0xB8));
    input->setStyleSheet(u"QLineEdit{border:1px solid #CBD5E1;border-radius:8px;padding:7px 10px;background:white;}"_s);
    // Text becomes a recipient only on Enter; commas and spaces merely separate several addresses
    // within one entry. Blank input returns early, so it marks nothing as edited.
    connect(input, &QLineEdit::returnPressed, this, [this, input] {
        const QString typed = input->text().trimmed();
        if (typed.isEmpty())
            return;
        // The pieces are gathered in a copy and stored with one set, so a paste of eight addresses
        // causes one edit and one redraw instead of eight.
        QStringList list = m_state.reportRecipients;
        // A run of separators counts as one, so "ann, bob  cy" gives three pieces. Skipping empty
        // parts covers a comma at the start or end of the entry.
        for (const QString &piece : typed.split(QRegularExpression(u"[\\s,]+"_s), Qt::SkipEmptyParts)) {
            // The limit is tested before each piece. With nine held, and one of them pasted again
            // followed by two new ones, the repeat is ignored by add and takes no place, the first
            // new one becomes the tenth, and the last is dropped. A list that already holds more
            // than ten is not shortened.
            if (list.size() >= 10)
                break;
            State::add(list, piece.trimmed());
        }
        m_state.set(&State::reportRecipients, list);
        // The input is emptied whether or not every piece found a place. It has no follower, so
        // changed redraws the chips and the count while the cursor stays here for the next
        // address.
        input->clear();
        changed();
    });
    v->addWidget(input);
    v->addWidget(cfgFieldHint(u"Separate addresses with Enter, comma, or space. Paste a comma-separated list to add many at "
                           "once."_s));
    v->addWidget(cfgDivider());
    auto *freqHead = new QHBoxLayout;
    freqHead->addWidget(cfgFieldLabel(u"Frequency"_s));
    auto *soon = cfgText(u"MORE OPTIONS SOON"_s, u"background:#F1F5F9;color:#94A3B8;border-radius:6px;padding:1px 6px;"
                                              "font-size:10px;font-weight:700;"_s);
    soon->setWordWrap(false);
    freqHead->addWidget(soon);
    freqHead->addStretch();
    v->addLayout(freqHead);
    // Only the stored value "daily" has a label of its own; any other is shown as stored. The
    // field is disabled and has no click handler, so this pane never marks reportFrequency as
    // edited.
    v->addWidget(cfgPickerField(m_state.reportFrequency == u"daily" ? u"Daily — end of day (UTC)"_s : m_state.reportFrequency,
                             false, u"frequency"_s));
    QFrame *how = cfgBorderedCard();
    cfgColumn({cfgFieldLabel(u"How its sent"_s),
            cfgFieldHint(u"Reports are sent from the Gmail account connected to your CRM integration (visible on the "
                      "Integration → Email (Gmail) page). The recipients above receive it as a normal email."_s)},
           how);
    // The margins can be set only now, because the card gets its layout from the cfgColumn call
    // above; before that, layout() would be null.
    how->layout()->setContentsMargins(14, 12, 14, 12);
    v->addWidget(how);
    return pane;
}
