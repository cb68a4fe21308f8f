/*
 * Works out from style sheet text which widgets ask for round corners that their size cannot hold.
 * For a given root, each candidate widget gets the sheets that reach it parsed into rules, the
 * rules matched against it and sorted by weight, and the winning declarations folded into one box
 * of radii, margins and a painted flag. That box is then measured against the widget's size, and
 * the corners that lose their radius make a find. The report step runs the same search and appends
 * its finds as tab-separated lines. Nothing is cached between widgets, so a sheet changed between
 * two calls is read afresh.
 */
#include "tests/support/square_pills.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMetaObject>
#include <QPushButton>
#include <QRect>
#include <QRegularExpression>
#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace square_pills_detail {

// One step of a selector: `QPushButton#save[kind="pill"]:checked`.
struct Compound
{
    QString type; // "" or "*": any; otherwise a class the widget is or inherits
    bool exactType = false; // ".QLabel": that class only
    QStringList ids;
    struct Attribute
    {
        QString name;
        // Empty asks only that the property exists, "=" compares the whole value, and "~=" looks
        // for one word in a space-separated value.
        QString op; // "", "=", "~="
        QString value;
    };
    QList<Attribute> attributes;
    struct Pseudo
    {
        QString name;
        bool negated = false;
    };
    QList<Pseudo> pseudos;
    bool subControl = false; // "::handle" and the like style a part, not the box
};

struct Selector
{
    QList<Compound> compounds; // outermost first; the last one is the widget
    // Entry k stands between compounds k and k + 1, so this list is one shorter than compounds.
    QList<QChar> combinators;  // between compounds: ' ' descendant, '>' child
    bool universal() const
    {
        return compounds.size() == 1 && (compounds[0].type.isEmpty() || compounds[0].type == u"*")
            && compounds[0].ids.isEmpty() && compounds[0].attributes.isEmpty() && compounds[0].pseudos.isEmpty();
    }
    // Sums over all compounds, ancestors included, with ids above attributes and states, and those
    // above types. `QPushButton#save[kind="pill"]:checked` gives 10000 + 200 + 1 = 10201, and a
    // bare `*` gives 0.
    int specificity() const
    {
        int ids = 0, others = 0, types = 0;
        for (const Compound &c : compounds) {
            ids += int(c.ids.size());
            others += int(c.attributes.size() + c.pseudos.size());
            types += (c.type.isEmpty() || c.type == u"*") ? 0 : 1;
        }
        return ids * 10000 + others * 100 + types;
    }
};

struct Declaration
{
    // Stored trimmed and in lower case, which the comparisons in resolve rely on; the value keeps
    // its case.
    QString property;
    QString value;
};

struct Rule
{
    QList<Selector> selectors;
    QList<Declaration> declarations;
};

bool identChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'-';
}

// Moves `i` past the identifier it returns. When no identifier character stands at `i`, it returns
// an empty string and leaves `i` where it was, so a loop around it has to advance by itself.
QString readIdent(const QString &text, qsizetype &i)
{
    const qsizetype start = i;
    while (i < text.size() && identChar(text[i]))
        ++i;
    return text.mid(start, i - start);
}

// Expects one step without combinators, as parseSelector cuts it. The type can only come first;
// ids, attributes and states may follow in any order and number.
Compound parseCompound(const QString &text)
{
    Compound c;
    qsizetype i = 0;
    if (i < text.size() && text[i] == u'*') {
        c.type = u"*"_s;
        ++i;
    } else if (i < text.size() && text[i] == u'.') {
        ++i;
        c.exactType = true;
        c.type = readIdent(text, i);
    } else {
        // Stays empty for text such as `#save` or `:checked`, which then matches a widget of any
        // class.
        c.type = readIdent(text, i);
    }
    while (i < text.size()) {
        const QChar ch = text[i];
        if (ch == u'#') {
            ++i;
            c.ids << readIdent(text, i);
        } else if (ch == u'[') {
            const qsizetype end = text.indexOf(u']', i);
            const QString inside = text.mid(i + 1, (end < 0 ? text.size() : end) - i - 1).trimmed();
            i = end < 0 ? text.size() : end + 1;
            Compound::Attribute attribute;
            const qsizetype eq = inside.indexOf(u'=');
            if (eq < 0) {
                attribute.name = inside;
            } else {
                // For `tags~="a"` the "=" is at 5 and the "~" at 4, so the name is the first 4
                // characters.
                const bool word = eq > 0 && inside[eq - 1] == u'~';
                attribute.name = inside.left(word ? eq - 1 : eq).trimmed();
                attribute.op = word ? u"~="_s : u"="_s;
                attribute.value = inside.mid(eq + 1).trimmed();
                // Needs two characters, so that a lone quote is not cut to a negative length.
                if (attribute.value.size() >= 2 && (attribute.value.front() == u'"' || attribute.value.front() == u'\''))
                    attribute.value = attribute.value.mid(1, attribute.value.size() - 2);
            }
            c.attributes << attribute;
        } else if (ch == u':') {
            ++i;
            if (i < text.size() && text[i] == u':') {
                ++i;
                // The part's name is read only to get past it; the flag alone makes matches refuse
                // the whole compound.
                c.subControl = true;
                readIdent(text, i);
                continue;
            }
            Compound::Pseudo pseudo;
            if (i < text.size() && text[i] == u'!') {
                pseudo.negated = true;
                ++i;
            }
            // Lower case, because pseudoHolds compares with lower-case names.
            pseudo.name = readIdent(text, i).toLower();
            c.pseudos << pseudo;
        } else {
            ++i; // what the reader does not know is skipped
        }
    }
    return c;
}

// Gives nullopt for blank text, such as what follows a trailing comma, so a Selector from here has
// at least one compound and compounds.back() is valid.
std::optional<Selector> parseSelector(const QString &text)
{
    Selector selector;
    QString current;
    QChar pending = u' ';
    bool inBrackets = false;
    auto flush = [&] {
        // Returning before `pending` is reset keeps a '>' alive across the spaces around it. In
        // `QFrame > QLabel` the first space stores QFrame, '>' sets `pending`, the second space
        // finds nothing to store, and QLabel is then joined with '>'.
        if (current.isEmpty())
            return;
        if (!selector.compounds.isEmpty())
            selector.combinators << pending;
        selector.compounds << parseCompound(current);
        current.clear();
        pending = u' ';
    };
    for (const QChar ch : text) {
        if (ch == u'[')
            inBrackets = true;
        if (ch == u']')
            inBrackets = false;
        // Inside brackets a space or '>' belongs to the attribute's value and must not end the
        // compound.
        if (!inBrackets && (ch.isSpace() || ch == u'>')) {
            flush();
            if (ch == u'>')
                pending = u'>';
            continue;
        }
        current += ch;
    }
    flush();
    if (selector.compounds.isEmpty())
        return std::nullopt;
    return selector;
}

QList<Declaration> parseDeclarations(const QString &text)
{
    QList<Declaration> declarations;
    for (const QString &part : text.split(u';')) {
        // Only the first colon separates, so a value may hold colons of its own. Pieces without
        // one, like the blank after the last ';', are dropped.
        const qsizetype colon = part.indexOf(u':');
        if (colon < 0)
            continue;
        declarations << Declaration{part.left(colon).trimmed().toLower(), part.mid(colon + 1).trimmed()};
    }
    return declarations;
}

// A sheet without braces is read as Qt reads it: `* { … }`.
QList<Rule> parseSheet(QString text)
{
    static const QRegularExpression comments(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption);
    // Comments go first, since a brace, comma or semicolon inside one would otherwise be taken for
    // structure.
    text.remove(comments);
    QList<Rule> rules;
    if (!text.contains(u'{')) {
        if (!text.trimmed().isEmpty())
            rules << Rule{{*parseSelector(u"*"_s)}, parseDeclarations(text)};
        return rules;
    }
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(u'{', i);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(u'}', open);
        Rule rule;
        for (const QString &one : text.mid(i, open - i).split(u',')) {
            if (std::optional<Selector> selector = parseSelector(one.trimmed()))
                rule.selectors << *selector;
        }
        // A block that is never closed runs to the end of the text, and the loop then stops.
        rule.declarations = parseDeclarations(text.mid(open + 1, (close < 0 ? text.size() : close) - open - 1));
        rules << rule;
        i = close < 0 ? text.size() : close + 1;
    }
    return rules;
}

// Style sheets write the class `ns::Card` as `ns--Card`, because a colon would start a state
// there. identChar accepts '-', so such a name is read as one identifier.
QString qtClassName(const QMetaObject *meta)
{
    return QString::fromLatin1(meta->className()).replace(u"::"_s, u"--"_s);
}

// A state not known here counts as not holding: a `:hover` rule is left out, while `:!hover`
// applies. The button states are false for widgets that are no button.
bool pseudoHolds(const QWidget &widget, const QString &name)
{
    const auto *button = qobject_cast<const QAbstractButton *>(&widget);
    if (name == u"checked" || name == u"on")
        return button && button->isChecked();
    // Asks for a checkable button, so a plain push button is neither checked nor unchecked.
    if (name == u"unchecked" || name == u"off")
        return button && button->isCheckable() && !button->isChecked();
    if (name == u"enabled")
        return widget.isEnabled();
    if (name == u"disabled")
        return !widget.isEnabled();
    if (name == u"focus")
        return widget.hasFocus();
    if (name == u"pressed")
        return button && button->isDown();
    if (name == u"checkable")
        return button && button->isCheckable();
    if (const auto *push = qobject_cast<const QPushButton *>(&widget)) {
        if (name == u"flat")
            return push->isFlat();
        if (name == u"default")
            return push->isDefault();
    }
    return false; // hover and the states a still picture does not show
}

// Every condition of the compound has to hold; the first that fails ends the test.
bool matches(const Compound &c, const QWidget &widget)
{
    if (c.subControl)
        return false;
    if (!c.type.isEmpty() && c.type != u"*") {
        bool found = false;
        // Climbs from the widget's own class through its base classes, so `QAbstractButton`
        // matches a QPushButton. With exactType the walk ends after the first class.
        for (const QMetaObject *meta = widget.metaObject(); meta && !found; meta = c.exactType ? nullptr : meta->superClass())
            found = qtClassName(meta) == c.type;
        if (!found)
            return false;
    }
    for (const QString &id : c.ids) {
        if (widget.objectName() != id)
            return false;
    }
    for (const Compound::Attribute &attribute : c.attributes) {
        const QVariant value = widget.property(attribute.name.toLatin1().constData());
        // An unknown property gives an invalid QVariant, which fails even the bare `[name]` form.
        if (!value.isValid())
            return false;
        if (attribute.op == u"=" && value.toString() != attribute.value)
            return false;
        if (attribute.op == u"~=" && !value.toString().split(u' ').contains(attribute.value))
            return false;
    }
    for (const Compound::Pseudo &pseudo : c.pseudos) {
        // Fails when the state and the negation agree: `:!checked` on a checked button compares
        // true with true.
        if (pseudoHolds(widget, pseudo.name) == pseudo.negated)
            return false;
    }
    return true;
}

// Works from the last compound, which must be the widget itself, outwards through its parents. A
// '>' step may look at the direct parent only; a descendant step climbs until an ancestor matches
// or none is left.
bool matches(const Selector &selector, const QWidget &widget)
{
    if (!matches(selector.compounds.back(), widget))
        return false;
    const QWidget *at = &widget;
    for (qsizetype k = selector.compounds.size() - 2; k >= 0; --k) {
        const bool child = selector.combinators[k] == u'>';
        at = at->parentWidget();
        while (at && !matches(selector.compounds[k], *at))
            at = child ? nullptr : at->parentWidget();
        if (!at)
            return false;
    }
    return true;
}

struct Applied
{
    qint64 weight = 0;
    int order = 0;
    bool inherited = false; // a bare rule of an ancestor's sheet, drawn over by the widget's own painting
    // Points into the parsed sheets held by resolve, so those must outlive this entry and stay
    // unchanged.
    const Rule *rule = nullptr;
};

// Takes a bare number or one with px, such as `14px`, `.5px` or `0`. Other units, percentages,
// colours and words give nullopt.
std::optional<double> pixels(const QString &token)
{
    static const QRegularExpression number(QStringLiteral("^(-?[0-9]*\\.?[0-9]+)(px)?$"));
    const QRegularExpressionMatch match = number.match(token.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toDouble();
}

// Drops tokens that are no pixel length, so `1px solid red` gives just {1} and a value without any
// gives an empty list.
QList<double> pixelList(const QString &value)
{
    QList<double> values;
    for (const QString &token : value.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (std::optional<double> px = pixels(token))
            values << *px;
    }
    return values;
}

bool paintsBackground(const QString &value)
{
    const QString v = value.trimmed().toLower().remove(u' ');
    if (v.isEmpty() || v == u"none" || v == u"transparent")
        return false;
    // A colour with alpha 0 paints nothing. The spaces are already removed, so `rgba(0, 0, 0,
    // 0.0)` matches, while an alpha of 0.5 does not.
    static const QRegularExpression clear(QStringLiteral("^rgba\\([^,]+,[^,]+,[^,]+,0(\\.0*)?\\)$"));
    return !clear.match(v).hasMatch();
}

bool paintsBorder(const QString &value)
{
    const QString v = value.trimmed().toLower();
    if (v.isEmpty() || v.contains(u"none") || v.contains(u"transparent"))
        return false;
    const QList<double> widths = pixelList(v);
    // A border without a width in pixels counts as painted; with widths, one above zero is enough,
    // so `0px solid red` paints nothing.
    return widths.isEmpty() || std::any_of(widths.begin(), widths.end(), [](double w) { return w > 0; });
}

struct Box
{
    std::array<QSizeF, 4> radii{QSizeF(0, 0), QSizeF(0, 0), QSizeF(0, 0), QSizeF(0, 0)}; // top-left, top-right, bottom-left, bottom-right
    // Per corner, whether the radius came from a rule marked as inherited; squarePills does not
    // report such a corner.
    std::array<bool, 4> radiusInherited{};
    std::array<double, 4> margins{}; // top, right, bottom, left
    bool painted = false;
};

// Gathers the sheets from the application down to the widget, weighs each rule that matches, and
// applies them from weakest to strongest so that later values overwrite earlier ones.
Box resolve(const QWidget &widget)
{
    std::vector<QList<Rule>> sheets;
    std::vector<const QWidget *> owners; // nullptr: the application's
    std::vector<const QWidget *> chain;
    // Inserting at the front puts the outermost ancestor first and the widget last, which the
    // level below is counted from.
    for (const QWidget *at = &widget; at; at = at->parentWidget())
        chain.insert(chain.begin(), at);
    if (qApp && !qApp->styleSheet().isEmpty()) {
        sheets.push_back(parseSheet(qApp->styleSheet()));
        owners.push_back(nullptr);
    }
    for (const QWidget *at : chain) {
        if (!at->styleSheet().isEmpty()) {
            sheets.push_back(parseSheet(at->styleSheet()));
            owners.push_back(at);
        }
    }
    std::vector<Applied> applied;
    int order = 0;
    for (size_t s = 0; s < sheets.size(); ++s) {
        // The application's sheet has level 0, the outermost widget 1, and each step inwards one
        // more. The factor of a million puts the level above specificity: `#save` in the
        // application's sheet weighs 10000, a `*` in a sheet at level 2 weighs 2000000 and wins.
        const qint64 level = owners[s] ? qint64(std::find(chain.begin(), chain.end(), owners[s]) - chain.begin()) + 1 : 0;
        for (const Rule &rule : sheets[s]) {
            // Starts below zero because a matching `*` has specificity 0 and must still count. Of
            // several matching selectors the most specific one sets the rule's weight.
            int best = -1;
            bool universal = false;
            for (const Selector &selector : rule.selectors) {
                if (matches(selector, widget) && selector.specificity() > best) {
                    best = selector.specificity();
                    universal = selector.universal();
                }
            }
            if (best >= 0)
                applied.push_back({level * 1000000 + best, order++, universal && owners[s] != &widget, &rule});
        }
    }
    // Has to be stable: rules of equal weight keep their order in the sheet, so the later one is
    // applied last and wins.
    std::stable_sort(applied.begin(), applied.end(), [](const Applied &a, const Applied &b) { return a.weight < b.weight; });

    Box box;
    QString background, border;
    static const std::array<QString, 4> corners = {u"top-left"_s, u"top-right"_s, u"bottom-left"_s, u"bottom-right"_s};
    for (const Applied &a : applied) {
        for (const Declaration &d : a.rule->declarations) {
            const QString &p = d.property;
            auto setCorner = [&](int k) {
                const QList<double> v = pixelList(d.value);
                // One length serves as both radii; with two, the first is horizontal and the
                // second vertical. A value without pixel lengths resets the corner to square.
                box.radii[k] = v.isEmpty() ? QSizeF(0, 0) : QSizeF(v[0], v.size() > 1 ? v[1] : v[0]);
                box.radiusInherited[k] = a.inherited;
            };
            if (p == u"border-radius") {
                for (int k = 0; k < 4; ++k)
                    setCorner(k);
            } else if (p.startsWith(u"border-") && p.endsWith(u"-radius")) {
                for (int k = 0; k < 4; ++k) {
                    if (p == QStringLiteral("border-") + corners[k] + QStringLiteral("-radius"))
                        setCorner(k);
                }
            } else if (p == u"background" || p == u"background-color") {
                background = d.value;
            } else if (p == u"border" || p == u"border-top" || p == u"border-bottom" || p == u"border-left"
                       || p == u"border-right" || p == u"border-width") {
                border = d.value;
            } else if (p == u"margin") {
                const QList<double> v = pixelList(d.value);
                if (!v.isEmpty()) {
                    // Missing sides are filled as in CSS: `4px 8px` gives top 4, right 8, bottom
                    // 4, left 8.
                    const double top = v[0], right = v.size() > 1 ? v[1] : top, bottom = v.size() > 2 ? v[2] : top;
                    box.margins = {top, right, bottom, v.size() > 3 ? v[3] : right};
                }
            }
        }
    }
    box.painted = paintsBackground(background) || paintsBorder(border);
    return box;
}

} // namespace square_pills_detail

using namespace square_pills_detail;

// Gives one line such as `QPushButton#save in deals 80x24 radius 14px`.
QString SquarePill::describe() const
{
    return QStringLiteral("%1#%2 in %3 %4x%5 radius %6px")
        .arg(className, objectName, namedAncestor.isEmpty() ? u"(unnamed)"_s : namedAncestor)
        .arg(size.width())
        .arg(size.height())
        .arg(radius);
}

// Checks the root first, then its descendants, and returns at most one find per widget.
QList<SquarePill> squarePills(const QWidget &root)
{
    QList<const QWidget *> widgets{&root};
    for (const QWidget *child : root.findChildren<QWidget *>())
        widgets << child;
    QList<SquarePill> found;
    for (const QWidget *widget : widgets) {
        // Visibility is judged relative to the root, so a page that has not been shown itself can
        // still be checked. Child windows are separate pictures and are left out.
        if (widget != &root && (widget->isWindow() || !widget->isVisibleTo(&root)))
            continue;
        if (widget->width() <= 0 || widget->height() <= 0)
            continue;
        // With no sheet on the application, the widget or an ancestor, resolve would find no rule,
        // so the costly parsing is spared.
        if (widget->styleSheet().isEmpty() && !(qApp && !qApp->styleSheet().isEmpty())) {
            bool anySheet = false;
            for (const QWidget *at = widget->parentWidget(); at && !anySheet; at = at->parentWidget())
                anySheet = !at->styleSheet().isEmpty();
            if (!anySheet)
                continue;
        }
        const Box box = resolve(*widget);
        if (!box.painted)
            continue;
        // Qt's rule: two neighbouring corners whose radii overrun the side
        // between them both lose their rounding.
        const double width = widget->width() - box.margins[1] - box.margins[3];
        // Margins lie outside the painted box, so the radii have to fit into what they leave.
        const double height = widget->height() - box.margins[0] - box.margins[2];
        std::array<QSizeF, 4> r = box.radii;
        // Keeps the radii as asked for, since the tests below overwrite `r` and the two are
        // compared afterwards.
        const std::array<QSizeF, 4> given = r;
        if (r[0].width() + r[1].width() > width)
            r[0] = r[1] = QSizeF(0, 0);
        if (r[2].width() + r[3].width() > width)
            r[2] = r[3] = QSizeF(0, 0);
        // At 80x24 with a radius of 14px, the widths fit (28 against 80) but the heights do not
        // (28 against 24), so both left corners drop to zero here and the right ones next. A
        // radius of 12px gives exactly 24 and stays round. Each test sees the zeros set by those
        // before it, so their order counts.
        if (r[0].height() + r[2].height() > height)
            r[0] = r[2] = QSizeF(0, 0);
        if (r[1].height() + r[3].height() > height)
            r[1] = r[3] = QSizeF(0, 0);
        bool squared = false;
        double radius = 0;
        for (int k = 0; k < 4; ++k) {
            const bool rounded = given[k].width() > 0 && given[k].height() > 0;
            // Only a corner that asked for rounding in both directions can lose it.
            if (rounded && r[k].width() <= 0 && !box.radiusInherited[k])
                squared = true;
            radius = std::max({radius, given[k].width(), given[k].height()});
        }
        if (!squared)
            continue;
        SquarePill pill;
        pill.className = QString::fromLatin1(widget->metaObject()->className());
        pill.objectName = widget->objectName();
        // Climbs past the root if need be, as the name only helps to find the widget.
        for (const QWidget *at = widget->parentWidget(); at; at = at->parentWidget()) {
            if (!at->objectName().isEmpty()) {
                pill.namedAncestor = at->objectName();
                break;
            }
        }
        pill.size = widget->size();
        pill.radius = int(radius + 0.5);
        found << pill;
    }
    return found;
}

void reportSquarePills(const QWidget &root, const QString &shot)
{
    const QString path = qEnvironmentVariable("RIVEVAD_PILL_REPORT");
    // Leaves before any sheet is parsed, so plain runs pay nothing for the check.
    if (path.isEmpty())
        return;
    const QList<SquarePill> pills = squarePills(root);
    if (pills.isEmpty())
        return;
    QString testName, testFile;
    // Null when no test is running; the test's name and file then stay empty in the line.
    if (const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info()) {
        testName = QStringLiteral("%1.%2").arg(QString::fromUtf8(info->test_suite_name()), QString::fromUtf8(info->name()));
        testFile = QString::fromUtf8(info->file());
        // Cuts the path down to start at its first `tests/`, so `/build/tests/ui/a.cpp` becomes
        // `tests/ui/a.cpp`. A path without it stays whole.
        if (const qsizetype at = testFile.indexOf(u"tests/"); at >= 0)
            testFile = testFile.mid(at);
    }
    QByteArray lines;
    for (const SquarePill &pill : pills) {
        // Each arg call fills the lowest-numbered places still open, so the calls must follow the
        // order of the numbers.
        lines += QStringLiteral("%1\t%2#%3\tin %4\t%5x%6\tradius %7px\t%8\t%9\n")
                     .arg(testFile, pill.className, pill.objectName,
                          pill.namedAncestor.isEmpty() ? u"(unnamed)"_s : pill.namedAncestor)
                     .arg(pill.size.width())
                     .arg(pill.size.height())
                     .arg(pill.radius)
                     .arg(shot, testName)
                     .toUtf8();
    }
    // One write per picture: test programs running side by side append to
    // the same file.
    QFile file(path);
    // Append mode keeps the lines of earlier pictures. If the file cannot be opened, the finds are
    // dropped without failing the test.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(lines);
}
