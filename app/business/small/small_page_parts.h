#pragma once

// Parts the small-screen account pages (business, partners) build alike: the
// outlined action buttons, the "Showing" heading, the scrolling column with
// load-more at its end, the add button, the confirm-then-delete step and the
// title bar and rows of one saved list.

#include "app/lists/table/dt_selection.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabBar;
class QToolButton;
class QVBoxLayout;
class QWidget;

// A small outlined button in `color` that greys out when disabled.
QPushButton *smallPageButton(const QString &text, const QString &color, QWidget *parent);
// "Showing <b>count </b>what", named "showingCount".
QLabel *smallPageHeading(const QString &count, const QString &what, QWidget *parent);
// "Loading…" or "No more data" under the rows of a list.
QLabel *smallPageLoadingLabel(QWidget *parent);
QLabel *smallPageNoMoreLabel(const QString &objectName, QWidget *parent);
void smallPageOpenRoute(const QString &route, const QVariantMap &args = {});
// A page shown over the one it was opened from, as a full-height layer.
void smallPagePushPage(QWidget *context, QWidget *page);
// The light page background.
void smallPageSetBackground(QWidget *page);

// A frameless scroll area filling `page`, holding a column with the list
// margins; reaching the end of the scroll area runs `more`.
struct SmallPageScroll {
    QScrollArea *scroll = nullptr;
    QWidget *content = nullptr;
    QVBoxLayout *column = nullptr;
};
SmallPageScroll smallPageScrollColumn(QWidget *page, int spacing, QObject *owner, std::function<void()> more);

// The head of a two-tab small page, in a column it lays over `page`: an app
// bar titled `title` with a select button ("<prefix>SelectButton", running
// `onSelect`) and a back arrow that runs `beforeBack` and goes back; under
// it the expanding tabs ("<prefix>Tabs").
struct SmallPageHead {
    QVBoxLayout *column = nullptr;
    QToolButton *select = nullptr;
    QTabBar *tabs = nullptr;
};
SmallPageHead smallPageHead(QWidget *page, const QString &title, const QString &prefix, const QStringList &tabLabels,
                            std::function<void()> onSelect, std::function<void()> beforeBack);

// The round blue "+" at the bottom right of `column`.
QPushButton *smallPageAddButton(const QString &objectName, QVBoxLayout *column, QWidget *parent);

// Asks with `texts`; on yes runs `remove` and toasts `success`, or the
// controller's error (`failure` when it has none).
QCoro::Task<void> smallPageConfirmDelete(QWidget *context, DtBulkDeleteTexts texts, QString confirmName,
                                         std::function<QCoro::Task<bool>()> remove, std::function<QString()> error,
                                         QString success, QString failure);

// The title bar of one saved list: back clears the search, then closes the
// layer (or goes back); a blue strip shows a non-blank description.
void smallPageListTitleBar(QWidget *titleBar, QWidget *page, const QString &title,
                           const std::optional<QString> &description, std::function<void()> clearSearch);
// The page of one saved list, top to bottom: the title bar slot (set in
// `titleBar`), the search field and the body column it returns.
QVBoxLayout *smallPageListBody(QWidget *page, QWidget *&titleBar, const QString &searchName,
                               std::function<void(const QString &)> onSearch);
// Shows in `body` what the state of one saved list calls for and names it:
// "loading", "error" (the message with "Retry" running `retry`), "noList",
// "empty" (with "Refresh" running `refresh`) or "list", whose rows the
// caller adds.
struct SmallListStateLook {
    QString imagePath;
    QString noListText;
    QString emptyText;
};
QString smallPageListState(QVBoxLayout *body, bool loading, bool hasList, const QString &error, bool hasRecords,
                           const SmallListStateLook &look, std::function<void()> retry, std::function<void()> refresh);
// A scrolling column added to `body`; `fill` adds the record rows.
void smallPageRecordColumn(QVBoxLayout *body, const std::function<void(QWidget *rows, QVBoxLayout *column)> &fill);
// One record of a saved list: its lines and a "›", as a flat button that
// opens `route` with `args`.
QPushButton *smallPageRecordRow(const QStringList &lines, const QString &route, const QVariantMap &args,
                                QWidget *parent);

// The top of a small-screen form: an app bar titled `title` with a flat blue
// "Save" named `saveName` (disabled and reading "…" while `creating` or
// `updating`), over a frameless scroll area holding the form column. The
// caller fills the form, then hands `content` to `scroll`.
struct SmallPageForm {
    QPushButton *save = nullptr;
    QScrollArea *scroll = nullptr;
    QWidget *content = nullptr;
    QVBoxLayout *form = nullptr;
};
SmallPageForm smallPageForm(QWidget *page, QVBoxLayout *column, const QString &title, const QString &saveName,
                            platform::RxBool &creating, platform::RxBool &updating);
// Typing writes `bound`; a change of `bound` elsewhere shows in the field.
void smallPageBindText(QLineEdit *edit, platform::RxString &bound, QObject *owner);
