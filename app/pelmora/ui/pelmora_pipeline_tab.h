#pragma once

// The workspace's Pipeline tab: the outreach e-mails, the discovered people
// or the discovered companies, split into status columns chosen by chips,
// narrowed by a search text and the workspace date range, 20 a page.

#include "app/ui_kit/widgets/keyed_rows.h"
#include "app/pelmora/data/pelmora_v2_models.h"

#include <QWidget>

#include <optional>

class PelmoraV2Controller;
class PelmoraListArea;
class InlineSearchBar;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

class PelmoraV2PipelineTab : public QWidget
{
    Q_OBJECT
public:
    explicit PelmoraV2PipelineTab(PelmoraV2Controller *controller, QWidget *parent = nullptr);

    // The column values and chip labels of a pipeline type.
    static QStringList statusesFor(const QString &type);
    static QStringList statusLabelsFor(const QString &type);
    // "n contact(s)", "n compan(y|ies)", "n email(s)".
    static QString countText(int n, const QString &type);
    // The pill of a contact or company column: text, colour, background.
    struct PillLook {
        QString text;
        QColor color;
        QColor background;
    };
    static PillLook columnPill(const QString &column, bool company);
    static PillLook emailPill(const QString &status);
    // "HH:mm" of the e-mail's scheduled, sent or created time, in local time.
    static QString emailTime(const PelmoraV2Email &email);

    InlineSearchBar *searchBar() const { return m_search; }
    PelmoraListArea *list() const { return m_list; }

private:
    void rebuild();
    void rebuildHeader();

    PelmoraV2Controller *m_ctrl;
    InlineSearchBar *m_search = nullptr;
    QHBoxLayout *m_types = nullptr;
    QHBoxLayout *m_columns = nullptr;
    QWidget *m_dateChip = nullptr;
    PelmoraListArea *m_list = nullptr;
    // The count over the cards, and the cards of each type kept by id.
    QLabel *m_count = nullptr;
    std::optional<KeyedRows<qint64, PelmoraV2Email>> m_emails;
    std::optional<KeyedRows<qint64, PelmoraV2People>> m_contacts;
    std::optional<KeyedRows<qint64, PelmoraV2Company>> m_companies;
};
