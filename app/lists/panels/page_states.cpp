#include "app/lists/panels/page_states.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/core/svg_gen_image.h"
#include "app/lists/table/dt_load_error.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

LoadingSpinner *pageSpinner(const PageSpinner &look, QWidget *parent)
{
    auto *spinner = new LoadingSpinner(parent);
    spinner->setObjectName(u"pageSpinner"_s);
    spinner->setDiameter(look.diameter);
    spinner->setStrokeWidth(look.stroke);
    spinner->setColor(look.color);
    return spinner;
}

QWidget *pageLoadingView(const PageSpinner &look, QWidget *parent)
{
    auto *view = new QWidget(parent);
    view->setObjectName(u"pageLoading"_s);
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    LoadingSpinner *spinner = pageSpinner(look, view);
    if (look.centred) {
        column->addWidget(spinner, 0, Qt::AlignCenter);
    } else {
        // The stretch after it takes the spare height, so the small spinner stays at the top.
        column->addWidget(spinner, 0, Qt::AlignLeft | Qt::AlignTop);
        column->addStretch(1);
    }
    return view;
}

QWidget *pagePictureView(const PagePicture &picture, QWidget *parent)
{
    // An SVG path wins over a glyph; with neither set, the Info glyph is drawn.
    if (picture.svg.isEmpty()) {
        QWidget *glyph = dtGlyphView(picture.glyph.value_or(DtGlyph::Info), picture.tint, picture.size, parent);
        glyph->setObjectName(u"pagePicture"_s);
        return glyph;
    }
    const QString path = picture.svg;
    QLabel *drawn = app_icon::view(app_icon::nameOf(path), picture.size, picture.tint, parent);
    drawn->setObjectName(u"pagePicture"_s);
    drawn->setProperty("asset", path);
    // An unreadable asset keeps its room, so the text stays where it stands.
    drawn->setFixedSize(picture.size, picture.size);
    return drawn;
}

QWidget *pageMessageView(const PageMessage &message, QWidget *parent)
{
    auto *view = new QWidget(parent);
    view->setObjectName(u"pageMessage"_s);
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    // This stretch and the equal one at the end hold the picture and the text together in the
    // vertical middle.
    column->addStretch(1);
    if (message.picture) {
        column->addWidget(pagePictureView(*message.picture, view), 0, Qt::AlignHCenter);
        column->addSpacing(message.gap);
    }
    auto *text = new QLabel(message.text, view);
    text->setObjectName(u"pageMessageText"_s);
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    // A catalogue style replaces textPx, textWeight and textColor as a whole; they are not mixed.
    if (message.style) {
        message.style->applyTo(text);
    } else {
        QFont font = text->font();
        font.setPixelSize(message.textPx);
        font.setWeight(QFont::Weight(message.textWeight));
        text->setFont(font);
        // HexArgb keeps the alpha in the name, so a translucent colour stays translucent; the
        // default colour becomes #ff677489.
        text->setStyleSheet(u"color:%1;background:transparent;"_s.arg(message.textColor.name(QColor::HexArgb)));
    }
    column->addWidget(text);
    column->addStretch(1);
    return view;
}

DtLoadErrorPanel *pageFailureView(const QString &what, const QString &reason, std::function<void()> retry,
                                  QWidget *parent)
{
    auto *panel = new DtLoadErrorPanel(what, std::move(retry), parent);
    panel->setReason(reason);
    return panel;
}

PageStates::PageStates(Looks looks, QWidget *parent) : QStackedWidget(parent), m_looks(std::move(looks))
{
    setObjectName(u"pageStates"_s);
}

void PageStates::setContent(QWidget *content)
{
    // Without this check, passing the same widget again would schedule the deletion of the very
    // content that is to stay.
    if (m_content == content)
        return;
    const bool shown = m_state == State::Content;
    if (m_content) {
        // removeWidget() takes the page out of the stack but does not delete it, hence the
        // deleteLater().
        removeWidget(m_content);
        m_content->deleteLater();
    }
    m_content = content;
    if (!m_content)
        return;
    addWidget(m_content);
    // Presented again even when another state is shown: the new page arrives with its own size
    // policy, and present() has to set it aside. While loading, for example, the spinner view
    // stays current and the new content waits without asking for room.
    present(shown ? m_content : currentWidget(), m_state);
}

void PageStates::present(QWidget *view, State state)
{
    // The state is recorded even without a view. After showContent() with no content set, the old
    // page stays on screen, and a later setContent() finds State::Content and shows its widget at
    // once.
    m_state = state;
    if (!view)
        return;
    // Only the state shown asks for room: a long content does not stretch
    // a scrolled page while its spinner shows.
    for (int i = 0; i < count(); ++i) {
        QWidget *page = widget(i);
        // The page's own size policy, saved when it was first set aside; invalid for a page that
        // has not been hidden yet.
        const QVariant kept = page->property("pageStatesPolicy");
        if (page == view) {
            if (kept.isValid())
                page->setSizePolicy(kept.value<QSizePolicy>());
        } else if (page->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored) {
            // Pages already set to Ignored are skipped, so the saved policy is not overwritten
            // with Ignored. Going from content to loading to empty, the content is saved at the
            // first step and left alone at the second.
            page->setProperty("pageStatesPolicy", QVariant::fromValue(page->sizePolicy()));
            page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        }
    }
    setCurrentWidget(view);
    // The size hint now follows another page, so the surrounding layout has to ask for it again.
    updateGeometry();
}

void PageStates::showContent()
{
    present(m_content, State::Content);
}

void PageStates::showLoading()
{
    // Until the first call there is no spinner, and spinner() returns null.
    if (!m_loading) {
        m_loading = pageLoadingView(m_looks.spinner, this);
        m_spinner = m_loading->findChild<LoadingSpinner *>();
        addWidget(m_loading);
    }
    present(m_loading, State::Loading);
}

QWidget *PageStates::messageView(State state)
{
    // A reference to the member pointer, so that the assignment below fills m_empty or m_notFound
    // itself. Any state other than Empty selects the not-found view.
    QWidget *&view = state == State::Empty ? m_empty : m_notFound;
    if (!view) {
        view = pageMessageView(state == State::Empty ? m_looks.empty : m_looks.notFound, this);
        addWidget(view);
    }
    return view;
}

void PageStates::showEmpty()
{
    present(messageView(State::Empty), State::Empty);
}

void PageStates::showNotFound()
{
    present(messageView(State::NotFound), State::NotFound);
}

void PageStates::showFailed(const QString &reason)
{
    if (!m_failed) {
        // The panel is given a callable in either case; when no retry was set, calling it does
        // nothing.
        const std::function<void()> retry = m_looks.retry;
        m_failed = pageFailureView(m_looks.failedWhat, reason, [retry] {
            if (retry)
                retry();
        }, this);
        addWidget(m_failed);
    }
    // The panel is reused for later failures, so the reason is set on each call and not just when
    // the panel is built.
    m_failed->setReason(reason);
    present(m_failed, State::Failed);
}

PageStates *PageStates::emptyOrFailed(Looks looks, const std::optional<QString> &failure, QWidget *parent)
{
    auto *states = new PageStates(std::move(looks), parent);
    // A blank content completes the stack; with `empty` passed as true below, the outcome can be
    // failed or empty but not the content.
    states->setContent(new QWidget(states));
    states->showOutcome(failure, true);
    return states;
}

void PageStates::showOutcome(const std::optional<QString> &failure, bool empty)
{
    // What counts is whether the optional is set: a failure with an empty reason is still shown as
    // failed.
    if (failure)
        showFailed(*failure);
    else if (empty)
        showEmpty();
    else
        showContent();
}

void PageStates::setEmptyText(const QString &text)
{
    // Stored even while the view does not exist yet: messageView() builds from m_looks later, and
    // shownText() reads from it too.
    m_looks.empty.text = text;
    if (m_empty)
        m_empty->findChild<QLabel *>(u"pageMessageText"_s)->setText(text);
}

void PageStates::setNotFoundText(const QString &text)
{
    m_looks.notFound.text = text;
    if (m_notFound)
        m_notFound->findChild<QLabel *>(u"pageMessageText"_s)->setText(text);
}

void PageStates::setEmptyMessage(const PageMessage &message)
{
    // A view already built is replaced when the text differs or a picture comes or goes; repeated
    // calls with the same message leave it in place.
    if (m_empty && message.text == m_looks.empty.text && message.picture.has_value() == m_looks.empty.picture.has_value())
        return;
    m_looks.empty = message;
    if (!m_empty)
        return;
    const bool shown = m_state == State::Empty;
    removeWidget(m_empty);
    m_empty->deleteLater();
    // With the pointer cleared, messageView() builds a new view from the message just stored:
    // right away if the empty state is shown, otherwise at the next showEmpty().
    m_empty = nullptr;
    if (shown)
        showEmpty();
}

QString PageStates::shownText() const
{
    // Read from m_looks and not from the labels, which works because the setters keep both in
    // step.
    if (m_state == State::Empty)
        return m_looks.empty.text;
    if (m_state == State::NotFound)
        return m_looks.notFound.text;
    return {};
}
