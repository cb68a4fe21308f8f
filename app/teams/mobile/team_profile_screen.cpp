/*
 * Draws one team member from the detail state of the teams controller. The constructor starts the
 * load from the route arguments and watches the details, the loading flag and the error; a change
 * in them, like a choice of tab, goes through rebuild(), which empties the column and builds one
 * of four pictures anew. The arguments and the tab index are kept in the screen, so they survive a
 * rebuild, while the widgets inside the column don't and shouldn't be held on to.
 */
#include "app/teams/mobile/team_profile_screen.h"

#include "app/core/link_launcher.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/panels/record_panels.h"
#include "app/teams/teams_controller.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/skeletons/detail_placeholders.h"
#include "app/ui_kit/widgets/layout_clear.h"

#include "platform/router/router.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The position in this list is the tab index used by selectTab, m_tab and the button names. Index
// 0 is the one rebuild() fills with sections, so a new order here changes which label stands over
// them.
const QStringList &teamProfileTabs()
{
    static const QStringList tabs{u"Overview"_s, u"Contacts"_s, u"Deals"_s, u"Activities"_s};
    return tabs;
}

QString teamProfileYesNo(bool on)
{
    return on ? u"Yes"_s : u"No"_s;
}

QString teamProfileDate(const QString &text)
{
    // An empty date stays empty and isn't handed to the formatter.
    return text.isEmpty() ? QString() : formatDate(text);
}

// Stacks one caption and value line per pair, in the order given, inside a titled card. Pairs with
// an empty value are added too, so a section keeps the same lines for every member.
QWidget *teamProfileSection(const QString &title, const QList<std::pair<QString, QString>> &rows)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 0, 16, 12);
    column->setSpacing(10);
    for (const auto &[caption, value] : rows)
        column->addWidget(new LabeledValue(caption, value));
    return new SectionCard(title, body);
}

} // namespace

TeamProfileScreen::TeamProfileScreen(const QVariantMap &arguments, QWidget *parent)
    : QWidget(parent), m_ctrl(TeamsController::findOrPut()), m_arguments(arguments)
{
    setObjectName(u"TeamProfileScreen"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *holder = new QWidget;
    m_column = new QVBoxLayout(holder);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    outer->addWidget(holder, 1);
    // Called before the watches are set, so whatever it changes at once is drawn by the closing
    // rebuild(). m_column must exist by then, as rebuild() fills it.
    m_ctrl.initTeamProfile(m_arguments);
    m_ctrl.teamDetails.watch(this, [this] { rebuild(); });
    m_ctrl.isDetailLoading.watch(this, [this] { rebuild(); });
    m_ctrl.detailError.watch(this, [this] { rebuild(); });
    rebuild();
}

void TeamProfileScreen::selectTab(int index)
{
    // Out-of-range values go to the nearest end: 7 becomes 3 and -1 becomes 0. rebuild() relies on
    // this when it looks the label up with at(m_tab).
    m_tab = std::clamp(index, 0, int(teamProfileTabs().size()) - 1);
    rebuild();
}

// Takes the id from the loaded details, not from the route arguments, and does nothing while there
// are no details or no router.
void TeamProfileScreen::edit()
{
    const auto &details = m_ctrl.teamDetails();
    auto *router = platform::Router::instance();
    if (details && router)
        router->toNamed(u"/add-new-team"_s, {{u"id"_s, details->id}});
}

// The order of the tests matters: loading hides an error or details left from before, an error
// hides details, and the profile is drawn only when the details belong to the member asked for.
// The first three cases return early.
void TeamProfileScreen::rebuild()
{
    clearLayoutLater(m_column);
    const auto bar = [this](const QString &title, bool back, QList<QWidget *> actions = {}) {
        CustomAppBar::Params params;
        params.title = title;
        params.showBackButton = back;
        params.actions = std::move(actions);
        m_column->addWidget(new CustomAppBar(params));
    };
    const auto centred = [this](const QString &text) {
        auto *label = new QLabel(text);
        label->setObjectName(u"teamProfileNote"_s);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(u"color:#677489;font-size:14px;"_s);
        m_column->addWidget(label, 1);
    };
    if (m_ctrl.isDetailLoading()) {
        m_state = u"loading"_s;
        bar(QString(), false);
        m_column->addWidget(new TeamDetailShimmer, 1);
        return;
    }
    if (!m_ctrl.detailError().isEmpty()) {
        m_state = u"error"_s;
        bar(QString(), true);
        centred(m_ctrl.detailError());
        return;
    }
    const auto id = teamsArgumentId(m_arguments);
    const auto &details = m_ctrl.teamDetails();
    // The controller may still hold another member's details: with 7 in the route and 5 loaded,
    // "missing" is shown, not the wrong person. The null tests come before the ids are read.
    if (!id || !details || details->id != *id) {
        m_state = u"missing"_s;
        bar(QString(), true);
        centred(u"Team not found"_s);
        return;
    }
    m_state = u"profile"_s;
    auto *editButton = new QPushButton(u"Edit"_s);
    editButton->setObjectName(u"teamProfileEdit"_s);
    editButton->setFlat(true);
    editButton->setCursor(Qt::PointingHandCursor);
    editButton->setStyleSheet(u"QPushButton{color:#2196F3;font-weight:600;border:none;padding:6px 12px;}"_s);
    connect(editButton, &QPushButton::clicked, this, [this] { edit(); });
    bar(u"Team Member Details"_s, true, {editButton});

    const TeamUser &user = details->user;
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(12);
    column->addWidget(new details_widgets::ContactHeader(user.name, user.email, std::nullopt, true));
    auto *mail = new QPushButton(u"Email"_s);
    mail->setObjectName(u"teamProfileEmail"_s);
    // An address of spaces only counts as none, so the button is greyed out by the :disabled rule
    // below.
    mail->setEnabled(!user.email.trimmed().isEmpty());
    mail->setCursor(Qt::PointingHandCursor);
    mail->setStyleSheet(u"QPushButton{background:white;border:1px solid #2196F3;color:#2196F3;border-radius:18px;"
                        "padding:6px 18px;font-weight:600;}QPushButton:disabled{border-color:#CBD5E1;color:#94A3B8;}"_s);
    // The handler gets its own copy of the address. `user` refers into the controller's details,
    // which may be replaced while this button is still there.
    const QString email = user.email.trimmed();
    connect(mail, &QPushButton::clicked, this, [this, email] { [[maybe_unused]] auto opening = LinkLauncher::email(email, this); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mail);
    buttons->addStretch();
    column->addLayout(buttons);

    auto *tabs = new QHBoxLayout;
    tabs->setSpacing(6);
    for (int i = 0; i < teamProfileTabs().size(); ++i) {
        auto *tab = new QPushButton(teamProfileTabs().at(i));
        tab->setObjectName(u"teamProfileTab_%1"_s.arg(i));
        tab->setCursor(Qt::PointingHandCursor);
        const bool on = i == m_tab;
        tab->setStyleSheet(u"QPushButton{background:%1;color:%2;border:none;border-radius:16px;padding:6px 14px;"
                           "font-weight:600;}"_s.arg(on ? u"#2196F3"_s : u"#EEF2F6"_s, on ? u"white"_s : u"#475569"_s));
        // selectTab() clears the layout this button stands in, so the call is queued until the
        // click has been fully handled. With `this` as its context, the queued call is dropped if
        // the screen goes first.
        connect(tab, &QPushButton::clicked, this, [this, i] {
            QMetaObject::invokeMethod(this, [this, i] { selectTab(i); }, Qt::QueuedConnection);
        });
        tabs->addWidget(tab);
    }
    tabs->addStretch();
    column->addLayout(tabs);

    if (m_tab == 0) {
        column->addWidget(teamProfileSection(
            u"About"_s, {{u"Contact Person"_s, user.name},
                         {u"Email"_s, user.email},
                         {u"Contact"_s, user.contact},
                         {u"Country"_s, details->country},
                         {u"NDA Signed"_s, teamProfileYesNo(user.ndaSigned)},
                         {u"Partnership Agreement"_s, teamProfileYesNo(user.partnershipAgreement)}}));
        // A missing lead count gives an empty value, while a count of zero is shown as "0", so
        // unknown and none stay apart.
        column->addWidget(teamProfileSection(
            u"Data Highlights"_s,
            {{u"Created On"_s, teamProfileDate(details->createdOn)},
             {u"Updated At"_s, teamProfileDate(details->updatedAt)},
             {u"Last Login"_s, user.customLastLogin},
             {u"Assigned Leads"_s, details->leadsCount ? QString::number(*details->leadsCount) : QString()},
             {u"User Type"_s, user.userType}}));
        // "NDA Confirm" reads ndaConfirmed from the details, whereas "NDA Signed" above reads
        // ndaSigned from the user. They are separate fields and may differ.
        column->addWidget(teamProfileSection(u"Business Details"_s, {{u"Business Name"_s, details->businessName},
                                                                      {u"Address"_s, details->address},
                                                                      {u"City"_s, details->city},
                                                                      {u"State"_s, details->state},
                                                                      {u"Country"_s, details->country},
                                                                      {u"Zip Code"_s, details->zipCode},
                                                                      {u"NDA Confirm"_s, teamProfileYesNo(details->ndaConfirmed)}}));
    } else {
        // Reached with m_tab from 1 to 3; tab 2 reads "Deals - coming soon". The label shares its
        // object name with the error and missing notes, so shownState() is what tells these cases
        // apart.
        auto *soon = new QLabel(teamProfileTabs().at(m_tab) + u" - coming soon"_s);
        soon->setObjectName(u"teamProfileNote"_s);
        soon->setAlignment(Qt::AlignCenter);
        soon->setStyleSheet(u"color:#677489;font-size:14px;padding:24px;"_s);
        column->addWidget(soon);
    }
    column->addStretch(1);
    // The scroll area takes ownership of the content here, after its layout has been filled.
    scroll->setWidget(content);
    m_column->addWidget(scroll, 1);
}
