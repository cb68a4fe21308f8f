/*
 * Lays out the agent's four identity fields in one column, the first two side by side. Each field
 * is bound directly to a string of the controller, so the tab keeps no copy and has no save step
 * of its own. The controller must therefore outlive the tab.
 */
#include "app/brain/desktop/tabs/brain_identity_tab.h"

#include "app/brain/brain_controller.h"
#include "app/brain/desktop/brain_desktop_kit.h"
#include "app/brain/desktop/tabs/brain_tab_parts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using brain_kit::text;

QWidget *buildBrainIdentityTab(BrainController &brain, QWidget *parent)
{
    auto *tab = new QWidget(parent);
    tab->setObjectName(u"brainIdentityTab"_s);
    QVBoxLayout *column = brainTabColumn(tab);
    column->addWidget(text(u"Agent Identity"_s, 16, 600, brain_kit::ink, tab));
    column->addSpacing(4);
    column->addWidget(text(u"These four fields are everything your agent uses on every LinkedIn reply. Keep them tight."_s,
                           13, 400, brain_kit::slate, tab));
    column->addSpacing(20);
    // Puts a label over a text field and returns the box for the caller to place. `value` is
    // passed on by reference, so it has to be a string that lives as long as the field.
    auto field = [tab](const QString &label, platform::RxString &value, const QString &hint, int lines) {
        auto *box = new QWidget(tab);
        auto *c = new QVBoxLayout(box);
        c->setContentsMargins(0, 0, 0, 0);
        c->setSpacing(0);
        c->addWidget(brainFieldLabel(label, box));
        // The line limit follows from `lines`: 1 gives a limit of 1, while 3 gives std::nullopt.
        c->addWidget(new BrainTextField(value, hint, lines, lines <= 1 ? std::optional<int>(1) : std::nullopt, box));
        return box;
    };
    auto *row = new QHBoxLayout;
    row->setSpacing(24);
    row->addWidget(field(u"Company Name"_s, brain.companyNameController, u"e.g. Acme Analytics"_s, 1), 1);
    row->addWidget(field(u"Booking Link"_s, brain.meetingLinkController, u"https://cal.com/your-team/intro"_s, 1), 1);
    column->addLayout(row);
    column->addSpacing(20);
    column->addWidget(field(u"What You Sell"_s, brain.productDescriptionController,
                            u"One short paragraph. What is the product, who it's for, why it matters. Plain English."_s, 3));
    column->addSpacing(20);
    column->addWidget(field(u"Hard Rules (optional)"_s, brain.valuePropositionController,
                            u"Things the agent must never do. e.g. Never mention pricing in DMs. Never message before 9am."_s, 3));
    column->addStretch(1);
    return tab;
}
