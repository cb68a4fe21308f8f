#include "app/lead_screens/page/lead_delete_confirm.h"

#include "app/lists/table/dt_selection.h"

using namespace Qt::StringLiterals;

LeadDeleteTexts leadRowDeleteTexts(const QString &fullName)
{
    return {u"Delete lead?"_s, u"Are you sure you want to delete \""_s + fullName + u"\"?"_s};
}

LeadDeleteTexts leadBulkDeleteTexts(int count)
{
    return {u"Delete leads?"_s, u"Are you sure you want to delete "_s + QString::number(count) + u" lead(s)?"_s};
}

QCoro::Task<bool> confirmLeadDelete(QWidget *context, LeadDeleteTexts texts)
{
    auto confirming =
        dtConfirmDelete(context, std::move(texts), DtConfirmLook::TextButtons, u"leadDeleteConfirm"_s);
    co_return co_await confirming;
}
