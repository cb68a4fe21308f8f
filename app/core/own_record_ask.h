#pragma once

// A page that shows one record of a shared controller (the open lead, the
// open contact) keeps to its own. When its state update finds the controller
// holding another record (RecordLoad::State::Elsewhere: another page or a
// write's reload loaded one meanwhile), the page shows its loading state and
// calls ask(): `load` runs on a later turn of the event loop (never inside
// the watcher that found the other record), once however often the page
// asks before then.
//
// Only the page the controller serves asks (`served`: the controller's
// selected record is the page's, or none is selected), so two pages of the
// kind never take the controller from each other. A page covered by another
// (shown, then hidden) waits as well; shown again, it is the one in front,
// and its `load` runs (claiming the controller: it selects its record).
//
//   m_ownRecord = new OwnRecordAsk(this, [this] { return served(); },
//                                  [this] { select(); refresh(); });
//   ...
//   case RecordLoad::State::Elsewhere: showLoading(); m_ownRecord->ask(); break;

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class OwnRecordAsk : public QObject
{
public:
    // `load` selects the page's record and asks for it; it runs with the
    // page alive and still missing its record, as `missing` tells.
    OwnRecordAsk(QWidget *page, std::function<bool()> served, std::function<bool()> missing,
                 std::function<void()> load);

    void ask();
    // Shown, then hidden without being shown again.
    bool isCovered() const { return m_covered; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void queue(bool claim);

    QPointer<QWidget> m_page;
    std::function<bool()> m_served;
    std::function<bool()> m_missing;
    std::function<void()> m_load;
    bool m_covered = false;
    bool m_waiting = false; // asked while covered or not served
    bool m_queued = false;
};
