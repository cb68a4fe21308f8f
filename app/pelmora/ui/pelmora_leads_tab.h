#pragma once

// The workspace's Leads tab: the loaded people or companies narrowed by a
// search text, their own status and the workspace date range, 20 a page; a
// person opens their lead e-mail page, a company the sheet of its people.

#include "app/ui_kit/widgets/keyed_rows.h"
#include "app/pelmora/data/pelmora_v2_models.h"

#include <QWidget>

#include <optional>

#include <functional>

class PelmoraV2Controller;
class InlineSearchBar;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class PelmoraListArea;

// Opens the lead e-mail page of `person` (matched to their e-mail) over `context`.
void pelmoraOpenLeadEmail(PelmoraV2Controller *controller, QWidget *context, const PelmoraV2People &person,
                          const PelmoraV2Email *email);
// Opens the sheet of a company's people; choosing one opens their e-mail page.
void pelmoraOpenCompanyContacts(PelmoraV2Controller *controller, QWidget *context, const PelmoraV2Company &company);

// A company's people with a choose action per row.
class PelmoraV2CompanyContactsSheet : public QWidget
{
    Q_OBJECT
public:
    PelmoraV2CompanyContactsSheet(PelmoraV2Company company, QList<PelmoraV2People> people,
                                  std::function<void(const PelmoraV2People &)> onChoose, QWidget *parent = nullptr);
    // "n contact" / "n contacts".
    static QString countText(qsizetype n);
    void choose(int row);

private:
    QList<PelmoraV2People> m_people;
    std::function<void(const PelmoraV2People &)> m_onChoose;
};

class PelmoraV2LeadsTab : public QWidget
{
    Q_OBJECT
public:
    explicit PelmoraV2LeadsTab(PelmoraV2Controller *controller, QWidget *parent = nullptr);

    // "n lead" / "n leads", "n company" / "n companies".
    static QString countText(int n, bool companies);
    InlineSearchBar *searchBar() const { return m_search; }
    QLabel *countLine() const { return m_count; }
    PelmoraListArea *list() const { return m_list; }

private:
    void rebuild();

    PelmoraV2Controller *m_ctrl;
    InlineSearchBar *m_search = nullptr;
    QWidget *m_chips = nullptr;
    QLabel *m_count = nullptr;
    PelmoraListArea *m_list = nullptr;
    // The cards of each view kept by id.
    std::optional<KeyedRows<qint64, PelmoraV2People>> m_people;
    std::optional<KeyedRows<qint64, PelmoraV2Company>> m_companies;
};
