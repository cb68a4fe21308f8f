#pragma once

// The company filter form of the ICP mode, shown while no ICP is chosen:
// four folding sections (company, location, similar companies, languages and
// education) over the lead finder's lists. The form only shows the
// controller's values and calls its add, remove and set operations; pulling
// it down reloads the ICPs and selects the default one.

#include "app/lists/panels/app_smart_refresh.h"

#include <QStringList>
#include <QWidget>

class FindLeadsController;
class ChipInputField;
class LeadFinderExpandable;
class QFrame;
class AppTextField;

class CompaniesTabBody : public QWidget
{
    Q_OBJECT
public:
    explicit CompaniesTabBody(FindLeadsController &controller, QWidget *parent = nullptr);

    // The size bands in their fixed order.
    static const QStringList &sizeBands();

    QList<LeadFinderExpandable *> sections() const { return m_sections; }
    // The list field under that label ("Industries to Include", …).
    ChipInputField *field(const QString &label) const;
    // The "Company Sizes" card (a click opens the band sheet) and the chips on it.
    QWidget *sizeCard() const { return m_sizeCard; }
    QStringList sizeChipTexts() const;
    QString sizePlaceholder() const;
    AppTextField *revenueMinField() const { return m_revenueMin; }
    AppTextField *revenueMaxField() const { return m_revenueMax; }
    AppSmartRefresh *refreshList() const { return m_refreshList; }

    // Opens the band sheet and applies what it returns.
    void pickCompanySizes();

private:
    ChipInputField *addField(LeadFinderExpandable *section, const QString &label, const QString &addLabel,
                             const QString &hint, bool exclude);
    void rebuildSizeChips();
    void refreshCounts();

    FindLeadsController &m_controller;
    AppSmartRefresh *m_refreshList = nullptr;
    QList<LeadFinderExpandable *> m_sections;
    QList<std::pair<QString, ChipInputField *>> m_fields;
    QFrame *m_sizeCard = nullptr;
    QWidget *m_sizeChips = nullptr;
    AppTextField *m_revenueMin = nullptr;
    AppTextField *m_revenueMax = nullptr;
};
