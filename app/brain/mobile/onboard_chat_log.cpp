#include "app/brain/mobile/onboard_chat_log.h"

#include "app/brain/onboard_chat_controller.h"
#include "app/ui_kit/widgets/eased_scroll.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// How near the end a reader counts as at the end (rounding of the last step).
constexpr int kEndSlack = 4;
} // namespace

QString onboardKickoffShape(const OnboardChatController &chat)
{
    if (chat.isKickoffLoading())
        return u"kickoffLoading"_s;
    if (chat.greeting().isEmpty())
        return u"empty"_s;
    return QStringList{u"kickoff"_s, chat.greeting(), QStringList(chat.followUpQuestions()).join(QChar(0x1f))}.join(QChar(0x1e));
}

OnboardChatLog::OnboardChatLog(OnboardChatController &chat, QScrollArea *scroll, Look look, QWidget *parent)
    : QWidget(parent), m_chat(chat), m_scroll(scroll), m_look(std::move(look))
{
    setObjectName(u"chatLog"_s);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(m_look.spacing);
    m_column->addStretch(1);
    m_rows = std::make_unique<KeyedRows<int, Shown>>(
        // Rows are keyed by their place: the conversation only grows, or is emptied.
        m_column, [](const Shown &shown) { return shown.place; },
        [this](const Shown &shown) { return m_look.message(shown.message, shown.newDay, this); });
    m_chat.streamingText.watch(this, [this] { showLive(); });
    connect(&m_chat, &OnboardChatController::scrollToBottomRequested, this, [this] { onScrollRequested(); });
    if (m_scroll)
        followReader();
}

OnboardChatLog::~OnboardChatLog() = default;

OnboardChatLog *OnboardChatLog::fill(OnboardChatController &chat, QScrollArea *scroll, Look look, const QMargins &margins,
                                     QVBoxLayout *&before)
{
    auto *box = new QWidget(scroll);
    box->setObjectName(u"chatList"_s);
    box->setStyleSheet(u"#chatList{background:white;}"_s);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(margins);
    column->setSpacing(0);
    auto *other = new QWidget(box);
    before = new QVBoxLayout(other);
    before->setContentsMargins(0, 0, 0, 0);
    before->setSpacing(look.spacing);
    column->addWidget(other, 1);
    auto *log = new OnboardChatLog(chat, scroll, std::move(look), box);
    column->addWidget(log, 1);
    scroll->setWidget(box);
    return log;
}

void OnboardChatLog::refresh()
{
    const QList<OnboardChatMessage> messages = m_chat.messages();
    QList<Shown> shown;
    shown.reserve(messages.size());
    for (qsizetype i = 0; i < messages.size(); ++i) {
        const OnboardChatMessage &message = messages[i];
        // Neighbours of which either has no time count as the same day.
        bool newDay = false;
        if (m_look.dayChips && message.createdAt) {
            if (i == 0)
                newDay = true;
            else if (messages[i - 1].createdAt)
                newDay = messages[i - 1].createdAt->date() != message.createdAt->date();
        }
        shown.append(Shown{int(i), message, newDay});
    }
    // The user's own message just added: the list follows it to the end.
    const qsizetype before = m_rows->size();
    if (shown.size() > before && shown.constLast().message.role == u"user")
        m_follow = true;
    m_rows->update(shown);
    showLive();
}

void OnboardChatLog::showLive()
{
    const std::optional<QString> live = m_chat.messages.isEmpty() ? std::nullopt : m_chat.streamingText();
    const bool typing = live && live->isEmpty();
    if (m_live && (!live || typing != m_liveTyping)) {
        m_column->removeWidget(m_live);
        m_live->hide();
        m_live->deleteLater();
        m_live = nullptr;
    }
    if (!live)
        return;
    if (m_live) {
        // The reply grows in its bubble.
        if (auto *label = m_live->findChild<QLabel *>(u"chatAssistant"_s))
            label->setText(*live);
        return;
    }
    if (typing) {
        m_live = m_look.typing(this);
    } else {
        // The live reply has no time, so no time line and no day chip.
        OnboardChatMessage reply;
        reply.role = u"assistant"_s;
        reply.content = *live;
        m_live = m_look.message(reply, false, this);
        m_live->setObjectName(u"chatLive"_s);
    }
    m_liveTyping = typing;
    m_column->insertWidget(int(m_rows->size()), m_live);
}

bool OnboardChatLog::nearEnd(int position) const
{
    return m_scroll && position >= m_scroll->verticalScrollBar()->maximum() - kEndSlack;
}

void OnboardChatLog::followReader()
{
    QScrollBar *bar = m_scroll->verticalScrollBar();
    // Where the reader puts the list decides whether it follows the answer;
    // the list's own moves to its end do not.
    connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar] { m_following = nearEnd(bar->sliderPosition()); });
    connect(bar, &QAbstractSlider::valueChanged, this, [this, bar](int value) {
        if (!m_endQueued && !eased_scroll::isRunning(bar))
            m_following = nearEnd(value);
    });
    // New text laid out under a reader who follows: the list keeps its end in view.
    connect(bar, &QAbstractSlider::rangeChanged, this, [this, bar] {
        if (m_following && !isHidden() && !eased_scroll::isRunning(bar))
            toEnd();
    });
}

void OnboardChatLog::onScrollRequested()
{
    // After a send the list follows whatever the reader's place was.
    if (m_follow)
        m_following = true;
    m_follow = false;
    if (m_following)
        toEnd();
}

void OnboardChatLog::toEnd()
{
    if (m_endQueued)
        return;
    m_endQueued = true;
    // After the next layout, so the end reached is the new one.
    QMetaObject::invokeMethod(this, [this] {
        m_endQueued = false;
        if (m_scroll)
            eased_scroll::toEnd(m_scroll, OnboardChatController::kScrollMs);
    }, Qt::QueuedConnection);
}
