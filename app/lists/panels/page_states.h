#pragma once
// The states a page (or one part of it) shows in place of its content:
// loading (a spinner, centred or small at the start of its place), empty
// and not found (a picture above a line of text) and failed (the table
// kit's DtLoadErrorPanel: "Could not load <what>", the reason, "Retry").
// Pages build these states here and nowhere else: `PageStates` switches
// one place between its content and them; the builders below give a single
// state for a page that lays its states out itself.
//
// An empty state states a fact ("No leads found", "No runs yet"): it is
// shown from a load's outcome (`showLoaded`, `showOutcome`), so that a load
// that failed shows its failure and never that fact.

#include "app/core/load_result.h"
#include "app/lists/table/dt_icons.h"
#include "app/ui_kit/text_style.h"

#include <QColor>
#include <QStackedWidget>
#include <QString>

#include <functional>
#include <optional>

class DtLoadErrorPanel;
class LoadingSpinner;
class QLabel;

// What stands above an empty or not-found text: an SVG asset drawn in one
// tint ("assets/svg/…"), or else one of the list kit's glyphs.
struct PagePicture {
    QString svg;
    std::optional<DtGlyph> glyph;
    int size = 48;
    QColor tint{0xCB, 0xD5, 0xE1};
};

struct PageSpinner {
    int diameter = 32;
    QColor color{0x21, 0x96, 0xF3};
    qreal stroke = 3;
    // false: at the start of its place (a small spinner in a card's body).
    bool centred = true;
};

struct PageMessage {
    std::optional<PagePicture> picture;
    QString text;
    int textPx = 14;
    int textWeight = 500;
    QColor textColor{0x67, 0x74, 0x89};
    // A style of the kit's catalogue in place of the three above.
    std::optional<TextStyle> style;
    // The gap between the picture and the text.
    int gap = 12;
};

// A spinner of the look given, turning while shown.
LoadingSpinner *pageSpinner(const PageSpinner &look, QWidget *parent = nullptr);
// The spinner in a view that fills the place it is put in ("pageLoading").
QWidget *pageLoadingView(const PageSpinner &look = {}, QWidget *parent = nullptr);
// The picture alone ("pagePicture"); a picture whose asset cannot be read
// takes its place empty rather than showing a broken one.
QWidget *pagePictureView(const PagePicture &picture, QWidget *parent = nullptr);
// The picture above the text, centred in the place ("pageMessage"; the
// text is "pageMessageText").
QWidget *pageMessageView(const PageMessage &message, QWidget *parent = nullptr);
// The failed state: `what` names what failed to load, `retry` runs again.
DtLoadErrorPanel *pageFailureView(const QString &what, const QString &reason, std::function<void()> retry,
                                  QWidget *parent = nullptr);

class PageStates : public QStackedWidget
{
    Q_OBJECT
public:
    enum class State { Content, Loading, Empty, NotFound, Failed };

    struct Looks {
        PageSpinner spinner;
        PageMessage empty;
        PageMessage notFound;
        // "Could not load <failedWhat>"; `retry` is what "Retry" runs.
        QString failedWhat;
        std::function<void()> retry;
    };

    explicit PageStates(Looks looks, QWidget *parent = nullptr);
    // A place for a list laid out by its page that ended with no rows: the
    // load's failure with Retry when `failure` is set, else the empty state.
    static PageStates *emptyOrFailed(Looks looks, const std::optional<QString> &failure, QWidget *parent = nullptr);

    // The page's own body, shown by showContent(); the states own it.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }

    void showContent();
    void showLoading();
    void showEmpty();
    void showNotFound();
    // `reason` as responseFailureReason gives it (may be empty).
    void showFailed(const QString &reason);

    // The state of a load's outcome: failed with its reason, empty when its
    // value holds nothing (`isEmpty(value)`), else the content.
    template <class T, class IsEmpty>
    void showLoaded(const LoadResult<T> &result, IsEmpty &&isEmpty)
    {
        if (!result.ok())
            showOutcome(result.failure(), false);
        else
            showOutcome(std::nullopt, std::forward<IsEmpty>(isEmpty)(result.value()));
    }
    template <class T>
    void showLoaded(const LoadResult<QList<T>> &result)
    {
        showLoaded(result, [](const QList<T> &rows) { return rows.isEmpty(); });
    }
    // The same for an outcome a controller keeps beside its rows (its last
    // failure, a section's LoadFailure): failed while `failure` is set, else
    // empty or the content.
    void showOutcome(const std::optional<QString> &failure, bool empty);

    // The texts of the empty and not-found states, for pages whose line
    // follows what is shown (a search, a filter).
    void setEmptyText(const QString &text);
    void setNotFoundText(const QString &text);
    // Another picture and text for the empty state (a list without rows,
    // a page of it without rows).
    void setEmptyMessage(const PageMessage &message);

    State state() const { return m_state; }
    // The text of the empty or not-found line shown now, else empty.
    QString shownText() const;
    LoadingSpinner *spinner() const { return m_spinner; }
    DtLoadErrorPanel *failurePanel() const { return m_failed; }

private:
    QWidget *messageView(State state);
    void present(QWidget *view, State state);

    Looks m_looks;
    State m_state = State::Content;
    QWidget *m_content = nullptr;
    QWidget *m_loading = nullptr;
    LoadingSpinner *m_spinner = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_notFound = nullptr;
    DtLoadErrorPanel *m_failed = nullptr;
};
