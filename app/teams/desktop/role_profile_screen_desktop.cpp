/*
 * Shows one role on a desktop page, to read or to edit: its card on the left, its name and
 * permission switches in the middle, the totals on the right. The controller's watched values feed
 * m_form; once that is hydrated, rebuildGroups() makes the widgets and refreshMarks() writes the
 * form's state on them. A switch works the other way: it changes m_form first, then refreshMarks()
 * brings every count and switch in line. save() sends the form's body and closes the page when the
 * update succeeds.
 */
#include "app/teams/desktop/role_profile_screen_desktop.h"
#include "app/teams/desktop/team_switch.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/ui_kit/widgets/pill_round.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/lists/panels/page_states.h"
#include "app/ui_kit/widgets/form_label.h"
#include "platform/text/plain_labels.h"

#include "app/core/desktop_nav_controller.h"
#include "app/core/app_base_theme.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/teams/roles_controller.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/message_bar.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/locator/locator.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include "app/lists/controls/form_input_look.h"

#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QToolButton>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// How long the window's message bar shows the page's messages.
constexpr int kMessageMs = 4000;

RolesController &roleProfileController()
{
    return RolesController::findOrPut();
}

QWidget *roleProfileCard(const QString &name)
{
    auto *card = new QWidget;
    card->setObjectName(name);
    // The rule is bound to the object name, so the border and the rounding stay on the card and do
    // not pass down to the widgets inside it.
    card->setStyleSheet(u"#%1{background:white;border:1px solid #E5E7EB;border-radius:10px;}"_s.arg(name));
    return card;
}

QLabel *roleProfileText(const QString &text, const QString &style)
{
    auto *label = platform::plainLabel(text);
    label->setStyleSheet(style);
    label->setWordWrap(true);
    return label;
}

QCheckBox *roleProfileSwitch(bool on, bool enabled)
{
    auto *box = new TeamSwitch;
    // The state is set before the caller connects anything to the box, so the starting value does
    // not arrive as a toggle.
    box->setChecked(on);
    box->setEnabled(enabled);
    return box;
}

// The profile card's head: a band in a blue gradient and, over its lower
// edge, a blue disc with the administrator's shield in white.
class RoleProfileCover : public QWidget
{
public:
    RoleProfileCover()
    {
        setObjectName(u"roleCover"_s);
        // Room for the band, the half of the disc that hangs below it and the white ring: 72 + 32
        // + 4 = 108. The ring ends at 72 + 32 + 3 = 107, so it is not cut at the bottom.
        setFixedHeight(kBand + kAvatar / 2 + 4);
        app_icon::markIcon(this, u"admin_shield"_s);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient blue(0, 0, width(), kBand);
        blue.setColorAt(0, QColor(0x2196F3));
        blue.setColorAt(1, QColor(0x90CAF9));
        QPainterPath band;
        // The rounded shape is 10 taller than the band and is then cut at the band's height. That
        // removes its lower corners, so only the upper two look round, matching the card's own
        // radius.
        band.addRoundedRect(QRectF(0, 0, width(), kBand + 10), 10, 10);
        QPainterPath clip;
        clip.addRect(QRectF(0, 0, width(), kBand));
        painter.fillPath(band.intersected(clip), blue);
        // Centred across the width, with its middle on the band's lower edge, and 3 wider than the
        // disc on each side. At a width of 200 the left edge is (200 - 64) / 2 - 3 = 65 and the
        // top is 72 - 32 - 3 = 37.
        const QRectF ring((width() - kAvatar) / 2.0 - 3, kBand - kAvatar / 2.0 - 3, kAvatar + 6, kAvatar + 6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(ring);
        const QRectF disc = ring.adjusted(3, 3, -3, -3);
        painter.setBrush(QColor(0x2196F3));
        painter.drawEllipse(disc);
        // Insets of 16 leave the shield a square of 64 - 32 = 32 inside the disc.
        app_icon::paint(painter, disc.adjusted(16, 16, -16, -16), u"admin_shield"_s, Qt::white);
    }

private:
    static constexpr int kBand = 72;
    static constexpr int kAvatar = 64;
};

// A chip with a small icon before its text.
QWidget *roleProfileIconChip(const QString &icon, const QString &text, const QString &name)
{
    auto *chip = new QWidget;
    chip->setObjectName(name);
    chip->setAttribute(Qt::WA_StyledBackground);
    chip->setStyleSheet(u"#%1{background:#EFF6FF;border-radius:10px;}"_s.arg(name));
    keepPillRound(chip, 10);
    auto *line = new QHBoxLayout(chip);
    line->setContentsMargins(8, 2, 8, 2);
    line->setSpacing(4);
    line->addWidget(app_icon::view(icon, 12, QColor(0x1D4ED8)));
    auto *label = platform::plainLabel(text);
    label->setStyleSheet(u"color:#1D4ED8;font-weight:600;background:transparent;"_s);
    line->addWidget(label);
    return chip;
}

// Scrolls up and down only: what is inside takes the width it is given.
QScrollArea *roleProfileScroll(QWidget *inside)
{
    auto *scroll = new QScrollArea;
    scroll->setWidget(inside);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

// A one-line text as wide as it is where there is room, cut with "…" where
// not, and shown whole on hover while cut.
ElidedLabel *roleProfileLine(const QString &text, const QString &style = {})
{
    auto *label = new ElidedLabel(text);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    if (!style.isEmpty())
        label->setStyleSheet(style);
    return label;
}

// A label on the left and its value on the right, on one line.
QWidget *roleProfileRow(const QString &label, QWidget *value)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    // The caption has the stretch and the value has none, so the value keeps its own width and the
    // caption is what gets shortened in a narrow column.
    line->addWidget(roleProfileLine(label, u"color:#6B7280;"_s), 1);
    line->addWidget(value, 0, Qt::AlignRight);
    return row;
}

QLabel *roleProfileChip(const QString &text)
{
    auto *chip = new QLabel(text);
    chip->setObjectName(u"roleCountChip"_s);
    // The look is the chip's own, not tied to its name: a chip renamed for
    // its place (the select-all count) keeps it.
    chip->setStyleSheet(u"background:#EFF6FF;color:#1D4ED8;border-radius:10px;padding:2px 8px;font-weight:600;"_s);
    keepPillRound(chip, 10);
    return chip;
}

QLabel *roleProfileCardTitle(const QString &text)
{
    return roleProfileText(text, u"font-size:15px;font-weight:600;color:#111827;"_s);
}

// The permission tiles of one group: two a row while every tile's name fits
// its half of the row, otherwise each tile has the row to itself, so that a
// name is cut only where even the whole row is too narrow for it.
class RoleProfilePermissionGrid : public QWidget
{
public:
    RoleProfilePermissionGrid() : m_grid(new QGridLayout(this))
    {
        setObjectName(u"rolePermissionGrid"_s);
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setSpacing(12);
        m_grid->setColumnStretch(0, 1);
        m_grid->setColumnStretch(1, 1);
    }

    void addTile(QWidget *tile)
    {
        m_tiles.append(tile);
        // The tile is already in the list, so its index is the size less one. With two columns the
        // third tile has index 2 and goes to row 1, column 0.
        m_grid->addWidget(tile, int((m_tiles.size() - 1) / m_columns), int((m_tiles.size() - 1) % m_columns));
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // The column count depends on the width alone once the tiles are in, so it is worked out
        // again at each resize, after the base class has handled the event.
        place(fittingColumns());
    }

private:
    int fittingColumns() const
    {
        // The width of one tile when two share a row: at 412 wide with a spacing of 12 it is 200.
        // One tile that asks for 201 is enough to put the whole group in a single column, so the
        // tiles of a group stay aligned.
        const int half = (width() - m_grid->horizontalSpacing()) / 2;
        for (const QWidget *tile : m_tiles) {
            if (tile->sizeHint().width() > half)
                return 1;
        }
        return 2;
    }

    void place(int columns)
    {
        // Most resizes do not change the count; leaving here spares taking every tile out of the
        // grid and putting it back while a window is dragged wider.
        if (columns == m_columns)
            return;
        m_columns = columns;
        // Each tile leaves its old cell before any gets a new one. removeWidget() only takes it
        // out of the layout: the tile stays a child of the grid and keeps its switch and
        // connections.
        for (QWidget *tile : m_tiles)
            m_grid->removeWidget(tile);
        for (qsizetype i = 0; i < m_tiles.size(); ++i)
            m_grid->addWidget(m_tiles[i], int(i / columns), int(i % columns));
        m_grid->setColumnStretch(0, 1);
        // In a single column the second one must lose its stretch. Otherwise that empty column
        // would still claim half of the width and the names would be cut for no gain.
        m_grid->setColumnStretch(1, columns == 2 ? 1 : 0);
    }

    QGridLayout *m_grid;
    QList<QWidget *> m_tiles;
    int m_columns = 2;
};

// A group card's header: a click anywhere on it that no control inside
// takes (the bar, the count, the caption, the space between) opens or
// closes the group, as its title and arrow do.
class RoleGroupHeader : public QWidget
{
public:
    explicit RoleGroupHeader(std::function<void()> onClick) : m_onClick(std::move(onClick))
    {
        setObjectName(u"roleGroupHeader"_s);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // A plain QWidget ignores a press and passes it on to its parent. Accepting the left
        // button here makes this header the one that gets the release as well; other buttons still
        // go on to the parent.
        event->setAccepted(event->button() == Qt::LeftButton);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The release counts only inside the header, so a press can be taken back by dragging off
        // it, as with a button.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onClick)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

// Builds the three columns once, then asks for the role and watches the controller. The mode is
// fixed here: a page made for reading has no Save, no "Select all" and no enabled switch, and
// other methods rely on m_editMode matching that.
RoleProfileScreenDesktop::RoleProfileScreenDesktop(qint64 id, bool isEditMode, QWidget *parent)
    : QWidget(parent), m_ctrl(roleProfileController()), m_editMode(isEditMode), m_form(id)
{
    setObjectName(kPageId);
    m_states = new QStackedLayout(this);
    m_loading = pageLoadingView({.diameter = 32});
    m_error = new QWidget;
    auto *errorColumn = new QVBoxLayout(m_error);
    errorColumn->addStretch();
    m_errorText = roleProfileText(QString(), u"color:#B91C1C;font-size:14px;"_s);
    m_errorText->setAlignment(Qt::AlignCenter);
    errorColumn->addWidget(m_errorText);
    auto *retry = new QPushButton(u"Retry"_s);
    retry->setObjectName(u"roleRetry"_s);
    connect(retry, &QPushButton::clicked, this, [this] {
        // The role is always asked for again, the catalogue only while there is none. Both are
        // needed before the switches can be drawn, so a retry has to cover whichever of them
        // failed.
        [[maybe_unused]] auto loading = m_ctrl.fetchRoleById(m_form.roleId());
        if (m_ctrl.availablePermissions.isEmpty())
            [[maybe_unused]] auto catalogue = m_ctrl.fetchAllPermissions();
    });
    errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
    errorColumn->addStretch();

    m_formPage = new QWidget;
    auto *columns = new QHBoxLayout(m_formPage);
    columns->setContentsMargins(16, 16, 16, 16);
    columns->setSpacing(16);

    // Left: the profile and the snapshot.
    auto *left = new QWidget;
    auto *leftColumn = new QVBoxLayout(left);
    auto *profile = roleProfileCard(u"roleProfileCard"_s);
    auto *profileColumn = new QVBoxLayout(profile);
    profileColumn->setContentsMargins(0, 0, 0, 14);
    profileColumn->setSpacing(6);
    profileColumn->addWidget(new RoleProfileCover);
    // At most two lines, the second cut with "…".
    auto *title = new ElidedLabel;
    title->setObjectName(u"roleProfileName"_s);
    title->setMaxLines(2);
    title->setStyleSheet(u"font-size:16px;font-weight:600;color:#111827;"_s);
    title->setAlignment(Qt::AlignHCenter);
    title->setContentsMargins(12, 0, 12, 0);
    m_title = title;
    profileColumn->addWidget(m_title);
    auto *caption = roleProfileText(u"Permission Role"_s, u"color:#6B7280;"_s);
    caption->setAlignment(Qt::AlignHCenter);
    profileColumn->addWidget(caption);
    auto *idLine = new QHBoxLayout;
    idLine->setSpacing(4);
    idLine->addStretch();
    idLine->addWidget(app_icon::view(u"tag"_s, 14, QColor(0x6B7280)));
    auto *idText = platform::plainLabel(u"Role ID: "_s + QString::number(id));
    idText->setObjectName(u"roleIdText"_s);
    idText->setStyleSheet(u"color:#6B7280;"_s);
    idLine->addWidget(idText);
    idLine->addStretch();
    profileColumn->addLayout(idLine);
    leftColumn->addWidget(profile);
    auto *snapshot = roleProfileCard(u"roleSnapshotCard"_s);
    auto *snapshotColumn = new QVBoxLayout(snapshot);
    snapshotColumn->addWidget(roleProfileCardTitle(u"Role Snapshot"_s));
    snapshotColumn->addWidget(
        roleProfileRow(u"Access mode"_s, isEditMode ? roleProfileIconChip(u"edit"_s, u"Editable"_s, u"roleAccessMode"_s)
                                                    : roleProfileIconChip(u"lock"_s, u"Read only"_s, u"roleAccessMode"_s)));
    // The count chips start empty and are kept as members, because refreshMarks() fills them once
    // the form is hydrated. Until then the form page is not on show, so nobody sees them blank.
    m_snapshotGranted = roleProfileChip(QString());
    snapshotColumn->addWidget(roleProfileRow(u"Permissions granted"_s, m_snapshotGranted));
    m_snapshotGroups = roleProfileChip(QString());
    snapshotColumn->addWidget(roleProfileRow(u"Permission groups"_s, m_snapshotGroups));
    leftColumn->addWidget(snapshot);
    leftColumn->addStretch();
    auto *leftScroll = roleProfileScroll(left);
    leftScroll->setFixedWidth(280);
    columns->addWidget(leftScroll);

    // Middle: the form.
    auto *middle = roleProfileCard(u"roleFormCard"_s);
    auto *middleColumn = new QVBoxLayout(middle);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(8);
    bar->addWidget(app_icon::view(u"shield"_s, 20, QColor(0x21, 0x96, 0xF3)));
    bar->addWidget(roleProfileText(isEditMode ? u"Edit Role"_s : u"View Role"_s, u"font-size:15px;font-weight:600;"_s));
    bar->addStretch();
    auto *close = new QPushButton(u"Close"_s);
    close->setObjectName(u"roleClose"_s);
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, [] {
        // The navigation controller is looked up at the click and may not be registered; then the
        // button does nothing.
        if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>())
            nav->pop();
    });
    bar->addWidget(close);
    // The Save button and the watch that uses it are made together. In a page made for reading,
    // neither exists, so the busy callback cannot run without a button.
    if (isEditMode) {
        m_save = new QPushButton(u"Save"_s);
        m_save->setObjectName(u"roleSave"_s);
        AppBaseTheme::markPrimary(m_save);
        connect(m_save, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto saving = save(); });
        bar->addWidget(m_save);
        m_ctrl.isUpdating.watch(this, [this](bool busy) {
            setButtonBusy(m_save, busy, u"Save"_s);
        });
    }
    middleColumn->addLayout(bar);
    middleColumn->addWidget(roleProfileText(u"Role Details"_s, u"font-weight:600;"_s));
    middleColumn->addWidget(requiredCaptionLabel(u"Name"_s, true));
    m_name = new QLineEdit;
    m_name->setReadOnly(!isEditMode);
    // The desktop forms' field look, on grey while it cannot be edited.
    m_name->setStyleSheet(errorMarkingInputLook()
                          + (isEditMode ? QString() : u"QLineEdit{background:#F3F4F6;}"_s));
    // textEdited comes only from the user's typing, not from setText(). So filling the field in
    // maybeHydrate() does not mark the name as edited; connecting textChanged instead would.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_form.name = text;
        m_form.edited.mark(u"name"_s);
    });
    middleColumn->addWidget(m_name);
    middleColumn->addWidget(roleProfileText(isEditMode ? u"Set Permissions"_s : u"Permissions"_s, u"font-weight:600;"_s));
    auto *notice = new QWidget;
    notice->setObjectName(u"roleNotice"_s);
    notice->setAttribute(Qt::WA_StyledBackground);
    notice->setStyleSheet(u"#roleNotice{background:#ECFDF5;border-radius:6px;}"_s);
    auto *noticeLine = new QHBoxLayout(notice);
    noticeLine->setContentsMargins(10, 8, 10, 8);
    noticeLine->setSpacing(8);
    noticeLine->addWidget(app_icon::view(u"info"_s, 16, QColor(0x047857)), 0, Qt::AlignTop);
    noticeLine->addWidget(roleProfileText(
        u"Some permissions are assigned by default as they are essential for the system to function properly."_s,
        u"color:#047857;background:transparent;"_s), 1);
    middleColumn->addWidget(notice);
    auto *groupsHolder = new QWidget;
    groupsHolder->setObjectName(u"roleGroups"_s);
    groupsHolder->setStyleSheet(u"#roleGroups{background:white;}"_s);
    m_groups = new QVBoxLayout(groupsHolder);
    m_groups->setSpacing(12);
    // The stretch gives the groups all the height the fixed parts above leave. They scroll on
    // their own, while the name and the Save button stay in view.
    middleColumn->addWidget(roleProfileScroll(groupsHolder), 1);
    // Only the middle column stretches; the side columns are fixed at 280 each, so a wider window
    // gives its extra room to the form.
    columns->addWidget(middle, 1);

    // Right: the totals and the count of each group.
    auto *right = new QWidget;
    auto *rightColumn = new QVBoxLayout(right);
    auto *summary = roleProfileCard(u"roleSummaryCard"_s);
    auto *summaryColumn = new QVBoxLayout(summary);
    summaryColumn->addWidget(roleProfileCardTitle(u"Access Summary"_s));
    m_summaryGranted = roleProfileChip(QString());
    summaryColumn->addWidget(roleProfileRow(u"Permissions granted"_s, m_summaryGranted));
    m_summaryGroups = roleProfileChip(QString());
    summaryColumn->addWidget(roleProfileRow(u"Permission groups"_s, m_summaryGroups));
    m_summaryTotal = roleProfileChip(QString());
    summaryColumn->addWidget(roleProfileRow(u"Total available"_s, m_summaryTotal));
    rightColumn->addWidget(summary);
    auto *breakdown = roleProfileCard(u"roleBreakdownCard"_s);
    auto *breakdownColumn = new QVBoxLayout(breakdown);
    breakdownColumn->addWidget(roleProfileCardTitle(u"Group Breakdown"_s));
    m_breakdown = new QVBoxLayout;
    m_breakdown->setSpacing(2);
    breakdownColumn->addLayout(m_breakdown);
    rightColumn->addWidget(breakdown);
    rightColumn->addStretch();
    auto *rightScroll = roleProfileScroll(right);
    rightScroll->setFixedWidth(280);
    columns->addWidget(rightScroll);

    m_states->addWidget(m_loading);
    m_states->addWidget(m_error);
    m_states->addWidget(m_formPage);

    // The order matters here. The requests are started, the watches are set up for what comes
    // later, and the direct calls at the end take in a role and catalogue the controller already
    // holds, so a page opened again need not wait for a change to be filled.
    m_ctrl.selectedRoleId.set(id);
    [[maybe_unused]] auto loading = m_ctrl.fetchRoleById(id);
    if (m_ctrl.availablePermissions.isEmpty())
        [[maybe_unused]] auto catalogue = m_ctrl.fetchAllPermissions();
    m_ctrl.roleDetail.watch(this, [this] { maybeHydrate(); });
    m_ctrl.availablePermissions.watch(this, [this] {
        maybeHydrate();
        // The first hydration has just run rebuildGroups(), which stores the catalogue it drew, so
        // the comparison is then equal and the groups are not built twice. Only a catalogue that
        // differs from the one on show is drawn again.
        if (m_form.isHydrated() && m_ctrl.availablePermissions() != m_shownCatalogue)
            rebuildGroups();
    });
    m_ctrl.detailError.watch(this, [this] { showState(); });
    m_ctrl.permissionsError.watch(this, [this] { showState(); });
    m_ctrl.isDetailLoading.watch(this, [this] { ensureOwnRole(); });
    maybeHydrate();
    showState();
}

// The answer is read from the widget on top, so there is no second record of the state to keep in
// step with showState().
QString RoleProfileScreenDesktop::shownState() const
{
    if (m_states->currentWidget() == m_formPage)
        return u"form"_s;
    return m_states->currentWidget() == m_error ? u"error"_s : u"loading"_s;
}

void RoleProfileScreenDesktop::ensureOwnRole()
{
    // A load of another role that ran when this page opened kept this one's
    // from starting: it is asked for once that one ends.
    if (m_ctrl.isDetailLoading() || m_form.isHydrated())
        return;
    const auto &role = m_ctrl.roleDetail();
    // Asks again only if the controller holds no role or another one: with 7 for this page and 3
    // loaded, 7 is fetched. If 7 is there and just the catalogue is late, nothing is sent. The
    // error test ends the chain, since a failing load would otherwise start the next one each time
    // it finished.
    if ((!role || role->id != m_form.roleId()) && m_ctrl.detailError().isEmpty())
        [[maybe_unused]] auto loading = m_ctrl.fetchRoleById(m_form.roleId());
}

// Called when either the role or the catalogue changes, as either may arrive last. The form
// decides whether it can be filled now; when it says no, the widgets are left alone, so a later
// change in the controller does not overwrite a name being typed.
void RoleProfileScreenDesktop::maybeHydrate()
{
    if (!m_form.maybeHydrate(m_ctrl.roleDetail(), m_ctrl.availablePermissions()))
        return;
    m_name->setText(m_form.name);
    // The heading is set from the loaded name and is not tied to the field, so it keeps that name
    // while the user types another.
    m_title->setText(m_form.name.trimmed().isEmpty() ? u"—"_s : m_form.name);
    rebuildGroups();
    showState();
}

// Picks the page by a fixed priority. A hydrated form comes first, so an error that turns up later
// does not take away a form the user may be working in. The role's own error comes before the
// catalogue's, and a catalogue error counts only while the catalogue is empty. With no form and no
// error, the page is still loading.
void RoleProfileScreenDesktop::showState()
{
    if (m_form.isHydrated())
        m_states->setCurrentWidget(m_formPage);
    else if (!m_ctrl.detailError().isEmpty()) {
        m_errorText->setText(m_ctrl.detailError());
        m_states->setCurrentWidget(m_error);
    } else if (!m_ctrl.permissionsError().isEmpty() && m_ctrl.availablePermissions.isEmpty()) {
        // The role's switches cannot be read without the catalogue.
        m_errorText->setText(m_ctrl.permissionsError());
        m_states->setCurrentWidget(m_error);
    } else {
        m_states->setCurrentWidget(m_loading);
    }
}

// Builds a card for each group in the middle and a matching row in the breakdown. The switches all
// start off and the chips empty; the selection and the open groups live in m_form, so they survive
// the rebuild and refreshMarks() puts them back at the end.
void RoleProfileScreenDesktop::rebuildGroups()
{
    // A new catalogue draws the groups again where the reader has them.
    const ColumnRefill refillGroups(m_groups);
    const ColumnRefill refillBreakdown(m_breakdown);
    // These point into the widgets being replaced, so they are dropped before anything can use
    // them. The two "select all" pointers stay null in a page made for reading, which
    // refreshMarks() allows for.
    m_cards.clear();
    m_allCaption = nullptr;
    m_allSwitch = nullptr;
    const QList<AvailablePermission> &catalogue = m_ctrl.availablePermissions();
    // Remembered for the catalogue's watch, which compares against it to tell whether the groups
    // need drawing again.
    m_shownCatalogue = catalogue;
    const QList<RolePermissionGroup> groups = role_profile::groupedCatalog(catalogue);

    if (m_editMode) {
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setSpacing(8);
        line->addWidget(roleProfileLine(u"Select All Permissions"_s, u"font-weight:600;color:#111827;"_s));
        m_allCaption = roleProfileChip(QString());
        m_allCaption->setObjectName(u"roleAllCount"_s);
        line->addWidget(m_allCaption);
        line->addStretch();
        line->addWidget(roleProfileText(u"Select all"_s, u"color:#6B7280;"_s));
        m_allSwitch = roleProfileSwitch(false, true);
        m_allSwitch->setObjectName(u"roleSelectAll"_s);
        m_allSwitch->setAccessibleName(u"Select all"_s);
        connect(m_allSwitch, &QCheckBox::toggled, this, [this](bool on) { toggleAll(on); });
        line->addWidget(m_allSwitch);
        m_groups->addWidget(row);
    }
    for (const RolePermissionGroup &group : groups) {
        GroupCard view;
        view.group = group;
        auto *card = roleProfileCard(u"roleGroup_"_s + group.key);
        auto *cardColumn = new QVBoxLayout(card);
        const QString key = group.key;
        // Removing the key tells whether the group was open: removeAll() gives the number removed,
        // so 0 means it was closed and the key is added. For an open group it gives 1, the key is
        // gone and the group closes.
        const auto flip = [this, key] {
            if (!m_form.expanded.removeAll(key))
                m_form.expanded.append(key);
            refreshMarks();
        };
        auto *headerRow = new RoleGroupHeader(flip);
        auto *header = new QHBoxLayout(headerRow);
        header->setContentsMargins(0, 0, 0, 0);
        header->setSpacing(8);
        auto *bar = new QWidget;
        bar->setObjectName(u"roleGroupBar"_s);
        bar->setFixedSize(4, 18);
        bar->setStyleSheet(u"#roleGroupBar{background:#2196F3;border-radius:2px;}"_s);
        header->addWidget(bar);
        // In a button's text "&" marks a shortcut letter, so the label goes through mnemonicSafe()
        // first. The labels that show permission names need no such step here.
        view.title = new QPushButton(platform::mnemonicSafe(group.label));
        view.title->setObjectName(u"roleGroupTitle"_s);
        view.title->setFlat(true);
        view.title->setCursor(Qt::PointingHandCursor);
        view.title->setStyleSheet(u"QPushButton{text-align:left;font-weight:600;border:none;color:#111827;background:white;}"_s);
        connect(view.title, &QPushButton::clicked, this, flip);
        header->addWidget(view.title);
        view.countChip = roleProfileChip(QString());
        view.countChip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        header->addWidget(view.countChip, 0, Qt::AlignVCenter);
        header->addStretch(1);
        if (m_editMode) {
            header->addWidget(roleProfileText(u"Select all"_s, u"color:#6B7280;"_s));
            view.groupSwitch = roleProfileSwitch(false, true);
            view.groupSwitch->setAccessibleName(u"Select all"_s);
            // The group is captured as a copy, because the loop's list ends with this method while
            // the switch lives on. The same goes for the key and the permission ids captured by
            // the other handlers.
            connect(view.groupSwitch, &QCheckBox::toggled, this, [this, group](bool on) {
                m_form.toggleGroup(group, on);
                refreshMarks();
            });
            header->addWidget(view.groupSwitch);
        }
        view.arrow = new QToolButton;
        view.arrow->setObjectName(u"groupArrow"_s);
        view.arrow->setAutoRaise(true);
        // The arrow clicks the title instead of calling flip itself, so there is one path for
        // both. Connecting it to flip as well would open and close the group in one click.
        connect(view.arrow, &QToolButton::clicked, view.title, &QPushButton::click);
        header->addWidget(view.arrow);
        cardColumn->addWidget(headerRow);
        auto *grid = new RoleProfilePermissionGrid;
        view.grid = grid;
        for (const AvailablePermission &permission : group.permissions) {
            // The name takes what the card leaves beside the switch.
            auto *tile = new QFrame;
            tile->setObjectName(u"rolePermission"_s);
            auto *tileLine = new QHBoxLayout(tile);
            tileLine->setContentsMargins(10, 8, 10, 8);
            ElidedLabel *name = roleProfileLine(permission.name, u"color:#1F2937;"_s);
            name->setObjectName(u"rolePermissionName"_s);
            tileLine->addWidget(name, 1);
            // Outside edit mode the switches are disabled but still show which permissions the
            // role has.
            auto *box = roleProfileSwitch(false, m_editMode);
            box->setObjectName(u"rolePermissionSwitch"_s);
            box->setAccessibleName(permission.name);
            const qint64 permissionId = permission.id;
            connect(box, &QCheckBox::toggled, this, [this, permissionId](bool checked) {
                togglePermission(permissionId, checked);
            });
            tileLine->addWidget(box);
            grid->addTile(tile);
            view.tiles.append({permission.id, tile, box});
        }
        cardColumn->addWidget(grid);
        m_groups->addWidget(card);
        view.breakdownChip = roleProfileChip(QString());
        m_breakdown->addWidget(roleProfileRow(group.label, view.breakdownChip));
        // Added last, when the chips, switches, grid and tiles are all set: the list takes a copy,
        // so a field filled in after this line would not reach refreshMarks().
        m_cards.append(view);
    }
    // Takes up the spare height below the last card, so that a few closed groups stay at the top
    // and are not spread over the column.
    m_groups->addStretch();
    if (groups.isEmpty())
        m_breakdown->addWidget(roleProfileText(u"No permission groups available."_s, u"color:#6B7280;"_s));
    refreshMarks();
}

// Writes the form's state on all the counts, switches, arrows and tiles, and reads nothing back
// from them. Whatever changes the selection or the open groups must call it afterwards, or the
// columns would disagree.
void RoleProfileScreenDesktop::refreshMarks()
{
    const auto setChecked = [](QCheckBox *box, bool on) {
        if (!box || box->isChecked() == on)
            return;
        // Signals are held back while a switch is set from the form. Without it, turning off one
        // permission of a full group of three would set the group's switch off, its toggled
        // handler would run toggleGroup() with false, and the other two would be asked off as
        // well.
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    };
    const int total = int(m_ctrl.availablePermissions().size());
    const int granted = int(m_form.selected.size());
    m_snapshotGranted->setText(u"%1 / %2"_s.arg(QString::number(granted), QString::number(total)));
    m_snapshotGroups->setText(QString::number(m_cards.size()));
    m_summaryGranted->setText(u"%1 of %2"_s.arg(QString::number(granted), QString::number(total)));
    m_summaryGroups->setText(QString::number(m_cards.size()));
    m_summaryTotal->setText(QString::number(total));
    if (m_allCaption)
        m_allCaption->setText(u"%1/%2 selected"_s.arg(QString::number(granted), QString::number(total)));
    // On only when something is granted and it covers the catalogue: 12 of 12 is on, 11 of 12 is
    // off. The first test keeps the switch off for 0 of 0, which the second alone would count as
    // complete.
    setChecked(m_allSwitch, granted >= 1 && granted >= total);
    for (const GroupCard &view : m_cards) {
        const int in = m_form.grantedIn(view.group);
        const QString count = u"%1/%2"_s.arg(QString::number(in), QString::number(view.group.permissions.size()));
        view.countChip->setText(count);
        view.breakdownChip->setText(count);
        // A partly granted group shows its switch off, so the next click on it asks for the whole
        // group. The first test keeps an empty group off.
        setChecked(view.groupSwitch, in > 0 && in == view.group.permissions.size());
        const bool open = m_form.expanded.contains(view.group.key);
        // The icon is set only when the state changes. A new arrow has no "open" property, which
        // reads as false and looks like a closed group that needs no change; the null icon test is
        // what gives it its first picture.
        if (view.arrow->property("open").toBool() != open || view.arrow->icon().isNull()) {
            view.arrow->setProperty("open", open);
            app_icon::setIcon(view.arrow, open ? u"arrow_up"_s : u"arrow_down"_s, 18, QColor(0xFF6B7280));
        }
        view.grid->setVisible(open);
        for (const PermissionTile &tile : view.tiles) {
            const bool on = m_form.selected.contains(tile.id);
            setChecked(tile.box, on);
            const QString look = u"#rolePermission{background:%1;border:1px solid %2;border-radius:6px;}"_s.arg(
                on ? u"#EFF6FF"_s : (m_editMode ? u"white"_s : u"#F9FAFB"_s), on ? u"#2196F3"_s : u"#E5E7EB"_s);
            // Setting a style sheet makes Qt work out the widget's style again, even for the same
            // text. The comparison limits that to tiles whose look has changed, since each click
            // passes through all of them.
            if (tile.tile->styleSheet() != look)
                tile.tile->setStyleSheet(look);
        }
    }
}

void RoleProfileScreenDesktop::togglePermission(qint64 id, bool on)
{
    // The switches are disabled in a page made for reading; the test here keeps the form unchanged
    // even if the method is reached in another way.
    if (!m_editMode)
        return;
    m_form.togglePermission(id, on);
    refreshMarks();
}

void RoleProfileScreenDesktop::toggleAll(bool on)
{
    if (!m_editMode)
        return;
    m_form.toggleAll(m_ctrl.availablePermissions(), on);
    // The switch ends up showing what the form now holds, not simply what was clicked: if the form
    // does not have every permission selected, it goes back to off.
    refreshMarks();
}

// Gives true only when the update went through. A page made for reading and a blank name both give
// false before anything is sent.
QCoro::Task<bool> RoleProfileScreenDesktop::save()
{
    if (!m_editMode)
        co_return false;
    m_form.name = m_name->text();
    // Trimming serves the test only: a name of spaces is refused, while any other goes into the
    // form as typed, with its outer spaces.
    if (m_form.name.trimmed().isEmpty()) {
        showMessageBar(this, u"Role name is required"_s, kMessageMs);
        co_return false;
    }
    const edit_body::EditBody body = m_form.body();
    const qint64 id = m_form.roleId();
    // The page can be closed while the request is under way, and the coroutine still resumes
    // afterwards. What is needed then is kept in locals, and the page and the controller are held
    // through pointers that turn null when their object is deleted.
    const QPointer<RoleProfileScreenDesktop> self(this);
    const QPointer<RolesController> ctrl(&m_ctrl);
    const bool ok = co_await m_ctrl.updateRole(id, body);
    // Nothing of the page may be touched before this test, members included. The result still goes
    // to the caller when the page is gone.
    if (!self)
        co_return ok;
    // The window's message bar, which outlives this page when it closes. A
    // refusal tells the server's reason ("group with this name already exists.").
    const QString reason = ok || !ctrl ? QString() : ctrl->errorMessage();
    showMessageBar(this,
                   ok                 ? u"Role updated"_s
                   : reason.isEmpty() ? u"Failed to update role"_s
                                      : u"Failed to update role: "_s + reason,
                   kMessageMs);
    // A failed update leaves the page open with everything the user entered, ready for another
    // try. The pop comes after the message because it may close this page, which showMessageBar()
    // is given as its starting point.
    if (ok) {
        if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>())
            nav->pop();
    }
    co_return ok;
}
