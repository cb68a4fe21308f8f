/*
 * Switches a member's page between a spinner, a not-found picture, a failure with Retry and the
 * profile itself. PageStates does the switching; the class here gives it the texts and a column
 * widget for the profile. A page calls beginProfile(), fills the column it gets back and then
 * calls showProfile(). A null column means that another state has been put on show and there is
 * nothing to fill.
 */
#include "app/teams/desktop/member_profile_states.h"

#include "app/lists/panels/page_states.h"

#include <QLabel>
#include <QLayoutItem>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

MemberProfileStates::MemberProfileStates(const QString &missingText, bool flush, const QString &failedWhat,
                                         std::function<void()> retry, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_states = new PageStates({.spinner = {.diameter = 32},
                               .notFound = {.picture = PagePicture{.svg = u"assets/svg/person_off.svg"_s, .size = 56},
                                            .text = missingText,
                                            .textColor = QColor(0x6B, 0x72, 0x80)},
                               .failedWhat = failedWhat,
                               .retry = std::move(retry)},
                              this);
    column->addWidget(m_states);
    m_profile = new QWidget;
    m_profileColumn = new QVBoxLayout(m_profile);
    if (flush)
        m_profileColumn->setContentsMargins(0, 0, 0, 0);
    m_states->setContent(m_profile);
    m_states->showLoading();
}

QString MemberProfileStates::shownState() const
{
    switch (m_states->state()) {
    case PageStates::State::Content:
        return u"profile"_s;
    case PageStates::State::NotFound:
        return u"missing"_s;
    case PageStates::State::Failed:
        return u"failed"_s;
    default:
        return u"loading"_s;
    }
}

QVBoxLayout *MemberProfileStates::beginProfile(bool mine, bool loading, const QString &failure)
{
    if (!mine) {
        // A load that failed says so, never that there is no such record.
        if (loading)
            m_states->showLoading();
        else if (!failure.isEmpty())
            m_states->showFailed(failure);
        else
            m_states->showNotFound();
        return nullptr;
    }
    // The old details go before the page adds new ones, or each refresh would stack another set
    // below the last. An item without a widget gives null here, which delete ignores.
    while (QLayoutItem *item = m_profileColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    return m_profileColumn;
}

void MemberProfileStates::showProfile()
{
    m_states->showContent();
}

QScrollArea *memberProfileScroll(QWidget *body)
{
    auto *scroll = new QScrollArea;
    scroll->setWidget(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The card it stands in shows through.
    scroll->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget() turns the body's background filling on, so it is turned off after
    // that call; done earlier, it would be undone.
    body->setAutoFillBackground(false);
    scroll->setStyleSheet(u"QScrollArea{background:transparent;}"_s);
    return scroll;
}
