#include "app/contact_screens/profile/contact_logs_failure.h"

#include "app/contacts/contact_detail_controller.h"
#include "app/lists/table/dt_section_failure.h"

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
    return {controller->logsFailureOf(contactId), controller->logsOf(contactId)};
}

} // namespace contact_profile
