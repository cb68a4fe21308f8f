/*
 * Lays out three cards in a column, and a tap on one opens its page: the user's templates, the AI
 * generator or the custom builder. A page is built inside the tap callback, so nothing is created
 * before it is asked for. Of the three pages, My Templates alone is handed the controller.
 */
#include "app/pelmora/ui/tabs/setup_templates_tab.h"

#include "app/pelmora/ui/setup/pelmora_generate_screens.h"
#include "app/pelmora/ui/setup/pelmora_custom_builder_screen.h"
#include "app/pelmora/ui/setup/pelmora_setup_kit.h"
#include "app/pelmora/ui/setup/pelmora_template_screens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;


PelmoraV2TemplatesTab::PelmoraV2TemplatesTab(PelmoraV2Controller &controller, QWidget *parent)
    : QWidget(parent), m_ctrl(controller)
{
    setObjectName(u"pelmoraTemplatesTab"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    // The callbacks hold a guarded pointer instead of `this`: it turns null when the tab is
    // destroyed, so a late tap does nothing.
    const QPointer<PelmoraV2TemplatesTab> self(this);
    column->addWidget(pelmora_setup::entryCard(u"mail"_s, u"My Templates"_s, u"Browse and preview your outreach templates"_s, [self] {
        if (self)
            pelmora_setup::pushPage(self, new PelmoraV2MyTemplatesScreen(self->m_ctrl));
    }, u"navMyTemplates"_s, false, this));
    column->addWidget(pelmora_setup::entryCard(u"sparkle"_s, u"AI Generate"_s, u"Generate a new template with AI"_s, [self] {
        if (self)
            pelmora_setup::pushPage(self, new PelmoraV2AiGenerateScreen);
    }, u"navAiGenerate"_s, false, this));
    column->addWidget(pelmora_setup::entryCard(u"dashboard_customize"_s, u"Custom Builder"_s, u"Build a template from scratch with blocks"_s, [self] {
        if (self)
            pelmora_setup::pushPage(self, new PelmoraV2CustomBuilderScreen);
    }, u"navCustomBuilder"_s, false, this));
    column->addStretch(1);
}
