#pragma once

// The member filter drawer of the desktop teams page: every row edits the
// filter state of TeamsController directly; "Apply" applies it and closes,
// "Clear All" clears it and stays open.

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QPointer>
#include <QWidget>

class TeamsController;
class QVBoxLayout;

// The names of the countries loaded so far.
QStringList teamFilterCountryNames();
// Puts `fresh` where `row` stands in `rows` and lets the old row go; a row
// that stands nowhere any more leaves `fresh` unused.
void replaceFilterRow(QVBoxLayout *rows, QPointer<QWidget> &row, QWidget *fresh);

class TeamFilterBody : public QWidget
{
    Q_OBJECT
public:
    explicit TeamFilterBody(QWidget *parent = nullptr);
    // The business picker's options: the whole list is the first page; a
    // search keeps the names holding it in any case.
    static QStringList staticOptions(const QStringList &names, int page, const QString &search);

    QCoro::Task<void> apply();
    void clear();

private:
    void buildRows();

    TeamsController &m_ctrl;
    QVBoxLayout *m_rows = nullptr;
    QPointer<QWidget> m_countryRow;
};

QCoro::Task<void> showTeamFilterDrawerDesktop(QWidget *context);
