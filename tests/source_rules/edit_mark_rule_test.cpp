// A save's body key is marked by the user's own edit of that field (a
// keystroke, an activation, a pick in the field), never by a value the form
// or another field sets (see app/core/edit_body.h):
// - a mark follows a widget's user-edit signal, not the change signal a
//   programmatic set also emits, wherever the widget has both: textEdited
//   and not textChanged (a line edit, a drawer field), numberEdited and not
//   numberChanged (the phone field), activated and not currentIndexChanged /
//   currentTextChanged (a combo box), clicked and not toggled / stateChanged
//   (a check box, a switch). That holds for edit_body::markOnChange and for
//   a connected lambda that marks;
// - no watch of a dial code or of a phone's country marks a key: the code a
//   phone box shows is also set by a country picked in another field, by a
//   detection and by the form itself, so a watch of it marks a phone the
//   user never touched. The phone key is marked from the box's own pick
//   (edit_body::markTextEdits on the phone field, its countryPicked or
//   dialCodePicked).
// The fixtures below plant each shape.

#include "tests/source_rules/source_scan.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>

using namespace source_rules;

namespace edit_mark_rule {
namespace {

// A change signal a form's own set also emits, of a widget that has a
// signal for the user's edit alone.
bool setsAlsoEmit(const QString &signal)
{
    static const QStringList emittedBySets{
        QStringLiteral("textChanged"),         QStringLiteral("numberChanged"),   QStringLiteral("currentIndexChanged"),
        QStringLiteral("currentTextChanged"),  QStringLiteral("toggled"),         QStringLiteral("stateChanged"),
        QStringLiteral("checkStateChanged"),
    };
    return emittedBySets.contains(signal);
}

// Rich and plain text editors emit textChanged only: there is no edit-only
// signal to follow, and their form connects the mark once the stored text
// is in.
bool hasNoEditSignal(const QString &widget)
{
    return widget == QLatin1String("QTextEdit") || widget == QLatin1String("QPlainTextEdit");
}

const QRegularExpression &marking()
{
    static const QRegularExpression mark(QStringLiteral(R"(\bmark\w*\s*\(|\beditedKeys\s*\.\s*insert\s*\()"));
    return mark;
}

// markOnChange(…, &Widget::signal, …) and connect(…, &Widget::signal, …,
// [..] { … mark(…) … }) over a signal that sets also emit.
QList<Site> marksOnSetSignals(const SourceFile &file)
{
    static const QRegularExpression call(QStringLiteral(R"(\b(markOnChange|connect)\s*\()"));
    static const QRegularExpression signal(QStringLiteral(R"(&\s*(\w+)\s*::\s*(\w+))"));
    QList<Site> sites;
    if (file.path.startsWith(QLatin1String("app/core/edit_body")))
        return sites;
    const QString code = codeOnly(file.text);
    for (auto match = call.globalMatch(code); match.hasNext();) {
        const auto hit = match.next();
        const qsizetype open = hit.capturedEnd() - 1;
        const qsizetype close = closingOf(code, open);
        if (close < 0)
            continue;
        const QString arguments = code.mid(open + 1, close - open - 1);
        const QRegularExpressionMatch named = signal.match(arguments);
        if (!named.hasMatch() || !setsAlsoEmit(named.captured(2)) || hasNoEditSignal(named.captured(1)))
            continue;
        const bool isMark = hit.captured(1) == QLatin1String("markOnChange");
        if (!isMark && !marking().match(arguments, named.capturedEnd()).hasMatch())
            continue;
        sites.append(siteAt(file, hit.capturedStart(),
                            QStringLiteral("a mark on %1::%2, which a set also emits").arg(named.captured(1), named.captured(2))));
    }
    return sites;
}

// A watch of a dial code or of a phone's country whose watcher marks.
QList<Site> watchesOfShownCodes(const SourceFile &file)
{
    static const QRegularExpression watch(QStringLiteral(R"(([\w.>\-]*\w)\s*(?:\.|->)\s*watch\s*\()"));
    static const QRegularExpression shownCode(QStringLiteral(R"(dial|country_?code|phone\w*(?:\.|->)?\s*country)"),
                                              QRegularExpression::CaseInsensitiveOption);
    QList<Site> sites;
    const QString code = codeOnly(file.text);
    for (auto match = watch.globalMatch(code); match.hasNext();) {
        const auto hit = match.next();
        if (!shownCode.match(hit.captured(1)).hasMatch())
            continue;
        const qsizetype open = hit.capturedEnd() - 1;
        const qsizetype close = closingOf(code, open);
        if (close < 0 || !marking().match(code.mid(open + 1, close - open - 1)).hasMatch())
            continue;
        sites.append(siteAt(file, hit.capturedStart(), QStringLiteral("a watch of a shown dial code that marks")));
    }
    return sites;
}

QList<Site> allSites(const SourceFile &file)
{
    return marksOnSetSignals(file) + watchesOfShownCodes(file);
}

QList<int> linesOf(const QList<Site> &sites)
{
    QList<int> lines;
    for (const Site &site : sites)
        lines.append(site.line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace
} // namespace edit_mark_rule

using namespace edit_mark_rule;

TEST(EditMarkRuleTest, MarksThatAProgrammaticSetOrAnotherFieldMakesAreCaught)
{
    const SourceFile fixture{
        QStringLiteral("app/x/x_form.cpp"),
        QStringLiteral(
            "void XForm::watchEdits()\n"
            "{\n"
            "    edit_body::markOnChange(m_name, &QLineEdit::textChanged, m_edited, u\"name\"_s);\n"     // 3
            "    edit_body::markOnChange(m_name, &QLineEdit::textEdited, m_edited, u\"name\"_s);\n"
            "    edit_body::markOnChange(m_kind, &QComboBox::currentIndexChanged, m_edited, u\"kind\"_s);\n" // 5
            "    edit_body::markOnChange(m_kind, &QComboBox::activated, m_edited, u\"kind\"_s);\n"
            "    edit_body::markOnChange(m_nda, &QCheckBox::toggled, m_edited, u\"nda\"_s);\n"          // 7
            "    edit_body::markOnChange(m_nda, &QCheckBox::clicked, m_edited, u\"nda\"_s);\n"
            "    edit_body::markOnChange(m_notes, &QTextEdit::textChanged, m_edited, u\"notes\"_s);\n"
            "    connect(m_city, &DrawerTextField::textChanged, this, [this] { m_edited.mark(u\"city\"_s); });\n" // 10
            "    connect(m_city, &DrawerTextField::textChanged, this, [this](const QString &t) { m_city = t; });\n"
            "    connect(m_phone, &PhoneNumberField::numberChanged, this,\n"                                // 12
            "            [this] { values.edited.mark(u\"phone\"_s); });\n"
            "    phoneDialCode.watch(this, [this] { m_formEdited.mark(u\"phone_number\"_s); });\n"       // 14
            "    phone->country.watch(this, [this, key] { m_values.edited.mark(key); });\n"              // 15
            "    m_dialCode.watch(this, markKey(fixed(u\"corporate_phone\"_s)));\n"                      // 16
            "    countryCode.watch(this, mark(u\"phone\"_s));\n"                                         // 17
            "    m_dialCode.watch(this, [this] { refreshBox(); });\n"
            "    selectedCountry.watch(this, [this] { mark(u\"country\"_s); });\n"
            "    formBusinessName.watch(this, [this] { m_formEdited.mark(u\"business_name\"_s); });\n"
            "}\n")};
    EXPECT_EQ(linesOf(allSites(fixture)), (QList<int>{3, 5, 7, 10, 12, 14, 15, 16, 17})) << describe(allSites(fixture)).toStdString();
}

TEST(EditMarkRuleTest, EveryMarkInTheTreeFollowsTheUsersOwnEdit)
{
    QList<Site> found;
    for (const SourceFile &file : projectSources({QStringLiteral("app")}))
        found += allSites(file);
    EXPECT_TRUE(found.isEmpty())
        << "a key marked by what a set or another field emits (mark from textEdited, activated, clicked, or the "
           "phone field's own pick through edit_body::markTextEdits):\n"
        << describe(found).toStdString();
}
