#pragma once

// The pieces the small-screen import screens share: the step indicator, the
// upload area, the preview table, the mapping progress and column cards, and
// the rules that turn parsed rows into preview columns, samples and an
// estimated share-out among users.

#include "app/ui_kit/overlay/country_code_picker_field.h"
#include "platform/csv/csv_table.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include <QCheckBox>
#include <QColor>
#include <QFrame>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QVBoxLayout;

class PrimaryButton;
class QScrollArea;
class QVBoxLayout;

namespace import_mobile {

inline const QString kSelectAttribute = QStringLiteral("Select attribute");
inline const QString kEmptyCell = QStringLiteral("\u2014");

// Every cell of row 0 with its index.
QList<std::pair<int, QString>> headerColumns(const platform::csv::Table &rows);
// The columns whose attribute is set and is not "ignore" (nor "Select
// attribute"), titled by it; when none is, every header cell.
QList<std::pair<int, QString>> mappedColumns(const platform::csv::Table &rows, const QMap<int, QString> &attributes);
// The data rows (row 1 on).
platform::csv::Table dataRows(const platform::csv::Table &rows);
// Cell `column` of rows 1 and 2 where those rows reach it.
QStringList columnSamples(const platform::csv::Table &rows, int column);
// Rows per name: total / n each, the first total % n one more; empty for 0.
QList<std::pair<QString, int>> distribution(int total, const QStringList &names);
// A column counts as mapped with an attribute that is not a placeholder.
bool isMappedAttribute(const std::optional<QString> &attribute);

QLabel *text(const QString &text, int px, const QString &color, int weight = 400, QWidget *parent = nullptr);
// The red box with a warning icon that asks for a name column.
QFrame *nameRequiredBanner(const QString &message);
// Sheet and example addresses open only as http(s) addresses; false for
// any other text (nothing is opened).
bool openWebAddress(const QString &text, QWidget *context);
// The address of the example spreadsheet, the IMPORT_SAMPLE_FILE_URL
// setting; empty without it, and then no link to it shows.
QString sampleFileAddress();

// The frame of a step-by-step import page below its app bar, added to
// `page`: the step indicator on white, the scrolling step body and the bar
// of an outlined "Back" (its text in `backText`) and a "Next" button. The
// callers give the buttons their actions.
struct StepPageFrame
{
    QScrollArea *scroll = nullptr;
    PrimaryButton *back = nullptr;
    PrimaryButton *next = nullptr;
};
StepPageFrame addStepPageFrame(QVBoxLayout *page, QWidget *indicator, const QString &barName, const QColor &backText);

} // namespace import_mobile

// The row of numbered step markers joined by lines: done steps green with a
// check, the current one blue, later ones grey. When tappable, a tap on a
// done step asks to go back to it.
class ImportStepIndicator : public QWidget
{
    Q_OBJECT
public:
    ImportStepIndicator(QStringList labels, bool tappable, QWidget *parent = nullptr);

    void setCurrent(int step);
    int current() const { return m_current; }
    QStringList labels() const { return m_labels; }
    // The marker's centre, for taps.
    QPoint markerCentre(int step) const;

    // A marker's fill and border as drawn now: a change of step blends them
    // from the previous state's with the size, over 250 ms.
    struct MarkerLook {
        QColor fill;
        QColor border;
    };
    MarkerLook markerLook(int step) const;
    // Its radius as drawn now (20 current, 17 otherwise, eased between).
    qreal markerRadius(int step) const;

    QSize sizeHint() const override;

signals:
    void stepTapped(int step);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QStringList m_labels;
    bool m_tappable;
    int m_current = 0;
    int m_previous = 0;
    qreal m_progress = 1; // of the 250 ms change from the previous step
};

// An on/off switch: a rounded track, blue when on, with a white knob.
class ImportSwitch : public QCheckBox
{
    Q_OBJECT
public:
    explicit ImportSwitch(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {44, 26}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

// The white box a tap on which picks a file: before a file, its prompt and
// hints; after, the file name and "Tap to change file".
class ImportUploadArea : public QFrame
{
    Q_OBJECT
public:
    ImportUploadArea(const std::optional<QString> &fileName, const QString &prompt, const QString &hint,
                     QWidget *extra, std::function<void()> onTap, QWidget *parent = nullptr);
    QStringList texts() const;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
};

// Read-only preview of parsed rows: at most five rows, the first column bold
// blue, an optional "Assigned To" column after it with the names in turn.
class SharedPreviewTable : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kShownRows = 5;
    static constexpr int kColumnWidth = 170;

    SharedPreviewTable(QList<std::pair<int, QString>> columns, platform::csv::Table rows, QStringList assigneeNames,
                       bool isParsed, QWidget *parent = nullptr);

    QString statusText() const;
    QString countText() const;
    QStringList headerTexts() const;
    // The shown cells, row by row, in header order.
    QList<QStringList> cellTexts() const;
    QColor cellColor(int row, int column) const;
    int columnWidth() const { return m_width; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutCells();
    QList<std::pair<int, QString>> m_columns;
    platform::csv::Table m_rows;
    QStringList m_names;
    QLabel *m_status = nullptr;
    QLabel *m_count = nullptr;
    QWidget *m_grid = nullptr;
    QList<QList<QLabel *>> m_cells; // header row first
    int m_width = kColumnWidth;
};

// "File Mapped" with mapped / total and a bar filled to their ratio.
class MappingProgressCard : public QFrame
{
    Q_OBJECT
public:
    MappingProgressCard(int mapped, int total, QWidget *parent = nullptr);
    void setCounts(int mapped, int total);
    QString countText() const;
    double fill() const { return m_total > 0 ? double(m_mapped) / m_total : 0.0; }

private:
    int m_mapped;
    int m_total;
    QLabel *m_count;
    QProgressBar *m_bar;
};

// The attribute picker of a column card: the current label (else "Select
// attribute" in grey); a tap opens "Select Attribute" over the options.
class AttributeDropdown : public QFrame
{
    Q_OBJECT
public:
    AttributeDropdown(const std::optional<QString> &value, QStringList options,
                      std::function<void(const QString &)> onChoice, QWidget *parent = nullptr);
    QString shownText() const;
    void open();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QStringList m_options;
    std::function<void(const QString &)> m_onChoice;
    QLabel *m_text;
};

// One column of a file: its name and badge, up to two samples, the
// attribute picker and, for a phone attribute, the default country code.
class ColumnMappingCard : public QFrame
{
    Q_OBJECT
public:
    struct Setup
    {
        QString columnName;
        bool isMapped = false;
        QStringList samples;
        std::optional<QString> attribute;
        std::optional<QString> countryCode;
        QStringList options;
        std::function<void(const QString &)> onAttribute;
        std::function<void(const QString &)> onCountryCode;
    };

    explicit ColumnMappingCard(Setup setup, QWidget *parent = nullptr);
    ~ColumnMappingCard() override;

    // Brings the cards to `setups` (one per column, in order) where they
    // stand: a card whose column, attribute and mapped flag are unchanged
    // stays (a new country code only reaches its picker); a changed one is
    // replaced in its place, so the page around it, and its scroll, stay.
    static void follow(QList<ColumnMappingCard *> &cards, const QList<Setup> &setups);
    const Setup &setup() const { return m_setup; }

    QString badgeText() const;
    // The "Mapped" / "Not Mapped" pill.
    QWidget *badgePill() const { return m_pill; }
    QStringList sampleTexts() const;
    AttributeDropdown *dropdown() const { return m_dropdown; }
    CountryCodePickerField2 *countryPicker() const { return m_country; }
    // The country picker's chosen code (an outside pick lands here).
    OptionalText &selectedCode() { return m_code; }

private:
    Setup m_setup;
    OptionalText m_code;
    OptionalText m_countryName;
    QLabel *m_badge = nullptr;
    QWidget *m_pill = nullptr;
    QList<QLabel *> m_samples;
    AttributeDropdown *m_dropdown = nullptr;
    CountryCodePickerField2 *m_country = nullptr;
};

// The white box that stands in for an empty preview: a table icon, "No data
// to preview" and `hint`.
QWidget *importEmptyPreview(const QString &hint);
// "Import Summary" with "Total Rows: " and the total; more goes in `body`.
QFrame *importSummaryCard(int total, QVBoxLayout **body = nullptr);

// A centred grey line, for placeholders.
QLabel *importPlaceholder(const QString &text, QWidget *parent = nullptr);
