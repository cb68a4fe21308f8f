#include "app/teams/id_selection.h"

using namespace Qt::StringLiterals;

namespace id_selection {

void flipMode(platform::RxBool &mode, platform::RxList<qint64> &ids)
{
    mode.set(!mode());
    if (!mode())
        ids.clear();
}

void end(platform::RxBool &mode, platform::RxList<qint64> &ids)
{
    ids.clear();
    mode.set(false);
}

void toggle(platform::RxList<qint64> &ids, qint64 id)
{
    if (!ids.removeOne(id))
        ids.add(id);
}

QCoro::Task<std::pair<int, int>> deleteInTurn(QList<qint64> ids, RemoveStep remove, DeletedStep deleted,
                                              QPointer<QObject> owner)
{
    int done = 0;
    int failed = 0;
    for (qint64 id : ids) {
        const ApiResponse response = co_await remove(id);
        if (!owner)
            break;
        if (response.statusCode == 200 || response.statusCode == 204) {
            deleted(id);
            ++done;
        } else {
            ++failed;
        }
    }
    co_return std::pair(done, failed);
}

QString outcomeText(int deleted, int failed)
{
    return failed > 0 ? u"%1 deleted, %2 failed"_s.arg(deleted).arg(failed) : QString();
}

} // namespace id_selection
