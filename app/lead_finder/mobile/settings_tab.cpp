/*
 * Shows the lead finder's settings as a column of cards whose controls work directly on the
 * controller's values. showState picks one of three panes, spinner, failure or page, from the
 * loading flag and the record, and has the page built the first time there is a record. An edit is
 * written to the controller at once, and watches carry changes made elsewhere, such as a reload,
 * back into the controls. The save button then calls saveSettings, which takes no values from the
 * page. Handlers hold references to the controller's values, so the controller has to outlive the
 * tab.
 */
#include "app/lead_finder/mobile/settings_tab.h"
#include "app/ui_kit/widgets/pill_round.h"
#include "app/lead_finder/mobile/lead_finder_expandable.h"

#include "app/lead_finder/find_leads_controller.h"
#include "app/lead_finder/lead_cards.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/panels/small_list_elements.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/common_slider_widget.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "platform/text/plain_labels.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

struct SettingsSequence
{
    QString id, name;
    int steps;
    // Both values go in with one arg call, so a "%2" inside a name would stay as it is. The second
    // entry reads "Founder-led Intro — 3 steps".
    QString label() const { return u"%1 — %2 steps"_s.arg(name, QString::number(steps)); }
};

// A fixed list, made at the first call and shared by the picker and sequenceLabel. The id is what
// gets stored in defaultSequence, so a name may be reworded freely, while a changed id would no
// longer be found for a value stored before.
const QList<SettingsSequence> &settingsSequences()
{
    static const QList<SettingsSequence> list{{u"sq1"_s, u"SaaS Cold Outreach"_s, 5},
                                              {u"sq2"_s, u"Founder-led Intro"_s, 3},
                                              {u"sq3"_s, u"Re-engagement"_s, 4}};
    return list;
}

QFrame *settingsDivider()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(u"color: #E2E8F0;"_s);
    return line;
}

// A white card: the title row (with an optional trailing control), the
// description, then the rows with a divider above each.
// A section: its 20-unit icon in its colour before the title, the trailing
// control (if any) at the right end, the description, then the rows.
QFrame *settingsCard(const QString &icon, const QColor &iconColor, const QString &title, const QString &description,
                     QWidget *trailing, const QList<QWidget *> &rows)
{
    // The style names this object, so the border and white fill do not spread to the labels and
    // controls inside the card.
    auto *card = new QFrame;
    card->setObjectName(u"settingsCard"_s);
    card->setStyleSheet(u"#settingsCard { background: white; border: 1px solid #E2E8F0; border-radius: 12px; }"_s);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(app_icon::view(icon, 20, iconColor), 0, Qt::AlignVCenter);
    // The title takes the spare width, which pushes a trailing control to the right end.
    header->addWidget(lead_cards::plainLabel(title, u"color: #111827; font-weight: 600; font-size: 15px;"_s, true), 1);
    if (trailing)
        header->addWidget(trailing);
    column->addLayout(header);
    if (!description.isEmpty())
        column->addWidget(lead_cards::plainLabel(description, u"color: #6B7280; font-size: 12px;"_s, true));
    for (QWidget *row : rows) {
        column->addWidget(settingsDivider());
        column->addWidget(row);
    }
    return card;
}

// A switch with a blue track when on, bound to one flag of the controller.
QAbstractButton *settingsSwitch(platform::RxBool &flag, QWidget *owner)
{
    // The switch starts with the flag's value before its signal is connected, so building the page
    // writes nothing back. The lambda below keeps a reference to the flag, not a copy.
    auto *box = new LeadFinderSwitch(flag());
    box->setObjectName(u"settingsSwitch"_s);
    QObject::connect(box, &QAbstractButton::toggled, owner, [&flag](bool on) { flag.set(on); });
    // A reload puts the server's value in.
    flag.watch(box, [box](bool on) {
        // This test ends the circle between flag and switch. When the user turns it on, toggled
        // sets the flag, the watch finds the switch on already and stops. When a reload sets the
        // flag to off, the switch is changed, and its own signal merely writes the same off again.
        if (box->isChecked() != on)
            box->setChecked(on);
    });
    return box;
}

// The texts take the spare width, so the switches of all such rows line up at the right edge. The
// owner is passed on to settingsSwitch as the context of its connection.
QWidget *settingsToggleRow(const QString &title, const QString &description, platform::RxBool &flag, QWidget *owner)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *texts = new QVBoxLayout;
    texts->addWidget(lead_cards::plainLabel(title, u"color: #111827; font-size: 13px; font-weight: 500;"_s, true));
    texts->addWidget(lead_cards::plainLabel(description, u"color: #6B7280; font-size: 12px;"_s, true));
    layout->addLayout(texts, 1);
    layout->addWidget(settingsSwitch(flag, owner));
    return row;
}

// The field may be a single control or a whole widget with a layout of its own, as with the
// recipients. The row becomes its parent.
QWidget *settingsFieldRow(const QString &title, const QString &description, QWidget *field)
{
    auto *row = new QWidget;
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(lead_cards::plainLabel(title, u"color: #111827; font-size: 13px; font-weight: 500;"_s, true));
    layout->addWidget(lead_cards::plainLabel(description, u"color: #6B7280; font-size: 12px;"_s, true));
    layout->addWidget(field);
    return row;
}

// Both looks have a 1px border and the same padding, so the label does not shift when the choice
// changes.
void settingsChoiceLook(QPushButton *button, bool selected)
{
    button->setStyleSheet(selected ? u"QPushButton { background: #2196F3; color: white; border: 1px solid #2196F3; border-radius: 8px; padding: 0 4px; font-size: 12px; font-weight: 600; }"_s
                                   : u"QPushButton { background: white; color: #585858; border: 1px solid #E2E8F0; border-radius: 8px; padding: 0 4px; font-size: 12px; }"_s);
}

QPushButton *settingsChoice(const QString &label, bool selected)
{
    // Button texts treat "&" as a shortcut mark, so the label is made literal first. The size
    // below is fixed, so a label has to fit into 90 by 34.
    auto *button = new QPushButton(platform::mnemonicSafe(label));
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(90, 34);
    settingsChoiceLook(button, selected);
    return button;
}

// A chosen sequence is dark, the placeholder grey. The 36px on the right come out as the chevron's
// 12px margin and 18px width, 30 in all, plus 6px of space.
QString settingsSequenceStyle(bool chosen)
{
    // The right padding keeps the text clear of the chevron.
    return chosen ? u"QPushButton { text-align: left; padding: 0 36px 0 12px; color: #111827; background: white; border: 1px solid #E2E8F0; border-radius: 8px; }"_s
                  : u"QPushButton { text-align: left; padding: 0 36px 0 12px; color: #9CA3AF; background: white; border: 1px solid #E2E8F0; border-radius: 8px; }"_s;
}

} // namespace

// "sq3" gives "Re-engagement — 4 steps". An id that is not in the list is returned as it is, so a
// stored value the list does not know still shows as something.
QString SettingsTab::sequenceLabel(const QString &id)
{
    for (const SettingsSequence &sequence : settingsSequences()) {
        if (sequence.id == id)
            return sequence.label();
    }
    return id;
}

// Makes the spinner and failure panes at once and leaves the page to showState, since its controls
// are of use only when there is a record to show.
SettingsTab::SettingsTab(FindLeadsController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setObjectName(u"SettingsTab"_s);
    auto *body = new QVBoxLayout(this);
    body->setContentsMargins(0, 0, 0, 0);
    m_states = new QStackedWidget(this);
    body->addWidget(m_states);
    m_loading = lead_cards::spinnerPane();
    m_states->addWidget(m_loading);
    EmptyStateWidget::Options options;
    options.description = u"Something went wrong while fetching your settings. Please try again."_s;
    options.buttonText = u"Retry"_s;
    options.isPrimaryBtnShow = true;
    options.prefixIconShow = false;
    // Just starts the load. The pane changes when the watches below see the loading flag or the
    // record change.
    options.onButtonPressed = [this] { [[maybe_unused]] auto loading = m_controller.fetchSettings(); };
    m_failed = new EmptyStateWidget(u"Failed to load settings"_s, options);
    m_states->addWidget(m_failed);
    // The pane depends on both values, and showState reads both afresh, so the order in which the
    // controller sets them does not matter for the end result.
    controller.isLoadingSettings.watch(this, [this] { showState(); });
    controller.settings.watch(this, [this] { showState(); });
    showState();
}

// Loading is tested first, so the spinner stands in front even when a record is present. Once
// loading ends, the record alone decides: without one the failure pane shows, with one the page
// does.
void SettingsTab::showState()
{
    if (m_controller.isLoadingSettings()) {
        m_states->setCurrentWidget(m_loading);
    } else if (!m_controller.settings()) {
        m_states->setCurrentWidget(m_failed);
    } else {
        // The page is made once; its controls follow the controller's values,
        // so a reload or a choice keeps the place read and the field typed in.
        if (!m_content) {
            // Made once and then kept in the stack, also while another pane is in front. Building
            // it a second time would lose the scroll position and connect another set of handlers.
            m_content = buildContent();
            m_states->addWidget(m_content);
        }
        m_states->setCurrentWidget(m_content);
    }
}

// Builds the cards from top to bottom, then lays the save button over them. Controls follow one
// pattern: take the current value, connect the edit to the controller, and watch the controller
// for changes from elsewhere.
QWidget *SettingsTab::buildContent()
{
    FindLeadsController &c = m_controller;
    auto *page = new QWidget;
    page->setObjectName(u"settingsPage"_s);
    page->setStyleSheet(u"#settingsPage { background: #F7F7F7; }"_s);
    auto *pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout *column = nullptr;
    // Returns the scroll area and sets column to the layout inside it, to which the cards are
    // added.
    QScrollArea *scroll = lead_cards::scrollColumn(column, 16, 14);

    // The sliders are handed the controller's values themselves, so unlike the text fields they
    // need no connection or watch here.
    column->addWidget(settingsCard(
        u"search"_s, QColor(0x21, 0x96, 0xF3), u"Search volume"_s,
        u"Control how many leads each run pulls. Keep it small while testing — each run automatically continues to the next page, so you never get the same leads twice."_s,
        nullptr,
        {new CommonSliderWidget(u"Leads to find per run"_s,
                                u"The next run continues to the following page, so you never get the same leads twice."_s,
                                c.leadsPerRun, 1, 25),
         new CommonSliderWidget(u"People per company"_s,
                                u"For each company found, pull up to this many matching people from LinkedIn."_s,
                                c.linkedinPeoplePerCompany, 1, 10)}));

    // Recipients: the field and, under it, the addresses as chips.
    auto *recipients = new QWidget;
    auto *recipientsColumn = new QVBoxLayout(recipients);
    recipientsColumn->setContentsMargins(0, 0, 0, 0);
    auto *recipientsField = new AppTextField(u"name@example.com"_s);
    // The field is filled before its signal is connected, so the first text is not taken for an
    // edit.
    recipientsField->setText(c.recipientsController());
    recipientsColumn->addWidget(recipientsField);
    auto *chips = new QWidget;
    auto *flow = new FlowLayout(chips, 6, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    recipientsColumn->addWidget(chips);
    // Draws the chips from the comma-separated text, starting from nothing each time. The field's
    // own text is left as typed, so a half-written entry is not disturbed.
    const auto showChips = [flow, chips](const QString &text) {
        // takeAt hands over the layout item, and deleting that does not delete the widget it
        // holds, so both are deleted. Without the first delete the old chips would stay on screen.
        while (QLayoutItem *item = flow->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        // "ann, , bob," gives two chips, "ann" and "bob": pieces are trimmed and blank ones
        // skipped.
        for (const QString &part : text.split(u',')) {
            const QString address = part.trimmed();
            if (address.isEmpty())
                continue;
            auto *chip = lead_cards::plainLabel(address, u"color: #2196F3; background: rgba(33,150,243,0.08); border: 1px solid rgba(33,150,243,0.3); border-radius: 10px; padding: 2px 8px; font-size: 11px;"_s, true);
            // A chip stays on one line, so the flow layout moves it to the next row as a whole.
            chip->setWordWrap(false);
            keepPillRound(chip, 10);
            flow->addWidget(chip);
        }
        // An empty chip area is hidden, so that the column keeps no gap for it under the field.
        chips->setVisible(flow->count() > 0);
    };
    showChips(c.recipientsController());
    // While the user types, the controller is set first. The watch below then finds the same text
    // in the field and does nothing, so the chips are drawn once, by this handler.
    connect(recipientsField, &AppTextField::textEdited, this, [this, showChips](const QString &text) {
        m_controller.recipientsController.set(text);
        showChips(text);
    });
    c.recipientsController.watch(recipientsField, [recipientsField, showChips](const QString &text) {
        // True just for a change from outside the field, such as a reload. Without the test, each
        // typed letter would be written back into the field in use.
        if (recipientsField->text() != text) {
            recipientsField->setText(text);
            showChips(text);
        }
    });
    column->addWidget(settingsCard(
        u"megaphone"_s, QColor(0x21, 0x96, 0xF3), u"Notifications"_s, u"Get told the moment new leads land and decide what happens next."_s, nullptr,
        {settingsToggleRow(u"Email me when new leads are found"_s, u"Sent after every manual or scheduled run."_s, c.emailNotify, this),
         settingsFieldRow(u"Notify recipients"_s, u"Who receives the summary email (comma-separated)."_s, recipients),
         new CommonSliderWidget(u"Only notify above a threshold"_s,
                                u"Skip the email unless at least this many new leads were found."_s, c.notifyThreshold, 1, 50),
         settingsToggleRow(u"In-app & Slack alerts"_s, u"Also push a notification to the bell and your Slack channel."_s,
                           c.slackAlerts, this)}));

    auto *password = new AppTextField(u"Set password"_s);
    password->setObjectName(u"outreachPassword"_s);
    password->setPassword(true);
    password->setText(c.outreachPasswordController());
    connect(password, &AppTextField::textEdited, this, [this](const QString &text) { m_controller.outreachPasswordController.set(text); });
    // The same pattern as for the recipients: the field is rewritten only when the controller's
    // value differs from it, so typing is not interrupted.
    c.outreachPasswordController.watch(password, [password, this] {
        if (password->text() != m_controller.outreachPasswordController())
            password->setText(m_controller.outreachPasswordController());
    });
    // A push button posing as a selection box: the text is the button's own, and the chevron sits
    // in a layout placed inside the button.
    auto *sequence = new QPushButton;
    sequence->setObjectName(u"sequenceSelector"_s);
    sequence->setCursor(Qt::PointingHandCursor);
    sequence->setMinimumHeight(40);
    // The box's downward chevron, at its right end; a tap on it is the box's.
    auto *sequenceRow = new QHBoxLayout(sequence);
    sequenceRow->setContentsMargins(12, 0, 12, 0);
    sequenceRow->addStretch();
    QLabel *sequenceChevron = app_icon::view(u"arrow_down"_s, 18, QColor(0x6B, 0x72, 0x80));
    sequenceChevron->setObjectName(u"sequenceChevron"_s);
    sequenceChevron->setStyleSheet(u"background: transparent; border: none;"_s);
    sequenceChevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    sequenceRow->addWidget(sequenceChevron);
    // Text and colour are set together from the stored id. An empty id means that nothing is
    // chosen and gives the grey placeholder, so sequenceLabel is not asked about it here.
    const auto showSequence = [this, sequence] {
        const QString id = m_controller.defaultSequence();
        sequence->setText(platform::mnemonicSafe(id.isEmpty() ? u"Select a sequence"_s : sequenceLabel(id)));
        sequence->setStyleSheet(settingsSequenceStyle(!id.isEmpty()));
    };
    showSequence();
    c.defaultSequence.watch(sequence, showSequence);
    connect(sequence, &QPushButton::clicked, this, [this] {
        // The lambda captures nothing and takes its pointers as parameters on purpose. Captures
        // live in the lambda object, which is gone at the end of this statement, while parameters
        // are copied into the coroutine's frame and last until the sheet has closed.
        [[maybe_unused]] auto picking = [](QPointer<SettingsTab> tab, QPointer<FindLeadsController> ctrl) -> QCoro::Task<void> {
            // The list, the label function, the options and the title are named variables, so they
            // live in the coroutine's frame for as long as it waits for the sheet.
            QList<SettingsSequence> items = settingsSequences();
            std::function<QString(const SettingsSequence &)> labelOf = [](const SettingsSequence &s) { return s.label(); };
            CustomBottomSheet::SingleOptions<SettingsSequence> options;
            options.heightFactor = 0.38;
            const QString title = u"Select Sequence"_s;
            QWidget *context = tab.data();
            const std::optional<SettingsSequence> picked
                = co_await CustomBottomSheet::showSingle<SettingsSequence>(context, labelOf, items, title, options);
            // The page and its controller may both have gone while the sheet was open.
            if (!tab || !ctrl || !picked)
                co_return;
            // Only the id is stored. The watch on defaultSequence then runs showSequence, so the
            // button is not touched from here.
            ctrl->defaultSequence.set(picked->id);
        }(QPointer<SettingsTab>(this), QPointer<FindLeadsController>(&m_controller));
    });
    // The empty description makes settingsCard leave that line out, so the first divider comes
    // right after the title.
    column->addWidget(settingsCard(
        u"play_circle"_s, QColor(0x21, 0x96, 0xF3), u"Outreach automation"_s, QString(), nullptr,
        {settingsFieldRow(u"Outreach password"_s, u"Set a password required when approving outreach from a notification email."_s, password),
         settingsToggleRow(u"Ask before starting outreach"_s, u"Show a confirmation prompt instead of sending automatically."_s,
                           c.askBeforeOutreach, this),
         settingsFieldRow(u"Default email sequence"_s, u"Used when you start outreach from a notification."_s, sequence),
         settingsToggleRow(u"Auto-push accepted leads to Deals"_s, u"Create a deal when a lead replies positively."_s,
                           c.pushToDeals, this)}));

    auto *enrichment = new QWidget;
    auto *enrichColumn = new QVBoxLayout(enrichment);
    enrichColumn->setContentsMargins(0, 0, 0, 0);
    enrichColumn->setSpacing(8);
    enrichColumn->addWidget(lead_cards::plainLabel(u"How many people to enrich"_s, u"color: #111827; font-size: 13px; font-weight: 500;"_s, true));
    // Gives the line under the heading from two values: with a limit of 20 it says that only the
    // first 20 people are enriched, and with unlimited on the number is not used. Since either
    // value can change the line, each has a watch of its own that writes it again.
    const auto enrichLine = [this] {
        return m_controller.emailEnrichUnlimited()
            ? u"All people without email will be enriched. Credits depend on how many are found each run."_s
            : u"Only the first %1 people per run will be enriched."_s.arg(m_controller.emailEnrichLimit());
    };
    QLabel *enrichText = lead_cards::plainLabel(enrichLine(), u"color: #6B7280; font-size: 12px;"_s, true);
    c.emailEnrichLimit.watch(enrichText, [enrichText, enrichLine] { enrichText->setText(enrichLine()); });
    enrichColumn->addWidget(enrichText);
    c.emailEnrichUnlimited.watch(enrichText, [enrichText, enrichLine] { enrichText->setText(enrichLine()); });
    auto *choices = new QHBoxLayout;
    // The two buttons act as a pair of options over the one flag emailEnrichUnlimited. They hold
    // no checked state of their own; followChoice gives them their looks.
    QPushButton *limited = settingsChoice(u"Set a limit"_s, !c.emailEnrichUnlimited());
    limited->setObjectName(u"enrichLimited"_s);
    QPushButton *all = settingsChoice(u"All people"_s, c.emailEnrichUnlimited());
    all->setObjectName(u"enrichAll"_s);
    // A click just sets the flag. Its watches then change the line, the looks and what stands
    // below, in the same way as when a reload sets it.
    connect(limited, &QPushButton::clicked, this, [this] { m_controller.emailEnrichUnlimited.set(false); });
    connect(all, &QPushButton::clicked, this, [this] { m_controller.emailEnrichUnlimited.set(true); });
    choices->setSpacing(8);
    choices->addWidget(limited);
    choices->addWidget(all);
    choices->addStretch();
    enrichColumn->addLayout(choices);
    auto *allWarning = new NotificationBanner(
        u"Enriching all people deducts 1 credit per person. If 50 people are found, up to 50 credits are spent."_s,
        ToastType::warning, 12);
    allWarning->setObjectName(u"enrichAllWarning"_s);
    enrichColumn->addWidget(allWarning);
    // The limit stays in the controller while "All people" is chosen, since the slider is merely
    // hidden, so switching back shows the number set before.
    auto *limit = new CommonSliderWidget(u"Enrich limit"_s, u"Maximum number of people to enrich per run."_s,
                                         c.emailEnrichLimit, 1, 100);
    limit->setObjectName(u"enrichLimit"_s);
    enrichColumn->addWidget(limit);
    // The choice shows the warning or the slider in place.
    const auto followChoice = [this, limited, all, allWarning, limit] {
        // Exactly one of the two shows: the cost warning when unlimited, the slider when not.
        const bool unlimited = m_controller.emailEnrichUnlimited();
        settingsChoiceLook(limited, !unlimited);
        settingsChoiceLook(all, unlimited);
        allWarning->setVisible(unlimited);
        limit->setVisible(!unlimited);
    };
    // Run once now because the warning and the slider would otherwise both show until the flag
    // first changes.
    followChoice();
    c.emailEnrichUnlimited.watch(enrichment, followChoice);
    enrichColumn->addWidget(new NotificationBanner(
        u"After finding people, those without an email are sent to Apollo's /people/match API using their LinkedIn URL or name+company. Only people where an email is successfully revealed cost credits. Enrichment runs automatically on every search and scheduler run."_s,
        ToastType::success, 12));
    // The switch in the title row sets emailEnrichEnabled and nothing else on this page; the rows
    // below stay open for editing when it is off.
    column->addWidget(settingsCard(
        u"mail"_s, QColor(0x21, 0x96, 0xF3), u"Email enrichment"_s,
        u"After every search or scheduled run, people found without an email will be enriched via Apollo to reveal their email address. Each successful reveal costs 1 credit. Credits are refunded if no email is found."_s,
        settingsSwitch(c.emailEnrichEnabled, this), {enrichment}));

    auto *apollo = new QWidget;
    auto *apolloColumn = new QVBoxLayout(apollo);
    apolloColumn->setContentsMargins(0, 0, 0, 0);
    apolloColumn->addWidget(new CommonSliderWidget(
        u"Max people per company"_s,
        u"We will search Apollo for up to this many contacts per company. Applies when running schedules and manual searches."_s,
        c.apolloPeoplePerCompany, 1, 5));
    // Puts the slider's current number into the sentence, so the banner has to be renewed whenever
    // that number changes.
    const auto apolloText = [this] {
        return u"Finding %1 contact per company deducts up to 1 credit per company searched. Unused credits are refunded automatically if fewer contacts are found."_s
            .arg(m_controller.apolloPeoplePerCompany());
    };
    // A holder with one banner in it. The banner gets its text when it is made, so a new number
    // means a new banner, and the holder keeps its place in the column.
    auto *apolloBanner = new QWidget;
    auto *apolloBannerLayout = new QVBoxLayout(apolloBanner);
    apolloBannerLayout->setContentsMargins(0, 0, 0, 0);
    apolloBannerLayout->addWidget(new NotificationBanner(apolloText(), ToastType::warning, 12));
    // The watch is bound to the holder, which also owns the layout the lambda points to, so the
    // two go together.
    c.apolloPeoplePerCompany.watch(apolloBanner, [apolloBannerLayout, apolloText] {
        // The item and its widget are deleted separately, as the layout item does not own the
        // widget. The old banner goes before the new one is added, so there is never more than
        // one.
        if (QLayoutItem *old = apolloBannerLayout->takeAt(0)) {
            delete old->widget();
            delete old;
        }
        apolloBannerLayout->addWidget(new NotificationBanner(apolloText(), ToastType::warning, 12));
    });
    apolloColumn->addWidget(apolloBanner);
    column->addWidget(settingsCard(
        u"manage_search"_s, QColor(0xFF, 0x95, 0x00), u"Apollo contact enrichment"_s,
        u"When ScrapeGraph + LinkedIn find companies but no people, Apollo is used as a fallback. Each contact with an email revealed costs 1 credit."_s,
        nullptr, {apollo}));
    // Takes up the rest of the height, so that the cards are not stretched apart on a tall window.
    column->addStretch();
    // A pull reloads the record; the values being edited give way to it.
    FindLeadsController *controller = &c;
    m_refreshList = new AppSmartRefresh(scroll, {.guard = this, .refresh = [controller] { return controller->fetchSettings(); }});
    // The save button floats over the list at the bottom right.
    auto *over = new QGridLayout;
    over->setContentsMargins(0, 0, 0, 0);
    // The list and, further down, the button's corner layout share cell 0, 0 of the grid. That is
    // what lets the button lie over the list instead of taking a strip from it.
    over->addWidget(m_refreshList, 0, 0);
    pageColumn->addLayout(over, 1);
    auto *save = new QPushButton(page);
    save->setObjectName(u"saveSettings"_s);
    save->setToolTip(u"Save"_s);
    save->setFixedSize(56, 56);
    save->setCursor(Qt::PointingHandCursor);
    // A radius of 28 on a 56 by 56 button makes a circle. The disabled rule repeats the blue, so
    // the button keeps its colour while a save runs.
    save->setStyleSheet(u"QPushButton { background: #2196F3; border: none; border-radius: 28px; } QPushButton:disabled { background: #2196F3; }"_s);
    const QIcon saveIcon = app_icon::icon(u"save"_s, 24, Qt::white);
    save->setIconSize(QSize(24, 24));
    app_icon::markIcon(save, u"save"_s);
    // A layout inside the button keeps the spinner in the middle, where the icon is drawn.
    auto *inside = new QVBoxLayout(save);
    inside->setContentsMargins(0, 0, 0, 0);
    LoadingSpinner *saving = pageSpinner({.diameter = 22, .color = Qt::white, .stroke = 2.5}, save);
    saving->setObjectName(u"saveSettingsSpinner"_s);
    inside->addWidget(saving, 0, Qt::AlignCenter);
    // While a save runs: the small white spinner in place of the icon, and no press.
    const auto followSaving = [this, save, saving, saveIcon] {
        // The icon is replaced by an empty one while busy, as it would otherwise show through
        // behind the spinner. The lambda holds a copy of the icon to put back afterwards.
        const bool busy = m_controller.isSavingSettings();
        save->setEnabled(!busy);
        save->setIcon(busy ? QIcon() : saveIcon);
        saving->setVisible(busy);
    };
    // Sets the first state by hand. The page may be built while a save is running, and the spinner
    // has to be hidden if none is.
    followSaving();
    // Only starts the save. isSavingSettings then disables the button through followSaving, so a
    // second press cannot start another save while that flag is set.
    connect(save, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto saved = m_controller.saveSettings(); });
    c.isSavingSettings.watch(save, followSaving);
    m_save = save;
    auto *corner = new QHBoxLayout;
    // Keeps the button 16px from the right and the bottom edge; the alignment given to the grid
    // below holds the corner layout at its natural size.
    corner->setContentsMargins(0, 0, 16, 16);
    corner->addWidget(save);
    over->addLayout(corner, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    // Button and list overlap as children of the same page, and the one higher in the stacking
    // order gets the presses. Raising the button keeps it on top whatever order the two were added
    // in.
    save->raise();
    return page;
}

QStringList SettingsTab::shownTexts() const
{
    return lead_cards::visibleTexts(this);
}
