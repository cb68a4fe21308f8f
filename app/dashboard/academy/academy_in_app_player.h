#pragma once

// One embedded player of the desktop academy: a web view showing the
// player page of the loopback server for a video, from a start position. A
// black area with a small spinner stands in while the video has no id or
// the server is not listening. Another video is switched to in place.

#include "app/dashboard/academy/academy_models.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

class QStackedLayout;

namespace platform {
class WebView;
}

class AcademyInAppPlayer : public QWidget
{
    Q_OBJECT
public:
    // The web view's user agent.
    static constexpr auto kUserAgent =
        u"Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0.0.0 Safari/537.36";

    AcademyInAppPlayer(std::optional<AcademyVideo> video, double startSeconds, QWidget *parent = nullptr);
    ~AcademyInAppPlayer() override;

    // Shows `video`: an existing view loads the new id in place.
    void setVideo(const std::optional<AcademyVideo> &video);
    void play();
    void pause();
    // The page's position in seconds; 0 when it gives none.
    QCoro::Task<double> currentTimeSeconds();

    bool showsView() const { return m_view != nullptr; }
    platform::WebView *webView() const { return m_view.get(); }

private:
    void rebuild();
    void run(const QString &script);

    std::optional<AcademyVideo> m_video;
    QString m_shownId;
    double m_startSeconds = 0;
    quint16 m_port = 0;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_waiting = nullptr;
    std::unique_ptr<platform::WebView> m_view;
};
