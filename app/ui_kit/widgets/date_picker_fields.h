#pragma once
#include <QDate>
#include <QDateTime>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class AppTextField;

// A read-only field that opens the date picker (and, with time, the time
// picker) when clicked. The form gives it the text to show and receives the
// choice through the pick callback; it formats the text itself.
class AppDatePickerField : public QWidget
{
    Q_OBJECT
public:
    struct Settings
    {
        QString displayText;
        QString hint;
        std::optional<QString> errorText;
        std::optional<QDateTime> initialDate; // now when not given
        std::optional<QDateTime> firstDate;   // 1 January, 100 years back
        QDateTime lastDate;
        bool withTime = false;
    };
    // Asked before the picker opens; anything but true opens nothing.
    using Guard = std::function<QCoro::Task<bool>()>;
    // Builds the field's own look around the open action, in place of the box.
    using Builder = std::function<QWidget *(QWidget *parent, std::function<void()> open)>;

    explicit AppDatePickerField(const Settings &settings, QWidget *parent = nullptr);

    void setDisplayText(const QString &text);
    void setErrorText(const std::optional<QString> &error);
    void setOnPicked(std::function<void(const QDateTime &)> callback) { m_onPicked = std::move(callback); }
    void setGuard(Guard guard) { m_guard = std::move(guard); }
    void setBuilder(const Builder &builder);

    // The range and start the picker opens with, from the settings and now.
    struct Window
    {
        QDateTime first;
        QDateTime initial;
        QDateTime last;
    };
    static Window pickerWindow(const Settings &settings, const QDateTime &now);

    AppTextField *textField() const { return m_field; }
    // The open action.
    QCoro::Task<> pickDateTime();

private:
    Settings m_settings;
    AppTextField *m_field = nullptr;
    QWidget *m_built = nullptr;
    std::function<void(const QDateTime &)> m_onPicked;
    Guard m_guard;
};

// A read-only date field that keeps the chosen date as "yyyy-MM-dd" text and
// can be cleared (the company filter's "Before" and "After" dates).
class CommonDatePickerField : public QWidget
{
    Q_OBJECT
public:
    CommonDatePickerField(const QString &hint, QDate first, QDate last, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    void setFillColor(const QColor &color);
    void setOnPicked(std::function<void(const QDate &)> callback) { m_onPicked = std::move(callback); }
    void setOnClear(std::function<void()> callback) { m_onClear = std::move(callback); }
    // The earliest day the picker offers from now on.
    void setFirstDate(QDate first) { m_first = first; }

    // Where the picker opens: the text's date (today when it does not read
    // as one), moved into first … last.
    static QDate initialDate(const QString &text, QDate first, QDate last, QDate today);

    AppTextField *textField() const { return m_field; }
    bool showsClearButton() const;
    void clear();
    QCoro::Task<> pick();

signals:
    void textChanged(const QString &text);

private:
    void refreshSuffix();

    QDate m_first;
    QDate m_last;
    AppTextField *m_field = nullptr;
    std::function<void(const QDate &)> m_onPicked;
    std::function<void()> m_onClear;
};
