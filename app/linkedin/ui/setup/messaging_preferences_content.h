#pragma once

// The tone, custom directions and allowed languages of an agent, shared by
// the set-up wizard and the small-screen configuration page. Compact, it
// leaves out its intro line and the languages (the configuration page has
// a card of its own for them).

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// What the block reads and writes of its owner.
struct MessagingPreferencesSource
{
    platform::Rx<QString> &selectedTone;
    platform::Rx<QString> &customDirectionsController;
    platform::RxList<QString> *selectedLanguages = nullptr; // needed unless compact
    std::function<void(const QString &)> toggleLanguage;    // needed unless compact
};

class MessagingPreferencesContent : public QWidget
{
    Q_OBJECT
public:
    MessagingPreferencesContent(MessagingPreferencesSource source, bool compact, QWidget *parent = nullptr);

    static const QStringList &tones();
    static const QStringList &languages();

    // "Select tone" while none is chosen, else the tone.
    QString toneText() const;
    QWidget *toneSelector() const { return m_toneBox; }
    QList<QPushButton *> languageChips() const { return m_languageChips; }

    // The tone sheet; a picked row is stored as the list writes it.
    QCoro::Task<void> showTonePicker();

private:
    void refreshTone();
    void refreshLanguages();

    MessagingPreferencesSource m_source;
    QWidget *m_toneBox = nullptr;
    QLabel *m_toneLabel = nullptr;
    QList<QPushButton *> m_languageChips;
};
