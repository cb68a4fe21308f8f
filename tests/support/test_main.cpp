// One main for every test program: a QApplication (offscreen) so that
// widget, network and timer code runs on a real event loop.
//
// A program holds the tests of a whole folder; each CTest entry runs the
// tests of its own source files, named by --rivevad_sources=<a.cpp>,<b.cpp>
// (paths from the source root). --gtest_filter narrows that selection further.
#include "platform/plugins/lazy_module.h"
#include "platform/text/missing_icon.h"
#include "platform/text/plain_labels.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>


namespace {

constexpr std::string_view kSourcesFlag = "--rivevad_sources=";

std::vector<std::string> split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find(separator, start);
        const std::string_view part = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!part.empty())
            parts.emplace_back(part);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return parts;
}

// GoogleTest's own pattern rule: '*' any text, '?' one character.
bool globMatches(const char *pattern, const char *text)
{
    if (*pattern == '\0')
        return *text == '\0';
    if (*pattern == '*')
        return globMatches(pattern + 1, text) || (*text != '\0' && globMatches(pattern, text + 1));
    if (*text == '\0')
        return false;
    return (*pattern == '?' || *pattern == *text) && globMatches(pattern + 1, text + 1);
}

bool anyMatches(const std::vector<std::string> &patterns, const std::string &name)
{
    for (const std::string &pattern : patterns) {
        if (globMatches(pattern.c_str(), name.c_str()))
            return true;
    }
    return false;
}

// "positive[-negative]", each part a ':'-separated list of patterns.
bool filterAccepts(const std::string &filter, const std::string &name)
{
    const size_t dash = filter.find('-');
    const std::vector<std::string> positive = split(std::string_view(filter).substr(0, dash), ':');
    const std::vector<std::string> negative =
        dash == std::string::npos ? std::vector<std::string>{} : split(std::string_view(filter).substr(dash + 1), ':');
    return (positive.empty() || anyMatches(positive, name)) && !anyMatches(negative, name);
}

bool definedIn(const char *file, const std::vector<std::string> &sources)
{
    const std::string_view path(file ? file : "");
    for (const std::string &source : sources) {
        if (path == source)
            return true;
        if (path.size() > source.size() && path.ends_with(source) && path[path.size() - source.size() - 1] == '/')
            return true;
    }
    return false;
}

// Narrows the run to the tests defined in `sources`. False when none is
// defined there: an entry that would run no test is a mistake in its list.
bool selectTestsFrom(const std::vector<std::string> &sources)
{
    const std::string userFilter = GTEST_FLAG_GET(filter);
    const ::testing::UnitTest &unit = *::testing::UnitTest::GetInstance();
    std::string selected;
    int defined = 0;
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const ::testing::TestSuite &suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const ::testing::TestInfo &info = *suite.GetTestInfo(t);
            if (!definedIn(info.file(), sources))
                continue;
            ++defined;
            const std::string name = std::string(info.test_suite_name()) + "." + info.name();
            if (!filterAccepts(userFilter, name))
                continue;
            if (!selected.empty())
                selected += ':';
            selected += name;
        }
    }
    if (defined == 0)
        return false;
    // No test passes both: a filter that matches no name.
    GTEST_FLAG_SET(filter, selected.empty() ? std::string("-*") : selected);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("RivevadTests"));
    QCoreApplication::setApplicationName(QStringLiteral("RivevadTests"));
    platform::LazyModule::setDirectory(QStringLiteral(RIVEVAD_TEST_DATA_DIR));
    // As in the application: labels left in the automatic format draw plain text.
    platform::installPlainLabelDefault(&app);
    ::testing::InitGoogleTest(&argc, argv);
    // A page that names an icon the assets lack fails the test that built it.
    platform::setMissingIconHandler([](const QString &name) {
        ADD_FAILURE() << "no icon named \"" << name.toStdString() << "\" in assets/svg";
    });

    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (!arg.starts_with(kSourcesFlag))
            continue;
        const std::vector<std::string> sources = split(arg.substr(kSourcesFlag.size()), ',');
        if (!selectTestsFrom(sources)) {
            std::fprintf(stderr, "No test of this program is defined in %s\n", argv[i] + kSourcesFlag.size());
            return 1;
        }
    }

    return RUN_ALL_TESTS();
}
