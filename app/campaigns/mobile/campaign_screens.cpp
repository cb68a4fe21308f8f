/*
 * Builds the small-screen campaign pages: the sheet that asks for a channel, the campaign list and
 * the campaign detail. The list is mostly described as data, a set of texts and callbacks handed
 * to SmallListScreen, while its cards are kept by campaign id and updated in place. The detail
 * page watches CampaignDetailController and sends each change through one rebuild(), which picks a
 * state, compares it with what is on show and fills a page that is made once. Code that resumes or
 * is called later, such as a Retry, holds a QPointer and tests it first. Both pages share the
 * helpers for dates, status wording and colours.
 */
#include "app/campaigns/mobile/campaign_screens.h"
#include "app/ui_kit/widgets/elided_label.h"

#include "app/campaigns/campaign_controller.h"
#include "app/campaigns/campaign_detail_controller.h"
#include "app/campaigns/campaign_display.h"
#include "app/campaigns/campaign_time.h"
#include "app/campaigns/mobile/campaigns_filter_sheet.h"
#include "app/ui_kit/styled_text.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/kept_section.h"
#include "app/ui_kit/widgets/keyed_rows.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/lists/table/dt_selection.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/skeletons/detail_placeholders.h"
#include "app/ui_kit/skeletons/list_placeholders.h"
#include "app/lists/table/dt_icons.h"

#include "platform/router/router.h"

#include <utility>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace cd = campaign_display;

namespace {

// Names and message texts come from data, and a QLabel guesses the format by default. Plain text
// makes a name such as "<b>Sale</b>" appear just as it was typed.
QLabel *screenText(const QString &text, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

// One line cut with "…" to the width it gets, whole in its tooltip.
QLabel *screenLine(const QString &text, const QString &style, QWidget *parent)
{
    auto *label = new ElidedLabel(text, parent);
    label->setStyleSheet(style);
    return label;
}

// Works on each part between underscores: "IN_PROGRESS" becomes "In Progress". An empty part stays
// empty, so two underscores in a row give two spaces.
QString screenCapitalised(const QString &text)
{
    QStringList parts = text.split(u'_');
    for (QString &part : parts)
        part = part.left(1).toUpper() + part.mid(1).toLower();
    return parts.join(u' ');
}

// `notAvailable` picks the wording for a missing date, "Not Available" instead of "N/A"; it has no
// effect on a date that is there.
QString screenDate(const std::optional<QString> &text, bool notAvailable = false)
{
    if (!text || text->isEmpty())
        return notAvailable ? u"Not Available"_s : u"N/A"_s;
    // A moment is turned into local time before it is cut to its day, so one shortly before
    // midnight UTC can show the next day further east. Text that cannot be parsed is shown
    // unchanged instead of being lost.
    const std::optional<QDateTime> at = CampaignTime::parse(text);
    return at ? at->toLocalTime().toString(u"dd-MM-yyyy"_s) : *text;
}

// Colours for the state of a campaign; single messages have their own set in
// recipientStatusColour(). Case and outer spaces do not matter, and an unknown or blank status is
// grey.
QString screenStatusColour(const QString &status)
{
    const QString upper = status.trimmed().toUpper();
    if (upper == u"IN_PROGRESS" || upper == u"COMPLETED")
        return u"#2196F3"_s;
    if (upper == u"PENDING")
        return u"#F59E0B"_s;
    return u"#677489"_s;
}

// A card that reports a tap anywhere on it.
class CampaignCardFrame : public QFrame
{
public:
    // May be left unset, in which case a tap does nothing; calling an empty std::function would
    // throw.
    std::function<void()> onTap;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The widget that was pressed also receives the release, even when the pointer has left
        // it. The test of the rectangle lets a user slide off the card to call the tap off.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap)
            onTap();
        QFrame::mouseReleaseEvent(event);
    }
};

} // namespace

// Colours for the delivery state of one message. " delivered " matches like "DELIVERED", and a
// blank or unknown status falls through to grey.
QString campaign_screens::recipientStatusColour(const QString &status)
{
    const QString upper = status.trimmed().toUpper();
    if (upper == u"DELIVERED")
        return u"#16A34A"_s;
    if (upper == u"FAILED")
        return u"#DC2626"_s;
    if (upper == u"PENDING")
        return u"#F59E0B"_s;
    if (upper == u"SENT")
        return u"#2196F3"_s;
    return u"#677489"_s;
}

// The known states have fixed wording, and any other is made readable from its raw form: "ON_HOLD"
// becomes "On Hold". A blank status gives "N/A".
QString campaign_screens::statusLabel(const QString &status)
{
    const QString trimmed = status.trimmed();
    if (trimmed.isEmpty())
        return u"N/A"_s;
    const QString upper = trimmed.toUpper();
    if (upper == u"IN_PROGRESS")
        return u"In Progress"_s;
    if (upper == u"COMPLETED")
        return u"Completed"_s;
    if (upper == u"PENDING")
        return u"Pending"_s;
    return screenCapitalised(trimmed);
}

// Needs both ends of the range: 5, 10 and "MINS" give "5-10 mins", and a range with one end
// missing gives "N/A". Without a unit, "mins" is used.
QString campaign_screens::listTimeSpan(const Campaign &campaign)
{
    if (!campaign.timeSpanStartRange || !campaign.timeSpanEndRange)
        return u"N/A"_s;
    const QString unit = campaign.timeSpanType ? campaign.timeSpanType->toLower() : u"mins"_s;
    // All three values go into one arg() call, which fills the places in a single pass, so a "%1"
    // inside the unit would not be replaced again.
    return u"%1-%2 %3"_s.arg(QString::number(*campaign.timeSpanStartRange), QString::number(*campaign.timeSpanEndRange),
                             unit);
}

// ---- the channel sheet -------------------------------------------------------------

CampaignTypeBottomSheet::CampaignTypeBottomSheet(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"CampaignTypeBottomSheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(12);
    // The sheet's own heading is the title "Select Campaign Type".
    const struct
    {
        QStringView asset;
        QString title;
        QString description;
        QString type;
    } kinds[] = {
        {u"assets/svg/whatsapp_template.svg", u"Whatsapp Campaign"_s,
         u"Outreach and connect smarter with your audience through WhatsApp."_s, u"whatsapp"_s},
        {u"assets/svg/gmail.svg", u"Email Campaign"_s,
         u"Deliver tailored email campaigns that engage your audience and drive results."_s, u"email"_s},
    };
    // One card per channel; another entry in `kinds` is enough to offer another choice.
    for (const auto &kind : kinds) {
        auto *card = new CampaignCardFrame;
        card->setParent(this);
        // The name ends in the channel, such as "typeCard_email", and the style sheet below
        // selects by that same name, so the border does not spread to the widgets inside.
        card->setObjectName(u"typeCard_"_s + kind.type);
        card->setCursor(Qt::PointingHandCursor);
        card->setStyleSheet(u"#%1{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s.arg(card->objectName()));
        auto *inner = new QVBoxLayout(card);
        inner->setContentsMargins(16, 14, 16, 14);
        inner->addWidget(app_icon::view(app_icon::nameOf(kind.asset.toString()), 36, {}, card), 0, Qt::AlignHCenter);
        auto *title = screenText(kind.title, u"font-size:15px;font-weight:700;color:#1B1B1B;border:none;"_s, card);
        title->setAlignment(Qt::AlignCenter);
        inner->addWidget(title);
        // At most three lines, the last cut with "…".
        auto *description = new StyledText(kind.description, TextStyle::make(QFont::Normal, 12, QColor(0x67, 0x74, 0x89)), card);
        description->setObjectName(u"typeCardDescription"_s);
        description->setMaxLines(3);
        description->setOverflow(TextOverflow::Ellipsis);
        description->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        inner->addWidget(description);
        // The strip: a white plus and "Setup" on blue; a tap goes to the card.
        auto *strip = new QFrame(card);
        strip->setObjectName(u"setupStrip"_s);
        // The strip looks like a button but lets the mouse through, so that the release arrives at
        // the card, which has the tap handler.
        strip->setAttribute(Qt::WA_TransparentForMouseEvents);
        strip->setStyleSheet(u"#setupStrip{background:#2196F3;border:none;border-radius:8px;}"_s);
        auto *stripRow = new QHBoxLayout(strip);
        stripRow->setContentsMargins(8, 8, 8, 8);
        stripRow->setSpacing(6);
        stripRow->addStretch();
        QLabel *plus = app_icon::view(u"plus"_s, 16, Qt::white, strip);
        plus->setAttribute(Qt::WA_TransparentForMouseEvents);
        stripRow->addWidget(plus);
        QLabel *setup = screenText(u"Setup"_s, u"color:white;font-weight:600;border:none;background:transparent;"_s, strip);
        setup->setAttribute(Qt::WA_TransparentForMouseEvents);
        stripRow->addWidget(setup);
        stripRow->addStretch();
        inner->addWidget(strip);
        // A copy for the callback: `kinds` ends with this constructor, while the card calls onTap
        // much later.
        const QString type = kind.type;
        card->onTap = [this, type] { choose(type); };
        column->addWidget(card);
    }
    column->addStretch();
}

// Ends the sheet with the channel as its result, which is the value show() is waiting for.
void CampaignTypeBottomSheet::choose(const QString &type)
{
    CustomBottomSheet::close(this, type);
}

// Finishes once the sheet is closed and gives "whatsapp" or "email", or nothing when no card was
// chosen.
QCoro::Task<std::optional<QString>> CampaignTypeBottomSheet::show(QWidget *context)
{
    auto showing = CustomBottomSheet::showCustom(new CampaignTypeBottomSheet, context, u"Select Campaign Type"_s, 0.6);
    const QVariant result = co_await showing;
    // A sheet closed without a choice brings no string back. The type is tested before the
    // conversion, because toString() would turn an empty result into an empty channel.
    if (result.typeId() != QMetaType::QString)
        co_return std::nullopt;
    co_return result.toString();
}

// ---- the list ------------------------------------------------------------------------

namespace {

// The texts and object names in which the campaign list differs from other lists. "%1" stands for
// a count. The names are looked up elsewhere: the constructor of CampaignScreen finds the filter
// button by "campaignsFilter".
SmallListTexts campaignListTexts()
{
    return {.objectName = u"CampaignScreen"_s,
            .title = u"Campaigns"_s,
            .contentName = u"campaignsContent"_s,
            .searchName = u"campaignsSearch"_s,
            .filterName = u"campaignsFilter"_s,
            .addName = u"addCampaignFab"_s,
            .selectionText = u"%1 campaign(s) selected"_s,
            .countText = u"Showing %1 Campaigns"_s,
            .emptyText = u"No campaigns found"_s,
            .emptyImage = u"assets/svg/teams_more.svg"_s,
            .plural = u"campaigns"_s,
            .deleteTitle = u"Delete Campaigns"_s,
            .deleteQuestion = u"Are you sure you want to delete %1 campaign(s)?"_s,
            .deleteConfirmName = u"campaignsDeleteConfirm"_s,
            .deletedText = u"Campaigns deleted successfully"_s,
            .deleteFailedText = u"Failed to delete campaigns"_s,
            .placeholderRows = 8,
            .countHiddenWhileSelecting = true,
            .selectionTextStyle = u"color:#2196F3;font-size:13px;"_s,
            .deleteStyle = u"QPushButton{color:#DC2626;border:none;font-weight:600;}QPushButton:disabled{color:#FCA5A5;}"_s,
            .cancelStyle = u"QPushButton{color:#677489;border:none;}"_s,
            .deleteIconTint = QColor(0xDC, 0x26, 0x26)};
}

// `page` is not built yet: it is only kept for later.
SmallListSource campaignListSource(CampaignScreen *page, CampaignController &ctrl)
{
    // The callbacks keep `page` as a bare pointer and the controller by reference, so both must
    // live as long as the source is in use. None of them may run before the page is built.
    SmallListSource source;
    bindSmallListState(source, ctrl, ctrl.campaigns, ctrl.selectedCampaignIds);
    // The cards depend on the filters as well as on the loaded campaigns, so a change of filter
    // has to redraw them too.
    source.cardsFollow = {dtWatch(ctrl.appliedFilters)};
    // The filters narrow the cards: "Select All" and its count cover the shown ones.
    source.loadedCount = [&ctrl] { return ctrl.shownCount(); };
    // Narrowed by filters, the count line counts the cards it stands over.
    source.shownTotal = [&ctrl] {
        // With 120 campaigns in total and filters that leave 7 of the loaded ones, the line says
        // "Showing 7 Campaigns"; without filters it says 120, even if fewer are loaded so far. The
        // casts give both branches one type.
        return ctrl.appliedFilters.isEmpty() ? qint64(ctrl.totalCount()) : qint64(ctrl.shownCount());
    };
    source.selectAll = [&ctrl] { ctrl.selectAllCampaigns(); };
    source.refresh = [&ctrl] { return ctrl.refreshCampaigns(); };
    source.loadMore = [&ctrl] { return ctrl.fetchCampaigns(true); };
    source.deleteSelected = [&ctrl] { return actionDone(ctrl.deleteSelectedCampaigns()); };
    // A partly failed delete leaves its message.
    source.deletedAll = [&ctrl] { return ctrl.errorMessage().isEmpty(); };
    // The task is dropped on purpose: a QCoro task starts at once and runs on without its handle.
    // The same goes for add() below, which therefore guards itself.
    source.onFilter = [page] { [[maybe_unused]] auto showing = CampaignsFilter::show(page); };
    source.onAdd = [page] { page->add(); };
    return source;
}

// A campaign card: its name, the three rows of figures and, while campaigns
// are being picked, a check box in place of the arrow. A change of picking
// updates the card in place, so a check box keeps its focus.
class CampaignCard : public CampaignCardFrame
{
public:
    // The texts are written once, from the campaign handed in. Only the picking state and the
    // divider can change later; a changed campaign needs a new card.
    CampaignCard(const CampaignCardShown &shown, QWidget *parent)
    {
        setParent(parent);
        setObjectName(u"campaignCard"_s);
        const Campaign &c = shown.campaign;
        auto *cardRow = new QHBoxLayout(this);
        cardRow->setContentsMargins(14, 12, 14, 12);
        // The check box in the primary blue: a ticked or an empty box from the icon set.
        m_box = new QCheckBox(this);
        m_box->setObjectName(u"cardCheck"_s);
        // Shrinks the style's own indicator to nothing, because the box is drawn as an icon
        // instead.
        m_box->setStyleSheet(u"QCheckBox{spacing:0;}QCheckBox::indicator{width:0;height:0;}"_s);
        const auto drawBox = [box = m_box](bool on) {
            app_icon::setIcon(box, on ? u"checkbox_on"_s : u"checkbox_off"_s, 20, QColor(0x21, 0x96, 0xF3));
        };
        // Bound to `toggled`, which fires for clicks and for setChecked() alike, so the icon
        // follows the state whichever way it changed.
        connect(m_box, &QCheckBox::toggled, m_box, drawBox);
        // A new check box is already unticked, so no signal would come to draw its first icon.
        drawBox(false);
        cardRow->addWidget(m_box, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(8);
        auto *title = screenLine(c.campaignName.isEmpty() ? u"Unknown"_s : c.campaignName,
                                 u"font-size:16px;font-weight:600;color:#1B1B1B;border:none;"_s, this);
        title->setObjectName(u"cardTitle"_s);
        texts->addWidget(title);
        // Makes a small block with the label above its value. Two of them share each line with
        // equal stretch, so the columns line up through the three rows.
        const auto pair = [this](const QString &label, const QString &value, const QString &colour) {
            auto *box = new QWidget(this);
            auto *lines = new QVBoxLayout(box);
            lines->setContentsMargins(0, 0, 0, 0);
            lines->setSpacing(2);
            lines->addWidget(screenLine(label, u"font-size:12px;color:#677489;border:none;"_s, box));
            lines->addWidget(screenLine(value, u"font-size:14px;font-weight:500;color:%1;border:none;"_s.arg(colour), box));
            return box;
        };
        const QString dark = u"#1B1B1B"_s;
        // Each entry is a left pair, a right pair and the colour of the right value; the status is
        // the one value that is not dark.
        const std::tuple<QString, QString, QString, QString, QString> rowsOf[] = {
            {u"Type"_s, screenCapitalised(c.campaignType), u"Status"_s, campaign_screens::statusLabel(c.campaignStatus),
             screenStatusColour(c.campaignStatus)},
            {u"Source"_s, c.sourceModelName, u"Time Span"_s, campaign_screens::listTimeSpan(c), dark},
            {u"Start Date"_s, screenDate(c.startDatetime), u"Last Date"_s, screenDate(c.lastExecutedAt), dark},
        };
        for (const auto &[leftLabel, leftValue, rightLabel, rightValue, rightColour] : rowsOf) {
            auto *line = new QHBoxLayout;
            line->addWidget(pair(leftLabel, leftValue, dark), 1);
            line->addWidget(pair(rightLabel, rightValue, rightColour), 1);
            texts->addLayout(line);
        }
        cardRow->addLayout(texts, 1);
        m_arrow = app_icon::view(u"forward_arrow"_s, 16, QColor(0x21, 0x96, 0xF3), this);
        cardRow->addWidget(m_arrow);
        setPicking(shown.selecting, shown.selected);
    }

    QCheckBox *box() const { return m_box; }

    // setChecked() emits `toggled` but not `clicked`, and makeCard() listens to `clicked`. Showing
    // the controller's selection here therefore cannot toggle it again. The box and the arrow take
    // turns, so exactly one of them is meant to be seen.
    void setPicking(bool selecting, bool selected)
    {
        m_selected = selected;
        paintGround();
        m_box->setVisible(selecting);
        m_box->setChecked(selected);
        m_arrow->setVisible(!selecting);
    }

    // Items after the first have a thin divider above them.
    void setDividerAbove(bool divider)
    {
        // exchange() stores the new value and returns the old one, so the style sheet is set again
        // only on a real change.
        if (std::exchange(m_divider, divider) != divider)
            paintGround();
    }

private:
    // Selection and divider share one style sheet, and setting it replaces the whole text. Both
    // flags are therefore kept and written together; setting one alone would wipe out the other.
    void paintGround()
    {
        setStyleSheet(u"#campaignCard{background:%1;border:none;border-top:%2;}"_s.arg(
            m_selected ? u"rgba(33,150,243,0.05)"_s : u"white"_s,
            m_divider ? u"1px solid #E2E8F0"_s : u"none"_s));
    }

    QCheckBox *m_box = nullptr;
    QLabel *m_arrow = nullptr;
    bool m_selected = false;
    bool m_divider = false;
};

} // namespace

CampaignScreen::CampaignScreen(QWidget *parent)
    : SmallListScreen(campaignListTexts(), campaignListSource(this, CampaignController::findOrPut()), parent),
      m_ctrl(CampaignController::findOrPut())
{
    // Called from the body and not earlier, because by then the members that the callbacks and
    // buildCards() use, such as m_ctrl, are set.
    start();
    // The search bar's filter button carries the filter icon.
    if (auto *filter = findChild<QPushButton *>(u"campaignsFilter"_s))
        app_icon::setIcon(filter, u"filter"_s, 18, QColor(0x21, 0x96, 0xF3));
}

// Defined here, where keyed_rows.h is included: destroying the pointer in m_rows needs the
// complete type.
CampaignScreen::~CampaignScreen() = default;

// The titles in the order of the cards; empty until buildCards() has run for the first time.
QStringList CampaignScreen::cardTitles() const
{
    QStringList titles;
    if (!m_rows)
        return titles;
    for (QWidget *card : m_rows->rows())
        if (auto *label = card->findChild<QLabel *>(u"cardTitle"_s))
            titles.append(label->text());
    return titles;
}

// Gives null for a campaign without a card, for instance one that the filters hide. The cast holds
// because the rows in m_rows come from makeCard(), which makes nothing but CampaignCard.
QCheckBox *CampaignScreen::cardCheckBox(qint64 id) const
{
    QWidget *card = m_rows ? m_rows->row(id) : nullptr;
    return card ? static_cast<CampaignCard *>(card)->box() : nullptr;
}

QWidget *CampaignScreen::makeCard(const CampaignCardShown &shown, QWidget *host)
{
    auto *card = new CampaignCard(shown, host);
    // The handlers take the id by value: `shown` is a reference that need not outlive this call,
    // and the campaign may be reloaded while its card stays.
    const qint64 id = shown.campaign.id;
    connect(card->box(), &QCheckBox::clicked, this, [this, id] { m_ctrl.toggleCampaignSelection(id); });
    card->onTap = [this, id] {
        // The mode is asked at the moment of the tap, since a card stays in place when picking
        // starts or ends. While picking, a tap anywhere on the card does the same as its check
        // box.
        if (m_ctrl.isSelectionMode())
            m_ctrl.toggleCampaignSelection(id);
        else
            openDetail(id);
    };
    return card;
}

// Turns the filtered campaigns into one record per card, with picking and selection included, and
// lets m_rows match them by id with the cards already there.
void CampaignScreen::buildCards(QVBoxLayout *column, QWidget *host, bool selecting)
{
    // Cards by campaign: a reload or a change of picking updates the cards
    // there are, so a focused check box and the list's place stay.
    if (!m_rows) {
        column->setSpacing(0); // one list, its items divided by thin rules
        m_rows = std::make_unique<KeyedRows<qint64, CampaignCardShown>>(
            column, [](const CampaignCardShown &shown) { return shown.campaign.id; },
            [this, host](const CampaignCardShown &shown) { return makeCard(shown, host); },
            [](QWidget *row, const CampaignCardShown &was, const CampaignCardShown &now) {
                // The card cannot rewrite its texts, so a changed campaign answers false, which
                // asks for a new card. If just the picking or the selection differs, the card is
                // patched and kept.
                if (was.campaign != now.campaign)
                    return false;
                static_cast<CampaignCard *>(row)->setPicking(now.selecting, now.selected);
                return true;
            });
    }
    // Taken once before the loop, so all cards of this pass are compared with the same selection.
    const QList<qint64> selected = m_ctrl.selectedCampaignIds.values();
    QList<CampaignCardShown> shown;
    // The filter inputs narrow the loaded campaigns.
    for (const Campaign &c : m_ctrl.filteredCampaigns())
        shown.append({c, selecting, selected.contains(c.id)});
    m_rows->update(shown); // the list shows them at once
    const QList<QWidget *> cards = m_rows->rows();
    // Set again after each update, because another card may now be first: when the top campaign is
    // deleted, the one below it moves up and has to lose its line.
    for (qsizetype i = 0; i < cards.size(); ++i)
        static_cast<CampaignCard *>(cards.at(i))->setDividerAbove(i > 0);
}

void CampaignScreen::openDetail(qint64 id)
{
    if (auto *router = platform::Router::instance())
        router->toNamed(u"/campaign-detail"_s, QVariantMap{{u"id"_s, id}});
}

// Waits for the channel sheet and then opens the set-up page with the chosen type. It runs on
// after its caller has dropped the task, so it has to see for itself whether the page still
// exists.
QCoro::Task<void> CampaignScreen::add()
{
    QPointer<CampaignScreen> self(this);
    auto asking = CampaignTypeBottomSheet::show(this);
    const std::optional<QString> type = co_await asking;
    // The page can be destroyed while the sheet is open. The check comes right after the wait,
    // before anything else happens; a sheet closed without a choice ends here as well.
    if (!self || !type)
        co_return;
    if (auto *router = platform::Router::instance())
        router->toNamed(u"/add-edit-campaign"_s, QVariantMap{{u"type"_s, *type}});
}

// ---- the detail ------------------------------------------------------------------------

CampaignDetailScreen::CampaignDetailScreen(QWidget *parent)
    : QWidget(parent), m_ctrl(platform::Locator::instance().findOrPut<CampaignDetailController>(
                           [] { return std::make_unique<CampaignDetailController>(); }))
{
    setObjectName(u"CampaignDetailScreen"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_edit = new QPushButton(u"Edit"_s);
    m_edit->setObjectName(u"detailEdit"_s);
    m_edit->setFlat(true);
    m_edit->setStyleSheet(u"QPushButton{color:#2196F3;border:none;font-weight:600;}"_s);
    connect(m_edit, &QPushButton::clicked, this, [this] { edit(); });
    column->addWidget(CustomAppBar::secondary(u"Campaign Detail"_s, {.actions = {m_edit}, .showBackButton = true}, this));
    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack, 1);
    // These call rebuild() at once and once per change, not queued. One load sets off several
    // calls, and the key comparison in rebuild() ends those that would alter nothing.
    for (platform::RxBool *flag : {&m_ctrl.isLoadingDetail, &m_ctrl.isLoadingSummary, &m_ctrl.isLoadingRecipients})
        flag->watch(this, [this] { rebuild(); });
    m_ctrl.campaign.watch(this, [this] { rebuild(); });
    m_ctrl.recipients.watch(this, [this] { rebuild(); });
    for (LoadFailure *failure : {&m_ctrl.campaignFailure, &m_ctrl.summaryFailure, &m_ctrl.recipientsFailure})
        failure->watch(this, [this] { rebuild(); });
    rebuild();
}

// The order of the tests matters: loading comes before failure, so a retry shows the placeholder
// and not the old error, and failure comes before the record, so an earlier campaign is not passed
// off as the current one.
QString CampaignDetailScreen::state() const
{
    if (m_ctrl.isLoadingAll())
        return u"loading"_s;
    // "Campaign not found" only after a load that worked; a failed one says
    // so, with Retry, and shows no earlier record.
    if (m_ctrl.campaignFailure())
        return u"failed"_s;
    return m_ctrl.campaign() ? u"shown"_s : u"missing"_s;
}

// Reads the labels at any depth of the page on show; the other pages in the stack are left out,
// and so are empty labels.
QStringList CampaignDetailScreen::shownTexts() const
{
    QStringList texts;
    QWidget *shown = m_stack->currentWidget();
    if (!shown)
        return texts;
    for (const QLabel *label : shown->findChildren<QLabel *>())
        if (!label->text().isEmpty())
            texts.append(label->text());
    return texts;
}

void CampaignDetailScreen::edit()
{
    // The button can be pressed while there is no record, and the next line would then read an
    // empty optional.
    if (!m_ctrl.campaign())
        return;
    const Campaign &c = *m_ctrl.campaign();
    // Gives the same two words that the channel sheet returns, so the set-up page gets the same
    // kind of argument from both ways in. A type that does not contain "WHATSAPP" counts as email.
    const QString type = c.campaignType.contains(u"WHATSAPP"_s) ? u"whatsapp"_s : u"email"_s;
    if (auto *router = platform::Router::instance())
        router->toNamed(u"/add-edit-campaign"_s, QVariantMap{{u"id"_s, c.id}, {u"type"_s, type}});
}

namespace {

// A titled white card; `header` gets the title row, for an icon beside it.
std::pair<QFrame *, QVBoxLayout *> detailCard(const QString &title, QWidget *parent, QHBoxLayout **header = nullptr)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(u"detailCard"_s);
    frame->setStyleSheet(u"#detailCard{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
    auto *lines = new QVBoxLayout(frame);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    titleRow->addWidget(screenText(title, u"font-size:15px;font-weight:700;color:#1B1B1B;border:none;"_s, frame));
    // Handed out before the stretch is added, with the title at index 0, so a caller can insert at
    // index 1 to stand right beside the title.
    if (header)
        *header = titleRow;
    titleRow->addStretch();
    lines->addLayout(titleRow);
    return {frame, lines};
}

// A label on the left, its value on the right ("N/A" when empty).
void detailPair(QFrame *frame, QVBoxLayout *lines, const QString &label, const QString &value,
                const QString &colour = u"#1B1B1B"_s)
{
    auto *line = new QHBoxLayout;
    // The captions are fixed texts that fit their column.
    auto *caption = screenText(label, u"color:#677489;font-size:13px;border:none;"_s, frame);
    // One width for the captions of all cards keeps the values in one column down the page.
    caption->setFixedWidth(120);
    line->addWidget(caption);
    auto *shown = screenLine(value.isEmpty() ? u"N/A"_s : value, u"color:%1;font-size:13px;border:none;"_s.arg(colour), frame);
    shown->setObjectName(u"detailValue"_s);
    line->addWidget(shown, 1);
    lines->addLayout(line);
}

// Words and colour come from the same raw status, so "PENDING" reads "Pending" in amber.
void detailStatusRow(QFrame *frame, QVBoxLayout *lines, const QString &status)
{
    detailPair(frame, lines, u"Campaign Status"_s, campaign_screens::statusLabel(status), screenStatusColour(status));
}

// A type that names neither channel falls back to "Message". Upper case is expected here, unlike
// in the status helpers.
QString channelOf(const Campaign &c)
{
    return c.campaignType.contains(u"WHATSAPP"_s) ? u"WhatsApp"_s
           : c.campaignType.contains(u"EMAIL"_s)  ? u"Email"_s
                                                  : u"Message"_s;
}

} // namespace

// Brings the stack in line with the controller: either the campaign page, which is kept and
// refilled, or one state page (placeholder, failure or message), which is made anew each time and
// dropped afterwards.
void CampaignDetailScreen::rebuild()
{
    m_edit->setVisible(!m_ctrl.isLoadingAll());
    // A load that ends with what is on show already redraws nothing, so the
    // page keeps its scroll.
    const auto reasonOf = [](const std::optional<QString> &failure) { return failure.value_or(QString()); };
    ShownKey key{state(), {}, {}, {}, {reasonOf(m_ctrl.campaignFailure())}};
    // The records go into the key only when they are drawn. While the placeholder stands, the key
    // is the same whatever arrives, so recipients that come in before the campaign do not restart
    // it.
    if (key.state == u"shown"_s)
        key = {key.state, m_ctrl.campaign(), m_ctrl.summary(), m_ctrl.recipients.values(),
               {reasonOf(m_ctrl.summaryFailure()), reasonOf(m_ctrl.recipientsFailure())}};
    // The stack is empty on the first call, so that one draws even if the key happens to equal the
    // initial one.
    if (m_stack->currentWidget() && key == m_shownKey)
        return;
    m_shownKey = std::move(key);
    const QString shown = state();
    if (shown == u"shown"_s) {
        if (!m_scroll)
            makeShownPage();
        // The place read comes back once the campaign is drawn again,
        // also after a load whose placeholder stood in meanwhile.
        const ScrollHold hold(m_body);
        // The page is filled before the state page goes and before it is made current, so old
        // values do not show for a moment after a reload.
        showCampaign(*m_ctrl.campaign());
        dropState();
        m_stack->setCurrentWidget(m_scroll);
        return;
    }
    // The page read waits behind the placeholder of a reload.
    if (m_scroll && m_stack->currentWidget() == m_scroll && shown == u"loading"_s) {
        const ScrollHold hold(m_body, ScrollHold::AcrossLoad);
    }
    // Takes the earlier state page away first, so there is at most one in the stack and m_state
    // always means the one on show.
    dropState();
    if (shown == u"loading") {
        m_state = new CampaignDetailShimmer(m_stack);
    } else if (shown == u"failed") {
        // The Retry callback lives in the panel, so it holds a guarded pointer and does nothing
        // once the controller is gone.
        const QPointer<CampaignDetailController> ctrl(&m_ctrl);
        DtLoadErrorPanel *failed = pageFailureView(u"the campaign"_s, m_ctrl.campaignFailure().value_or(QString()), [ctrl] {
            if (ctrl)
                [[maybe_unused]] auto loading = ctrl->fetchAll();
        }, m_stack);
        failed->setObjectName(u"campaignDetailFailure"_s);
        m_state = failed;
    } else {
        m_state = pageMessageView({.picture = PagePicture{.svg = u"assets/svg/campaign_more.svg"_s, .size = 56},
                                   .text = u"Campaign not found"_s,
                                   .textWeight = 400},
                                  m_stack);
    }
    // A page has to be in the stack before it can be made current.
    m_stack->addWidget(m_state);
    m_stack->setCurrentWidget(m_state);
}

// Removes the placeholder, failure or message, if there is one; the campaign page is never touched
// here.
void CampaignDetailScreen::dropState()
{
    if (!m_state)
        return;
    m_stack->removeWidget(m_state);
    m_state->hide();
    // Deleted later and not at once: Retry starts a load, and the change of its loading flag can
    // lead here while the panel's own callback is still running.
    m_state->deleteLater();
    m_state = nullptr;
}

// Builds the frame of the campaign page without any values: details, recipients, template preview.
// The members set here are filled by showCampaign(), so this has to run first.
void CampaignDetailScreen::makeShownPage()
{
    // Made once: a reload draws again only the parts whose values changed.
    m_scroll = new QScrollArea(m_stack);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_body = new QWidget;
    m_scroll->setWidget(m_body);
    auto *rows = new QVBoxLayout(m_body);
    rows->setContentsMargins(16, 12, 16, 16);
    rows->setSpacing(12);
    m_details = new KeptSection(m_body);
    rows->addWidget(m_details);

    auto [recipientsCard, recipientLines] = detailCard(u"Recipients"_s, m_body);
    // Sits above the table inside the same card, so a failed load can show its message there while
    // the table is hidden.
    m_recipientsFailure = new KeptSection(recipientsCard);
    recipientLines->addWidget(m_recipientsFailure);
    // Six columns in a 900-wide strip that scrolls sideways.
    m_sideways = new QScrollArea(recipientsCard);
    m_sideways->setObjectName(u"recipientsScroll"_s);
    m_sideways->setFrameShape(QFrame::NoFrame);
    m_sideways->setStyleSheet(u"QScrollArea{border:none;background:transparent;}"_s);
    m_sideways->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sideways->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // As tall as its rows: the card does not grow to fill a short page,
    // which would open gaps round its title.
    m_sideways->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_strip = new QWidget;
    m_strip->setObjectName(u"recipientsStrip"_s);
    m_strip->setFixedWidth(900);
    m_stripRows = new QVBoxLayout(m_strip);
    m_stripRows->setContentsMargins(0, 0, 0, 0);
    m_stripRows->setSpacing(0);
    // The area is not set to resize its widget, so the strip keeps its 900 width in a narrower
    // view, and showCampaign() has to adjust its height by hand.
    m_sideways->setWidget(m_strip);
    recipientLines->addWidget(m_sideways);
    rows->addWidget(recipientsCard);

    m_preview = new KeptSection(m_body);
    rows->addWidget(m_preview);
    rows->addStretch();
    m_stack->addWidget(m_scroll);
}

// Refills the three parts of the page, each against its own key, so new recipients do not rebuild
// the details and a new template does not touch the table. Expects makeShownPage() to have run.
void CampaignDetailScreen::showCampaign(const Campaign &c)
{
    const QPointer<CampaignDetailController> ctrl(&m_ctrl);
    const SummaryRecipientStats stats = m_ctrl.summary() ? m_ctrl.summary()->recipientStats : SummaryRecipientStats{};
    const QString summaryStatus = m_ctrl.summary() ? m_ctrl.summary()->campaignStatus : QString();
    const auto number = [](const std::optional<qint64> &v) { return v ? QString::number(*v) : u"N/A"_s; };
    // Lists each value that the builder below draws, in its shown form where there is one. A value
    // drawn there but missing here would go stale, since the section is rebuilt only when this
    // list changes.
    const QStringList details{c.campaignName, c.campaignType, c.campaignStatus, c.sourceModelName,
                              screenDate(c.startDatetime), screenDate(c.lastExecutedAt, true),
                              c.timeSpanType.value_or(u"N/A"_s), number(c.timeSpanStartRange), number(c.timeSpanEndRange),
                              m_ctrl.summaryFailure().value_or(QString()), QString::number(stats.total),
                              QString::number(stats.delivered), QString::number(stats.pending), QString::number(stats.failed),
                              summaryStatus, cd::formatCreatedOn(c.createdOn), cd::formatCreatedOn(c.updatedAt)};
    // The builder captures the locals by reference and so must not be kept beyond this call. The
    // Retry callbacks made inside it run later, and take their guarded pointer by value.
    m_details->show(valuesKey(details), [&]() -> QWidget * {
        auto *holder = new QWidget;
        auto *column = new QVBoxLayout(holder);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        // The heading needs a word even without a name and falls back to "Campaign", while the row
        // below it then says "N/A".
        QLabel *title = screenText(c.campaignName.isEmpty() ? u"Campaign"_s : c.campaignName,
                                   u"font-size:20px;font-weight:700;color:#1B1B1B;"_s, holder);
        title->setWordWrap(true);
        column->addWidget(title);

        auto [basic, basicLines] = detailCard(u"Basic Details"_s, holder);
        detailPair(basic, basicLines, u"Campaign Name"_s, c.campaignName);
        detailPair(basic, basicLines, u"Campaign Type"_s, c.campaignType);
        detailStatusRow(basic, basicLines, c.campaignStatus);
        detailPair(basic, basicLines, u"Source"_s, c.sourceModelName);
        detailPair(basic, basicLines, u"Start Date"_s, screenDate(c.startDatetime));
        detailPair(basic, basicLines, u"End Date"_s, screenDate(c.lastExecutedAt, true));
        column->addWidget(basic);

        QHBoxLayout *spanHeader = nullptr;
        auto [span, spanLines] = detailCard(u"Time Span"_s, holder, &spanHeader);
        auto *info = new QLabel(span);
        info->setObjectName(u"timeSpanInfo"_s);
        info->setPixmap(dtGlyphIcon(DtGlyph::Info, QColor(0x67, 0x74, 0x89), 16).pixmap(16, 16));
        info->setToolTip(u"Execution time range for scheduling"_s);
        info->setStyleSheet(u"border:none;"_s);
        // Index 1 lies between the title and the stretch, so the icon stands next to the title and
        // not at the far edge.
        spanHeader->insertWidget(1, info);
        detailPair(span, spanLines, u"Unit"_s, c.timeSpanType.value_or(u"N/A"_s));
        detailPair(span, spanLines, u"Start Range"_s, number(c.timeSpanStartRange));
        detailPair(span, spanLines, u"End Range"_s, number(c.timeSpanEndRange));
        column->addWidget(span);

        auto [overview, overviewLines] = detailCard(u"Overview"_s, holder);
        // Counters that did not load are not zeros: the failure stands in
        // their place, with Retry.
        const bool summaryFailed = dtPlaceSectionFailure(overviewLines, u"the recipients summary"_s,
                                                         m_ctrl.summaryFailure(), [ctrl] {
                                                             if (ctrl)
                                                                 [[maybe_unused]] auto loading = ctrl->fetchSummary();
                                                         });
        auto *tiles = new QHBoxLayout;
        tiles->setSpacing(8);
        const struct
        {
            QString label;
            qint64 value;
            QColor colour;
        } counters[] = {{u"Recipients"_s, stats.total, QColor(0x21, 0x96, 0xF3)},
                        {u"Delivered"_s, stats.delivered, QColor(0x16, 0xA3, 0x4A)},
                        {u"Pending"_s, stats.pending, QColor(0xF5, 0x9E, 0x0B)},
                        {u"Failed"_s, stats.failed, QColor(0xDC, 0x26, 0x26)}};
        for (const auto &counter : counters) {
            // After a failure no tile is made and the row stays empty, taking no place of its own
            // among the figures.
            if (summaryFailed)
                break;
            auto *tile = new QFrame(overview);
            tile->setObjectName(u"counterTile"_s);
            QColor tint = counter.colour;
            tint.setAlphaF(0.1);
            // The tint is part transparent, so its name has to be written with the alpha channel;
            // the default form would leave it out and give a solid tile.
            tile->setStyleSheet(u"#counterTile{background:%1;border:none;border-radius:10px;}"_s.arg(
                tint.name(QColor::HexArgb)));
            auto *stack = new QVBoxLayout(tile);
            stack->setContentsMargins(4, 10, 4, 10);
            stack->setSpacing(2);
            QLabel *value = screenText(QString::number(counter.value),
                                       u"font-size:18px;font-weight:700;color:%1;border:none;"_s.arg(counter.colour.name()), tile);
            value->setObjectName(u"counterValue"_s);
            value->setAlignment(Qt::AlignCenter);
            stack->addWidget(value);
            QLabel *caption = screenLine(counter.label, u"font-size:11px;color:%1;border:none;"_s.arg(counter.colour.name()), tile);
            caption->setObjectName(u"counterLabel"_s);
            caption->setAlignment(Qt::AlignCenter);
            stack->addWidget(caption);
            tiles->addWidget(tile, 1);
        }
        overviewLines->addLayout(tiles);
        // This status comes from the summary, unlike the one under "Basic Details", so it is left
        // out when the summary failed. The two dates below belong to the campaign and remain.
        if (!summaryFailed)
            detailStatusRow(overview, overviewLines, summaryStatus);
        detailPair(overview, overviewLines, u"Created On"_s, cd::formatCreatedOn(c.createdOn));
        detailPair(overview, overviewLines, u"Updated At"_s, cd::formatCreatedOn(c.updatedAt));
        column->addWidget(overview);
        return holder;
    });

    // Recipients that did not load are not an empty list.
    const std::optional<QString> recipientsFailure = m_ctrl.recipientsFailure();
    // The second entry marks that there is a failure at all: one with an empty reason gives {"",
    // "1"} and none gives {"", ""}, so the two are not confused.
    m_recipientsFailure->show(valuesKey({recipientsFailure.value_or(QString()), recipientsFailure ? u"1"_s : QString()}),
                              [&]() -> QWidget * {
                                  // Returning no widget leaves the section empty, which is how an
                                  // earlier failure disappears after a good load.
                                  if (!recipientsFailure)
                                      return nullptr;
                                  auto *holder = new QWidget;
                                  auto *place = new QVBoxLayout(holder);
                                  place->setContentsMargins(0, 0, 0, 0);
                                  dtPlaceSectionFailure(place, u"the recipients"_s, recipientsFailure, [ctrl] {
                                      if (ctrl)
                                          [[maybe_unused]] auto loading = ctrl->fetchRecipients();
                                  });
                                  return holder;
                              });
    // An empty section takes no room, nor the spacing round it.
    m_recipientsFailure->setVisible(recipientsFailure.has_value());
    const QList<CampaignRecipient> &shownRecipients = m_ctrl.recipients();
    const QString channel = channelOf(c);
    // The channel is part of the comparison because each row shows it, so a changed type redraws
    // the rows even with the same recipients. On the first call nothing is stored and the rows are
    // drawn.
    if (!m_stripShown || m_stripShown->first != shownRecipients || m_stripShown->second != channel) {
        m_stripShown = std::pair{shownRecipients, channel};
        const ColumnRefill refill(m_stripRows);
        const bool whatsApp = c.campaignType.contains(u"WHATSAPP"_s);
        const QString channelIcon = whatsApp ? u"assets/svg/whatsapp_template.svg"_s : u"assets/svg/gmail.svg"_s;
        for (qsizetype i = 0; i < shownRecipients.size(); ++i) {
            const CampaignRecipient &r = shownRecipients.at(i);
            auto *row = new QWidget(m_strip);
            row->setObjectName(u"recipientRow"_s);
            row->setAttribute(Qt::WA_StyledBackground);
            // The line is drawn between rows, not after the last: with three recipients, rows 0
            // and 1 have one and row 2 has none.
            row->setStyleSheet(i + 1 < shownRecipients.size() ? u"#recipientRow{border-bottom:1px solid #E2E8F0;}"_s : QString());
            auto *cells = new QHBoxLayout(row);
            cells->setContentsMargins(0, 10, 0, 10);
            cells->setSpacing(10);
            // Puts its own "border:none;" after the given style, so each style passed in has to
            // end with a semicolon. It also keeps the line of the row from being repeated round
            // the cells.
            const auto cell = [row](const QString &text, const QString &style) {
                QLabel *shown = screenLine(text, style + u"border:none;"_s, row);
                shown->setObjectName(u"recipientCell"_s);
                return shown;
            };
            // The stretches are 3, 2, 2, 2, 2 and 2, together 13. Of the 900 width, five gaps of
            // 10 leave 850, so the name gets about 196 and the others about 131 each. Each row is
            // a layout of its own, so the columns line up only while all rows use the same
            // figures.
            cells->addWidget(cell(r.recipientName, u"font-size:13px;font-weight:500;color:#1B1B1B;"_s), 3);
            const QString phone = r.recipientPhone.value_or(QString());
            cells->addWidget(cell(phone.isEmpty() ? u"-"_s : phone, u"font-size:13px;color:#1B1B1B;"_s), 2);
            auto *channelBox = new QWidget(row);
            auto *channelRow = new QHBoxLayout(channelBox);
            channelRow->setContentsMargins(0, 0, 0, 0);
            channelRow->setSpacing(4);
            QLabel *icon = app_icon::view(app_icon::nameOf(channelIcon), 16, {}, channelBox);
            icon->setObjectName(u"channelIcon"_s);
            // The pixmap does not tell where it came from, so the path is kept as a property.
            icon->setProperty("asset", channelIcon);
            channelRow->addWidget(icon);
            channelRow->addWidget(cell(channel, u"font-size:13px;color:#1B1B1B;"_s), 1);
            cells->addWidget(channelBox, 2);
            const QString status = r.messageStatus.value_or(QString());
            // The status is shown in its raw form, not through statusLabel(); an empty one reads
            // "N/A" and takes the grey of an unknown status.
            cells->addWidget(cell(status.isEmpty() ? u"N/A"_s : status,
                                  u"font-size:13px;font-weight:600;color:%1;"_s.arg(campaign_screens::recipientStatusColour(status))),
                             2);
            cells->addWidget(cell(screenDate(r.scheduledTime), u"font-size:11px;color:#677489;"_s), 2);
            // A message not sent yet reads "Not Available", while a missing scheduled time in the
            // cell before it reads "N/A".
            cells->addWidget(cell(screenDate(r.sentAt, true), u"font-size:11px;color:#677489;"_s), 2);
            m_stripRows->addWidget(row);
        }
    }
    // The rows that went are hidden already: the strip is as tall as the rows shown.
    m_strip->adjustSize();
    // The vertical bar is off, so the area has to be as tall as its content. The height of the
    // sideways bar is added so that it does not cover the last row: rows of 120 and a bar of 14
    // give 134. Without recipients the area shrinks to nothing.
    m_sideways->setFixedHeight(shownRecipients.isEmpty()
                                   ? 0
                                   : m_strip->sizeHint().height() + m_sideways->horizontalScrollBar()->sizeHint().height());
    // Rows from an earlier load are hidden after a failure, so they do not stand below a message
    // saying that the recipients could not be loaded.
    m_sideways->setVisible(!recipientsFailure);

    // A campaign without a template and a template without a body both end as an empty text, and
    // the rest treats them alike.
    const QString template_ = c.messageTemplateInfo ? c.messageTemplateInfo->templateBody.value_or(QString()) : QString();
    m_preview->show(valuesKey({template_}), [&]() -> QWidget * {
        // A body of nothing but spaces counts as no template; the same test below hides the
        // section, so no empty gap is left in the column.
        if (template_.trimmed().isEmpty())
            return nullptr;
        auto [preview, previewLines] = detailCard(u"Template Preview"_s, nullptr);
        // Shown as plain text, so markup or placeholders in the template appear as they were
        // written.
        QLabel *bodyText = screenText(template_, u"background:#EFF6FF;border:none;border-radius:8px;padding:10px;"
                                                 "font-size:13px;color:#1B1B1B;"_s, preview);
        bodyText->setObjectName(u"templatePreviewBody"_s);
        bodyText->setWordWrap(true);
        previewLines->addWidget(bodyText);
        return preview;
    });
    m_preview->setVisible(!template_.trimmed().isEmpty());
}
