#pragma once

// The small-screen template pages: the list of "/templates" (cards with
// search, pull-to-refresh, paging, selection and bulk delete) and the
// details of one template on "/template-preview".

#include "app/lists/panels/small_list_screen.h"
#include "app/templates/template.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>
#include "app/ui_kit/widgets/keyed_rows.h"

#include <QWidget>

#include <memory>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class TemplateController;

// One template's card.
class QCheckBox;

class TemplateCard : public QWidget
{
    Q_OBJECT
public:
    TemplateCard(const Template &shown, bool selectionMode, bool selected, QWidget *parent = nullptr);
    QString badgeText() const { return m_badge; }
    QString nameText() const { return m_name; }
    bool showsContentLine() const { return m_hasContent; }
    QString dateText() const { return m_date; }
    // Ticks or clears the card's check box (in selection mode).
    void setSelected(bool selected);

signals:
    void tapped();
    void menuChosen(const QString &value); // "preview" or "edit"

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_badge;
    QString m_name;
    QString m_date;
    bool m_hasContent = false;
    QCheckBox *m_check = nullptr;
};

class TemplatesScreen : public SmallListScreen
{
    Q_OBJECT
public:
    explicit TemplatesScreen(QWidget *parent = nullptr);

    QList<TemplateCard *> cards() const;
    void openPreview(const Template &t);

protected:
    void buildCards(QVBoxLayout *column, QWidget *host, bool selecting) override;
    bool keepsCards() const override { return true; }

private:
    // What a card shows: its template, the mode and its tick.
    struct ShownCard {
        Template shown;
        bool selecting = false;
        bool selected = false;
        bool operator==(const ShownCard &) const = default;
    };
    QWidget *makeCard(const ShownCard &card, QWidget *host);

    TemplateController &m_ctrl;
    std::unique_ptr<KeyedRows<qint64, ShownCard>> m_cards;
};

class TemplatePreviewScreen : public QWidget
{
    Q_OBJECT
public:
    explicit TemplatePreviewScreen(QVariantMap arguments, QWidget *parent = nullptr);
    // "placeholder", "error", "not found" or "template".
    QString bodyState() const;
    QString errorText() const;
    QStringList cardTitles() const { return m_cardTitles; }
    void edit();
    void preview();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();

    TemplateController &m_ctrl;
    QVariantMap m_arguments;
    QStackedWidget *m_body = nullptr;
    QLabel *m_error = nullptr;
    QScrollArea *m_details = nullptr;
    QWidget *m_page = nullptr;
    QVBoxLayout *m_pageColumn = nullptr;
    QStringList m_cardTitles;
};
