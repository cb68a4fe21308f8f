/*
 * Builds a settings page of fold-out cards above a fixed save button, all working on one
 * controller. Each card follows a flag in that controller: a header click asks the controller to
 * flip the flag, and the card reacts to the change by building or dropping its content. The
 * content widgets are wired to the controller's own values, so folding a card may destroy them
 * while the settings stay in the controller. The chip field serves both the targeting and the
 * language lists, adding either through an inline text row or through a callback alone. Saving
 * goes through the controller, which also drives the button's loading state.
 */
#include "app/linkedin/ui/setup/agent_configuration_screen.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/linkedin/agent_config_mobile_controller.h"
#include "app/linkedin/ui/linkedin_slider_row.h"
#include "app/linkedin/ui/setup/messaging_preferences_content.h"
#include "app/linkedin/ui/setup/setup_parts.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/filters/filter_rows.h"
#include "app/ui_kit/widgets/active_hours_widget.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/small_views.h"

#include "platform/locator/locator.h"

#include "platform/text/plain_labels.h"
#include "app/linkedin/ui/linkedin_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// ---- Chip list with an inline add row -----------------------------------------

TargetingChipField::TargetingChipField(const QString &title, platform::RxList<QString> &items,
                                       platform::Rx<QString> *inputController, std::function<void()> onAdd,
                                       std::function<void(const QString &)> onRemove, QWidget *parent)
    : QWidget(parent), m_items(items), m_inputController(inputController), m_onAdd(std::move(onAdd)),
      m_onRemove(std::move(onRemove))
{
    setObjectName(u"targetingChipField"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *heading = new QLabel(title, this);
    heading->setTextFormat(Qt::PlainText);
    heading->setStyleSheet(u"color:#1B1B1B;font-size:14px;font-weight:600;"_s);
    column->addWidget(heading);
    m_chipBox = new QWidget(this);
    m_flow = new FlowLayout(m_chipBox, 8, 8);
    m_flow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_chipBox);

    // Made once and kept for the life of the field. rebuild() takes it out of the flow and puts it
    // back, so it always follows the last chip.
    m_addButton = new QPushButton(u"Add"_s, m_chipBox);
    m_addButton->setObjectName(u"addPill"_s);
    app_icon::setIcon(m_addButton, u"plus"_s, 14, QColor(0x21, 0x96, 0xF3));
    m_addButton->setCursor(Qt::PointingHandCursor);
    m_addButton->setStyleSheet(u"QPushButton{color:#2196F3;background:white;border:1px dashed #2196F3;"
                               "border-radius:14px;padding:5px 12px;font-size:13px;}"_s);
    connect(m_addButton, &QPushButton::clicked, this, [this] { handleAddTap(); });

    // The add row sits below the chips, outside the flow, and starts hidden. Without an input
    // controller it stays hidden, since handleAddTap() returns before it would open the row.
    m_addRow = new QWidget(this);
    auto *row = new QHBoxLayout(m_addRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_input = new QLineEdit(m_addRow);
    m_input->setObjectName(u"chipAddInput"_s);
    m_input->setPlaceholderText(u"Enter "_s + title + u"..."_s);
    m_input->setStyleSheet(u"QLineEdit{background:white;border:1px solid #E2E8F0;border-radius:8px;padding:6px 10px;"
                           "font-size:14px;}"_s);
    row->addWidget(m_input, 1);
    // A fixed 32 px square with a 16 px radius comes out as a circle. The button shows only an
    // icon, so the accessible name is what a screen reader can announce.
    const auto roundButton = [this](const QString &iconName, const QString &color, const QString &name) {
        auto *button = new QToolButton(m_addRow);
        app_icon::setIcon(button, iconName, 16, Qt::white);
        button->setAccessibleName(name);
        button->setCursor(Qt::PointingHandCursor);
        button->setFixedSize(32, 32);
        button->setStyleSheet(u"QToolButton{color:white;background:%1;border:none;border-radius:16px;"
                              "font-size:13px;}"_s.arg(color));
        return button;
    };
    m_confirm = roundButton(u"check_mark"_s, u"#2196F3"_s, u"Confirm"_s);
    m_cancel = roundButton(u"close"_s, u"#94A3B8"_s, u"Cancel"_s);
    row->addWidget(m_confirm);
    row->addWidget(m_cancel);
    column->addWidget(m_addRow);
    m_addRow->hide();
    // Links the field and the controller in both directions. textEdited fires for the user's
    // typing but not for setText, so a value coming from the controller isn't sent back. The
    // comparison skips setText when the text already matches; otherwise each keystroke would come
    // back and throw the cursor to the end while the user edits mid-word.
    if (m_inputController) {
        connect(m_input, &QLineEdit::textEdited, this, [this](const QString &text) { m_inputController->set(text); });
        m_inputController->watch(this, [this](const QString &text) {
            if (m_input->text() != text)
                m_input->setText(text);
        });
    }
    connect(m_confirm, &QToolButton::clicked, this, [this] { confirmAdd(); });
    connect(m_input, &QLineEdit::returnPressed, this, [this] { confirmAdd(); });
    connect(m_cancel, &QToolButton::clicked, this, [this] { cancelAdd(); });
    m_items.watch(this, [this] { rebuild(); });
    rebuild();
}

// With an input controller this opens the inline row; without one it only runs m_onAdd, which has
// to obtain the new item by itself.
void TargetingChipField::handleAddTap()
{
    if (!m_inputController) {
        if (m_onAdd)
            m_onAdd();
        return;
    }
    // Clears any draft left from an earlier add, so the row opens empty.
    m_inputController->set(QString());
    m_isAdding = true;
    rebuild();
    // Comes after rebuild(), which makes the row visible, so the field can take the keyboard at
    // once.
    m_input->setFocus(Qt::OtherFocusReason);
}

// m_onAdd gets no text: the typed item reaches it through the input controller, which the field
// has kept up to date. Empty or repeated input isn't filtered here. A rebuild set off inside
// m_onAdd still sees m_isAdding as true, so the rebuild at the end is what closes the row.
void TargetingChipField::confirmAdd()
{
    if (m_onAdd)
        m_onAdd();
    m_isAdding = false;
    rebuild();
}

// Drops the draft and closes the row; the item list isn't touched.
void TargetingChipField::cancelAdd()
{
    if (m_inputController)
        m_inputController->set(QString());
    m_isAdding = false;
    rebuild();
}

// Recreates the chips from the current list instead of comparing old and new. It runs on each list
// change and whenever the add row opens or closes.
void TargetingChipField::rebuild()
{
    // Taken out first so that it can be appended after the new chips; left in, it would end up
    // ahead of them. On the first run it isn't in the layout yet, which removeWidget tolerates.
    m_flow->removeWidget(m_addButton);
    for (QPushButton *chip : std::as_const(m_chipButtons)) {
        m_flow->removeWidget(chip);
        // Deletion waits for the event loop, so without hiding, the old chip would still be
        // painted over the new ones until then.
        chip->hide();
        chip->deleteLater(); // a chip's own click may be what changed the list
    }
    m_chipButtons.clear();
    for (const QString &item : m_items()) {
        auto *chip = new QPushButton(m_chipBox);
        chip->setObjectName(u"targetingChip"_s);
        // Keeps the full item, as the visible text may be shortened.
        chip->setProperty("chipText", item);
        chip->setCursor(Qt::PointingHandCursor);
        // Cut at 200 px in the chip's own font (its style sheet's size).
        chip->setStyleSheet(u"QPushButton{color:#1976D2;background:#E3F2FD;border:none;border-radius:14px;"
                            "padding:5px 12px;font-size:13px;}"_s);
        // A style sheet's font normally takes effect only when the widget is polished, shortly
        // before it is first shown. Without this call the metrics below would measure the default
        // font.
        chip->ensurePolished();
        // The raw item is shortened first and made mnemonic-safe afterwards, so the 200 px are
        // measured on the item's own characters.
        chip->setText(platform::mnemonicSafe(chip->fontMetrics().elidedText(item, Qt::ElideRight, 200)));
        // The close icon follows the text.
        chip->setLayoutDirection(Qt::RightToLeft);
        app_icon::setIcon(chip, u"close"_s, 12, QColor(u"#1976D2"_s));
        chip->setToolTip(item);
        keepPillRound(chip, 14);
        // A click anywhere on the chip removes it, not just one on the icon. The item is captured
        // by value because the loop's reference is gone by then, and it is the full text, so a
        // shortened chip still removes the right entry.
        connect(chip, &QPushButton::clicked, this, [this, item] {
            if (m_onRemove)
                m_onRemove(item);
        });
        m_flow->addWidget(chip);
        // A child created after its parent is on screen starts hidden, and chips are often added
        // that late.
        chip->show();
        m_chipButtons.append(chip);
    }
    if (!m_isAdding) {
        m_flow->addWidget(m_addButton);
        m_addButton->show();
    } else {
        m_addButton->hide();
    }
    m_addRow->setVisible(m_isAdding);
}

// ---- The page ---------------------------------------------------------------------

namespace {

// One fold-out card: the header toggles; the content is built afresh each
// time the card opens.
class AgentConfigurationCard : public QFrame
{
public:
    // The flag is kept by reference and must outlive the card. A click only calls toggle, which
    // must be set; the card itself folds or unfolds when the flag changes, so a change made
    // elsewhere works the same way.
    AgentConfigurationCard(const AgentConfigurationSection &section, platform::Rx<bool> &open,
                           std::function<void()> toggle, std::function<QWidget *()> build, QWidget *parent)
        : QFrame(parent), m_open(open), m_build(std::move(build))
    {
        // The property limits the rule to this frame. QLabel derives from QFrame, so a plain
        // QFrame selector would draw the border around the labels inside too.
        setProperty("configCard", true);
        setStyleSheet(u"QFrame[configCard=\"true\"]{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
        m_column = new QVBoxLayout(this);
        m_column->setContentsMargins(14, 12, 14, 12);
        m_column->setSpacing(10);
        m_header = new QPushButton(this);
        m_header->setObjectName(u"cardHeader"_s);
        m_header->setAccessibleName(section.title);
        m_header->setCursor(Qt::PointingHandCursor);
        m_header->setFlat(true);
        m_header->setStyleSheet(u"QPushButton#cardHeader{border:none;background:transparent;text-align:left;}"_s);
        auto *row = new QHBoxLayout(m_header);
        row->setContentsMargins(0, 0, 0, 0);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *title = new QLabel(section.title, m_header);
        title->setStyleSheet(u"color:#1B1B1B;font-size:15px;font-weight:600;"_s);
        texts->addWidget(title);
        auto *subtitle = new QLabel(section.subtitle, m_header);
        subtitle->setStyleSheet(u"color:#677489;font-size:12px;"_s);
        texts->addWidget(subtitle);
        row->addLayout(texts, 1);
        m_arrow = new LinkedinTurningArrow(QColor(0x67, 0x74, 0x89), 18, m_header);
        m_arrow->setObjectName(u"cardArrow"_s);
        row->addWidget(m_arrow);
        // A push button takes its size hint from its own text and icon and ignores a layout placed
        // in it, so this keeps room for the two lines of text.
        m_header->setMinimumHeight(44);
        m_column->addWidget(m_header);
        connect(m_header, &QPushButton::clicked, this, [toggle = std::move(toggle)] { toggle(); });
        m_open.watch(this, [this] { refresh(); });
        // Shows the content straight away if the flag is already set when the card is created.
        refresh();
    }

private:
    // Always tears down first and then builds if the flag is set, so a repeated notification can't
    // leave two contents in the card.
    void refresh()
    {
        m_arrow->setOpen(m_open());
        if (m_divider) {
            m_divider->deleteLater();
            m_divider = nullptr;
        }
        if (m_content) {
            // Hidden at once because the deletion is deferred; the old content would otherwise
            // stay visible next to its replacement.
            m_content->hide();
            m_content->deleteLater();
            m_content = nullptr;
        }
        if (!m_open())
            return;
        m_divider = CustomDivider::line(QColor(0xE2, 0xE8, 0xF0), 1, this);
        m_column->addWidget(m_divider);
        // The builder must return a new, non-null widget without a parent; the card takes
        // ownership of it here.
        m_content = m_build();
        m_content->setParent(this);
        m_column->addWidget(m_content);
        m_divider->show();
        m_content->show();
    }

    platform::Rx<bool> &m_open;
    std::function<QWidget *()> m_build;
    QVBoxLayout *m_column = nullptr;
    QPushButton *m_header = nullptr;
    LinkedinTurningArrow *m_arrow = nullptr;
    // This and m_content are null while the card is folded.
    QWidget *m_divider = nullptr;
    QWidget *m_content = nullptr;
};

// Returns a parentless widget for the card to adopt and hands its layout back through `column`,
// whose incoming value is ignored.
QWidget *agentConfigColumn(QVBoxLayout *&column)
{
    auto *content = new QWidget;
    column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    return content;
}

} // namespace

AgentConfigurationScreen::AgentConfigurationScreen(QWidget *parent)
    : AgentConfigurationScreen(platform::Locator::instance().find<AgentConfigurationController>(), parent)
{
}

// The controller must outlive the screen, as the cards hold references to its flags.
AgentConfigurationScreen::AgentConfigurationScreen(AgentConfigurationController &controller, QWidget *parent)
    : QWidget(parent), m_controller(controller)
{
    setObjectName(u"AgentConfigurationScreen"_s);
    // The colour is set through the palette, so it needs auto fill to be painted, and unlike a
    // style sheet rule it can't restyle the children.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    setPalette(palette);
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    CustomAppBar::Params bar;
    bar.title = u"Configure Agent"_s;
    bar.showBackButton = true;
    bar.centerTitle = true;
    frame->addWidget(new CustomAppBar(bar, this));

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *list = new QWidget;
    auto *cards = new QVBoxLayout(list);
    cards->setContentsMargins(16, 16, 16, 16);
    cards->setSpacing(12);
    for (int i = 0; i < AgentConfigurationController::sections().size(); ++i)
        cards->addWidget(section(i));
    // Takes up the spare height, so folded cards stay together at the top.
    cards->addStretch(1);
    scroll->setWidget(list);
    frame->addWidget(scroll, 1);

    // Placed outside the scroll area, so the save button stays in view however long the open cards
    // get.
    auto *bottom = new QWidget(this);
    auto *bottomRow = new QVBoxLayout(bottom);
    bottomRow->setContentsMargins(16, 8, 16, 16);
    m_save = new PrimaryButton(u"Save Configuration"_s, bottom);
    m_save->setObjectName(u"saveConfigurationButton"_s);
    m_save->setRadius(10);
    m_save->setTextColor(Qt::white);
    m_save->setFixedButtonHeight(48);
    // The returned value is held just until the lambda ends; the button follows progress through
    // isSaving instead.
    m_save->setAction([this] { [[maybe_unused]] auto saving = m_controller.updateConfigureAgent(); });
    m_save->bindLoading(m_controller.isSaving);
    bottomRow->addWidget(m_save);
    frame->addWidget(bottom);
}

// Picks a card's flag, toggle and builder by the section's title. The builder is only stored here
// and runs when the card opens. A title that matches no branch gets the languages content, so
// adding or renaming a section means changing this chain too.
QWidget *AgentConfigurationScreen::section(int index)
{
    // A reference to the controller itself, so the lambdas that capture it stay valid after this
    // method returns.
    AgentConfigurationController &c = m_controller;
    const AgentConfigurationSection &row = AgentConfigurationController::sections().at(index);
    // The content follows the row's title.
    struct Choice {
        platform::Rx<bool> *open;
        std::function<void()> toggle;
        std::function<QWidget *()> build;
    };
    Choice choice;
    if (row.title == u"Limits"_s)
        choice = {&c.isLimitsExpanded, [&c] { c.toggleLimitsExpanded(); }, [this] { return limitsContent(); }};
    else if (row.title == u"Behavior"_s)
        choice = {&c.isBehaviorExpanded, [&c] { c.toggleBehaviorExpanded(); }, [this] { return behaviorContent(); }};
    else if (row.title == u"Targeting"_s)
        choice = {&c.isTargetingExpanded, [&c] { c.toggleTargetingExpanded(); }, [this] { return targetingContent(); }};
    else if (row.title == u"Messaging"_s)
        choice = {&c.isMessagingExpanded, [&c] { c.toggleMessagingExpanded(); }, [this] { return messagingContent(); }};
    else if (row.title == u"Schedule"_s)
        choice = {&c.isScheduleExpanded, [&c] { c.toggleScheduleExpanded(); }, [this] { return scheduleContent(); }};
    else
        choice = {&c.isLanguagesExpanded, [&c] { c.toggleLanguagesExpanded(); }, [this] { return languagesContent(); }};
    auto *card = new AgentConfigurationCard(row, *choice.open, choice.toggle, choice.build, nullptr);
    // The header exists as soon as the card is constructed. Appending here keeps m_headers in the
    // same order as the sections.
    m_headers.append(card->findChild<QPushButton *>(u"cardHeader"_s));
    return card;
}

QWidget *AgentConfigurationScreen::limitsContent()
{
    QVBoxLayout *column = nullptr;
    QWidget *content = agentConfigColumn(column);
    AgentConfigurationController &c = m_controller;
    column->addWidget(new SliderRow(u"Connection Requests per Day"_s, c.dailyInviteLimit, 1, 50,
                                    u"Daily connection limit for outreach"_s, QColor(0x21, 0x96, 0xF3)));
    column->addWidget(new SliderRow(u"Comments per Day"_s, c.dailyCommentLimit, 1, 100,
                                    u"Daily engagement on posts"_s, QColor(0x80, 0x00, 0x80)));
    column->addWidget(new SliderRow(u"Messages per Day"_s, c.dailyMessageLimit, 1, 200,
                                    u"Daily outreach messages sent"_s, QColor(0xFF, 0x95, 0x00)));
    column->addWidget(new SliderRow(u"New Leads per Day"_s, c.dailyLeadCap, 1, 500,
                                    u"Daily limit for adding new leads"_s, QColor(0x1B, 0x5E, 0x20)));
    return content;
}

QWidget *AgentConfigurationScreen::behaviorContent()
{
    QVBoxLayout *column = nullptr;
    QWidget *content = agentConfigColumn(column);
    // Replaces the 10 px gap set by agentConfigColumn(), so the toggle rows join without space
    // between them.
    column->setSpacing(0);
    AgentConfigurationController &c = m_controller;
    QList<setup_parts::ToggleRowSpec> rows = setup_parts::automationToggles(
        c.autoGenerateEnabled, c.autoCommentEnabled, c.autoInviteEnabled, c.autoReplyEnabled, c.sendInviteWithNote);
    // These follow the shared automation toggles. Each row points at a flag in the controller,
    // which must still exist while the rows are shown.
    rows.append({
        {u"Like post before invite"_s, u"Like the lead's most recent post before sending the invite."_s,
         &c.likeBeforeInvite},
        {u"Auto-accept incoming requests"_s, u"Automatically accept incoming connection requests."_s,
         &c.handleNewInvitations},
        {u"Reply to unknown contacts"_s, u"Reply with AI to messages from unknown contacts."_s,
         &c.handleNonLeadMessages},
        {u"Auto-withdraw unanswered invites"_s, u"Withdraw requests not accepted after 30 days."_s,
         &c.autoCleanupStaleInvites},
    });
    setup_parts::addToggleRows(column, rows);
    return content;
}

// Both fields pass an input controller and so add inline. Their add callbacks carry no text
// because the controller reads it from there.
QWidget *AgentConfigurationScreen::targetingContent()
{
    QVBoxLayout *column = nullptr;
    QWidget *content = agentConfigColumn(column);
    AgentConfigurationController &c = m_controller;
    column->addWidget(new TargetingChipField(u"Job Titles"_s, c.jobTitles, &c.jobTitleController,
                                             [&c] { c.addJobTitle(); },
                                             [&c](const QString &text) { c.removeJobTitle(text); }));
    column->addWidget(new TargetingChipField(u"Industries"_s, c.industries, &c.industryController,
                                             [&c] { c.addIndustry(); },
                                             [&c](const QString &text) { c.removeIndustry(text); }));
    return content;
}

QWidget *AgentConfigurationScreen::messagingContent()
{
    return new MessagingPreferencesContent(
        MessagingPreferencesSource{m_controller.selectedTone, m_controller.customDirectionsController}, true);
}

QWidget *AgentConfigurationScreen::scheduleContent()
{
    return new ActiveHoursWidget(m_controller.activeStartTime, m_controller.activeEndTime);
}

// The null input controller makes Add open the picker instead of the inline row, and a chosen
// language appears once the watched list changes. The picker is given the screen rather than the
// field, which is destroyed when its card folds.
QWidget *AgentConfigurationScreen::languagesContent()
{
    AgentConfigurationController &c = m_controller;
    auto *field = new TargetingChipField(
        u"Languages"_s, c.selectedLanguages, nullptr,
        [this, &c] { [[maybe_unused]] auto picking = c.showLanguagePicker(this); },
        [&c](const QString &text) { c.removeLanguage(text); });
    return field;
}
