#include "app/pelmora/ui/tabs/setup_settings_tab.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/pelmora/controllers/pelmora_v2_controller.h"
#include "app/pelmora/ui/setup/pelmora_config_screens.h"
#include "app/pelmora/ui/setup/pelmora_setup_kit.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;


PelmoraV2SettingsTab::PelmoraV2SettingsTab(PelmoraV2Controller &controller, QWidget *parent)
    : QWidget(parent), m_ctrl(controller)
{
    setObjectName(u"pelmoraSettingsTab"_s);
    QVBoxLayout *column = pelmora_setup::scrollColumn(this, u"settingsScroll"_s, QMargins(16, 16, 16, 16));
    column->setSpacing(10);
    QWidget *inner = column->parentWidget();

    QFrame *automation = pelmora_setup::card(inner, u"automationCard"_s);
    auto *row = new QHBoxLayout(automation);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    row->addWidget(app_icon::tile(u"power"_s, 20, QColor(0x21, 0x96, 0xF3), QColor(0xEA, 0xF6, 0xFF), 36, 8, automation));
    auto *texts = new QVBoxLayout;
    texts->addWidget(pelmora_setup::label(u"Automation"_s, u"font-size:14px;font-weight:600;color:#1F2937;border:none;"_s, automation));
    texts->addWidget(pelmora_setup::label(u"Enable automated discovery and sending"_s, u"font-size:12px;color:#6B7280;border:none;"_s, automation));
    row->addLayout(texts, 1);
    m_spinner = pelmora_setup::spinner(automation, 18, QColor(0x21, 0x96, 0xF3));
    m_spinner->hide();
    row->addWidget(m_spinner);
    m_switch = pelmora_setup::makeSwitch(automation, u"automationSwitch"_s);
    connect(m_switch, &QCheckBox::clicked, this, [this](bool on) {
        showStored(); // the switch shows the stored value until a reload says otherwise
        [[maybe_unused]] auto saving = toggleActive(on);
    });
    row->addWidget(m_switch);
    column->addWidget(automation);

    const QPointer<QWidget> self(this);
    const auto opener = [self](auto make) {
        return [self, make] {
            if (self)
                pelmora_setup::pushPage(self, make());
        };
    };
    column->addWidget(pelmora_setup::entryCard(u"clock"_s, u"Schedule"_s, u"Configure send windows and outreach timing"_s,
                                          opener([] { return new PelmoraV2ScheduleScreen; }), u"settingsSchedule"_s, true, inner));
    column->addWidget(pelmora_setup::entryCard(u"tune"_s, u"Targeting"_s, u"Set company discovery and contact targeting rules"_s,
                                          opener([] { return new PelmoraV2TargetingScreen; }), u"settingsTargeting"_s, true, inner));
    column->addWidget(pelmora_setup::entryCard(u"flask"_s, u"Test Mode"_s, u"Run outreach in test mode without sending real emails"_s,
                                          opener([] { return new PelmoraV2TestModeScreen; }), u"settingsTestMode"_s, true, inner));
    column->addStretch(1);

    m_ctrl.config.watch(this, [this] { showStored(); });
    showStored();
}

void PelmoraV2SettingsTab::showStored()
{
    const QSignalBlocker quiet(m_switch);
    m_switch->setChecked(m_ctrl.config() && m_ctrl.config()->active);
}

QCoro::Task<void> PelmoraV2SettingsTab::toggleActive(bool on)
{
    if (m_saving || !m_ctrl.config())
        co_return;
    const qint64 id = m_ctrl.config()->id;
    const QPointer<PelmoraV2SettingsTab> alive(this);
    // The workspace's controller may go while the answer is out.
    const QPointer<PelmoraV2Controller> ctrl(&m_ctrl);
    m_saving = true;
    m_switch->hide();
    m_spinner->show();
    const ActionResult switched = co_await m_ctrl.setConfigActive(id, on);
    const bool ok = switched.ok();
    if (!alive) {
        // Left meanwhile: the outcome is told in the window.
        pelmora_setup::toast(nullptr, ok ? u"Automation "_s + (on ? u"enabled"_s : u"disabled"_s) : u"Failed to update automation"_s,
                             ok ? ToastType::success : ToastType::failed);
        co_return;
    }
    m_saving = false;
    m_spinner->hide();
    m_switch->show();
    if (ctrl)
        showStored();
    if (ok)
        pelmora_setup::toast(window(), u"Automation "_s + (on ? u"enabled"_s : u"disabled"_s), ToastType::success);
    else
        pelmora_setup::toast(window(), u"Failed to update automation"_s, ToastType::failed);
}
