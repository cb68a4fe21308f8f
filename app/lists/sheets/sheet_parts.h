#pragma once
// The pieces the bottom sheets and pickers share: the white body with
// rounded top corners, the round close button, the search field and the
// list row.

#include <QAbstractButton>
#include <QColor>
#include <QIcon>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace sheet_style {
inline const QColor kAccent{0x21, 0x96, 0xF3};   // #2196F3
inline const QColor kGrey{0x67, 0x74, 0x89};     // #677489
inline const QColor kBorder{0xE2, 0xE8, 0xF0};   // #E2E8F0
inline const QColor kDivider{0xEE, 0xEE, 0xEE};  // thin rules between rows
inline const QColor kText{0x2A, 0x2A, 0x2A};     // #2A2A2A
inline constexpr int kTopRadius = 16;
} // namespace sheet_style

// Fills `widget` white with its two top corners rounded by `radius`.
void paintSheetSurface(QWidget *widget, int radius = sheet_style::kTopRadius);
// Gives a sheet and what it holds a white ground (the sheet paints its own
// rounded surface; the scroll areas inside it fill with this).
void useSheetPalette(QWidget *sheet);

// Closes the overlay layer (sheet or dialog) that holds `inside` with
// `result`; false when it is in none.
bool closeOwnLayer(QWidget *inside, const QVariant &result = {});

// A flat round button with a cross.
QToolButton *sheetCloseButton(const QColor &color = sheet_style::kGrey, QWidget *parent = nullptr);
// The same cross on a pale round ground that always shows: a circular close
// button.
QToolButton *sheetRoundCloseButton(const QColor &color = sheet_style::kGrey, QWidget *parent = nullptr);

// A centred sheet title (16, semibold).
QLabel *sheetTitle(const QString &text, QWidget *parent = nullptr);

// A dense outlined search field with a search icon in front: corners 8,
// border #E2E8F0, the accent blue 1.5 px wide while focused.
QLineEdit *sheetSearchField(const QString &hint, QWidget *parent = nullptr);

// A 1-pixel horizontal rule.
QWidget *sheetRule(const QColor &color = sheet_style::kDivider, QWidget *parent = nullptr);

// One row of a list: an optional leading element or check box, a title, an
// optional grey subtitle, an optional trailing check mark, and a rule under
// it unless it is the last. Clicks anywhere on it.
class SheetRow : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Lead { None, CheckBox };

    explicit SheetRow(const QString &title, QWidget *parent = nullptr);

    void setSubtitle(const QString &subtitle);
    void setTitleColor(const QColor &color);
    void setLead(Lead lead);
    void setLeadingWidget(QWidget *leading); // the row takes it over
    void setTrailingCheck(bool shown);
    void setRuleBelow(bool shown);

    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    bool showsTrailingCheck() const { return m_trailingCheck; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int textLeft() const;

    QString m_title;
    QString m_subtitle;
    QColor m_titleColor = sheet_style::kText;
    Lead m_lead = Lead::None;
    QWidget *m_leading = nullptr;
    bool m_trailingCheck = false;
    bool m_rule = true;
};

// What a picker shows where a page could not be loaded: `title` ("Failed to
// load items" unless given), the reason under it and "Retry", which runs
// `retry`. In place of the list when the first page failed, at its end when
// a further one did.
class PickerLoadFailure : public QWidget
{
    Q_OBJECT
public:
    explicit PickerLoadFailure(std::function<void()> retry, QWidget *parent = nullptr,
                               const QString &title = QStringLiteral("Failed to load items"));
    void setReason(const QString &reason);
    QString reason() const;
    QAbstractButton *retryButton() const { return m_retry; }

private:
    QLabel *m_reason = nullptr;
    QAbstractButton *m_retry = nullptr;
};
