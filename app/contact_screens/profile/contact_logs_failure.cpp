#include "app/contact_screens/profile/contact_logs_failure.h"

#include "app/contacts/contact_detail_controller.h"
#include "app/lists/table/dt_section_failure.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace contact_profile {

QWidget *contactLogsFailure(ContactDetailController &controller, qint64 contactId)
{
    const std::optional<QString> failure = controller.logsFailureOf(contactId);
    if (!failure)
        return nullptr;
    const QPointer<ContactDetailController> self(&controller);
    auto *panel = new DtSectionFailure(u"activity"_s, [self, contactId] {
        if (self)
            [[maybe_unused]] auto loading = self->fetchContactLogs(contactId);
    });
    panel->setObjectName(u"contactLogsFailure"_s);
    panel->setReason(*failure);
    return panel;
}

} // namespace contact_profile
