#include "app/brain/mobile/icp_detail_screen.h"

#include "app/brain/brain_controller.h"
#include "app/brain/desktop/brain_desktop_kit.h"
#include "app/brain/icp_detail_controller.h"

#include "platform/locator/locator.h"
#include "platform/overlay/overlay_host.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using brain_kit::text;

IcpDetailScreen::IcpDetailScreen(UserIcpModel icp, QWidget *parent)
    : QWidget(parent), m_ctrl(new IcpDetailController(std::move(icp), this))
{
    setObjectName(u"icpDetailScreen"_s);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#icpDetailScreen{background:#F7F7F7;}"_s);
    m_ctrl->onInit();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(16, 12, 16, 24);
    m_column->setSpacing(10);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    m_ctrl->isEditing.watch(this, [this] { QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection); });
    m_ctrl->members.watch(this, [this] { QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection); });
    rebuild();
}

IcpDetailScreen::~IcpDetailScreen() = default;

void IcpDetailScreen::rebuild()
{
    brain_kit::clearLayout(m_column);
    const bool editing = m_ctrl->isEditing();
    auto *bar = new QHBoxLayout;
    QLabel *title = text(editing ? u"Edit ICP"_s : m_ctrl->icp.name, 17, 700, brain_kit::ink, this);
    title->setObjectName(u"icpDetailTitle"_s);
    bar->addWidget(title, 1);
    if (editing) {
        auto *cancel = new QPushButton(u"Cancel"_s, this);
        connect(cancel, &QPushButton::clicked, this, [this] { m_ctrl->cancelEdit(); });
        bar->addWidget(cancel);
        auto *save = new BrainPrimaryButton(u"Save"_s, [this] { [[maybe_unused]] auto t = m_ctrl->save(); }, this);
        save->setObjectName(u"icpDetailSave"_s);
        if (auto *brain = platform::Locator::instance().tryFind<BrainController>())
            brain->isSaving.watch(save, [save](bool saving) { save->setBusy(saving); });
        bar->addWidget(save);
    } else {
        auto *edit = new QPushButton(u"✎"_s, this);
        edit->setObjectName(u"icpDetailEdit"_s);
        connect(edit, &QPushButton::clicked, this, [this] { m_ctrl->startEdit(); });
        bar->addWidget(edit);
    }
    m_column->addLayout(bar);
    auto *profile = new BrainCard(16, this);
    profile->body()->setSpacing(8);
    profile->body()->addWidget(text(u"PROFILE DETAILS"_s, 11, 700, brain_kit::slate, profile));
    const UserIcpModel &icp = m_ctrl->icp;
    if (editing) {
        auto field = [profile](const QString &label, platform::RxString &value, const QString &hint, int lines) {
            profile->body()->addWidget(brainFieldLabel(label, profile));
            profile->body()->addWidget(new BrainTextField(value, hint, lines, lines == 1 ? std::optional<int>(1) : std::nullopt, profile));
        };
        field(u"Name"_s, m_ctrl->nameCtrl, u"ICP name"_s, 1);
        field(u"Revenue Range (USD M) — Min"_s, m_ctrl->revenueMinCtrl, u"Min"_s, 1);
        field(u"Revenue Range (USD M) — Max"_s, m_ctrl->revenueMaxCtrl, u"Max"_s, 1);
        field(u"Headcount Range — Min"_s, m_ctrl->headcountMinCtrl, u"Min"_s, 1);
        field(u"Headcount Range — Max"_s, m_ctrl->headcountMaxCtrl, u"Max"_s, 1);
        field(u"Description"_s, m_ctrl->descCtrl, u"Describe this ICP..."_s, 3);
        field(u"Additional Requirements"_s, m_ctrl->additionalReqCtrl, u"Any additional requirements..."_s, 2);
    } else {
        profile->body()->addWidget(text(icp.name, 15, 700, brain_kit::ink, profile));
        QStringList chips;
        if (icp.revenueRangeUsdM().size() == 2)
            chips.append(icp_card::fmtRevenue(icp.revenueRangeUsdM()));
        if (icp.headcountRange().size() == 2)
            chips.append(icp_card::fmtHeadcount(icp.headcountRange()));
        if (!chips.isEmpty())
            profile->body()->addWidget(text(chips.join(u"   ·   "_s), 12, 600, brain_kit::blue, profile));
        profile->body()->addWidget(text(icp.description, 13, 400, brain_kit::ink, profile));
        if (!icp.additionalRequirements.isEmpty()) {
            profile->body()->addWidget(text(u"ⓘ Additional Requirements"_s, 12, 600, brain_kit::slate, profile));
            profile->body()->addWidget(text(icp.additionalRequirements, 13, 400, brain_kit::ink, profile));
        }
    }
    m_column->addWidget(profile);
    if (editing || !icp.personas.isEmpty()) {
        auto *committee = new BrainCard(16, this);
        committee->setProperty("committee", true);
        committee->body()->setSpacing(8);
        committee->body()->addWidget(text(u"BUYING COMMITTEE"_s, 11, 700, brain_kit::slate, committee));
        committee->body()->addWidget(text(u"Define who makes up the buying committee for this ICP profile"_s, 12, 400,
                                          brain_kit::slate, committee));
        if (editing) {
            for (int i = 0; i < m_ctrl->members.size(); ++i) {
                const MemberEdit member = m_ctrl->members.at(i);
                committee->body()->addWidget(new BrainTextField(member->roleCtrl, u"Role or title"_s, 1, 1, committee));
                committee->body()->addWidget(new BrainTagInput(
                    member->tags(), [this, member](const QString &t) {
                        member->tagCtrl.set(t);
                        m_ctrl->addTag(member);
                    },
                    [member](const QString &t) {
                        const qsizetype at = member->tags().indexOf(t);
                        if (at >= 0)
                            member->tags.removeAt(at);
                    },
                    QColor(0xEC, 0xF5, 0xFA), brain_kit::blue, u"Add tag"_s, committee));
                committee->body()->addWidget(new BrainTextField(member->descriptionCtrl, u"Description"_s, 2, std::nullopt, committee));
                committee->body()->addWidget(new BrainTextField(member->valuePropCtrl, u"Value proposition"_s, 2, std::nullopt, committee));
                auto *remove = new QPushButton(u"Remove member"_s, committee);
                connect(remove, &QPushButton::clicked, this, [this, i] { m_ctrl->removeMember(i); });
                committee->body()->addWidget(remove, 0, Qt::AlignRight);
            }
            auto *add = new QPushButton(u"+  Add Member"_s, committee);
            add->setObjectName(u"icpDetailAddMember"_s);
            add->setStyleSheet(u"QPushButton{background:#ECF5FA;color:#2196F3;border-radius:8px;padding:10px;}"_s);
            connect(add, &QPushButton::clicked, this, [this] { m_ctrl->addMember(); });
            committee->body()->addWidget(add);
        } else {
            for (const BuyingCommitteeMember &member : icp.buyingCommittee()) {
                committee->body()->addWidget(text(member.name, 14, 700, brain_kit::ink, committee));
                if (!member.roles.isEmpty())
                    committee->body()->addWidget(text(member.roles.join(u", "_s), 12, 600, brain_kit::blue, committee));
                committee->body()->addWidget(text(member.description, 13, 400, brain_kit::ink, committee));
                committee->body()->addWidget(text(member.valueProp, 13, 400, brain_kit::slate, committee));
            }
        }
        m_column->addWidget(committee);
    }
    m_column->addStretch(1);
}
