#include "app/teams/desktop/member_profile_states.h"

#include <QLabel>
#include <QLayoutItem>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

MemberProfileStates::MemberProfileStates(const QString &missingText, bool flush, QWidget *parent)
    : QWidget(parent), m_states(new QStackedLayout(this))
{
    auto *loading = new QLabel(u"Loading…"_s);
    loading->setAlignment(Qt::AlignCenter);
    m_loading = loading;
    auto *missing = new QLabel(missingText);
    missing->setAlignment(Qt::AlignCenter);
    missing->setStyleSheet(u"color:#6B7280;font-size:14px;"_s);
    m_missing = missing;
    m_profile = new QWidget;
    m_profileColumn = new QVBoxLayout(m_profile);
    if (flush)
        m_profileColumn->setContentsMargins(0, 0, 0, 0);
    m_states->addWidget(m_loading);
    m_states->addWidget(m_missing);
    m_states->addWidget(m_profile);
}

QString MemberProfileStates::shownState() const
{
    if (m_states->currentWidget() == m_profile)
        return u"profile"_s;
    return m_states->currentWidget() == m_missing ? u"missing"_s : u"loading"_s;
}

QVBoxLayout *MemberProfileStates::beginProfile(bool mine, bool loading)
{
    if (!mine) {
        m_states->setCurrentWidget(loading ? m_loading : m_missing);
        return nullptr;
    }
    while (QLayoutItem *item = m_profileColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    return m_profileColumn;
}

void MemberProfileStates::showProfile()
{
    m_states->setCurrentWidget(m_profile);
}

QScrollArea *memberProfileScroll(QWidget *body)
{
    auto *scroll = new QScrollArea;
    scroll->setWidget(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The card it stands in shows through.
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    scroll->setStyleSheet(u"QScrollArea{background:transparent;}"_s);
    return scroll;
}
