/*
 * Builds the set-up wizard one step at a time. The screen holds a single page widget, and each
 * change of the controller's current step throws that page away and builds the next one from
 * scratch. What the user enters is not kept in the widgets: the step bodies pass the controller's
 * reactive values to the fields and cards, so a rebuilt page shows them again. Buttons call back
 * into the controller, whose step change then leads to the next rebuild. Step 4 is laid out apart
 * from the others, without app bar, progress bar or the button row below the scroll area.
 */
#include "app/linkedin/ui/setup/agent_screen.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/linkedin/ui/linkedin_parts.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/linkedin/agent_setup_controller.h"
#include "app/linkedin/ui/linkedin_slider_row.h"
#include "app/linkedin/ui/setup/messaging_preferences_content.h"
#include "app/linkedin/ui/setup/setup_chip_input_field.h"
#include "app/linkedin/ui/setup/setup_parts.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/filters/filter_rows.h"
#include "app/lists/panels/circular_avatars.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/form_label.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/small_views.h"

#include "platform/locator/locator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Hands back two things: the body widget as the result and its layout through the reference, which
// the caller then fills. The body has no parent yet, so the caller must place it; rebuild() does
// so by giving it to the scroll area, which takes ownership.
QWidget *agentScreenColumn(QVBoxLayout *&column)
{
    auto *body = new QWidget;
    body->setObjectName(u"stepBody"_s);
    body->setAutoFillBackground(true);
    // Works on a copy, as palette() gives read-only access, and sets it back below. Window is the
    // role that the automatic background fill paints with.
    QPalette ground = body->palette();
    ground.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    body->setPalette(ground);
    column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    return body;
}

// The height comes on top of the layout's own spacing. In a column with spacing 8, a gap of 16
// leaves 24 px between the two widgets around it.
void agentScreenGap(QVBoxLayout *column, int height = 12)
{
    column->addSpacing(height);
}

// A grey-on-light note row with an icon glyph before the text.
QWidget *agentScreenIconNote(const QString &iconName, const QString &text, const QString &color,
                             const QString &background)
{
    auto *row = new QFrame;
    row->setObjectName(u"iconNote"_s);
    // The selector names this one frame, so the background and radius do not spread to the icon
    // and the label inside it.
    row->setStyleSheet(u"QFrame#iconNote{background:%1;border-radius:8px;}"_s.arg(background));
    auto *h = new QHBoxLayout(row);
    // Without a visible background the left inset goes, and the icon lines up with the other text
    // of the column. The test is on the exact word "transparent"; another way of writing a clear
    // colour would keep the 12 px.
    h->setContentsMargins(background == u"transparent"_s ? 0 : 12, 8, 12, 8);
    // Top alignment keeps the icon beside the first line when the text wraps.
    h->addWidget(app_icon::view(iconName, 16, QColor(color), row), 0, Qt::AlignTop);
    auto *label = new QLabel(text, row);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(u"color:%1;font-size:12px;"_s.arg(color));
    h->addWidget(label, 1);
    return row;
}

AppTextField *agentScreenUrlField(platform::Rx<QString> &value, const QString &hint, FieldValidator check)
{
    AppTextField *field = setup_parts::textField(value, hint);
    field->setKeyboardType(AppTextField::KeyboardType::Url);
    // The message shows under the field; it never stops the wizard.
    field->setValidator(std::move(check));
    field->setAutovalidateMode(AutovalidateMode::OnUserInteraction);
    return field;
}

} // namespace

AgentScreen::AgentScreen(QWidget *parent)
    : AgentScreen(platform::Locator::instance().find<AgentController>(), parent)
{
}

// The controller is held by reference and not owned, so it has to outlive the screen. The button
// and card lambdas reach it through this screen as well.
AgentScreen::AgentScreen(AgentController &controller, QWidget *parent) : QWidget(parent), m_controller(controller)
{
    setObjectName(u"AgentScreen"_s);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    setPalette(palette);
    m_frame = new QVBoxLayout(this);
    m_frame->setContentsMargins(0, 0, 0, 0);
    // The watch takes care of later step changes, while the direct call below builds the first
    // page. m_frame must exist before either of them runs.
    m_controller.currentStep.watch(this, [this] { rebuild(); });
    rebuild();
}

QString AgentScreen::displayName(const QString &agentName, const QString &companyName)
{
    // A blank part never enters the list, so no stray " from " can appear: " Maya " with "Norvale"
    // gives "Maya from Norvale", and "Maya" with only spaces gives "Maya".
    QStringList parts;
    if (!agentName.trimmed().isEmpty())
        parts.append(agentName.trimmed());
    if (!companyName.trimmed().isEmpty())
        parts.append(companyName.trimmed());
    return parts.isEmpty() ? u"Your Agent"_s : parts.join(u" from "_s);
}

// Replaces the whole page with one for the current step. Pointers to widgets of the earlier page,
// including one taken from body(), must not be kept across this call.
void AgentScreen::rebuild()
{
    // The step change can start in a button of this very page, so the page has to live until that
    // click handler has returned; deleteLater() sees to it. Hiding it and taking it out of the
    // layout at once keeps the old page from showing next to the new one. On the first call there
    // is no page to remove.
    if (m_page) {
        m_page->hide();
        m_frame->removeWidget(m_page);
        m_page->deleteLater();
    }
    m_page = new QWidget(this);
    auto *column = new QVBoxLayout(m_page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Read once, so that the bar, the body and the buttons are all built for the same step.
    const int step = m_controller.currentStep();
    // The closing step gets neither the bar nor the progress row, and so offers no back button.
    if (step != 4) {
        CustomAppBar::Params bar;
        bar.title = u"Agent Setup"_s;
        bar.showBackButton = true;
        bar.centerTitle = true;
        bar.onBackPressed = [this] { m_controller.onBack(); };
        column->addWidget(new CustomAppBar(bar, m_page));
        auto *progress = new QWidget(m_page);
        auto *progressRow = new QVBoxLayout(progress);
        progressRow->setContentsMargins(16, 12, 16, 4);
        progressRow->addWidget(new SetupProgressBar(step, AgentController::kTotalSteps, progress));
        column->addWidget(progress);
    }
    m_scroll = new QScrollArea(m_page);
    m_scroll->setObjectName(u"stepScroll"_s);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(u"QScrollArea{background:transparent;}"_s);
    // The scroll area takes ownership of the body, which is deleted with the page.
    m_scroll->setWidget(buildStepBody(step));
    // Each rebuild makes a new scroll area, so the controller has to be given the current one
    // every time.
    m_controller.attachScrollArea(m_scroll);
    column->addWidget(m_scroll, 1);

    // These buttons sit below the scroll area and stay in view while the body scrolls. Step 4
    // brings its own button inside the body.
    if (step >= 1 && step <= 3) {
        auto *buttons = new QWidget(m_page);
        auto *buttonColumn = new QVBoxLayout(buttons);
        buttonColumn->setContentsMargins(16, 8, 16, 16);
        buttonColumn->setSpacing(8);
        // The label depends on the step, but the action does not: "Finish" and "Continue" both
        // call onContinue(), and the controller decides what follows.
        auto *primary = new PrimaryButton(step == 3 ? u"Finish"_s : u"Continue"_s, buttons);
        primary->setObjectName(u"continueButton"_s);
        primary->setRadius(10);
        primary->setTextColor(Qt::white);
        primary->setFixedButtonHeight(48);
        primary->setAction([this] { m_controller.onContinue(); });
        buttonColumn->addWidget(primary);
        // Only the targeting step can be skipped. Skip calls finishSetup() directly and does not
        // go through onContinue().
        if (step == 2) {
            auto *skip = new PrimaryButton(u"Skip"_s, buttons);
            skip->setObjectName(u"skipButton"_s);
            skip->setRadius(10);
            skip->setFixedButtonHeight(48);
            skip->setColor(QColor(0xF1, 0xF5, 0xF9));
            skip->setTextColor(QColor(0x67, 0x74, 0x89));
            skip->setAction([this] {
                // While the controller reports a save in progress, a further tap does nothing.
                // Nothing here waits for the result of finishSetup(); the variable only holds it
                // so that it is not discarded unused.
                if (!m_controller.isSaving())
                    [[maybe_unused]] auto finishing = m_controller.finishSetup();
            });
            buttonColumn->addWidget(skip);
        }
        column->addWidget(buttons);
    }
    m_frame->addWidget(m_page);
    m_page->show();
}

// Each case returns a new widget without a parent, which the caller must take over.
QWidget *AgentScreen::buildStepBody(int step)
{
    switch (step) {
    case 1:
        return profileSetupBody();
    case 2:
        return targetingBody();
    case 3:
        return automationBody();
    case 4:
        return reviewBody();
    // An unexpected step still gives the scroll area a widget. Step 0, for instance, shows the bar
    // and the progress row over an empty body, with no buttons.
    default:
        return new QWidget;
    }
}

// Fills the first step: the account age cards, then the name, company and meeting link fields.
QWidget *AgentScreen::profileSetupBody()
{
    QVBoxLayout *column = nullptr;
    QWidget *body = agentScreenColumn(column);
    column->addWidget(setup_parts::title(u"Profile Setup"_s));
    column->addWidget(setup_parts::note(u"Set up your agent identity and safety limits"_s));
    agentScreenGap(column, 16);
    column->addWidget(setup_parts::heading(u"How old is this LinkedIn account?"_s));
    column->addWidget(setup_parts::note(u"We apply LinkedIn automation limits based on account age to protect your LinkedIn "
                           "presence from restrictions."_s));
    // An option is known by its position alone. The index goes to onAgeSelected() and is compared
    // with selectedAgeIndex, so the order of ageOptions matters. The lambdas copy i, since the
    // loop variable is gone by the time they run.
    for (int i = 0; i < m_controller.ageOptions.size(); ++i) {
        auto *card = new SetupAgeOptionCard(m_controller.ageOptions.at(i), m_controller.selectedAgeIndex() == i,
                                            [this, i] { m_controller.onAgeSelected(i); });
        // Registered on the card and not on the screen, because the screen outlives the cards of a
        // replaced page. When the selection moves from 0 to 2, card 0 receives false and card 2
        // true, so the old mark goes without any code that clears it.
        m_controller.selectedAgeIndex.watch(card, [card, i](int selected) { card->setSelected(selected == i); });
        column->addWidget(card);
    }
    agentScreenGap(column, 16);
    column->addWidget(setup_parts::heading(u"Who is this agent?"_s));
    column->addWidget(setup_parts::note(u"This personalises how the agent introduces itself in messages."_s));
    column->addWidget(label(u"Agent Name*"_s));
    AppTextField *name = setup_parts::textField(m_controller.agentNameController, u"e.g. Maya Lindqvist"_s);
    name->setObjectName(u"agentNameField"_s);
    column->addWidget(name);
    column->addWidget(label(u"Company Name*"_s));
    AppTextField *company = setup_parts::textField(m_controller.companyNameController, u"e.g. Norvale Pvt Ltd"_s);
    company->setObjectName(u"companyNameField"_s);
    column->addWidget(company);
    column->addWidget(label(u"Meeting / Demo Link (optional)"_s));
    // The validator passed here is the general URL check, whereas the monitored pages field of the
    // targeting step uses the LinkedIn one.
    AppTextField *meeting =
        agentScreenUrlField(m_controller.meetingLinkController, u"calendly.com/maya-lindqvist"_s, validateUrl);
    meeting->setObjectName(u"meetingLinkField"_s);
    column->addWidget(meeting);
    column->addWidget(setup_parts::note(u"Your booking URL is shared when a lead is ready to convert."_s));
    column->addWidget(agentScreenIconNote(u"alert_circle"_s, u"Gmail must be connected to enable booking links"_s,
                                          u"#677489"_s, u"transparent"_s));
    column->addStretch(1);
    return body;
}

// Fills the second step: what is sold, then who is targeted.
QWidget *AgentScreen::targetingBody()
{
    QVBoxLayout *column = nullptr;
    QWidget *body = agentScreenColumn(column);
    column->addWidget(setup_parts::title(u"Targeting"_s));
    column->addWidget(setup_parts::note(u"Define your offering and ideal audience"_s));
    agentScreenGap(column, 16);
    column->addWidget(setup_parts::heading(u"What do you sell?"_s));
    column->addWidget(
        setup_parts::note(u"Optional but recommended. This helps generate more relevant and personalized replies."_s));
    column->addWidget(label(u"What Your Product Does"_s));
    column->addWidget(setup_parts::textField(m_controller.productDescriptionController, u"A short description of your offering"_s, 3));
    column->addWidget(label(u"Your Key Differentiator"_s));
    column->addWidget(setup_parts::textField(m_controller.valuePropositionController, u"What makes you stand out"_s, 3));
    agentScreenGap(column, 16);
    column->addWidget(setup_parts::heading(u"Who should this agent target?"_s));
    column->addWidget(setup_parts::note(u"Leads are matched against your ICP before being queued."_s));
    column->addWidget(label(u"ICP Job Titles"_s));
    // The field gets the list and the text being typed as two separate values. It changes the list
    // only through the two callbacks, so the controller decides what is added or removed, and the
    // field redraws from the list.
    auto *titles = new SetupChipInputField(
        m_controller.jobTitles, m_controller.jobTitleController, QString(), [this] { m_controller.addJobTitle(); },
        [this](const QString &title) { m_controller.removeJobTitle(title); });
    column->addWidget(titles);
    column->addWidget(setup_parts::note(u"Press Enter to add items."_s));
    column->addWidget(label(u"ICP Industries"_s));
    AppTextField *industries = setup_parts::textField(m_controller.industriesController, u"e.g. SaaS, Healthcare, Finance"_s);
    industries->setObjectName(u"industriesField"_s);
    column->addWidget(industries);
    column->addWidget(setup_parts::note(u"Leave empty to target all industries"_s));
    agentScreenGap(column, 8);
    // Built ahead of its card, because the card takes the finished field as its content.
    AppTextField *pages = agentScreenUrlField(m_controller.monitoredPagesController,
                                              u"Paste LinkedIn company or profile URL"_s, validateLinkedinUrl);
    pages->setObjectName(u"monitoredPagesField"_s);
    // Whether the card is open is kept in the controller, so it is remembered when the step is
    // left and built again. The callback merely flips that flag.
    auto *monitor = new SetupExpandableCard(
        u"Monitor specific LinkedIn pages"_s, m_controller.isMonitorPagesExpanded,
        [this] { m_controller.isMonitorPagesExpanded.set(!m_controller.isMonitorPagesExpanded()); }, pages);
    monitor->setObjectName(u"monitorPagesCard"_s);
    column->addWidget(monitor);
    column->addStretch(1);
    return body;
}

// Fills the third step. The longer settings go into two fold-out cards, whose open state is kept
// in the controller like that of the monitored pages card.
QWidget *AgentScreen::automationBody()
{
    QVBoxLayout *column = nullptr;
    QWidget *body = agentScreenColumn(column);
    column->addWidget(setup_parts::title(u"Automation"_s));
    column->addWidget(setup_parts::note(u"Define how your agent communicates and behaves"_s));
    agentScreenGap(column, 16);
    column->addWidget(setup_parts::heading(u"AI Content"_s));
    column->addWidget(setup_parts::note(u"Let AI generate your agent's persona and conversation strategy"_s));
    column->addWidget(label(u"Agent Persona"_s));
    column->addWidget(setup_parts::textField(m_controller.personaController,
                                u"e.g. Hi I'm Maya from Norvale, I help growing teams book more demos..."_s, 4));
    column->addWidget(label(u"Agent Purpose"_s));
    column->addWidget(setup_parts::textField(m_controller.agentPurposeController, u"Define how the agent starts ..."_s, 4));
    agentScreenGap(column, 8);
    // The tone and the directions are bound by reference and the languages by pointer, so the
    // content block edits the controller's own values. The members are filled by position and must
    // follow the order of the struct.
    MessagingPreferencesSource source{m_controller.selectedTone, m_controller.customDirectionsController,
                                      &m_controller.selectedLanguages,
                                      [this](const QString &language) { m_controller.toggleLanguage(language); }};
    // The false passed to the content asks for the full form, with the intro line and the language
    // chips; that form is why the source above also carries the list and the toggle callback.
    auto *messaging = new SetupExpandableCard(
        u"Messaging Preferences"_s, m_controller.isMessagingExpanded,
        [this] { m_controller.isMessagingExpanded.set(!m_controller.isMessagingExpanded()); },
        new MessagingPreferencesContent(source, false));
    messaging->setObjectName(u"messagingCard"_s);
    column->addWidget(messaging);
    auto *limits = new SetupExpandableCard(
        u"Limits & Behavior"_s, m_controller.isLimitsExpanded,
        [this] { m_controller.isLimitsExpanded.set(!m_controller.isLimitsExpanded()); }, limitsBehaviorContent());
    limits->setObjectName(u"limitsCard"_s);
    column->addWidget(limits);
    column->addStretch(1);
    return body;
}

// Returns a widget without a parent, to be used as the content of the limits card. Its margins are
// 0, so it adds no inset of its own.
QWidget *AgentScreen::limitsBehaviorContent()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(setup_parts::note(u"Set daily limits and automation actions"_s));
    column->addWidget(agentScreenIconNote(u"alert_triangle"_s, u"Higher limits may increase risk of LinkedIn restrictions"_s,
                                          u"#B45309"_s, u"#FEF3C7"_s));
    column->addWidget(new SliderRow(u"Daily Comments"_s, m_controller.commentsPerDay, 1, 100,
                                    u"Number of comments the agent can post per day"_s));
    column->addWidget(new SliderRow(u"Daily Lead Cap"_s, m_controller.leadsPerDay, 10, 300,
                                    u"Maximum new leads added per day"_s));
    column->addWidget(CustomDivider::line());
    column->addWidget(setup_parts::heading(u"Behavior"_s));
    // The five flags are matched by position, so their order here has to follow the parameters of
    // automationToggles().
    setup_parts::addToggleRows(column, setup_parts::automationToggles(
                                           m_controller.autoGenerateLeads, m_controller.autoComment,
                                           m_controller.autoInvite, m_controller.autoReply,
                                           m_controller.personalizedInviteNote));
    return content;
}

// Fills the closing step from the names entered earlier. It has no input fields, only the button
// to the dashboard.
QWidget *AgentScreen::reviewBody()
{
    QVBoxLayout *column = nullptr;
    QWidget *body = agentScreenColumn(column);
    // Replaces the 16 px margins set by agentScreenColumn(). The top margin is 0 because the
    // spacing below takes its place.
    column->setContentsMargins(20, 0, 20, 20);
    // Uses the height of the screen, as the new body has not been laid out yet. A height of 640
    // gives 51 px (51.2, cut to a whole number). The value is fixed when the step is built and
    // does not follow a later resize.
    column->addSpacing(int(height() * 0.08));

    // A green disc with a white check mark on a pale green halo.
    auto *halo = new QFrame;
    halo->setObjectName(u"successBadge"_s);
    // The radius of 44 in the style sheet is half of this size, which makes the square a circle;
    // change the two together.
    halo->setFixedSize(88, 88);
    halo->setStyleSheet(u"QFrame#successBadge{background:#DCFCE7;border-radius:44px;}"_s);
    auto *haloLayout = new QVBoxLayout(halo);
    haloLayout->setContentsMargins(0, 0, 0, 0);
    haloLayout->addWidget(app_icon::circle(u"check_mark"_s, 32, Qt::white, QColor(u"#22C55E"_s), 56), 0, Qt::AlignCenter);
    column->addWidget(halo, 0, Qt::AlignHCenter);
    agentScreenGap(column, 12);
    auto *ready = new QLabel(u"Your Agent Is Ready"_s);
    ready->setAlignment(Qt::AlignCenter);
    ready->setStyleSheet(u"color:#1B1B1B;font-size:22px;font-weight:700;"_s);
    column->addWidget(ready);
    QLabel *subtitle = setup_parts::note(u"Your LinkedIn agent is set up and will start working for you"_s);
    subtitle->setAlignment(Qt::AlignCenter);
    // Setting a style sheet replaces the one a label already has, so the colour has to be given
    // here along with the larger size.
    subtitle->setStyleSheet(u"color:#677489;font-size:14px;"_s);
    column->addWidget(subtitle);
    agentScreenGap(column, 16);

    auto *card = new QFrame;
    card->setObjectName(u"agentCard"_s);
    card->setStyleSheet(u"QFrame#agentCard{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
    auto *cardRow = new QHBoxLayout(card);
    cardRow->setContentsMargins(14, 12, 14, 12);
    cardRow->setSpacing(12);
    // Read once and not watched: this step has no field that edits the names, and coming back to
    // it builds the body anew.
    const QString agentName = m_controller.agentNameController();
    const QString companyName = m_controller.companyNameController();
    // With both names blank this is "Your Agent", which suits the label but is no one's name; the
    // avatar is therefore given an empty string in that case.
    const QString joined = displayName(agentName, companyName);
    CircularCommonWidget::Params avatar;
    avatar.radius = 22;
    // The avatar gets the names themselves, so blank names show the person.
    avatar.name = agentName.trimmed().isEmpty() && companyName.trimmed().isEmpty() ? QString() : joined;
    auto *picture = new CircularCommonWidget(avatar, card);
    picture->setObjectName(u"agentAvatar"_s);
    cardRow->addWidget(picture);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    // One line, cut with "…" where the names are longer than the card.
    auto *nameLabel = new ElidedLabel(joined, card);
    nameLabel->setObjectName(u"agentDisplayName"_s);
    // With Ignored the width of the text does not count in the layout, so a long name cannot push
    // the card wider. The label takes what the row leaves and cuts the text to that.
    nameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    nameLabel->setStyleSheet(u"color:#1B1B1B;font-size:15px;font-weight:600;border:none;"_s);
    texts->addWidget(nameLabel);
    auto *active = new QLabel(u"\u25CF Active"_s, card);
    active->setObjectName(u"activePill"_s);
    active->setStyleSheet(u"QLabel#activePill{color:#15803D;background:#DCFCE7;border:none;border-radius:9px;"
                          "padding:2px 8px;font-size:11px;font-weight:600;}"_s);
    // Qt style sheets drop the rounding when the radius is more than half the height, so a radius
    // of 9 needs at least 18 px. The number matches the border-radius above and should change with
    // it.
    keepPillRound(active, 9);
    // Left alignment keeps the pill at its own width; without it the layout would stretch it
    // across the card.
    texts->addWidget(active, 0, Qt::AlignLeft);
    cardRow->addLayout(texts, 1);
    column->addWidget(card);
    agentScreenGap(column, 16);

    column->addWidget(setup_parts::heading(u"What happens next"_s));
    // Plain pointers to string literals, which are zero-terminated as QString::fromUtf16() needs
    // when it is given no length.
    const std::pair<const char16_t *, const char16_t *> steps[] = {
        {u"flask", u"Your account will warm up gradually"},
        {u"target", u"Leads will start appearing based on your targeting"},
        {u"robot_line", u"Your agent will begin engaging automatically"},
    };
    for (const auto &[iconName, text] : steps) {
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        row->addWidget(app_icon::circle(QString::fromUtf16(iconName), 16, QColor(u"#2196F3"_s), QColor(u"#E3F2FD"_s), 30));
        auto *line = new QLabel(QString::fromUtf16(text));
        line->setWordWrap(true);
        line->setStyleSheet(u"color:#334155;font-size:14px;"_s);
        row->addWidget(line, 1);
        // The icon and the text were made without a parent; adding the row to the body's layout
        // makes them children of the body.
        column->addLayout(row);
    }
    agentScreenGap(column, 20);
    auto *dashboard = new PrimaryButton(u"Go To Dashboard"_s);
    dashboard->setObjectName(u"dashboardButton"_s);
    dashboard->setRadius(10);
    dashboard->setTextColor(Qt::white);
    dashboard->setFixedButtonHeight(48);
    dashboard->setAction([this] { m_controller.goToDashboard(); });
    column->addWidget(dashboard);
    // Takes up the spare height on a tall screen, so the content stays together at the top.
    column->addStretch(1);
    return body;
}
