#pragma once

// The LinkedIn tests' fixture: the data layer's (stores, plug-ins, router,
// loopback backend) with a signed-in user, AI_BASE_URL on the same loopback
// backend, a shown window with the overlay layer for the toasts, a record of
// every toast shown, the application's theme, and helpers that build agents and leads.

#include "tests/app/core/data_layer_fixture.h"

#include "app/core/app_base_theme.h"
#include "app/core/env_settings.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/ui_kit_settings.h"
#include "tests/support/readability.h"
#include "platform/overlay/overlay_host.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QVBoxLayout>

// Remembers the message of every toast card that is shown.
class ToastRecorder : public QObject
{
public:
    QStringList texts;
    ToastRecorder() { qApp->installEventFilter(this); }
    ~ToastRecorder() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *card = qobject_cast<ToastCard *>(watched))
                texts.append(card->message());
        }
        return false;
    }
};

inline QJsonObject agentJson(qint64 id, const QString &name, bool active = true,
                             const QString &account = QStringLiteral("acc"))
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("agent_name"), name},
                       {QStringLiteral("is_active"), active},
                       {QStringLiteral("unipile_account_id"), account.isEmpty() ? QJsonValue() : QJsonValue(account)},
                       {QStringLiteral("company_name"), QStringLiteral("Co %1").arg(id)}};
}

inline QJsonObject leadJson(qint64 id, qint64 agent = 1, const QString &status = QStringLiteral("connected"))
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("agent"), agent},
                       {QStringLiteral("full_name"), QStringLiteral("Lead %1").arg(id)},
                       {QStringLiteral("sdr_status"), status}};
}

inline QJsonObject leadsPage(const QList<QJsonObject> &rows, qint64 count)
{
    QJsonArray results;
    for (const QJsonObject &row : rows)
        results.append(row);
    return QJsonObject{{QStringLiteral("count"), count}, {QStringLiteral("results"), results}};
}

// What a person could not read on a shown page: a button whose label is cut
// or does not stand out from its background, a one-line label cut by its
// box. Empty when every text reads whole.
inline QStringList linkedinUnreadable(QWidget &root)
{
    QStringList faults;
    for (QPushButton *button : root.findChildren<QPushButton *>()) {
        if (!button->isVisible() || button->text().isEmpty() || button->width() <= 0)
            continue;
        const QString name = QStringLiteral("button \"%1\" (%2)").arg(button->text(), button->objectName());
        // A label of several lines is not measured as one.
        if (!button->text().contains(QLatin1Char('\n')) && !textFitsButton(*button))
            faults.append(name + QStringLiteral(" is cut"));
        // A disabled button may be faint on purpose.
        if (button->isEnabled() && drawnContrast(*button) < 3.0)
            faults.append(name + QStringLiteral(" is faint"));
    }
    for (QLabel *label : root.findChildren<QLabel *>()) {
        if (!label->isVisible() || label->text().isEmpty() || label->wordWrap() || label->width() <= 0
            || label->textFormat() == Qt::RichText || label->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored
            || label->text().contains(QLatin1Char('\n')))
            continue;
        if (!textFitsLabel(*label))
            faults.append(QStringLiteral("label \"%1\" (%2) is cut").arg(label->text(), label->objectName()));
    }
    return faults;
}

class LinkedinTest : public DataLayerTest
{
protected:
    void SetUp() override
    {
        DataLayerTest::SetUp();
        signIn();
        EnvSettings::setAiBaseUrl(backend.baseUrl().toString());
        UiKitSettings::current().assetsDir = QStringLiteral(RIVEVAD_SOURCE_DIR "/assets");
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        // The application's look, as the real window has it.
        AppBaseTheme::apply(AppBaseTheme::appTheme(), window.get());
        new QVBoxLayout(window.get());
        platform::OverlayHost::install(window.get());
        DesktopToasts::setMainWindow(window.get());
        window->show();
        toasts = std::make_unique<ToastRecorder>();
    }

    void TearDown() override
    {
        // The pages go before their controllers: a page painted after its
        // controller is gone reads freed memory.
        toasts.reset();
        DesktopToasts::setMainWindow(nullptr);
        window.reset();
        platform::Locator::instance().reset();
        QTest::qWait(5);
        DataLayerTest::TearDown();
    }

    void answerAgents(const QList<QJsonObject> &agents)
    {
        QJsonArray list;
        for (const QJsonObject &agent : agents)
            list.append(agent);
        backend.answer("GET", QStringLiteral("/ai-sdr/agents/"), loopback::Answer::json(list));
    }

    // Puts `page` where the desktop shell shows a page in a 1280 × 720
    // window: right of the 220-wide sidebar, under a 60-high top bar.
    void showInShellFrame(QWidget *page)
    {
        window->resize(1280, 720);
        delete window->findChild<QWidget *>(QStringLiteral("shellFrame"), Qt::FindDirectChildrenOnly);
        auto *frame = new QWidget(window.get());
        frame->setObjectName(QStringLiteral("shellFrame"));
        auto *row = new QHBoxLayout(frame);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        auto *sidebar = new QWidget(frame);
        sidebar->setFixedWidth(220);
        sidebar->setStyleSheet(QStringLiteral("background:#F8FAFC;"));
        row->addWidget(sidebar);
        auto *column = new QVBoxLayout;
        column->setContentsMargins(0, 60, 0, 0);
        column->addWidget(page);
        row->addLayout(column, 1);
        window->layout()->setContentsMargins(0, 0, 0, 0);
        window->layout()->addWidget(frame);
    }

    std::unique_ptr<QWidget> window;
    std::unique_ptr<ToastRecorder> toasts;
};
