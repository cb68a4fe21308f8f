#pragma once

// The AI generator: a form describing the user's business that asks the
// backend for a batch of outreach e-mails, and the list of what came back,
// from which the user adds templates to their own.

#include "app/pelmora/data/pelmora_v2_models.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <array>

class AppTextField;
class LoadingSpinner;
class PrimaryButton;
class QVBoxLayout;

class PelmoraV2AiGenerateScreen : public QWidget
{
    Q_OBJECT
public:
    explicit PelmoraV2AiGenerateScreen(QWidget *parent = nullptr);
    AppTextField *fieldAt(int index) const { return m_fields[index]; }
    QCoro::Task<void> generate();

private:
    std::array<AppTextField *, 9> m_fields{};
    PrimaryButton *m_button = nullptr;
    QWidget *m_buttonIcon = nullptr;
    bool m_generating = false;
};

class PelmoraV2GeneratedTemplatesScreen : public QWidget
{
    Q_OBJECT
public:
    PelmoraV2GeneratedTemplatesScreen(QList<PelmoraV2GeneratedTemplate> templates, QWidget *form, QWidget *parent = nullptr);
    QCoro::Task<void> add(PelmoraV2GeneratedTemplate tpl);
    void onBack();
    bool isAdded(qint64 id) const { return m_added.contains(id); }
    bool isAdding(qint64 id) const { return m_adding.contains(id); }

private:
    // One card's add control: the button, its icon and the "Added" mark.
    struct CardControl
    {
        qint64 id = 0;
        PrimaryButton *add = nullptr;
        QWidget *icon = nullptr;
        QWidget *added = nullptr;
    };

    void buildCards();
    void showMarks();

    QList<PelmoraV2GeneratedTemplate> m_templates;
    QPointer<QWidget> m_form;
    QSet<qint64> m_added;
    QSet<qint64> m_adding;
    QVBoxLayout *m_cards = nullptr;
    QList<CardControl> m_controls;
};
