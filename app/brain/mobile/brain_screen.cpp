#include "app/brain/mobile/brain_screen.h"

#include "app/brain/brain_controller.h"
#include "app/brain/desktop/brain_desktop_kit.h"
#include "app/brain/desktop/brain_tabs_desktop.h"
#include "app/lists/controls/custom_app_bar.h"

#include "platform/locator/locator.h"
#include "platform/router/router.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using brain_kit::text;

namespace {

BrainController &brainMobileController()
{
    return platform::Locator::instance().findOrPut<BrainController>([] { return std::make_unique<BrainController>(); });
}

QScrollArea *brainMobileScroll(QWidget *content, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    return scroll;
}

} // namespace

const QStringList &BrainScreen::tabLabels()
{
    static const QStringList labels{u"  Onboard  "_s, u"  Identity  "_s, u"  Knowledge  "_s,
                                    u"  ICP  "_s,     u"  Conversation  "_s, u"  Lead Plan  "_s};
    return labels;
}

BrainScreen::BrainScreen(QWidget *parent) : QWidget(parent), m_brain(&brainMobileController())
{
    setObjectName(u"brainScreen"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    CustomAppBar::Params bar;
    bar.title = u"Brain"_s;
    bar.showBackButton = true;
    column->addWidget(new CustomAppBar(bar, this));
    m_tabs = new QWidget(this);
    auto *strip = new QHBoxLayout(m_tabs);
    strip->setContentsMargins(8, 4, 8, 4);
    for (int i = 0; i < tabLabels().size(); ++i) {
        auto *tab = new QPushButton(tabLabels()[i].trimmed(), m_tabs);
        tab->setObjectName(u"brainTab%1"_s.arg(i));
        tab->setCheckable(true);
        connect(tab, &QPushButton::clicked, this, [this, i] { showTab(i); });
        strip->addWidget(tab);
    }
    column->addWidget(brainMobileScroll(m_tabs, this), 0);
    m_tabs->parentWidget()->parentWidget()->setFixedHeight(52);
    m_body = new QVBoxLayout;
    column->addLayout(m_body, 1);
    QPointer<BrainScreen> self(this);
    m_brain->onGoToOnboardingTab = [self] {
        if (self)
            self->showTab(0);
    };
    auto *save = new BrainPrimaryButton(u"Save"_s, [ctrl = QPointer<BrainController>(m_brain)] {
        if (ctrl)
            [[maybe_unused]] auto t = ctrl->saveConfiguration();
    }, this);
    save->setObjectName(u"brainMobileSave"_s);
    m_brain->isSaving.watch(save, [save](bool saving) { save->setBusy(saving); });
    auto *saveRow = new QHBoxLayout;
    saveRow->setContentsMargins(16, 8, 16, 16);
    saveRow->addStretch(1);
    saveRow->addWidget(save);
    column->addLayout(saveRow);
    showTab(0);
}

void BrainScreen::showTab(int index)
{
    if (index == m_tab)
        return;
    m_tab = index;
    for (int i = 0; i < tabLabels().size(); ++i)
        if (auto *tab = m_tabs->findChild<QPushButton *>(u"brainTab%1"_s.arg(i)))
            tab->setChecked(i == index);
    brain_kit::clearLayout(m_body);
    QWidget *body = nullptr;
    switch (index) {
    case 1: body = buildBrainIdentityTab(*m_brain, this); break;
    case 2: body = buildBrainKnowledgeTab(*m_brain, this); break;
    case 3: body = buildBrainIcpTab(*m_brain, this); break;
    case 4: body = buildBrainConversationTab(*m_brain, this); break;
    case 5: body = buildBrainLeadPlanTab(*m_brain, this); break;
    default: body = buildBrainOnboardingTab(*m_brain, this); break;
    }
    m_body->addWidget(brainMobileScroll(body, this));
    if (index == 3)
        [[maybe_unused]] auto t = m_brain->fetchUserIcps();
    if (index == 4)
        [[maybe_unused]] auto t = m_brain->fetchStagePrompts();
    if (index == 5)
        [[maybe_unused]] auto t = m_brain->fetchLeadPlanLeads();
}

LeadPlanDetailScreen::LeadPlanDetailScreen(const QVariantMap &args, QWidget *parent)
    : QWidget(parent), m_brain(&brainMobileController())
{
    setObjectName(u"leadPlanDetailScreen"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    CustomAppBar::Params bar;
    bar.title = u"Lead Plan"_s;
    bar.showBackButton = true;
    outer->addWidget(new CustomAppBar(bar, this));
    auto *content = new QWidget(this);
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(16, 12, 16, 24);
    m_column->setSpacing(10);
    outer->addWidget(brainMobileScroll(content, this), 1);
    const QVariant given = args.value(u"lead"_s);
    if (given.canConvert<LinkedinLeadModel>()) {
        const LinkedinLeadModel lead = given.value<LinkedinLeadModel>();
        const auto selected = m_brain->selectedLeadPlanLead();
        if (!selected || selected->id != lead.id)
            m_brain->selectedLeadPlanLead.set(lead);
    }
    m_brain->selectedLeadPlanLead.watch(this, [this] { rebuild(); });
    m_brain->isRegeneratingPlan.watch(this, [this] { rebuild(); });
    rebuild();
}

bool LeadPlanDetailScreen::showsViewContact() const
{
    return m_viewContact;
}

void LeadPlanDetailScreen::rebuild()
{
    brain_kit::clearLayout(m_column);
    m_column->addWidget(text(u"Lead Plan"_s, 18, 700, brain_kit::ink, this));
    m_column->addWidget(text(u"AI-generated engagement roadmap for this lead."_s, 13, 400, brain_kit::slate, this));
    const std::optional<LinkedinLeadModel> lead = m_brain->selectedLeadPlanLead();
    m_viewContact = lead && lead->crmRecordId.has_value();
    if (!lead) {
        m_column->addStretch(1);
        return;
    }
    auto *card = new BrainCard(16, this);
    card->body()->addWidget(text(lead->fullName.value_or(u"Unknown"_s), 15, 700, brain_kit::ink, card));
    card->body()->addWidget(text(QStringList{lead->title.value_or(QString()), lead->company.value_or(QString())}
                                     .filter(QRegularExpression(u"."_s))
                                     .join(u" · "_s),
                                 12, 400, brain_kit::slate, card));
    auto *actions = new QHBoxLayout;
    if (m_viewContact) {
        auto *contact = new QPushButton(u"View Contact"_s, card);
        contact->setObjectName(u"leadPlanViewContact"_s);
        const qint64 id = *lead->crmRecordId;
        connect(contact, &QPushButton::clicked, this, [id] {
            if (auto *router = platform::Router::instance())
                router->toNamed(u"/contact-profile"_s, {{u"id"_s, id}});
        });
        actions->addWidget(contact);
    }
    actions->addStretch(1);
    auto *regenerate = new BrainPrimaryButton(u"Regenerate"_s, [ctrl = QPointer<BrainController>(m_brain)] {
        if (ctrl)
            [[maybe_unused]] auto t = ctrl->regenerateLeadPlan();
    }, card);
    regenerate->setObjectName(u"leadPlanRegenerate"_s);
    regenerate->setBusy(m_brain->isRegeneratingPlan());
    actions->addWidget(regenerate);
    card->body()->addLayout(actions);
    m_column->addWidget(card);
    m_column->addWidget(text(u"ENGAGEMENT ROADMAP"_s, 12, 700, brain_kit::slate, this));
    const int current = std::clamp(int(lead->messagePhase), 0, std::max(0, int(lead->leadPlan.size()) - 1));
    for (int i = 0; i < lead->leadPlan.size(); ++i)
        m_column->addWidget(text(u"Step %1  %2%3"_s.arg(i + 1).arg(lead->leadPlan[i], i == current ? u" · Current"_s : QString()),
                                 13, i == current ? 600 : 400, i == current ? brain_kit::blue : brain_kit::ink, this));
    m_column->addStretch(1);
}
