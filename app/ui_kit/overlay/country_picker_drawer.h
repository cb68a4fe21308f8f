#pragma once
// The country drawer that every dial-code box opens: a panel 360 wide that
// slides in from the right edge with a searchable list of all countries.

#include "app/ui_kit/country_catalogue.h"

#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class QLineEdit;
class QListView;
class CountryListModel;

// The drawer's content: "Select Country" with a close button, a search input
// and the countries sorted by name (by character codes, so "Åland Islands"
// comes after "Zimbabwe").
class CountryPickerDrawer : public QWidget
{
    Q_OBJECT
public:
    explicit CountryPickerDrawer(QWidget *parent = nullptr);
    ~CountryPickerDrawer() override;

    static constexpr int kWidth = 360;

    // Shows the countries whose lower-cased name holds the lower-cased query
    // or whose calling code holds the query as typed; all for an empty query.
    void filter(const QString &query);
    QList<Country> shownCountries() const;

    QLineEdit *searchInput() const { return m_search; }
    QListView *listView() const { return m_list; }
    QWidget *closeButton() const { return m_close; }

signals:
    // A row was chosen (the drawer is closed right after).
    void picked(const Country &country);
    // The cross was pressed.
    void closeRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QList<Country> m_all;
    CountryListModel *m_model;
    QLineEdit *m_search;
    QListView *m_list;
    QWidget *m_close;
};

// Opens the drawer over the window that holds `context` (barrier black at
// 35 %, closed by a tap on it; slides in over 260 ms on ease-out cubic) and
// returns at once. A chosen country goes to onSelect before the drawer
// closes; closing it otherwise calls nothing. Without an overlay layer
// nothing opens.
void showCountryPickerDrawer(QWidget *context, std::function<void(const Country &)> onSelect);

// The same drawer; completes when it closes, with the chosen country or none.
QCoro::Task<std::optional<Country>> showCountryPickerDrawerAsync(QWidget *context);
