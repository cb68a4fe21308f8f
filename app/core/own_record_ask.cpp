#include "app/core/own_record_ask.h"

#include <QEvent>
#include <QTimer>

OwnRecordAsk::OwnRecordAsk(QWidget *page, std::function<bool()> served, std::function<bool()> missing,
                           std::function<void()> load)
    : QObject(page), m_page(page), m_served(std::move(served)), m_missing(std::move(missing)), m_load(std::move(load))
{
    page->installEventFilter(this);
}

void OwnRecordAsk::ask()
{
    queue(false);
}

void OwnRecordAsk::queue(bool claim)
{
    if (m_covered || (!claim && !m_served())) {
        m_waiting = true;
        return;
    }
    if (std::exchange(m_queued, true))
        return;
    QTimer::singleShot(0, this, [this, claim] {
        m_queued = false;
        if (!m_page || !m_missing())
            return;
        // Another page may have been served meanwhile.
        if (m_covered || (!claim && !m_served())) {
            m_waiting = true;
            return;
        }
        m_waiting = false;
        m_load();
    });
}

bool OwnRecordAsk::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_page) {
        if (event->type() == QEvent::Hide && !event->spontaneous()) {
            m_covered = true;
        } else if (event->type() == QEvent::Show && std::exchange(m_covered, false) && std::exchange(m_waiting, false)) {
            // Back in front: this page takes the controller.
            queue(true);
        }
    }
    return QObject::eventFilter(watched, event);
}
