#include "app/business/small/associated_detail_screen.h"
#include "platform/text/plain_labels.h"

#include "app/contact_actions/contact_actions.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/controls/whatsapp_button.h"
#include "app/lists/panels/record_panels.h"
#include "app/ui_kit/skeletons/detail_placeholders.h"
#include "app/ui_kit/widgets/layout_clear.h"

#include "platform/router/router.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>

using namespace Qt::StringLiterals;

AssociatedDetailScreen::AssociatedDetailScreen(const QVariantMap &arguments, const QString &routeName, QWidget *parent)
    : QWidget(parent), m_arguments(arguments), m_kind(AssociatedProfileSources::detectKind(arguments, routeName)),
      m_tabs(AssociatedProfileSources::tabsOf(m_kind)), m_source(AssociatedProfileSources::make(m_kind))
{
    setObjectName(u"AssociatedDetailScreen"_s);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    setPalette(palette);
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);
    if (m_source) {
        m_source->open(arguments);
        m_source->watch(this, [this] { rebuild(); });
    }
    rebuild();
}

void AssociatedDetailScreen::selectTab(int index)
{
    if (index < 0 || index >= m_tabs.size() || index == m_selectedTab)
        return;
    m_selectedTab = index;
    rebuild();
}

void AssociatedDetailScreen::rebuild()
{
    const bool loading = m_source && m_source->isLoading();
    const QString error = m_source ? m_source->error() : QString();
    const std::optional<AssociatedProfileView> view = m_source && !loading ? m_source->view() : std::nullopt;
    m_state = loading ? u"loading"_s : !error.isEmpty() ? u"error"_s : !view ? u"empty"_s : u"profile"_s;
    clearLayoutLater(m_root);
    if (view && m_state == u"profile") {
        QList<QWidget *> actions;
        if (view->editRoute) {
            auto *edit = new QPushButton(u"Edit"_s);
            edit->setObjectName(u"associatedEdit"_s);
            edit->setFlat(true);
            edit->setStyleSheet(u"QPushButton{color:#2196F3;font-weight:600;border:none;}"_s);
            const QString route = *view->editRoute;
            const QVariantMap args = view->editArguments;
            connect(edit, &QPushButton::clicked, this, [route, args] {
                if (platform::Router *router = platform::Router::instance())
                    router->toNamed(route, args);
            });
            actions.append(edit);
        }
        m_root->addWidget(new CustomAppBar({.title = view->title, .showBackButton = true, .actions = actions}, this));
        m_root->addWidget(profile(*view), 1);
        return;
    }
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
    connect(retry, &QPushButton::clicked, this, [this] {
        if (m_source)
            m_source->open(m_arguments);
    });
    column->addSpacing(8);
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    m_root->addWidget(box, 1);
}

QWidget *AssociatedDetailScreen::profile(const AssociatedProfileView &view)
{
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(12);
    column->addWidget(new details_widgets::ContactHeader(view.name, view.email, std::nullopt, view.active, std::nullopt,
                                                         content));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(new EmailButton(view.email, view.name, content));
    if (view.whatsappRecordId)
        buttons->addWidget(new WhatsAppButton(*view.whatsappRecordId, view.contact, view.name, content));
    buttons->addStretch(1);
    column->addLayout(buttons);

    auto *tabs = new QTabBar(content);
    tabs->setObjectName(u"associatedTabs"_s);
    tabs->setExpanding(false);
    tabs->setUsesScrollButtons(true);
    for (const QString &label : m_tabs)
        tabs->addTab(platform::mnemonicSafe(label));
    tabs->setCurrentIndex(m_selectedTab);
    const QPointer<AssociatedDetailScreen> self(this);
    connect(tabs, &QTabBar::currentChanged, this, [self](int index) {
        if (self)
            QMetaObject::invokeMethod(self, [self, index] {
                if (self)
                    self->selectTab(index);
            }, Qt::QueuedConnection);
    });
    column->addWidget(tabs);

    if (m_selectedTab == 0) {
        for (const AssociatedSection &section : view.sections) {
            auto *body = new QWidget;
            auto *rows = new QVBoxLayout(body);
            rows->setContentsMargins(0, 0, 0, 0);
            rows->setSpacing(10);
            for (const AssociatedRow &row : section.rows)
                rows->addWidget(new LabeledValue(row.caption, row.value));
            column->addWidget(new SectionCard(section.title, body, std::nullopt, true, true, content));
        }
    } else {
        auto *placeholder = platform::plainLabel(m_tabs.value(m_selectedTab) + u" - coming soon"_s, content);
        placeholder->setObjectName(u"associatedPlaceholder"_s);
        placeholder->setAlignment(Qt::AlignCenter);
        placeholder->setStyleSheet(u"color:#64748B;font-size:14px;padding:24px;"_s);
        column->addWidget(placeholder);
    }
    column->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}
