#pragma once

// One place in a profile column that shows a section built from the page's
// record, and builds it again only when what the section reads of the record
// changed. A reload that brings the same values (or changes another section)
// leaves the section's widgets alone: a focused button, an open "Read more"
// and the column's scroll position stay as they were.

#include "app/ui_kit/widgets/scroll_hold.h"

#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

namespace lead_profile {

template <class Record>
class SectionSlot : public QWidget
{
public:
    using Build = std::function<QWidget *(const Record &)>;
    // True when the section shows the same for both records.
    using Same = std::function<bool(const Record &, const Record &)>;

    SectionSlot(Build build, Same same, QWidget *parent = nullptr)
        : QWidget(parent), m_build(std::move(build)), m_same(std::move(same))
    {
        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(0);
    }

    // Shows `record`; true when the section was built (again).
    bool showRecord(const Record &record)
    {
        if (m_section && m_shown && m_same && m_same(*m_shown, record)) {
            m_shown = record;
            return false;
        }
        // The column around keeps its scroll while the section changes.
        const ScrollHold hold(this);
        QWidget *next = m_build(record);
        if (m_section) {
            m_layout->removeWidget(m_section);
            m_section->hide();
            m_section->deleteLater();
        }
        m_section = next;
        m_shown = record;
        if (m_section)
            m_layout->addWidget(m_section);
        showAddedWidgets(m_layout);
        // A slot without a section takes no room (a parentless one is never
        // shown as a window of its own).
        if (!m_section)
            setHidden(true);
        else if (isHidden() && parentWidget())
            setHidden(false);
        return true;
    }

    QWidget *section() const { return m_section; }

private:
    Build m_build;
    Same m_same;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_section = nullptr;
    std::optional<Record> m_shown;
};

// The comparison of a slot from the values a section reads: `project` gives
// them as a tuple (std::make_tuple of the record's fields or of values
// worked out from them).
template <class Record, class Project>
typename SectionSlot<Record>::Same sameBy(Project project)
{
    return [project](const Record &a, const Record &b) { return project(a) == project(b); };
}

} // namespace lead_profile
