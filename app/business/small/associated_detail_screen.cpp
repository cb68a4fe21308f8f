/*
 * Shows one account's profile as a page that moves between four states: loading, error, empty and
 * profile. The constructor settles the kind, tabs and source, and each change the source then
 * reports runs rebuild(), which reads everything afresh and keeps no copy of the record. It either
 * replaces the whole layout with a bar and a placeholder or message, or passes the view to
 * showProfile(). There three kept sections are each given a key of the texts they show, so an
 * unchanged key leaves a section alone. m_scroll doubles as the sign that the profile's frame
 * stands.
 */
#include "app/business/small/associated_detail_screen.h"
#include "platform/text/plain_labels.h"

#include "app/contact_actions/contact_actions.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/lists/controls/whatsapp_button.h"
#include "app/lists/panels/record_panels.h"
#include "app/ui_kit/skeletons/detail_placeholders.h"
#include "app/ui_kit/widgets/kept_section.h"
#include "app/ui_kit/widgets/layout_clear.h"

#include "platform/router/router.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

// Members are initialised in the order the header declares them, and m_tabs and m_source both read
// m_kind, so m_kind must stay declared before them.
AssociatedDetailScreen::AssociatedDetailScreen(const QVariantMap &arguments, const QString &routeName, QWidget *parent)
    : QWidget(parent), m_arguments(arguments), m_kind(AssociatedProfileSources::detectKind(arguments, routeName)),
      m_tabs(AssociatedProfileSources::tabsOf(m_kind)), m_source(AssociatedProfileSources::make(m_kind))
{
    setObjectName(u"AssociatedDetailScreen"_s);
    // A child widget paints its palette's Window colour only with this on.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    setPalette(palette);
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);
    // A kind without a registered factory has no source: nothing is opened or watched, and
    // rebuild() ends on the "not found" line.
    if (m_source) {
        // What open() changes at once, before the watch is set, is picked up by the rebuild() that
        // ends the constructor.
        m_source->open(arguments);
        m_source->watch(this, [this] { rebuild(); });
    }
    rebuild();
}

void AssociatedDetailScreen::selectTab(int index)
{
    // With four tabs only 0 to 3 pass. Choosing the current tab again stops here too, which also
    // ends any echo from the tab bar.
    if (index < 0 || index >= m_tabs.size() || index == m_selectedTab)
        return;
    m_selectedTab = index;
    rebuild();
}

void AssociatedDetailScreen::rebuild()
{
    const bool loading = m_source && m_source->isLoading();
    const QString error = m_source ? m_source->error() : QString();
    std::optional<AssociatedProfileView> view = m_source ? m_source->view() : std::nullopt;
    // A reload of the record shown keeps it on screen until its answer.
    const bool reloadingShown = loading && m_scroll && view;
    // During a first load the source may still offer a view, for instance of a record opened
    // earlier. It is dropped, so the page shows the placeholder and not that record.
    if (loading && !reloadingShown)
        view.reset();
    // The order of the cases decides: once loading is over, an error wins over a view, so a failed
    // reload replaces the profile with the message even if the old record is still at hand.
    m_state = loading && !reloadingShown ? u"loading"_s
              : !error.isEmpty()         ? u"error"_s
              : !view                    ? u"empty"_s
                                         : u"profile"_s;
    if (m_state == u"profile") {
        showProfile(*view);
        return;
    }
    // The QPointer empties itself only when the scroll area is destroyed. Emptying it by hand
    // makes the next showProfile() build a new frame at once and not reuse the one being cleared.
    m_scroll = nullptr;
    clearLayoutLater(m_root);
    m_root->addWidget(new CustomAppBar({.title = QString(), .showBackButton = !loading}, this));
    if (loading) {
        m_root->addWidget(new TeamDetailShimmer(this), 1);
        return;
    }
    auto *message = platform::plainLabel(error.isEmpty() ? AssociatedProfileSources::notFoundTextOf(m_kind) : error, this);
    message->setObjectName(u"associatedMessage"_s);
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    message->setStyleSheet(u"color:#475569;font-size:14px;"_s);
    // An answer without a record is final and gets only its message; the Retry button below is for
    // errors.
    if (error.isEmpty()) {
        m_root->addWidget(message, 1);
        return;
    }
    // A refused load asks again from here.
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    column->addStretch(1);
    column->addWidget(message);
    auto *retry = new QPushButton(u"Retry"_s, box);
    retry->setObjectName(u"associatedRetry"_s);
    retry->setCursor(Qt::PointingHandCursor);
    retry->setStyleSheet(u"QPushButton{color:#2196F3;background:white;border:1px solid #2196F3;border-radius:8px;"
                         "padding:6px 18px;font-weight:600;}"_s);
    // Retry asks for the same record with the arguments kept from the route. It doesn't redraw the
    // page itself: the source's watch does that once loading starts.
    connect(retry, &QPushButton::clicked, this, [this] {
        if (m_source)
            m_source->open(m_arguments);
    });
    column->addSpacing(8);
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    m_root->addWidget(box, 1);
}

void AssociatedDetailScreen::showProfile(const AssociatedProfileView &view)
{
    if (!m_scroll)
        makeProfile();
    // A tap has already moved the bar, but selectTab() called from code has not, so the bar is
    // brought into line here.
    if (m_tabBar->currentIndex() != m_selectedTab)
        m_tabBar->select(m_selectedTab);
    // The arguments become text so that they can be part of the bar's key. The map is sorted by
    // key, so equal arguments give equal text however they were filled in.
    const QString editArguments =
        QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(view.editArguments)).toJson(QJsonDocument::Compact));
    // The Edit button holds copies of its route and arguments, so both belong in the key;
    // otherwise it would go on opening the old ones. The builders here capture `view` by reference
    // and are fit to run only during this call.
    m_bar->show(valuesKey({view.title, view.editRoute.value_or(QString()), editArguments}),
                [&] { return appBar(view); });
    // The key must name every field header() reads, or a change to it would not show. A missing
    // WhatsApp id gives an empty text and an id of 0 gives "0", so the two stay apart.
    m_header->show(valuesKey({view.name, view.email, view.contactName, view.active ? u"1"_s : u"0"_s,
                              view.whatsappRecordId ? QString::number(*view.whatsappRecordId) : QString(), view.contact}),
                   [&] { return header(view); });
    // On the first tab the key is "0" followed by every title, caption and value. On the third it
    // is just "2", so a reload with new texts leaves that placeholder as it is.
    QStringList shown{QString::number(m_selectedTab)};
    if (m_selectedTab == 0) {
        for (const AssociatedSection &section : view.sections) {
            shown.append(section.title);
            for (const AssociatedRow &row : section.rows)
                shown << row.caption << row.value;
        }
    }
    m_body->show(valuesKey(shown), [&] { return tabBody(view); });
}

QWidget *AssociatedDetailScreen::appBar(const AssociatedProfileView &view)
{
    QList<QWidget *> actions;
    if (view.editRoute) {
        auto *edit = new QPushButton(u"Edit"_s);
        edit->setObjectName(u"associatedEdit"_s);
        edit->setFlat(true);
        edit->setStyleSheet(u"QPushButton{color:#2196F3;font-weight:600;border:none;}"_s);
        // Copies, since the button outlives the view it was made from.
        const QString route = *view.editRoute;
        const QVariantMap args = view.editArguments;
        connect(edit, &QPushButton::clicked, this, [route, args] {
            if (platform::Router *router = platform::Router::instance())
                router->toNamed(route, args);
        });
        actions.append(edit);
    }
    return new CustomAppBar({.title = view.title, .showBackButton = true, .actions = actions});
}

QWidget *AssociatedDetailScreen::header(const AssociatedProfileView &view)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new details_widgets::ContactHeader(view.name, view.email, std::nullopt, view.active, std::nullopt,
                                                         box));
    // The stretches at both ends keep the buttons centred, whether there is one or two.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(new EmailButton(view.email, view.contactName, box));
    if (view.whatsappRecordId)
        buttons->addWidget(new WhatsAppButton(*view.whatsappRecordId, view.contact, view.contactName, box));
    buttons->addStretch(1);
    column->addLayout(buttons);
    return box;
}

// Builds the sections for the first tab and a single line for the others. Index 3 reads
// "Activities - coming soon" for a team member, but "Team - coming soon" for a business or
// partner.
QWidget *AssociatedDetailScreen::tabBody(const AssociatedProfileView &view)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    if (m_selectedTab == 0) {
        for (const AssociatedSection &section : view.sections) {
            auto *body = new QWidget;
            auto *rows = new QVBoxLayout(body);
            rows->setContentsMargins(0, 0, 0, 0);
            rows->setSpacing(10);
            for (const AssociatedRow &row : section.rows)
                rows->addWidget(new LabeledValue(row.caption, row.value));
            column->addWidget(new SectionCard(section.title, body, std::nullopt, true, true, box));
        }
    } else {
        auto *placeholder = platform::plainLabel(m_tabs.value(m_selectedTab) + u" - coming soon"_s, box);
        placeholder->setObjectName(u"associatedPlaceholder"_s);
        placeholder->setAlignment(Qt::AlignCenter);
        placeholder->setStyleSheet(u"color:#64748B;font-size:14px;padding:24px;"_s);
        column->addWidget(placeholder);
    }
    return box;
}

// The app bar's slot, the scroll area with the header's slot, the tabs and
// the tab's body, made once a record shows.
void AssociatedDetailScreen::makeProfile()
{
    // Removes the loading placeholder or message, with its own app bar, before the frame goes in.
    clearLayoutLater(m_root);
    m_bar = new KeptSection(this);
    m_root->addWidget(m_bar);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(u"associatedScroll"_s);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(m_scroll);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(12);
    m_header = new KeptSection(content);
    column->addWidget(m_header);
    const QPointer<AssociatedDetailScreen> self(this);
    // The kit's sideways-scrolling row of tab pills; a tap shows its tab.
    m_shownTab.set(m_selectedTab);
    // The switch is queued so that it runs after the bar has finished handling the tap, not inside
    // it; `self` is checked at both moments because the page may be gone by either. m_shownTab
    // already holds the selected tab, so a frame made after selectTab(2) starts on the third.
    m_tabBar = new AppTabBarCommonWidget(m_tabs, [self](int index) {
        if (self)
            QMetaObject::invokeMethod(self, [self, index] {
                if (self)
                    self->selectTab(index);
            }, Qt::QueuedConnection);
    }, &m_shownTab, content);
    m_tabBar->setObjectName(u"associatedTabs"_s);
    column->addWidget(m_tabBar);
    m_body = new KeptSection(content);
    column->addWidget(m_body);
    column->addStretch(1);
    // The scroll area takes ownership of the content, whose layout must already be set at this
    // point for it to show.
    m_scroll->setWidget(content);
    m_root->addWidget(m_scroll, 1);
}
