#include "app/contact_screens/profile/contact_logs_failure.h"

#include "app/contacts/contact_detail_controller.h"
#include "app/contact_screens/profile/contact_profile_pieces.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/ui_kit/widgets/layout_clear.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include <QBoxLayout>

#include <QPointer>

using namespace Qt::StringLiterals;

namespace contact_profile {

QWidget *contactLogsFailure(ContactDetailController &controller, qint64 contactId)
{
    const QPointer<ContactDetailController> self(&controller);
    DtSectionFailure *panel = dtSectionFailureFor(u"activity"_s, controller.logsFailureOf(contactId), [self, contactId] {
        if (self)
            [[maybe_unused]] auto loading = self->fetchContactLogs(contactId);
    });
    if (panel)
        panel->setObjectName(u"contactLogsFailure"_s);
    return panel;
}

ShownLogs shownLogsOf(const ContactDetailController *controller, qint64 contactId)
{
    if (!controller)
        return {};
    return {.failure = controller->logsFailureOf(contactId),
            .entries = controller->logsOf(contactId),
            .held = controller->logsHeldFor(contactId)};
}

std::optional<QList<ContactLog>> redrawLogs(QBoxLayout *place, std::optional<ShownLogs> &shown,
                                            ContactDetailController *controller, qint64 contactId)
{
    ShownLogs next = shownLogsOf(controller, contactId);
    if (shown == next)
        return std::nullopt;
    shown = std::move(next);
    clearLayoutNow(place);
    // This contact's own entries only, never another contact's log held before.
    if (QWidget *failure = controller ? contactLogsFailure(*controller, contactId) : nullptr) {
        place->addWidget(failure);
        return std::nullopt;
    }
    if (!shown->held) {
        auto *spinner = new LoadingSpinner;
        spinner->setObjectName(u"logsLoading"_s);
        spinner->setFixedSize(24, 24);
        place->addWidget(spinner, 0, Qt::AlignHCenter);
        return std::nullopt;
    }
    if (shown->entries.isEmpty()) {
        place->addWidget(cpcEmptyHint(Glyph::History, u"No activity recorded yet."_s, true));
        return std::nullopt;
    }
    return shown->entries;
}

} // namespace contact_profile
