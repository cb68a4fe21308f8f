#pragma once
// The outlined "WhatsApp" button of the small-screen business-account page.
// It hands the contact to the in-app WhatsApp conversation flow of the
// integrations feature and builds no link of its own.

#include "platform/rx/rx.h"

#include <QAbstractButton>
#include <QString>

#include <functional>

// What the button needs of the conversation flow (the integrations
// feature's WhatsAppEntryController): its busy flag and the start of a
// conversation with (contact id, name, cleaned number).
class WhatsAppEntry
{
public:
    virtual ~WhatsAppEntry() = default;
    virtual platform::RxBool &busy() = 0;
    virtual void WhatsAppInitialise(int contactId, const QString &contactName, const QString &phoneNumber) = 0;

    // The integrations feature installs how the flow is found in the locator
    // (or created and registered there when absent).
    using Provider = std::function<WhatsAppEntry *()>;
    static void setProvider(Provider provider);
    static WhatsAppEntry *find();
};

class WhatsAppButton : public QAbstractButton
{
    Q_OBJECT
public:
    WhatsAppButton(int recordId, const QString &phoneNumber, const QString &name, QWidget *parent = nullptr);

    // Every character but the digits 0-9 and "+" removed.
    static QString cleanNumber(const QString &phoneNumber);
    QString number() const { return m_number; }
    // Whom the chat addresses.
    QString name() const { return m_name; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The conversation flow, found again whenever the one held has gone (its
    // busy flag's guard says so) or none was found yet: a button built
    // before the flow was installed finds it once shown.
    WhatsAppEntry *entry();
    void updateEnabled();

    int m_id;
    QString m_number;
    QString m_name;
    WhatsAppEntry *m_entry = nullptr;
    platform::RxGuard m_entryAlive;
};
