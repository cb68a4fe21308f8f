/*
 * Shows the leads a LinkedIn search has found as a grid of cards, with actions to select, discard
 * and add them, plus small helpers for the search form's fields and web addresses. The panel and
 * its cards hold no selection or progress state of their own: clicks call the shared results
 * controller, and watches on its fields bring changes back. Selection and add marks rebuild single
 * cards, while a new lead list goes through rebuildBody(), which first tries to update the
 * existing grid. Widgets replaced along the way go through linkedinRetireWidget(), because a
 * replacement can start inside the old widget's own click.
 */
#include "app/linkedin/ui/linkedin_add_lead_results.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/core/link_launcher.h"
#include "app/linkedin/add_leads.h"
#include "app/lists/table/dt_text_binding.h"
#include "app/linkedin/linkedin_search.h"
#include "app/linkedin/ui/linkedin_parts.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_avatar.h"
#include "app/lists/table/dt_icons.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/overlay/custom_text_button.h"

#include "platform/locator/locator.h"
#include "platform/text/plain_labels.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Cards in as many equal columns as the width allows, none wider than the
// card's maximum; the grid is as tall as its rows and never scrolls itself.
class AddLeadResultsGrid : public QWidget
{
public:
    static constexpr int kGap = 12;
    // The height is fixed for a given width: a layout asks heightForWidth() instead of stretching
    // the grid, so spare room in the panel never pulls the rows apart.
    explicit AddLeadResultsGrid(QWidget *parent) : QWidget(parent)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    // Only records the card, without parenting, showing or placing it. That suits a grid still
    // being filled before its first layout, when the coming resize places everything; a grid
    // already on screen needs setCards().
    void addCard(QWidget *card) { m_cards.append(card); }
    const QList<QWidget *> &cards() const { return m_cards; }
    // Shows these cards in this order (the grid takes new ones).
    void setCards(const QList<QWidget *> &cards)
    {
        m_cards = cards;
        // A kept card already has this parent, so setParent() changes nothing for it. A new one
        // needs show(), since a child added to a visible parent stays hidden by default.
        for (QWidget *card : m_cards) {
            card->setParent(this);
            card->show();
        }
        // Placing by hand is needed because the same width brings no resize event.
        // updateGeometry() then tells the parent layout that the number of rows, and so the
        // height, may have changed.
        placeCards();
        updateGeometry();
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // Without this, no cards would give zero rows and a height of minus one gap.
        if (m_cards.isEmpty())
            return 0;
        // Rounds up so that a part-filled last row counts: 7 cards in 3 columns give (7 + 2) / 3 =
        // 3 rows, hence three card heights and two gaps.
        const int rows = int((m_cards.size() + columns(width) - 1) / columns(width));
        return rows * LinkedinResultLeadCard::kHeight + (rows - 1) * kGap;
    }
    QSize sizeHint() const override { return {LinkedinResultLeadCard::kMaxWidth, heightForWidth(width())}; }

protected:
    void resizeEvent(QResizeEvent *) override { placeCards(); }

private:
    void placeCards()
    {
        const int cols = columns(width());
        // The gaps between columns come off first and the rest is split evenly. Integer division
        // may leave a few pixels free at the right edge.
        const int cardWidth = (width() - (cols - 1) * kGap) / cols;
        for (int i = 0; i < m_cards.size(); ++i) {
            const int row = i / cols, col = i % cols;
            m_cards.at(i)->setGeometry(col * (cardWidth + kGap), row * (LinkedinResultLeadCard::kHeight + kGap),
                                       cardWidth, LinkedinResultLeadCard::kHeight);
        }
        // The minimum height makes the grid claim its rows even from a parent that ignores
        // height-for-width. Comparing first matters, as setting it can cause another layout pass
        // and resize, which ends up here again.
        if (minimumHeight() != heightForWidth(width()))
            setMinimumHeight(heightForWidth(width()));
    }
    // Rounds up, so cards get narrower than their maximum rather than wider. If the maximum were
    // 238, the step would be 250 and a width of 600 would give (612 + 249) / 250 = 3 columns of
    // 192, where two columns would need cards of 294. The floor of 1 keeps callers from dividing
    // by zero.
    static int columns(int width)
    {
        const int step = LinkedinResultLeadCard::kMaxWidth + kGap;
        return std::max(1, (width + kGap + step - 1) / step);
    }
    // In display order. The list owns nothing: cards belong to their Qt parent, so a retired card
    // has to leave this list before its deferred deletion runs.
    QList<QWidget *> m_cards;
};

// A 34-high card button: filled with a background and no border, else
// outlined; a small white spinner stands in front while busy. Its icon and
// label shrink together when the button is narrower than they are.
class AddLeadCardButton : public QPushButton
{
public:
    static constexpr int kFontSize = 12;
    static constexpr int kIconSize = 12;

    AddLeadCardButton(const QString &label, const QString &look, bool hasIcon, QWidget *parent)
        : QPushButton(platform::mnemonicSafe(label), parent), m_look(look), m_hasIcon(hasIcon)
    {
        setFixedHeight(34);
        setMinimumWidth(0);
        // Ignored makes layouts disregard the label's natural width and share out the room by
        // stretch alone; fit() then adapts the text to whatever width results.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        fit();
    }
    // The font size the label is drawn at now.
    int shownFontSize() const { return m_fontSize; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QPushButton::resizeEvent(event);
        fit();
    }

private:
    // Measures the label at full size, not at the size shown now, so the result depends on the
    // width alone and the button can grow back. With a natural width of 100 and a button 75 wide,
    // the scale is 0.75 and both font and icon become 9. Neither goes below 6, after which the
    // label may be cut.
    void fit()
    {
        QFont full = font();
        full.setPixelSize(kFontSize);
        full.setWeight(QFont::DemiBold);
        // The label, the icon with its gap, the side padding and the border.
        const int natural = QFontMetrics(full).horizontalAdvance(text()) + (m_hasIcon ? kIconSize + 6 : 0) + 8;
        const qreal scale = width() > 0 ? std::min<qreal>(1.0, qreal(width()) / natural) : 1.0;
        const int size = std::max(6, int(std::floor(kFontSize * scale)));
        // Ends the work when nothing changes, as a new style sheet on every resize step would
        // restyle the button and could trigger further layout. The initial -1 guarantees that the
        // first call applies the style.
        if (size == m_fontSize)
            return;
        m_fontSize = size;
        setStyleSheet(m_look.arg(QString::number(size)));
        if (m_hasIcon) {
            const int icon = std::max(6, int(std::floor(kIconSize * scale)));
            setIconSize(QSize(icon, icon));
        }
    }

    QString m_look; // the style sheet, with %1 for the font size
    bool m_hasIcon = false;
    int m_fontSize = -1;
};

// Builds an outlined or filled button. An empty action gives a disabled button, which is how
// resting and busy states are made, and its label keeps the given colour because the disabled rule
// repeats it.
QPushButton *addLeadCardButton(const QString &iconName, const QString &label, const QString &foreground,
                               const QString &background, const QString &border, bool busy,
                               std::function<void()> action, QWidget *parent)
{
    const QString fill = background.isEmpty() ? u"white"_s : background;
    // An explicit border wins, then the background colour, then grey. A filled button with no
    // border colour thus gets an edge that blends into its fill, yet keeps the same 1px geometry
    // as an outlined one.
    const QString edge = border.isEmpty() ? (background.isEmpty() ? u"#E2E8F0"_s : background) : border;
    // The fourth argument puts a literal %1 back into the text, which fit() later fills with the
    // font size. All four must go into one arg() call: in a chain, a later call would take that
    // new %1 for its own.
    const QString look = u"QPushButton{color:%1;background:%2;border:1px solid %3;border-radius:8px;"
                         "font-size:%4px;font-weight:600;padding:0 2px;}"
                         "QPushButton:disabled{color:%1;}"_s.arg(foreground, fill, edge, u"%1"_s);
    auto *button = new AddLeadCardButton(label, look, true, parent);
    // While busy the spinner takes the icon's place. The button is still created with hasIcon
    // true, so fit() goes on reserving the icon's width.
    if (!busy)
        app_icon::setIcon(button, iconName, AddLeadCardButton::kIconSize, QColor::fromString(foreground));
    if (busy) {
        auto *spinner = new LoadingSpinner(button);
        spinner->setObjectName(u"busy"_s);
        spinner->setDiameter(12);
        spinner->setColor(Qt::white);
        auto *row = new QHBoxLayout(button);
        row->setContentsMargins(10, 0, 0, 0);
        row->addWidget(spinner);
        row->addStretch(1);
    }
    button->setEnabled(bool(action));
    button->setCursor(Qt::PointingHandCursor);
    if (action)
        QObject::connect(button, &QPushButton::clicked, button, [action] { action(); });
    return button;
}

// The shared declarations are appended directly to style, so style must end with a semicolon. A
// radius of 9 on a height of 18 gives fully round ends.
QLabel *addLeadChip(const QString &text, const QString &style, QWidget *parent)
{
    auto *chip = linkedinPlainLabel(text, style + u"border-radius:9px;padding:1px 8px;font-size:11px;"_s, parent);
    chip->setFixedHeight(18);
    return chip;
}

} // namespace

// Takes a widget out of use at once but frees it later. Detaching removes it from the parent's
// children, so searches such as cards() no longer find it, and it leaves deleteLater() as the only
// thing that frees it. Deletion waits for the event loop because the caller may be running inside
// a signal of this very widget. Null is accepted.
void linkedinRetireWidget(QWidget *part)
{
    if (!part)
        return;
    part->hide();
    part->setParent(nullptr);
    part->deleteLater();
}

// Accepts absolute http and https addresses only, ignoring outer spaces and the case of the
// scheme. A bare domain without a scheme parses as a path, so its host is empty and the answer is
// false.
bool linkedinOpensAsWebAddress(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

// An address that fails the check is ignored without a message. The trim here matches the one in
// the check, so what is launched is what was tested.
void openLinkedinWebAddress(const QString &address, QWidget *context)
{
    if (linkedinOpensAsWebAddress(address))
        [[maybe_unused]] auto opening = LinkLauncher::website(address.trimmed(), context);
}

QLineEdit *linkedinBoundLineEdit(platform::Rx<QString> &text, const QString &hint, const QString &name,
                                 const QString &style, QWidget *parent, std::function<void(const QString &)> onEdited)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(hint);
    edit->setStyleSheet(style);
    dtBindText(edit, text, std::move(onEdited));
    return edit;
}

QAction *linkedinUrlClearMark(QLineEdit *edit, LinkedinAddLeadController &ctrl, int iconSize)
{
    // A close mark at the field's end while the field holds text; a click
    // empties the address.
    QAction *clear = edit->addAction(QIcon(), QLineEdit::TrailingPosition);
    clear->setObjectName(u"clearUrl"_s);
    clear->setToolTip(u"Clear"_s);
    app_icon::setIcon(clear, u"close"_s, iconSize, QColor(0x67, 0x74, 0x89));
    // The click is tied to the edit's lifetime, not the controller's, so the pointer is checked
    // when it fires. Emptying goes through the controller instead of the edit, which keeps the
    // controller's text the one source.
    const QPointer<LinkedinAddLeadController> form(&ctrl);
    QObject::connect(clear, &QAction::triggered, edit, [form] {
        if (form)
            form->setUrlText(QString());
    });
    ctrl.hasUrlText.watch(clear, [clear](bool has) { clear->setVisible(has); });
    // Sets the starting visibility from the present value, so the mark is right before the first
    // change arrives.
    clear->setVisible(ctrl.hasUrlText());
    return clear;
}

// Each entry holds a pointer to a member of ctrl, so the list may be used only while that
// controller lives.
QList<LinkedinRefineField> linkedinRefineFields(LinkedinAddLeadController &ctrl)
{
    return {{u"Job Title"_s, u"CEO, VP, Director..."_s, u"jobTitleField"_s, &ctrl.jobTitleController, u"briefcase"_s},
            {u"Company"_s, u"Google, Meta, Apple..."_s, u"companyField"_s, &ctrl.companyController, u"building"_s},
            {u"Location"_s, u"San Francisco, NYC..."_s, u"locationField"_s, &ctrl.locationController, u"location"_s},
            {u"Industry"_s, u"Technology, Finance..."_s, u"industryField"_s, &ctrl.industryController, u"layers"_s}};
}

// A missing or unknown code gives an empty string, which the card reads as a sign to leave out the
// degree chip.
QString linkedinDegreeLabel(const std::optional<QString> &networkDistance)
{
    const QString code = networkDistance.value_or(QString());
    if (code == u"DISTANCE_1")
        return u"1st"_s;
    if (code == u"DISTANCE_2")
        return u"2nd"_s;
    if (code == u"DISTANCE_3")
        return u"3rd"_s;
    return {};
}

// The card keeps its own copy of the lead, which this file never changes afterwards; when the
// search brings different data for the same id, updateGridInPlace() replaces the whole card.
LinkedinResultLeadCard::LinkedinResultLeadCard(LinkedinLeadsResultController &ctrl, LinkedinLeadModel lead,
                                               QWidget *parent)
    : QFrame(parent), m_ctrl(&ctrl), m_lead(std::move(lead))
{
    setObjectName(u"linkedinResultLeadCard"_s);
    setAttribute(Qt::WA_StyledBackground);
    m_ctrl->selectedIds.watch(this, [this] { refresh(); });
    m_ctrl->addingIds.watch(this, [this] { refresh(); });
    m_ctrl->addedIds.watch(this, [this] { refresh(); });
    refresh();
}

// A missing name and an empty one both show as a dash.
QString LinkedinResultLeadCard::nameText() const
{
    const QString name = m_lead.fullName.value_or(QString());
    return name.isEmpty() ? u"—"_s : name;
}

// The title is used only when the headline is absent; a headline that is present but empty does
// not fall back to it. Headline "Founder" and company "Shop" read "Founder · Shop", one of them
// alone shows without the dot, and neither gives a dash.
QString LinkedinResultLeadCard::subtitleText() const
{
    const QString headline = m_lead.rawUnipileData.headline.value_or(m_lead.title.value_or(QString()));
    QStringList parts;
    if (!headline.isEmpty())
        parts.append(headline);
    if (!m_lead.company.value_or(QString()).isEmpty())
        parts.append(*m_lead.company);
    return parts.isEmpty() ? u"—"_s : parts.join(u" · "_s);
}

void LinkedinResultLeadCard::refresh()
{
    // Only a change of this lead's own marks rebuilds the card; the card is
    // small, so building it anew keeps every state in one place.
    if (!m_ctrl)
        return;
    const qint64 id = m_lead.id;
    const bool selected = m_ctrl->isSelected(id);
    const bool adding = m_ctrl->addingIds().contains(id);
    const bool added = m_ctrl->addedIds().contains(id);
    // Packs the three marks into one number for comparison: selected and adding give 1 + 2 = 3.
    // Each change to an id set reaches every card, and this lets the unaffected ones stop early.
    // m_shownState has to start outside 0 to 7, or the first call could build nothing.
    const int state = (selected ? 1 : 0) | (adding ? 2 : 0) | (added ? 4 : 0);
    if (state == m_shownState)
        return;
    m_shownState = state;
    // Direct children are enough, as nested widgets go with their parents. They are retired, not
    // deleted, because this may run inside the click of the select box or a button below.
    for (QWidget *part : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        linkedinRetireWidget(part);
    // A widget accepts only one layout, so the old one must go before the new column is created.
    // Deleting a layout does not delete the widgets it arranged, hence the separate loop above.
    delete layout();
    // The selector names the card itself because labels are QFrames too and would otherwise take
    // on the border. It has to match the object name set in the constructor.
    setStyleSheet(u"QFrame#linkedinResultLeadCard{background:white;border:%1px solid %2;border-radius:12px;}"_s.arg(
        selected ? u"2"_s : u"1"_s, selected ? u"#2196F3"_s : u"#E2E8F0"_s));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(6);
    auto *topRow = new QWidget(this);
    topRow->setFixedHeight(22);
    auto *top = new QHBoxLayout(topRow);
    top->setContentsMargins(0, 0, 0, 0);
    auto *box = new QPushButton(this);
    box->setObjectName(u"selectBox"_s);
    if (selected)
        app_icon::setIcon(box, u"check_mark"_s, 12, Qt::white);
    box->setFixedSize(18, 18);
    box->setCheckable(true);
    box->setChecked(selected);
    box->setCursor(Qt::PointingHandCursor);
    box->setStyleSheet(selected ? u"QPushButton{background:#2196F3;color:white;border:none;border-radius:4px;"
                                  "font-size:11px;font-weight:700;}"_s
                                : u"QPushButton{background:white;border:1px solid #94A3B8;border-radius:4px;}"_s);
    // The id is captured by value, so the handler does not depend on where the lead sits in the
    // controller's list.
    connect(box, &QPushButton::clicked, this, [this, id] { m_ctrl->toggleSelect(id); });
    top->addWidget(box);
    top->addStretch(1);
    const QString profile = m_lead.personLinkedinUrl.value_or(QString());
    if (!profile.isEmpty()) {
        auto *open = new QPushButton(this);
        open->setObjectName(u"openProfile"_s);
        app_icon::setIcon(open, u"visit_icon"_s, 16, QColor(0x1D, 0x4E, 0xD8));
        open->setToolTip(u"Open profile"_s);
        open->setFixedSize(22, 22);
        open->setCursor(Qt::PointingHandCursor);
        open->setStyleSheet(u"QPushButton{background:transparent;border:none;padding:0;color:#1D4ED8;font-size:14px;}"_s);
        connect(open, &QPushButton::clicked, this, [this, profile] { openLinkedinWebAddress(profile, this); });
        top->addWidget(open);
    }
    column->addWidget(topRow);

    auto *avatar = new DtAvatar(m_lead.fullName.value_or(QString()),
                                m_lead.rawUnipileData.profilePictureUrl.value_or(QString()), 52, this);
    column->addWidget(avatar, 0, Qt::AlignHCenter);
    auto *name = new ElidedLabel(nameText(), this);
    name->setObjectName(u"name"_s);
    name->setTextFormat(Qt::PlainText);
    name->setAlignment(Qt::AlignHCenter);
    name->setStyleSheet(u"font-weight:700;font-size:14px;color:#1B1B1B;"_s);
    column->addWidget(name);
    auto *subtitle = new ElidedLabel(subtitleText(), this);
    subtitle->setObjectName(u"subtitle"_s);
    subtitle->setTextFormat(Qt::PlainText);
    subtitle->setMaxLines(2);
    subtitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    subtitle->setStyleSheet(u"color:#677489;font-size:12px;"_s);
    column->addWidget(subtitle);

    auto *chips = new QHBoxLayout;
    chips->setSpacing(6);
    chips->addStretch(1);
    const QString place = m_lead.location.value_or(QString());
    if (!place.isEmpty()) {
        auto *chip = addLeadChip(place, u"background:#F1F5F9;color:#475569;"_s, this);
        // The chip's font size comes from its style sheet, which takes effect on polishing;
        // measuring earlier would use the wrong font.
        chip->setObjectName(u"locationChip"_s);
        // Cut to the chip's 100 with an ellipsis, whole in the tooltip.
        chip->ensurePolished();
        // Room is left beside it for the degree chip on the narrowest card.
        const int room = 100 - 2 * 8 - 4;
        chip->setText(chip->fontMetrics().elidedText(place, Qt::ElideRight, room));
        chip->setToolTip(place);
        chip->setMaximumWidth(100);
        chips->addWidget(chip);
    }
    const QString degree = linkedinDegreeLabel(m_lead.rawUnipileData.networkDistance);
    if (!degree.isEmpty()) {
        auto *chip = addLeadChip(degree, u"background:#475569;color:white;font-weight:600;"_s, this);
        chip->setObjectName(u"degreeChip"_s);
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    column->addLayout(chips);
    // Takes up the spare height, so the buttons sit at the bottom of each card whether the
    // subtitle has one line or two.
    column->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    // An added lead's own Discard rests, greyed.
    auto *discard = added ? addLeadCardButton(u"delete"_s, u"Discard"_s, u"#94A3B8"_s, {}, u"#E2E8F0"_s, false, {}, this)
                          : addLeadCardButton(u"delete"_s, u"Discard"_s, u"#DB0000"_s, {}, u"#FCA5A5"_s, false,
                                              [this, id] {
                                                  if (m_ctrl)
                                                      m_ctrl->discardLead(id);
                                              }, this);
    discard->setObjectName(u"discard"_s);
    QPushButton *add = nullptr;
    // Added is tested before adding, so a lead in both sets shows as Added. The empty action makes
    // that button a disabled label.
    if (added)
        add = addLeadCardButton(u"check_mark"_s, u"Added"_s, u"#15803D"_s, u"#DCFCE7"_s, u"#15803D"_s, false, {}, this);
    else
        add = addLeadCardButton(u"person_add"_s, u"Add"_s, u"white"_s, u"#2196F3"_s, {}, adding,
                                adding ? std::function<void()>() : [this, id] {
                                    if (m_ctrl)
                                        [[maybe_unused]] auto t = m_ctrl->addLead(id);
                                },
                                this);
    add->setObjectName(u"add"_s);
    // The buttons ignore their natural widths, so these stretches alone set the split: 188 pixels
    // less the spacing of 8 leave 80 for Discard and 100 for Add.
    buttons->addWidget(discard, 4);
    buttons->addWidget(add, 5);
    column->addLayout(buttons);
}

// Returns null when no results controller is registered, so the caller must check before adding
// the panel to a layout.
LinkedinInlineSearchResults *LinkedinInlineSearchResults::create(int searchCount, QWidget *parent)
{
    auto *ctrl = platform::Locator::instance().tryFind<LinkedinLeadsResultController>();
    if (!ctrl)
        return nullptr;
    return new LinkedinInlineSearchResults(*ctrl, searchCount, parent);
}

// The header and selection bar must be built before the refresh calls, which write to the labels
// and buttons those builders store. The refreshes at the end fill the panel from what the
// controller already holds, as a search may be under way or finished by now.
LinkedinInlineSearchResults::LinkedinInlineSearchResults(LinkedinLeadsResultController &ctrl, int searchCount,
                                                         QWidget *parent)
    : QFrame(parent), m_ctrl(&ctrl)
{
    setObjectName(u"inline-search-results-"_s + QString::number(searchCount));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"LinkedinInlineSearchResults{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(10);
    // The header and the selection bar are made once and follow the
    // controller in place, so a poll of the search never takes a link or a
    // button from under the pointer.
    column->addWidget(buildHeader());
    auto *divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(u"background:#E2E8F0;border:none;"_s);
    column->addWidget(divider);
    column->addWidget(buildSelectionBar());
    m_body = new QVBoxLayout;
    column->addLayout(m_body);

    // The panel shows one search's controller; once it is gone (a newer
    // search, the page's route closed) there is nothing left to read.
    connect(m_ctrl, &QObject::destroyed, this, [this] { hide(); });
    // The body is rebuilt too, because with no leads it is the loading flag that decides between
    // the spinner and the failure or empty view. searchFailure has no watch here; its text is read
    // when this watch or the one on leads runs, so it has to be set by then.
    m_ctrl->isLoading.watch(this, [this] {
        refreshProgress();
        rebuildBody();
    });
    m_ctrl->jobStatus.watch(this, [this] { refreshProgress(); });
    m_ctrl->progressPercent.watch(this, [this] { refreshProgress(); });
    m_ctrl->selectedIds.watch(this, [this] {
        refreshSelectAll();
        refreshSelectionBar();
    });
    m_ctrl->leads.watch(this, [this] {
        refreshCount();
        refreshSelectAll();
        rebuildBody();
    });
    refreshCount();
    refreshProgress();
    refreshSelectAll();
    refreshSelectionBar();
    rebuildBody();
}

// Finds the cards at any depth, without the retired ones, which have been detached. The order is
// that of child creation, which after an update in place can differ from the order on screen.
QList<LinkedinResultLeadCard *> LinkedinInlineSearchResults::cards() const
{
    return findChildren<LinkedinResultLeadCard *>();
}

// Empty when no search is running. Until a status arrives it reads "Searching…"; after that, a
// status of "Running" at 40 gives "Running  ·  40%".
QString LinkedinInlineSearchResults::progressText() const
{
    if (!m_ctrl || !m_ctrl->isLoading())
        return {};
    if (m_ctrl->jobStatus().isEmpty())
        return u"Searching…"_s;
    return m_ctrl->jobStatus() + u"  ·  "_s + QString::number(m_ctrl->progressPercent()) + u"%"_s;
}

QWidget *LinkedinInlineSearchResults::buildHeader()
{
    auto *header = new QWidget(this);
    header->setObjectName(u"resultsHeader"_s);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *accent = new QFrame(header);
    accent->setFixedSize(4, 18);
    accent->setStyleSheet(u"background:#22C55E;border-radius:2px;"_s);
    row->addWidget(accent);
    row->addWidget(linkedinPlainLabel(u"Search Results"_s, u"font-size:15px;font-weight:700;color:#1B1B1B;"_s, header));
    m_countPill = addLeadChip(QString(), u"background:#DCFCE7;color:#15803D;font-weight:600;"_s, header);
    m_countPill->setObjectName(u"countPill"_s);
    row->addWidget(m_countPill);
    row->addStretch(1);
    m_progressSpinner = new LoadingSpinner(header);
    m_progressSpinner->setDiameter(14);
    m_progressSpinner->setColor(QColor(0x21, 0x96, 0xF3));
    row->addWidget(m_progressSpinner);
    m_progress = linkedinPlainLabel(QString(), u"color:#677489;font-size:12px;"_s, header);
    m_progress->setObjectName(u"progress"_s);
    row->addWidget(m_progress);
    m_selectAll = new QPushButton(header);
    m_selectAll->setObjectName(u"selectAll"_s);
    m_selectAll->setCursor(Qt::PointingHandCursor);
    m_selectAll->setStyleSheet(u"QPushButton{border:none;color:#2196F3;font-weight:600;font-size:13px;}"_s);
    connect(m_selectAll, &QPushButton::clicked, this, [this] {
        if (m_ctrl)
            m_ctrl->toggleSelectAll();
    });
    row->addWidget(m_selectAll);
    return header;
}

void LinkedinInlineSearchResults::refreshCount()
{
    const bool any = m_ctrl && !m_ctrl->leads.isEmpty();
    m_countPill->setVisible(any);
    if (any)
        m_countPill->setText(QString::number(m_ctrl->leads.size()) + u" leads"_s);
}

void LinkedinInlineSearchResults::refreshProgress()
{
    const bool loading = m_ctrl && m_ctrl->isLoading();
    m_progressSpinner->setVisible(loading);
    m_progress->setVisible(loading);
    m_progress->setText(progressText());
}

// With no leads the button is hidden and its old text left alone; label and icon are set again
// once leads arrive. The constructor watches both selectedIds and leads, since a new lead can turn
// "all selected" false without any change to the selection.
void LinkedinInlineSearchResults::refreshSelectAll()
{
    const bool any = m_ctrl && !m_ctrl->leads.isEmpty();
    m_selectAll->setVisible(any);
    if (!any)
        return;
    const bool all = m_ctrl->allSelected();
    m_selectAll->setText(all ? u"Deselect All"_s : u"Select All"_s);
    app_icon::setIcon(m_selectAll, all ? u"remove_done"_s : u"double_check"_s, 16, QColor(0x21, 0x96, 0xF3));
}

QWidget *LinkedinInlineSearchResults::buildSelectionBar()
{
    m_selectionBar = new QFrame(this);
    m_selectionBar->setObjectName(u"selectionBar"_s);
    m_selectionBar->setStyleSheet(u"QFrame#selectionBar{background:#EFF6FF;border-radius:8px;}"_s);
    auto *row = new QHBoxLayout(m_selectionBar);
    row->setContentsMargins(12, 6, 12, 6);
    m_selectedCount = linkedinPlainLabel(QString(), u"color:#1E40AF;font-weight:600;"_s, m_selectionBar);
    m_selectedCount->setObjectName(u"selectedCount"_s);
    row->addWidget(m_selectedCount);
    row->addStretch(1);
    auto *discard = addLeadCardButton(u"delete"_s, u"Discard"_s, u"#DB0000"_s, {}, u"#FCA5A5"_s, false,
                                      [this] {
                                          if (m_ctrl)
                                              m_ctrl->discardSelected();
                                      }, m_selectionBar);
    discard->setObjectName(u"discardSelected"_s);
    auto *add = addLeadCardButton(u"person_add"_s, u"Add Selected"_s, u"white"_s, u"#2196F3"_s, {}, false,
                                  [this] {
                                      if (m_ctrl)
                                          [[maybe_unused]] auto t = m_ctrl->addSelected();
                                  }, m_selectionBar);
    add->setObjectName(u"addSelected"_s);
    auto *clear = new CustomTextButton(u"Deselect"_s, [this] {
        if (m_ctrl)
            m_ctrl->clearSelection();
    }, m_selectionBar);
    clear->setObjectName(u"deselect"_s);
    // These buttons are created with an Ignored width, which suits the cards but would leave them
    // almost nothing beside this row's stretch. The extra 12 pixels give the label slack, so fit()
    // has less cause to shrink it.
    for (QPushButton *button : {discard, add}) {
        // The bar's buttons take the room their icon and label need.
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button->setMinimumWidth(button->sizeHint().width() + 12);
        row->addWidget(button);
    }
    row->addWidget(clear);
    return m_selectionBar;
}

void LinkedinInlineSearchResults::refreshSelectionBar()
{
    const bool any = m_ctrl && !m_ctrl->selectedIds().isEmpty();
    m_selectionBar->setVisible(any);
    if (any)
        m_selectedCount->setText(QString::number(m_ctrl->selectedIds().size()) + u" selected"_s);
}

// Leads take precedence over everything else, then the loading spinner, then a failure, and last
// the "No results found" view. A failed search that still brought leads therefore shows its cards.
void LinkedinInlineSearchResults::rebuildBody()
{
    if (updateGridInPlace())
        return;
    linkedinRetireWidget(m_bodyContent);
    // The retired widget is about to be deleted, and the return below may leave the body empty, so
    // the pointer must not keep its old value.
    m_bodyContent = nullptr;
    if (!m_ctrl)
        return;
    if (m_ctrl->leads.isEmpty()) {
        m_bodyContent = new QWidget(this);
        auto *column = new QVBoxLayout(m_bodyContent);
        column->setContentsMargins(0, 24, 0, 24);
        if (m_ctrl->isLoading()) {
            auto *spinner = new LoadingSpinner(m_bodyContent);
            spinner->setObjectName(u"bodySpinner"_s);
            spinner->setDiameter(28);
            spinner->setColor(QColor(0x21, 0x96, 0xF3));
            column->addWidget(spinner, 0, Qt::AlignCenter);
        } else if (!m_ctrl->searchFailure().isEmpty()) {
            // The retry action guards its own pointer to the controller, since it may be clicked
            // after a newer search has replaced that controller.
            QPointer<LinkedinLeadsResultController> ctrl(m_ctrl);
            auto *failure = pageFailureView(u"search results"_s, m_ctrl->searchFailure(), [ctrl] {
                if (ctrl)
                    [[maybe_unused]] auto again = ctrl->searchLeads();
            }, m_bodyContent);
            failure->setObjectName(u"searchFailure"_s);
            column->addWidget(failure);
        } else {
            column->addWidget(app_icon::view(u"search_off"_s, 32, QColor(0x94, 0xA3, 0xB8), m_bodyContent), 0,
                              Qt::AlignCenter);
            auto *none = linkedinPlainLabel(u"No results found"_s, u"color:#677489;font-size:14px;"_s, m_bodyContent);
            none->setObjectName(u"noResults"_s);
            none->setAlignment(Qt::AlignCenter);
            column->addWidget(none);
        }
    } else {
        // Cards are children of the grid, so retiring the grid later disposes of all of them
        // together. Their geometry is set when the layout first sizes the grid.
        auto *grid = new AddLeadResultsGrid(this);
        for (const LinkedinLeadModel &lead : m_ctrl->leads)
            grid->addCard(new LinkedinResultLeadCard(*m_ctrl, lead, grid));
        m_bodyContent = grid;
    }
    m_body->addWidget(m_bodyContent);
}

// Returns false when the body is not a grid or there are no leads left to show, and rebuildBody()
// then replaces the content. The grid class has no Q_OBJECT macro, so dynamic_cast is used in
// place of qobject_cast; a null body also yields null.
bool LinkedinInlineSearchResults::updateGridInPlace()
{
    auto *grid = dynamic_cast<AddLeadResultsGrid *>(m_bodyContent);
    if (!grid || !m_ctrl || m_ctrl->leads.isEmpty())
        return false;
    // A poll of the search brings the leads found so far: a card whose lead
    // reads as it did is kept (its hover, its press, its busy Add stay), a
    // new lead gets a card and a gone one loses its card.
    QHash<qint64, LinkedinResultLeadCard *> held;
    // The static casts rely on rebuildBody() and this method putting only LinkedinResultLeadCard
    // objects into the grid. The hash has one slot per id, so the leads need distinct ids.
    for (QWidget *card : grid->cards())
        held.insert(static_cast<LinkedinResultLeadCard *>(card)->leadId(), static_cast<LinkedinResultLeadCard *>(card));
    QList<QWidget *> shown;
    for (const LinkedinLeadModel &lead : m_ctrl->leads) {
        // take() removes the card from held, so whatever remains after the loop belongs to leads
        // that are gone. With cards 1, 2, 3 and leads 2, 3 (changed), 4, card 2 is kept, 3 is
        // replaced, 4 is new and 1 is retired.
        LinkedinResultLeadCard *card = held.take(lead.id);
        if (card && !(card->lead() == lead)) {
            linkedinRetireWidget(card);
            card = nullptr;
        }
        shown.append(card ? card : new LinkedinResultLeadCard(*m_ctrl, lead, grid));
    }
    for (LinkedinResultLeadCard *gone : std::as_const(held))
        linkedinRetireWidget(gone);
    // Must follow before control returns to the event loop: until then the grid's list still names
    // the retired cards, which are deleted there. It also applies the order of the new lead list.
    grid->setCards(shown);
    return true;
}
