/*
 * Draws the shared controller's state as one of four pages and keeps the embedded player's view
 * alive while those pages change. Changes to loading, videos or error text lead to rebuild(),
 * which refills the rows of a showing playlist or else replaces the whole page. A change of
 * selection goes to showSelected(), which moves the marks and lets syncPlayer() swap the spinner
 * for the player. A tap on a row calls the controller's select(), and the result comes back
 * through these watchers.
 */
#include "app/dashboard/academy/academy_screen.h"
#include "app/ui_kit/widgets/scroll_hold.h"

#include "app/dashboard/academy/academy_still.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/ui_kit/skeletons/list_placeholders.h"
#include "app/ui_kit/styled_text.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The stretches above and below take the spare height, so the content stays in the middle at its
// own size.
QWidget *academyCentred(QWidget *content)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->addStretch();
    layout->addWidget(content, 0, Qt::AlignCenter);
    layout->addStretch();
    return box;
}

// A playlist row; the selected one is tinted.
class AcademyPlaylistRow : public AcademyListRow
{
public:
    AcademyPlaylistRow(const AcademyVideo &video, bool selected, std::function<void()> onTap)
        : AcademyListRow(selected, std::move(onTap))
    {
        setObjectName(u"academyRow"_s);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(8, 8, 8, 8);
        row->addWidget(new AcademyStill(AcademyScreen::stillUrl(video), 6));
        auto *text = new QVBoxLayout;
        StyledText *title = academyTitleText(video.title, 14, QColor(0x11, 0x18, 0x27), QFont::Medium);
        title->setObjectName(u"rowTitle"_s);
        text->addWidget(title);
        // The duration label is left out, not shown blank, when the record has none.
        if (video.duration && !video.duration->isEmpty()) {
            QLabel *duration = academyTextLabel(*video.duration, 12, u"#6B7280"_s);
            duration->setObjectName(u"duration"_s);
            text->addWidget(duration);
        }
        text->addStretch();
        row->addLayout(text, 1);
        setFixedHeight(72);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The tint has alpha 51 of 255, which is 20 percent, so the page colour shows through.
        if (m_selected)
            QPainter(this).fillRect(rect(), QColor(0xE2, 0xE8, 0xF0, 51));
    }
};

} // namespace

AcademyScreen::AcademyScreen(QWidget *parent) : QWidget(parent)
{
    m_ctrl = &AcademyController::findOrPut();
    setAutoFillBackground(true);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_ctrl->isLoading.watch(this, [this] { rebuild(); });
    m_ctrl->videos.watch(this, [this] { rebuild(); });
    m_ctrl->selectedVideo.watch(this, [this] { showSelected(); });
    m_ctrl->errorText.watch(this, [this] { rebuild(); });
    rebuild();
}

QString AcademyScreen::stillUrl(const AcademyVideo &video)
{
    // Only a web address of the record is used; anything else falls back.
    if (video.thumbnail && !video.thumbnail->isEmpty()) {
        // A relative path or another scheme is not used as it stands; "/media/a.jpg" has no scheme
        // and gets the derived still.
        const QUrl url(*video.thumbnail);
        if (url.scheme() == u"http" || url.scheme() == u"https")
            return *video.thumbnail;
    }
    return video.thumbUrl();
}

QList<QWidget *> AcademyScreen::rows() const
{
    QList<QWidget *> out;
    for (const auto &[id, row] : m_rows)
        out.append(row);
    return out;
}

void AcademyScreen::rebuild()
{
    // A playlist read again keeps its page, its scroll area and the
    // reader's place: only its rows are drawn again, and a refetch over it
    // shows no shimmer.
    if (m_state == u"playlist"_s && m_rowsColumn && m_ctrl->errorText().isEmpty() && !m_ctrl->videos.isEmpty()) {
        fillRows();
        return;
    }
    // The column belongs to the page about to go. With the pointer cleared, the shortcut above
    // cannot refill a dead layout while another state shows.
    m_rowsColumn = nullptr;
    // A widget deletes its children with it, so the player's view is taken out before the old page
    // is scheduled for deletion. playerOrSpinner() puts the same view into the next playlist page.
    if (m_content) {
        // The player's view is kept across rebuilds.
        if (m_playerView)
            m_playerView->setParent(nullptr);
        m_content->setObjectName(QString());
        m_content->hide();
        // Deletion waits for the event loop, since a rebuild can be set off from code still
        // running inside the old page. Hiding it first stops it from showing beside the new one.
        m_content->deleteLater();
    }
    m_area = nullptr;
    // These are plain pointers to rows of the old page, so they are dropped together with it.
    m_rows.clear();
    m_content = new QWidget;
    auto *page = new QVBoxLayout(m_content);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    CustomAppBar::Params bar;
    bar.showBackButton = true;
    // The order of the tests sets which state wins: loading hides an error, and an error hides an
    // empty list. This full build is reached when no filled playlist can be kept.
    if (m_ctrl->isLoading()) {
        m_state = u"loading"_s;
        page->addWidget(new CustomAppBar(bar));
        page->addWidget(new AcademyShimmer, 1);
    } else {
        bar.title = u"Academy"_s;
        page->addWidget(new CustomAppBar(bar));
        if (!m_ctrl->errorText().isEmpty()) {
            m_state = u"error"_s;
            QLabel *error = academyTextLabel(m_ctrl->errorText(), 14, u"#374151"_s);
            error->setWordWrap(true);
            page->addWidget(academyCentred(error), 1);
        } else if (m_ctrl->videos.isEmpty()) {
            m_state = u"empty"_s;
            page->addWidget(academyCentred(academyTextLabel(u"No academy videos"_s, 14, u"#374151"_s)), 1);
        } else {
            m_state = u"playlist"_s;
            auto *body = new QWidget;
            auto *column = new QVBoxLayout(body);
            column->setContentsMargins(12, 12, 12, 12);
            column->setSpacing(12);
            // The player (or its spinner) at 16:9 with rounded corners.
            m_area = new AcademyAspectBox(playerOrSpinner(), 8);
            m_area->setObjectName(u"academyPlayerArea"_s);
            column->addWidget(m_area);
            column->addWidget(academyTextLabel(u"Rivevad Academy"_s, 16, u"#111827"_s, QFont::DemiBold));
            auto *scroll = new QScrollArea;
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            auto *list = new QWidget;
            m_rowsColumn = new QVBoxLayout(list);
            m_rowsColumn->setContentsMargins(0, 0, 0, 0);
            m_rowsColumn->setSpacing(0);
            // The rows go in before the list is handed to the scroll area; fillRows() needs
            // m_rowsColumn set and nothing else of the page.
            fillRows();
            scroll->setWidget(list);
            column->addWidget(scroll, 1);
            page->addWidget(body, 1);
        }
    }
    m_column->addWidget(m_content);
    m_content->show();
}

void AcademyScreen::fillRows()
{
    const ColumnRefill refill(m_rowsColumn); // the new rows show at once, the place held
    m_rows.clear();
    const std::optional<AcademyVideo> &selected = m_ctrl->selectedVideo();
    for (const AcademyVideo &video : m_ctrl->videos.values()) {
        // m_rows is empty only for the first video, so the line goes between rows: three videos
        // get two dividers.
        if (!m_rows.isEmpty()) {
            auto *divider = new QFrame;
            divider->setFixedHeight(1);
            divider->setStyleSheet(u"background:#E5E7EB;"_s);
            m_rowsColumn->addWidget(divider);
        }
        // Videos are matched by id, not by content, so the mark survives a refetch that changes a
        // title. Two records without an id compare equal.
        const bool isSelected = selected && selected->id == video.id;
        // The video is captured by value, because the controller's list may be replaced while the
        // row still exists.
        auto *row = new AcademyPlaylistRow(video, isSelected, [this, video] { m_ctrl->select(video); });
        m_rows.append({video.id, row});
        m_rowsColumn->addWidget(row);
    }
    // The stretch takes the height left under a short list and keeps the rows together at the top.
    m_rowsColumn->addStretch();
}

QWidget *AcademyScreen::playerOrSpinner()
{
    // The view is created once, when the controller first has a player, and reused after that.
    // Until then the caller gets a new spinner, which syncPlayer() can replace.
    AcademyPlayer *player = m_ctrl->playerController();
    if (player && !m_playerView)
        m_playerView = player->createView(nullptr);
    return m_playerView ? m_playerView : academyCentred(new LoadingSpinner);
}

void AcademyScreen::showSelected()
{
    // Outside the playlist there are no rows to mark, so the page is built again from the
    // controller's state.
    if (m_state != u"playlist"_s) {
        rebuild();
        return;
    }
    // The playlist keeps its rows and its scroll; only the marks move.
    const std::optional<AcademyVideo> &selected = m_ctrl->selectedVideo();
    for (const auto &[id, row] : std::as_const(m_rows))
        static_cast<AcademyListRow *>(row)->setSelected(selected && selected->id == id);
    // A first pick makes the player just after the selection changes.
    syncPlayer();
    // The first call above comes too early for a player that the controller makes after setting
    // the selection. This second one runs from the event loop once that call has returned, and
    // does nothing if the view is already in place.
    QTimer::singleShot(0, this, [guard = QPointer<AcademyScreen>(this)] {
        if (guard)
            guard->syncPlayer();
    });
}

void AcademyScreen::syncPlayer()
{
    // The area exists on the playlist page only. A view that is already there is left alone, so
    // repeated calls do not disturb a running player.
    if (m_area && !m_playerView && m_ctrl->playerController())
        m_area->setContent(playerOrSpinner());
}
