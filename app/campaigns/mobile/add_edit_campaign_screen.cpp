/*
 * Draws the campaign set-up as four step cards and keeps them in line with
 * AddEditCampaignController, which holds the entered values; the screen itself keeps widgets and
 * the keys of what they show. A change of a watched value queues one rebuild(), which replaces the
 * app bar and then either shows the load failure or swaps the cards whose key differs.
 * setupScreenSections() feeds the cards, summary() and showsPlaceholder() alike, and the order of
 * its list is the step number that tapSection() switches on. makeSteps() has to fill the slots
 * before a card can be placed, which rebuild() sees to.
 */
#include "app/campaigns/mobile/add_edit_campaign_screen.h"

#include "app/ui_kit/widgets/scroll_hold.h"

#include "app/campaigns/add_edit_campaign_controller.h"
#include "app/campaigns/desktop/campaign_page_parts.h"
#include "app/campaigns/mobile/campaign_setup_sheets.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/table/dt_icons.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/skeletons/detail_placeholders.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/lists/table/dt_section_failure.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A snapshot of one step, copied out of the controller for each redraw or query, so a card never
// reads the controller itself.
struct SetupSection
{
    QString title;
    QString icon; // the picture's name
    QString subtitle;
    bool done = false;
    // Wins over `done` in rebuild(): a loading step shows its placeholder even when its values are
    // already complete.
    bool loading = false;
    // Label and value pairs, filled in only for a finished step; an empty value is shown as "N/A".
    QList<std::pair<QString, QString>> rows;
    // No value means no preview at all, while an empty text still gives the card its "Preview"
    // part.
    std::optional<QString> preview; // the template's body
};

// What a step's card shows: a card is remade only when this changes.
QStringList setupSectionKey(const SetupSection &section)
{
    // The first six entries have fixed places, so an unset flag leaves an empty text and does not
    // shift the rest. The "preview:" prefix tells a template with an empty body from no preview. A
    // new field drawn by the card has to be added here too, or a change of it would leave the old
    // card standing.
    QStringList key{section.title, section.icon, section.subtitle, section.done ? u"done"_s : u""_s,
                    section.loading ? u"loading"_s : u""_s, section.preview ? u"preview:"_s + *section.preview : u""_s};
    for (const auto &[label, value] : section.rows)
        key << label << value;
    return key;
}

// Goes through ISO text because formatDate() is given a string; no date gives an empty string,
// which the card and summary() turn into "N/A".
QString setupScreenDate(const std::optional<QDateTime> &at)
{
    return at ? formatDate(at->toString(Qt::ISODate)) : QString();
}

// The position in this list is the step number: 0 basic details, 1 recipients, 2 template, 3
// frequency. tapSection() and the slots of makeSteps() rely on the same order.
QList<SetupSection> setupScreenSections(const AddEditCampaignController &c)
{
    QList<SetupSection> sections;
    SetupSection basic{u"Basic Details"_s, dtGlyphName(DtGlyph::Info), u"Add campaign name, description, start and end date."_s,
                       c.isBasicDetailsDone(), c.isLoadingCampaign(), {}, {}};
    if (basic.done)
        basic.rows = {{u"Campaign Name"_s, c.campaignName()},
                      {u"Campaign Description"_s, c.campaignDescription()},
                      {u"Start Date"_s, setupScreenDate(c.startDateTime())},
                      {u"End Date"_s, setupScreenDate(c.endDateTime())}};
    sections << basic;
    // Waits for the lists as well as for the campaign, since the row values come from the selected
    // list's record.
    SetupSection recipients{u"Recipients"_s, dtGlyphName(DtGlyph::People), u"Add list of contacts"_s, c.isRecipientsDone(),
                            c.isLoadingCampaign() || c.isListsLoading(), {}, {}};
    // A step can be done while its list record is absent; the card is then marked finished but has
    // no rows and no "Edit".
    if (recipients.done && c.selectedList())
        recipients.rows = {{u"List Name"_s, c.selectedList()->listName},
                           {u"Record Count"_s, QString::number(c.selectedList()->recordCount)}};
    sections << recipients;
    SetupSection chosen{u"Template"_s, u"document"_s, u"Select template for this campaign"_s, c.isTemplateDone(),
                        c.isLoadingCampaign() || c.isTemplatesLoading(), {}, {}};
    if (chosen.done && c.selectedTemplate()) {
        chosen.rows = {{u"Template Name"_s, c.selectedTemplate()->templateName}};
        // A template without a body becomes an empty preview, so `preview` is set whenever a
        // template record is there.
        chosen.preview = c.selectedTemplate()->templateBody.value_or(QString());
    }
    sections << chosen;
    SetupSection span{u"Frequency"_s, u"clock"_s, u"Set frequency of each message sent"_s, c.isFrequencyDone(),
                      c.isLoadingCampaign(), {}, {}};
    if (span.done)
        span.rows = {{u"Unit"_s, c.timeSpanType()},
                     {u"Start Range"_s, QString::number(c.timeSpanStartRange())},
                     {u"End Range"_s, QString::number(c.timeSpanEndRange())}};
    sections << span;
    return sections;
}

// One step: a card that reacts to a tap anywhere on it.
class SetupScreenCard : public campaign_sheets::TapFrame
{
public:
    // Reads the section during construction and keeps none of it. A changed step gets a new card
    // instead of an update.
    SetupScreenCard(const SetupSection &section, std::function<void()> onTap) : TapFrame(std::move(onTap))
    {
        setObjectName(u"setupSection"_s);
        setStyleSheet(section.done ? u"#setupSection{background:white;border:2px solid #16A34A;border-radius:12px;}"_s
                                   : u"#setupSection{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(14, 14, 14, 14);
        row->setSpacing(12);
        auto *badge = new QLabel;
        badge->setFixedSize(40, 40);
        badge->setAlignment(Qt::AlignCenter);
        badge->setStyleSheet(section.done ? u"background:#DCFCE7;border-radius:20px;border:none;"_s
                                          : u"background:#F1F5F9;border-radius:20px;border:none;"_s);
        // A finished step swaps its own picture for the check mark, in the same green as the
        // card's border.
        const QString iconName = section.done ? dtGlyphName(DtGlyph::Check) : section.icon;
        badge->setPixmap(app_icon::pixmap(iconName, 20, section.done ? QColor(0x16, 0xA3, 0x4A) : QColor(0x67, 0x74, 0x89),
                                          badge->devicePixelRatioF()));
        // The label holds just pixels, so the picture's name is kept beside them as a property
        // that can be read back.
        badge->setProperty("iconName", iconName);
        row->addWidget(badge, 0, Qt::AlignTop);
        auto *column = new QVBoxLayout;
        column->setSpacing(4);
        auto *head = new QHBoxLayout;
        head->addWidget(campaign_sheets::plainText(section.title, u"font-size:16px;font-weight:600;color:#1B1B1B;border:none;"_s), 1);
        // Plain text and no button: the tap is taken by the whole card.
        if (section.done && !section.rows.isEmpty())
            head->addWidget(campaign_sheets::plainText(u"Edit"_s, u"font-size:13px;font-weight:600;color:#2196F3;border:none;"_s));
        column->addLayout(head);
        auto *subtitle = campaign_sheets::plainText(section.subtitle, u"font-size:12px;color:#2196F3;border:none;"_s);
        subtitle->setWordWrap(true);
        column->addWidget(subtitle);
        for (const auto &[label, value] : section.rows) {
            auto *line = new QHBoxLayout;
            auto *key = campaign_sheets::plainText(label, u"font-size:12px;color:#677489;border:none;"_s);
            // One fixed width for the labels lines up the values of all rows under each other.
            key->setFixedWidth(140);
            key->setObjectName(u"summaryLabel"_s);
            line->addWidget(key, 0, Qt::AlignTop);
            auto *shown = campaign_sheets::plainText(value.isEmpty() ? u"N/A"_s : value,
                                          u"font-size:14px;font-weight:500;color:#1B1B1B;border:none;"_s);
            shown->setObjectName(u"summaryValue"_s);
            shown->setWordWrap(true);
            line->addWidget(shown, 1);
            column->addLayout(line);
        }
        if (section.preview) {
            column->addWidget(campaign_sheets::plainText(u"Preview"_s, u"font-size:11px;color:#94A3B8;border:none;"_s));
            column->addWidget(campaign_sheets::previewBox(*section.preview));
        }
        row->addLayout(column, 1);
    }
};

} // namespace

AddEditCampaignScreen::AddEditCampaignScreen(AddEditCampaignController &ctrl, QWidget *parent)
    : QWidget(parent), m_ctrl(ctrl)
{
    setObjectName(u"AddEditCampaignScreen"_s);
    // The page colour is set through the palette, and a child widget fills itself with its
    // palette's window colour only when this is on.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0xF5, 0xF7, 0xFA));
    setPalette(background);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // Redraw once per turn of the event loop, however many values changed.
    // A redraw queued as the controller goes (the route closing) draws nothing.
    const QPointer<AddEditCampaignController> alive(&ctrl);
    // Watchers call this directly, maybe several times in a row. The first call sets the flag and
    // posts rebuild(); later ones return until rebuild() clears it, so finishing a step that
    // changes five values costs one redraw. Posting it also keeps rebuild() from deleting the
    // failure panel while that panel's own Retry callback is still running.
    const auto later = [this, alive] {
        if (m_rebuildQueued)
            return;
        m_rebuildQueued = true;
        QMetaObject::invokeMethod(this, [this, alive] {
            if (alive)
                rebuild();
        }, Qt::QueuedConnection);
    };
    for (platform::RxBool *flag : {&ctrl.isBasicDetailsDone, &ctrl.isRecipientsDone, &ctrl.isTemplateDone,
                                   &ctrl.isFrequencyDone, &ctrl.isSaving, &ctrl.isLoadingCampaign, &ctrl.isListsLoading,
                                   &ctrl.isTemplatesLoading})
        flag->watch(this, later);
    ctrl.campaignName.watch(this, later);
    ctrl.campaignLoadFailure.watch(this, later);
    ctrl.campaignDescription.watch(this, later);
    ctrl.startDateTime.watch(this, later);
    ctrl.endDateTime.watch(this, later);
    ctrl.selectedList.watch(this, later);
    ctrl.selectedTemplate.watch(this, later);
    ctrl.timeSpanType.watch(this, later);
    ctrl.timeSpanStartRange.watch(this, later);
    ctrl.timeSpanEndRange.watch(this, later);
    // The first draw is made directly, so the page has its bar and its cards or failure panel
    // before the event loop turns.
    rebuild();
}

QString AddEditCampaignScreen::barTitle() const
{
    return m_ctrl.editingCampaignId ? u"Edit Campaign"_s : u"Campaign Setup"_s;
}

// The same four flags that mark the cards as finished. Saving does not alter the answer, so
// rebuild() can put the ring in the button's place.
bool AddEditCampaignScreen::offersSave() const
{
    return m_ctrl.isBasicDetailsDone() && m_ctrl.isRecipientsDone() && m_ctrl.isTemplateDone() &&
           m_ctrl.isFrequencyDone();
}

// Reads the sections afresh and not the widgets, so it is right even while a redraw is still
// queued. A frequency starting at 5 gives "Start Range: 5"; a step outside 0 to 3 gives an empty
// list.
QStringList AddEditCampaignScreen::summary(int step) const
{
    QStringList out;
    const QList<SetupSection> sections = setupScreenSections(m_ctrl);
    if (step < 0 || step >= sections.size())
        return out;
    for (const auto &[label, value] : sections[step].rows)
        out << label + u": "_s + (value.isEmpty() ? u"N/A"_s : value);
    return out;
}

bool AddEditCampaignScreen::showsPlaceholder(int step) const
{
    const QList<SetupSection> sections = setupScreenSections(m_ctrl);
    return step >= 0 && step < sections.size() && sections[step].loading;
}

void AddEditCampaignScreen::tapSection(int step)
{
    // This method is public and can be called without a card, so a step that is still loading has
    // to be refused here as well.
    if (showsPlaceholder(step))
        return;
    switch (step) {
    case 0:
        BasicDetailsBottomSheet::show(&m_ctrl, this);
        break;
    case 1:
        // Steps 1 to 3 open when the controller lets the user proceed to them; otherwise the tap
        // does nothing. Step 0 has no such condition.
        if (m_ctrl.canProceedToRecipients())
            RecipientsBottomSheet::show(&m_ctrl, this);
        break;
    case 2:
        if (m_ctrl.canProceedToTemplate())
            TemplateBottomSheet::show(&m_ctrl, this);
        break;
    case 3:
        if (m_ctrl.canProceedToFrequency())
            FrequencyBottomSheet::show(&m_ctrl, this);
        break;
    default:
        break;
    }
}

void AddEditCampaignScreen::rebuild()
{
    // Cleared before anything is drawn, so a value that changes during this redraw queues another
    // one and is not lost.
    m_rebuildQueued = false;
    // The new app bar takes the old one's place before the old one goes, so
    // the steps' column keeps its height (and its scroll) meanwhile.
    const auto placeBar = [this](QWidget *bar) {
        m_column->insertWidget(0, bar);
        delete std::exchange(m_bar, bar);
    };
    // Removed on each pass, also when the failure remains, because its reason may have changed.
    // Deleting the widget takes it out of m_column too.
    delete m_failure;
    m_failure = nullptr;
    QList<QWidget *> actions;
    // A failure left from an earlier attempt is ignored while a load runs, so Retry brings the
    // step placeholders back at once.
    const std::optional<QString> failure = m_ctrl.isLoadingCampaign() ? std::nullopt : m_ctrl.campaignLoadFailure();
    if (failure) {
        // The campaign this edit opens could not be read: no steps to fill
        // and nothing to save over it, only Retry.
        placeBar(CustomAppBar::secondary(barTitle(), {.showBackButton = true}, this));
        // Hidden and not deleted: the cards and their scroll place are there again once a retry
        // succeeds. It is still null if the first draw already finds a failure.
        if (m_scroll)
            m_scroll->hide();
        const QPointer<AddEditCampaignController> ctrl(&m_ctrl);
        auto *panel = new DtSectionFailure(u"the campaign"_s, [ctrl] {
            if (ctrl)
                [[maybe_unused]] auto loading = ctrl->_loadCampaignForEdit();
        });
        panel->setReason(*failure);
        m_failure = panel;
        m_column->addWidget(m_failure, 1);
        // The step keys stay as they were; the next pass that reaches the cards compares against
        // them and catches up.
        return;
    }
    if (offersSave()) {
        // With the button gone while a save runs, a second press cannot start another one.
        if (m_ctrl.isSaving()) {
            auto *ring = new LoadingSpinner;
            ring->setObjectName(u"campaignSaving"_s);
            ring->setDiameter(20);
            ring->setColor(QColor(0x21, 0x96, 0xF3));
            actions << ring;
        } else {
            auto *save = new QPushButton(u"Save"_s);
            save->setObjectName(u"campaignSave"_s);
            save->setCursor(Qt::PointingHandCursor);
            save->setStyleSheet(u"QPushButton{background:transparent;border:none;color:#2196F3;font-weight:600;font-size:15px;padding:6px 12px;}"_s);
            connect(save, &QPushButton::clicked, this, [this] { m_ctrl.saveCampaign(); });
            actions << save;
        }
    }
    placeBar(CustomAppBar::secondary(barTitle(), {.actions = actions, .showBackButton = true}, this));

    // Made on the first pass that has steps to show, and kept from then on.
    if (!m_scroll)
        makeSteps();
    m_scroll->show();
    const QList<SetupSection> sections = setupScreenSections(m_ctrl);
    // Bounded by both lists, so an index never runs past the slots made by makeSteps().
    for (int step = 0; step < sections.size() && step < m_stepSlots.size(); ++step) {
        QStringList key = setupSectionKey(sections[step]);
        // An unchanged step keeps its widget. Choosing a list with 120 contacts adds "List Name",
        // the name, "Record Count" and "120" to the key of step 1, so that card is remade and the
        // other three stay.
        if (m_stepKeys[step] == key)
            continue;
        m_stepKeys[step] = std::move(key);
        QVBoxLayout *slot = m_stepSlots[step];
        QWidget *next = nullptr;
        if (sections[step].loading) {
            next = new CampaignSectionShimmer;
            next->setObjectName(u"setupSectionPlaceholder"_s);
        } else {
            next = new SetupScreenCard(sections[step], [this, step] { tapSection(step); });
        }
        // The card that goes is hidden at once and the new one shown at once,
        // so the column never lays out without it and the place holds.
        const ColumnRefill refill(slot);
        slot->addWidget(next);
    }
}

void AddEditCampaignScreen::makeSteps()
{
    auto *content = new QWidget;
    content->setObjectName(u"setupContent"_s);
    content->setStyleSheet(u"#setupContent{background:#F5F7FA;}"_s);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 20, 16, 24);
    column->setSpacing(12);
    column->addWidget(campaign_page::badge(content), 0, Qt::AlignHCenter);
    auto *heading = campaign_sheets::plainText(u"Campaign Setup"_s, u"font-size:20px;font-weight:700;color:#1B1B1B;"_s);
    heading->setObjectName(u"setupHeading"_s);
    column->addWidget(heading, 0, Qt::AlignHCenter);
    auto *line = campaign_sheets::plainText(u"Fill all the details in order make this campaign live"_s, u"font-size:13px;color:#677489;"_s);
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    column->addWidget(line);
    // Each step gets a holder with a layout of its own, so swapping a card cannot disturb the
    // order of the others.
    for (int step = 0; step < int(setupScreenSections(m_ctrl).size()); ++step) {
        auto *holder = new QWidget(content);
        auto *slot = new QVBoxLayout(holder);
        slot->setContentsMargins(0, 0, 0, 0);
        column->addWidget(holder);
        m_stepSlots.append(slot);
        // A real key has at least six entries, so this empty one differs from it and the first
        // pass fills every slot.
        m_stepKeys.append(QStringList{});
    }
    // Takes the spare height on a tall screen, so the cards stay together at the top.
    column->addStretch(1);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(u"setupSteps"_s);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the view, so long texts wrap; with the sideways bar off,
    // nothing could be reached beyond the edge.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(content);
    m_column->addWidget(m_scroll, 1);
}
