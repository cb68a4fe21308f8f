// Every SVG icon the application's sources name is in assets/svg and draws:
// a missing or unreadable file leaves an empty space on the page.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// The icon names quoted in the sources under `sourcesDir`, as file names in
// the icon folder: "assets/svg/x.svg", "/assets/svg/x.svg" (a marker some
// callers strip) and a bare "x.svg" that a caller joins to "assets/svg/".
QStringList namedIcons(const QString &sourcesDir)
{
    static const QRegularExpression quoted(uR"re("/?(?:assets/svg/)?([A-Za-z0-9_.-]+\.svg)")re"_s);
    QSet<QString> names;
    QDirIterator files(sourcesDir, {u"*.cpp"_s, u"*.h"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch &match : quoted.globalMatch(text))
            names.insert(match.captured(1));
    }
    QStringList sorted(names.begin(), names.end());
    sorted.sort();
    return sorted;
}

// Why the icon cannot be shown, or an empty string when it draws.
QString iconFault(const QString &path)
{
    if (!QFile::exists(path))
        return u"missing"_s;
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return u"not a valid SVG"_s;
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return {};
    return u"draws nothing"_s;
}

// "name: fault" for every named icon that cannot be shown.
QStringList iconFaults(const QString &sourcesDir, const QString &iconDir)
{
    QStringList faults;
    for (const QString &name : namedIcons(sourcesDir)) {
        const QString fault = iconFault(QDir(iconDir).filePath(name));
        if (!fault.isEmpty())
            faults << name + u": "_s + fault;
    }
    return faults;
}

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

TEST(IconAssetsTest, ReportsEveryNamedIconThatCannotBeShown)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString sources = root.filePath(u"app"_s);
    const QString icons = root.filePath(u"svg"_s);
    writeFile(sources + u"/page/page.cpp"_s,
              R"(icon(u"assets/svg/good.svg"_s); QStringLiteral("/assets/svg/gone.svg"); table{u"broken.svg"_s};)");
    writeFile(sources + u"/page/page.h"_s, R"(inline constexpr SvgGenImage blank{u"assets/svg/blank.svg"};)");
    writeFile(icons + u"/good.svg"_s,
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" fill="none" )"
              R"(stroke="#1B1B1B" stroke-width="1.8"><path d="M5 12h14"/></svg>)");
    writeFile(icons + u"/broken.svg"_s, "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=");
    writeFile(icons + u"/blank.svg"_s,
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" fill="none"/>)");

    EXPECT_EQ(iconFaults(sources, icons),
              QStringList({u"blank.svg: draws nothing"_s, u"broken.svg: not a valid SVG"_s, u"gone.svg: missing"_s}));
}

TEST(IconAssetsTest, EveryIconTheAppNamesIsThereAndDraws)
{
    const QStringList named = namedIcons(u"" RIVEVAD_APP_SOURCES_DIR ""_s);
    // The scan itself works: the sign-in logo and the sidebar's icons are named.
    ASSERT_TRUE(named.contains(u"rivevad_CRM_Logo_Dark.svg"_s)) << named.join(u", "_s).toStdString();
    ASSERT_TRUE(named.contains(u"academy.svg"_s)) << named.join(u", "_s).toStdString();

    const QStringList faults = iconFaults(u"" RIVEVAD_APP_SOURCES_DIR ""_s, u"" RIVEVAD_ICON_DIR ""_s);
    EXPECT_TRUE(faults.isEmpty()) << "icons in " RIVEVAD_ICON_DIR " that cannot be shown:\n  "
                                  << faults.join(u"\n  "_s).toStdString();
}

} // namespace
