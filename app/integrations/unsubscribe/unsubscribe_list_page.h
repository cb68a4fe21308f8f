#pragma once

// The small-screen unsubscribe list ("/unsubscribe-list"): a pull-to-refresh
// list of cards in server order with the server search and endless loading.
// A card of an entry that belongs to a contact opens that contact.

#include "app/integrations/unsubscribe/unsubscribe_data.h"
#include "app/ui_kit/widgets/keyed_rows.h"

#include <QWidget>

#include <memory>

class DtLoadErrorPanel;
class FloatingHeader;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class UnsubscribeListController;

// One card: the initials, the name, the address, the date and the reason.
class UnsubscribeListTile : public QWidget
{
    Q_OBJECT
public:
    explicit UnsubscribeListTile(const UnsubscribeData &entry, QWidget *parent = nullptr);
    // "d MMM yyyy" in local time, or the text itself when it is no date.
    static QString dateText(const QString &unsubscribedAt);
    const UnsubscribeData &entry() const { return m_entry; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    UnsubscribeData m_entry;
    std::optional<qint64> m_contactId;
};

class UnsubscribeListPage : public QWidget
{
    Q_OBJECT
public:
    explicit UnsubscribeListPage(UnsubscribeListController &controller, QWidget *parent = nullptr);

    QWidget *searchBar() const { return m_search; }
    FloatingHeader *floatingHeader() const { return m_header; }
    QLabel *countLine() const { return m_count; }
    QStackedWidget *body() const { return m_body; }
    DtLoadErrorPanel *loadErrorPanel() const { return m_loadError; }
    QList<UnsubscribeListTile *> tiles() const;

private:
    void redraw();
    void showBody(int index);

    UnsubscribeListController &m_ctrl;
    QWidget *m_search = nullptr;
    QLabel *m_count = nullptr;
    QStackedWidget *m_body = nullptr;
    DtLoadErrorPanel *m_loadError = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    // The cards in list order, kept by entry.
    std::unique_ptr<KeyedRows<qint64, UnsubscribeData>> m_cards;
    FloatingHeader *m_header = nullptr;
    class AppSmartRefresh *m_refresh = nullptr;
};
