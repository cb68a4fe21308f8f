#pragma once

// One company of the small-screen company lists: the logo (or the check
// circle in selection mode), the name, the industry, a line of the revenue
// and the created date, and a "Visit" chip that opens the website. A tap or
// a long press (held 500 ms) goes to the list.

#include "app/companies/company_model.h"

#include "platform/clock/timer.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

// Opens a company's website in the browser ("https://" put in front of an
// address without a web scheme), an outside application first; when
// nothing opens it, the user is told "Failed to launch URL". Completes with
// whether it opened.
QCoro::Task<bool> launchCompanyWebsite(QString website);

namespace JoinNonEmpty {
// The texts that are not empty, joined with " • ".
QString joinNonEmpty(const QStringList &texts);
}

class CompanyCommonList : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;

    struct Params {
        QString companyName;
        QString industry;
        QString revenue;
        QString createdDate;
        QString logoUrl;
        bool selectionMode = false;
        bool selected = false;
        std::function<void()> onVisit;
        std::function<void()> onTap;
        std::function<void()> onLongPress;
    };

    // A row's texts from a company list row.
    static Params paramsOf(const CompanyData &company);

    explicit CompanyCommonList(Params params, QWidget *parent = nullptr);

    const Params &params() const { return m_params; }
    // Follows the list's selection without remaking the row.
    void setSelection(bool selectionMode, bool selected);
    // The revenue and date line as shown ("" when it is not shown).
    QString detailLine() const;
    QWidget *visitChip() const { return m_visit; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QWidget *makeAvatar();

    Params m_params;
    QWidget *m_avatar = nullptr;
    QWidget *m_visit = nullptr;
    platform::Timer m_press;
    bool m_longPressed = false;
};
