#pragma once

// The desktop campaign filter drawer: the name, close-date, type, status,
// business and partner inputs of CampaignController, edited in place.
// "Apply" closes it and reloads the first page; "Clear All" empties the
// inputs and reloads.

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>

class CampaignController;

// The options of a picker: page 1 only, matched without case.
QStringList campaignStaticOptions(const QStringList &options, int page, const QString &query);

class CampaignFilterBody : public QWidget
{
    Q_OBJECT
public:
    explicit CampaignFilterBody(QWidget *parent = nullptr);

    QCoro::Task<void> apply();
    QCoro::Task<void> clear();

    QWidget *form() const { return m_form; }

private:
    CampaignController *m_ctrl = nullptr;
    QWidget *m_form = nullptr;
};

QCoro::Task<void> showCampaignFilterDrawerDesktop(QWidget *context);
