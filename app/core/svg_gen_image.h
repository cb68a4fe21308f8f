#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <optional>

class QLabel;
class QWidget;

// A reference to one of the application's SVG icons by its asset path
// ("assets/svg/…", relative to the asset root), and the way to draw it.
class SvgGenImage
{
public:
    struct Options {
        std::optional<QColor> color; // tint: every drawn pixel takes this colour, keeping its alpha
        std::optional<int> height;   // logical pixels; with only one side given the other follows the aspect ratio
        std::optional<int> width;
    };

    constexpr explicit SvgGenImage(QStringView path) : m_path(path) {}

    QString path() const { return m_path.toString(); }

    // The folder the asset paths are relative to: the "data" folder that
    // holds "assets/". Defaults to "data" beside the program.
    static void setAssetRoot(const QString &dir);
    static QString assetRoot();
    QString filePath() const;

    // The picture at the asked size (its own size when neither side is given),
    // tinted when a colour is given; a null image when the asset cannot be read.
    QImage image(const Options &options = {}, qreal devicePixelRatio = 1.0) const;

    // A view drawing the picture; `parent` (or the layout it is added to) owns it.
    QLabel *svg(const Options &options = {}, QWidget *parent = nullptr) const;

private:
    QImage render(const Options &options, qreal devicePixelRatio) const;

    QStringView m_path;
};

// The icons of the option-list categories and the drag handle.
namespace SvgAssets {
inline constexpr SvgGenImage flowChart{u"assets/svg/flow_chart.svg"};
inline constexpr SvgGenImage dealPriority{u"assets/svg/deal_priority.svg"};
inline constexpr SvgGenImage callRemarks{u"assets/svg/call_remarks.svg"};
inline constexpr SvgGenImage bulkImport{u"assets/svg/bulk_import.svg"};
inline constexpr SvgGenImage taskType{u"assets/svg/task_type.svg"};
inline constexpr SvgGenImage status{u"assets/svg/status.svg"};
inline constexpr SvgGenImage refferalSource{u"assets/svg/refferal_source.svg"};
inline constexpr SvgGenImage drag{u"assets/svg/drag.svg"};
inline constexpr SvgGenImage dealType{u"assets/svg/deal_type.svg"};
inline constexpr SvgGenImage dealPipeline{u"assets/svg/deal_pipeline.svg"};
inline constexpr SvgGenImage callStatus{u"assets/svg/call-status.svg"};
} // namespace SvgAssets
