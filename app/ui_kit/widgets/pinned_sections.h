#pragma once
// Pinned section headers: a scrolled column of sections, each a header over
// its body. The header of the section under the top edge stays pinned there
// while its body scrolls under it; the next header, coming up, pushes it
// away. The headers are the page's own widgets, moved, never copied, so a
// field in one keeps its focus.
//
//   auto *column = new PinnedSectionsView(this);
//   column->addWidget(summaryCard);                         // scrolls away as usual
//   column->addSection(sectionHeader(u"Contacts"_s), contactsBody, 56);
//   column->addSection(sectionHeader(u"Deals"_s), dealsBody, 56);
//   column->scrollToSection(1, 300);                        // eased

#include <QList>
#include <QPointer>
#include <QScrollArea>

class QVBoxLayout;

class PinnedSectionsView : public QScrollArea
{
    Q_OBJECT
public:
    explicit PinnedSectionsView(QWidget *parent = nullptr);

    // Adds a section: `header` (this `headerHeight` high; -1: as high as it
    // asks) over `body` (may be null). Returns the section's index.
    int addSection(QWidget *header, QWidget *body, int headerHeight = -1);
    // Adds a widget between sections that pins nothing.
    void addWidget(QWidget *widget);
    // The column the sections stand in: spacing and margins are the page's.
    QVBoxLayout *column() const { return m_column; }

    int sectionCount() const { return int(m_sections.size()); }
    QWidget *header(int index) const;
    QWidget *body(int index) const;
    // Where section `index` begins in the scrolled content.
    int sectionTop(int index) const;
    // The section whose header is pinned now (-1: none, the top of the
    // column shows).
    int pinnedSection() const { return m_pinned; }

    // Scrolls the section's top to the top edge over `ms` (eased).
    void scrollToSection(int index, int ms = 300);

signals:
    void pinnedSectionChanged(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeHeaders();

    struct Section {
        QPointer<QWidget> box; // stands in the column: the header's room, then the body
        QPointer<QWidget> header;
        QPointer<QWidget> body;
        int headerHeight = 0;
    };
    QWidget *m_content;
    QVBoxLayout *m_column;
    QList<Section> m_sections;
    int m_pinned = -1;
};
