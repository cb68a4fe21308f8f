#pragma once

// The results of the desktop add-lead tab's last search: the job's progress,
// the found leads as a grid of cards with selection, and adding them to the
// agent's pipeline or discarding them, one by one or all selected at once.
// Everything is read from the registered LinkedinLeadsResultController; with
// none registered the panel shows nothing.

#include "app/linkedin/linkedin_lead_model.h"

#include "app/linkedin/linkedin_search.h"

#include <QFrame>
#include <QPointer>
#include <QList>

#include <functional>
#include <QWidget>

class LinkedinLeadsResultController;
class QLabel;
class QVBoxLayout;

// Opens a scraped profile address only when it is an http(s) address.
bool linkedinOpensAsWebAddress(const QString &address);
void openLinkedinWebAddress(const QString &address, QWidget *context);

// Takes a part off screen and deletes it once the event that may come from
// one of its buttons has returned.
void linkedinRetireWidget(QWidget *part);

class QLineEdit;
class LinkedinAddLeadController;
namespace platform {
template <typename T> class Rx;
}

// A one-line field kept in step with an observable text of the form.
QLineEdit *linkedinBoundLineEdit(platform::Rx<QString> &text, const QString &hint, const QString &name,
                                 const QString &style, QWidget *parent,
                                 std::function<void(const QString &)> onEdited = {});

// The four refine fields of a people search, in display order.
struct LinkedinRefineField
{
    QString label;
    QString hint;
    QString name;
    platform::Rx<QString> *text;
    QString icon; // the picture the desktop caption leads with
};
QList<LinkedinRefineField> linkedinRefineFields(LinkedinAddLeadController &ctrl);

// The address field's clear mark: a close icon at the field's end, shown
// while the form holds an address, that empties it.
class QAction *linkedinUrlClearMark(QLineEdit *edit, LinkedinAddLeadController &ctrl, int iconSize);

// "1st", "2nd", "3rd" for the provider's DISTANCE_1..3, else "".
QString linkedinDegreeLabel(const std::optional<QString> &networkDistance);

class LinkedinResultLeadCard : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kHeight = 252;
    static constexpr int kMaxWidth = 216;

    LinkedinResultLeadCard(LinkedinLeadsResultController &ctrl, LinkedinLeadModel lead, QWidget *parent = nullptr);

    qint64 leadId() const { return m_lead.id; }
    const LinkedinLeadModel &lead() const { return m_lead; }
    QString nameText() const;
    QString subtitleText() const;

private:
    void refresh();

    QPointer<LinkedinLeadsResultController> m_ctrl;
    LinkedinLeadModel m_lead;
    int m_shownState = -1; // the selected, adding and added marks last built
};

class LinkedinInlineSearchResults : public QFrame
{
    Q_OBJECT
public:
    // Null when no results controller is registered.
    static LinkedinInlineSearchResults *create(int searchCount, QWidget *parent = nullptr);

    LinkedinInlineSearchResults(LinkedinLeadsResultController &ctrl, int searchCount, QWidget *parent = nullptr);

    // The search shown; null once its controller is gone.
    LinkedinLeadsResultController *controller() const { return m_ctrl; }
    QList<LinkedinResultLeadCard *> cards() const;
    QString progressText() const;

private:
    QWidget *buildHeader();
    QWidget *buildSelectionBar();
    void refreshCount();
    void refreshProgress();
    void refreshSelectAll();
    void refreshSelectionBar();
    void rebuildBody();
    // The cards of a grid on show follow the leads by id; false when no grid
    // shows or no leads are left.
    bool updateGridInPlace();

    QPointer<LinkedinLeadsResultController> m_ctrl;
    QLabel *m_countPill = nullptr;
    class LoadingSpinner *m_progressSpinner = nullptr;
    QLabel *m_progress = nullptr;
    class QPushButton *m_selectAll = nullptr;
    QFrame *m_selectionBar = nullptr;
    QLabel *m_selectedCount = nullptr;
    QVBoxLayout *m_body = nullptr;
    QWidget *m_bodyContent = nullptr;
};
