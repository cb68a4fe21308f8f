#pragma once
// The record count heading of small-screen lists: "Showing 42 leads", or
// "Loading..." while the list loads.

#include <QWidget>

#include <functional>

class QLabel;

class ShowingListCount : public QWidget
{
    Q_OBJECT
public:
    // `count` is read on every refresh; with `observe`, follow() makes every
    // change of a controller field refresh the line.
    ShowingListCount(std::function<int()> count, const QString &label, bool observe, bool loading,
                     QWidget *parent = nullptr);

    // Refreshes on every change of `field` (an Rx or RxList) while `observe`
    // is set.
    template <typename Field>
    void follow(Field &field)
    {
        if (m_observe)
            field.watch(this, [this] { refresh(); });
    }

    void setLoading(bool loading);
    // The noun after the count ("Leads", "Companies").
    void setLabel(const QString &label);
    void refresh();
    QString text() const;

private:
    std::function<int()> m_count;
    QString m_label;
    bool m_observe;
    bool m_loading;
    QLabel *m_text = nullptr;
};

// One ShowingListCount at the start of a full-width row.
class CommonListCountSortWidget : public QWidget
{
    Q_OBJECT
public:
    CommonListCountSortWidget(std::function<int()> count, const QString &label, bool observe, bool loading,
                              QWidget *parent = nullptr);
    ShowingListCount *count() const { return m_count; }

private:
    ShowingListCount *m_count;
};
