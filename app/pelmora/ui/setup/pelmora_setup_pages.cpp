/*
 * Gives the outreach workspace a factory for four setup tabs, each under a string key, and an
 * opener for the lead e-mail page. No widget is built here: a tab comes into being when its
 * factory is called with a parent, and the lead page when the opener runs.
 */
#include "app/pelmora/ui/setup/pelmora_setup_pages.h"

#include "app/pelmora/ui/pelmora_setup_tabs.h"
#include "app/pelmora/ui/setup/pelmora_lead_email_screen.h"
#include "app/pelmora/ui/setup/pelmora_setup_kit.h"
#include "app/pelmora/ui/tabs/setup_senders_tab.h"
#include "app/pelmora/ui/tabs/setup_settings_tab.h"
#include "app/pelmora/ui/tabs/setup_spam_protection_tab.h"
#include "app/pelmora/ui/tabs/setup_templates_tab.h"

using namespace Qt::StringLiterals;

void registerPelmoraSetupPages()
{
    // The factories capture nothing and call controller() only when they run, so registering needs
    // no controller yet and leaves no reference behind.
    PelmoraSetupTabs::registerTab(u"senders"_s, [](QWidget *parent) -> QWidget * {
        return new PelmoraV2SendersTab(pelmora_setup::controller(), parent);
    });
    PelmoraSetupTabs::registerTab(u"templates"_s, [](QWidget *parent) -> QWidget * {
        return new PelmoraV2TemplatesTab(pelmora_setup::controller(), parent);
    });
    PelmoraSetupTabs::registerTab(u"settings"_s, [](QWidget *parent) -> QWidget * {
        return new PelmoraV2SettingsTab(pelmora_setup::controller(), parent);
    });
    PelmoraSetupTabs::registerTab(u"spam"_s, [](QWidget *parent) -> QWidget * {
        return new PelmoraV2SpamProtectionTab(pelmora_setup::controller(), parent);
    });
    PelmoraLeadEmail::setOpener([](QWidget *context, const PelmoraV2People &person,
                                   const std::optional<PelmoraV2Email> &email) {
        pelmora_setup::pushPage(context, new PelmoraV2LeadEmailScreen(person, email));
    });
}
