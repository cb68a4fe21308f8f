/*
 * Keeps the registered builders of the setup tabs and the single opener of the lead e-mail page,
 * so that pages built elsewhere plug into the workspace at run time. Registering, creating, asking
 * and clearing all go through two function-local statics.
 */
#include "app/pelmora/ui/pelmora_setup_tabs.h"

#include "platform/overlay/overlay_host.h"

#include <QHash>
#include <QWidget>

namespace {

QHash<QString, PelmoraSetupTabs::Factory> &pelmoraSetupTabFactories()
{
    // Made on first use, so a registration that runs during static initialisation already finds
    // the table.
    static QHash<QString, PelmoraSetupTabs::Factory> factories;
    return factories;
}

PelmoraLeadEmail::Opener &pelmoraLeadEmailOpener()
{
    static PelmoraLeadEmail::Opener opener;
    return opener;
}

} // namespace

void PelmoraSetupTabs::registerTab(const QString &key, Factory factory)
{
    pelmoraSetupTabFactories().insert(key, std::move(factory));
}

QWidget *PelmoraSetupTabs::create(const QString &key, QWidget *parent)
{
    // An unknown key gives an empty function, hence nullptr. The builder runs from a copy, so it
    // may itself change the table.
    const Factory factory = pelmoraSetupTabFactories().value(key);
    return factory ? factory(parent) : nullptr;
}

bool PelmoraSetupTabs::has(const QString &key) { return bool(pelmoraSetupTabFactories().value(key)); }

void PelmoraSetupTabs::clear() { pelmoraSetupTabFactories().clear(); }

void PelmoraLeadEmail::setOpener(Opener opener) { pelmoraLeadEmailOpener() = std::move(opener); }

bool PelmoraLeadEmail::open(QWidget *context, const PelmoraV2People &person, const std::optional<PelmoraV2Email> &email)
{
    const Opener &opener = pelmoraLeadEmailOpener();
    if (!opener)
        return false;
    opener(context, person, email);
    return true;
}

void pelmoraPushFullPage(QWidget *context, QWidget *page)
{
    platform::OverlayHost::showFullPage(context, page);
}
