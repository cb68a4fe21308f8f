#pragma once
#include "app/ui_kit/widgets/app_form.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <concepts>
#include <functional>
#include <optional>

class AnchoredPopup;
class QLineEdit;
class QListWidget;
class QLabel;
class QVariantAnimation;
class DropdownPanel;

// Where a dropdown's panel opens and how tall it may grow.
struct DropdownPlacement
{
    bool upwards = false;
    int maxHeight = 0;

    // Opens upwards when less than 240 is free below and more is free above;
    // the panel gets the free room minus 16, within 140 … 320.
    static DropdownPlacement forBox(int boxTop, int boxHeight, int windowHeight);
};

// Whether a label, lower-cased, holds the search text trimmed and lower-cased.
bool dropdownLabelMatches(const QString &label, const QString &query);

// The closed box of a searchable dropdown over item labels; a click opens a
// panel with a search input and the matching items. SearchableDropdownField
// puts a typed item list on top of it.
class SearchableDropdownBox : public QWidget
{
    Q_OBJECT
public:
    explicit SearchableDropdownBox(QWidget *parent = nullptr);
    ~SearchableDropdownBox() override;

    void setHint(const QString &hint);
    void setSearchHint(const QString &hint);
    // With false (or without items) the box does not open.
    void setInteractive(bool enabled);
    void setError(bool error);
    void setBoxHeight(int height);

    bool isInteractive() const;
    bool isOpen() const { return !m_popup.isNull(); }
    bool hasError() const { return m_error; }
    // The text the box shows: the value's label, or the hint.
    QString shownText() const;
    bool showsHint() const { return !m_valueLabel.has_value(); }

    void toggle();
    void open();
    void close();
    // The open panel (nullptr while closed).
    DropdownPanel *panel() const;

signals:
    void picked(int index);

protected:
    void setLabels(const QStringList &labels);
    // The value's label (none: the hint) and its row among the items (-1).
    void setSelection(const std::optional<QString> &label, int index);

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QStringList m_labels;
    std::optional<QString> m_valueLabel;
    int m_currentIndex = -1;
    QString m_hint;
    QString m_searchHint = QStringLiteral("Search");
    bool m_enabled = true;
    bool m_error = false;
    qreal m_arrowTurn = 0;
    QVariantAnimation *m_arrow = nullptr;
    QPointer<AnchoredPopup> m_popup;
};

// The panel of a searchable dropdown: a search input over the filtered rows.
class DropdownPanel : public QWidget
{
    Q_OBJECT
public:
    DropdownPanel(const QStringList &labels, int currentIndex, const QString &searchHint, int maxHeight,
                  QWidget *parent = nullptr);

    void setQuery(const QString &text);
    // Labels of the rows shown now, in order.
    QStringList shownLabels() const;
    bool showsNoResults() const;
    // Clicks the shown row `row`.
    void pickShownRow(int row);
    QWidget *searchInput() const;

signals:
    void picked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void rebuildRows();

    QStringList m_labels;
    int m_current;
    int m_maxHeight;
    QList<int> m_shown;
    QLineEdit *m_search = nullptr;
    QListWidget *m_list = nullptr;
    QLabel *m_empty = nullptr;
};

namespace dropdown_label_detail {
// Stops the lookup below at this scope, so that a free toString is found
// only beside its type (argument-dependent lookup).
void toString() = delete;

template <typename T>
concept HasFreeToString = requires(const T &item) {
    { toString(item) } -> std::convertible_to<QString>;
};

template <typename T>
QString freeToString(const T &item)
{
    return toString(item);
}
} // namespace dropdown_label_detail

// The item's own text: itself for texts, the number for numbers, else its
// toString() (a member, or a free function beside its type), its `label`,
// or QVariant's text form.
template <typename T>
QString dropdownDefaultLabel(const T &item)
{
    if constexpr (std::same_as<T, QString>)
        return item;
    else if constexpr (std::is_arithmetic_v<T>)
        return QString::number(item);
    else if constexpr (requires { { item.toString() } -> std::convertible_to<QString>; })
        return item.toString();
    else if constexpr (dropdown_label_detail::HasFreeToString<T>)
        return dropdown_label_detail::freeToString(item);
    else if constexpr (requires { { item.label } -> std::convertible_to<QString>; })
        return QString(item.label);
    else
        return QVariant::fromValue(item).toString();
}

// A dropdown over items of type T with a search panel.
template <typename T>
class SearchableDropdownField : public SearchableDropdownBox
{
public:
    using LabelFunction = std::function<QString(const T &)>;

    explicit SearchableDropdownField(QWidget *parent = nullptr)
        : SearchableDropdownBox(parent)
    {
        connect(this, &SearchableDropdownBox::picked, this, [this](int index) {
            if (index >= 0 && index < m_items.size() && m_onChanged)
                m_onChanged(m_items.at(index));
        });
    }

    void setItems(const QList<T> &items)
    {
        m_items = items;
        refresh();
    }
    void setValue(const std::optional<T> &value)
    {
        m_value = value;
        refresh();
    }
    // A null text from the function falls back to the item's own text.
    void setLabelFunction(LabelFunction label)
    {
        m_label = std::move(label);
        refresh();
    }
    void setOnChanged(std::function<void(const T &)> callback) { m_onChanged = std::move(callback); }

    const QList<T> &items() const { return m_items; }
    const std::optional<T> &value() const { return m_value; }
    QString labelOf(const T &item) const
    {
        if (m_label) {
            const QString text = m_label(item);
            if (!text.isNull())
                return text;
        }
        return dropdownDefaultLabel(item);
    }

private:
    void refresh()
    {
        QStringList labels;
        labels.reserve(m_items.size());
        int current = -1;
        for (qsizetype i = 0; i < m_items.size(); ++i) {
            labels << labelOf(m_items.at(i));
            if constexpr (std::equality_comparable<T>) {
                if (current < 0 && m_value && m_items.at(i) == *m_value)
                    current = int(i);
            }
        }
        setLabels(labels);
        setSelection(m_value ? std::optional<QString>(labelOf(*m_value)) : std::nullopt, current);
    }

    QList<T> m_items;
    std::optional<T> m_value;
    LabelFunction m_label;
    std::function<void(const T &)> m_onChanged;
};

// A searchable dropdown as a form field: validated when its form asks,
// with the error line under the box. Picking an item makes it the value.
class SearchableDropdownFormFieldBase : public QWidget, public FormFieldHandle
{
    Q_OBJECT
public:
    explicit SearchableDropdownFormFieldBase(QWidget *parent = nullptr);

    QString shownError() const;
    bool validate() override;
    void resetValidation() override;
    void setFormAutovalidateMode(AutovalidateMode) override {}

protected:
    void attach(SearchableDropdownBox *box);
    virtual std::optional<QString> check() const = 0;

    SearchableDropdownBox *m_box = nullptr;
    QLabel *m_error = nullptr;
};

template <typename T>
class SearchableDropdownFormField : public SearchableDropdownFormFieldBase
{
public:
    using Validator = std::function<std::optional<QString>(const std::optional<T> &)>;

    SearchableDropdownFormField(const QString &hint, typename SearchableDropdownField<T>::LabelFunction label,
                                std::function<void(const T &)> onChanged, const QList<T> &items,
                                const std::optional<T> &initialValue, Validator validator = {},
                                QWidget *parent = nullptr)
        : SearchableDropdownFormFieldBase(parent)
        , m_field(new SearchableDropdownField<T>(this))
        , m_validator(std::move(validator))
    {
        m_field->setHint(hint);
        m_field->setSearchHint(QStringLiteral("Search"));
        m_field->setLabelFunction(std::move(label));
        m_field->setItems(items);
        m_field->setValue(initialValue);
        m_field->setBoxHeight(44);
        m_value = initialValue;
        m_field->setOnChanged([this, onChanged = std::move(onChanged)](const T &item) {
            if (onChanged)
                onChanged(item);
            m_value = item;
            m_field->setValue(item);
        });
        attach(m_field);
    }

    const std::optional<T> &value() const { return m_value; }
    SearchableDropdownField<T> *field() const { return m_field; }
    // New choices (a list that loaded) in the same field: its focus and its
    // place in the form stay.
    void setItems(const QList<T> &items, const std::optional<T> &value)
    {
        m_field->setItems(items);
        m_field->setValue(value);
        m_value = value;
    }

protected:
    std::optional<QString> check() const override { return m_validator ? m_validator(m_value) : std::nullopt; }

private:
    SearchableDropdownField<T> *m_field;
    Validator m_validator;
    std::optional<T> m_value;
};
