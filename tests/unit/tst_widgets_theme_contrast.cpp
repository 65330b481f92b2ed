// Contrast of the themes, computed from their own tables: every text and focus ring over the
// background it is drawn on reaches WCAG AA (4.5:1 for text, 3:1 for the focus ring) in the
// light and the dark theme, the application palette's pairs as well; light text over a data
// colour gives way to dark text only where it would not read.
//
// Left out on purpose: the watermark (a faint mark over the video, not a text to read) and the
// disabled fill and text (an unavailable control, which AA does not hold to a ratio).
#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <memory>

#include "widgets/style/colors.h"
#include "widgets/style/theme.h"
#include "widgets/style/theme_colors.h"

using namespace velarin;

Q_DECLARE_METATYPE(ColorRole)

namespace {

constexpr double kText = 4.5;
constexpr double kRing = 3.0;

// Where a text is drawn: a stack of role colours, bottom first; over a picture the bottom is
// the lightest a picture can be (white), the worst case for light text.
struct Pair
{
    const char* where;
    ColorRole text; // Theme::textOn picks it when `filled`
    QList<ColorRole> under;
    double least;
    bool overPicture = false;
    bool filled = false; // the text takes whichever role Theme::textOn gives for the top colour
};

using R = ColorRole;

const QList<Pair>& pairs()
{
    static const QList<Pair> all = {
        {"text on the page", R::Text, {R::Page}, kText},
        {"text on a card", R::Text, {R::Card}, kText},
        {"text on a quiet panel", R::Text, {R::CardSubtle}, kText},
        {"text in a field box on a card", R::Text, {R::Card, R::FieldBox}, kText},
        {"text in a field box on the page", R::Text, {R::Page, R::FieldBox}, kText},
        {"muted text on a card", R::MutedText, {R::Card}, kText},
        {"brand text on the page", R::BrandText, {R::Page}, kText},
        {"brand text on a card", R::BrandText, {R::Card}, kText},
        {"brand text on a held card", R::BrandText, {R::CardPressed}, kText},
        {"brand text on a quiet panel", R::BrandText, {R::CardSubtle}, kText},
        {"field error on a card", R::ErrorText, {R::Card, R::FieldBox}, kText},
        {"field error on the page", R::ErrorText, {R::Page, R::FieldBox}, kText},
        {"brand tile and bar text", R::OnBrand, {R::Brand}, kText},
        {"section caption over its picture", R::OnBrand, {R::BrandVeil}, kText, true},
        {"splash and how-to text over the scrim", R::OnColor, {R::Scrim}, kText, true},
        {"player title and time over the shade", R::OnColor, {R::PlayerShade}, kText, true},
        {"player error on the video", R::OnColor, {R::Video}, kText},
        {"info notice", R::OnColor, {R::NoticeInfo}, kText, false, true},
        {"success notice", R::OnColor, {R::NoticeSuccess}, kText, false, true},
        {"warning notice", R::OnColor, {R::NoticeWarning}, kText, false, true},
        {"error notice", R::OnColor, {R::NoticeError}, kText, false, true},
        {"question notice", R::OnColor, {R::NoticeQuestion}, kText, false, true},
        {"plain snack bar", R::OnColor, {R::NoticeNeutral}, kText, false, true},
        {"filled brand button", R::OnColor, {R::Brand}, kText, false, true},
        {"focus ring on the page", R::Focus, {R::Page}, kRing},
        {"focus ring on a card", R::Focus, {R::Card}, kRing},
        {"focus ring on a field box", R::Focus, {R::Page, R::FieldBox}, kRing},
        {"focus ring around a brand tile", R::TileFocus, {R::Page}, kRing},
        {"focus ring on a brand page", R::OnBrand, {R::Brand}, kRing},
    };
    return all;
}

struct NamedTheme
{
    const char* name;
    const ThemeColors& colors;
};

const NamedTheme kThemes[] = {{"light", ThemeColors::light()}, {"dark", ThemeColors::dark()}};

QColor background(const ThemeColors& theme, const Pair& pair)
{
    QColor below = pair.overPicture ? theme.color(R::OnColor) : QColor();
    for (ColorRole role : pair.under) {
        const QColor c = theme.color(role);
        below = below.isValid() ? composite(c, below) : c;
    }
    return below;
}

QPalette appPalette(const ThemeColors& theme)
{
    static const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return theme.palette(fusion->standardPalette());
}

} // namespace

class TestWidgetsThemeContrast : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Theme::activate(ThemeColors::light()); }

    void ratioOfKnownColours_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("white on black") << QColor(255, 255, 255) << QColor(0, 0, 0) << 21.0;
        QTest::newRow("the same grey") << QColor(118, 118, 118) << QColor(118, 118, 118) << 1.0;
        QTest::newRow("the least grey on white")
            << QColor(118, 118, 118) << QColor(255, 255, 255) << 4.54;
        QTest::newRow("order does not matter")
            << QColor(255, 255, 255) << QColor(14, 70, 144) << 9.14;
    }
    void ratioOfKnownColours()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY2(qAbs(contrastRatio(a, b) - ratio) < 0.01,
                 qPrintable(QString::number(contrastRatio(a, b))));
        QVERIFY(qAbs(contrastRatio(b, a) - contrastRatio(a, b)) < 1e-9);
    }

    void everyRoleHasAColour_data()
    {
        QTest::addColumn<int>("theme");
        QTest::addColumn<ColorRole>("role");
        for (int t = 0; t < 2; ++t)
            for (int r = 0; r < kColorRoleCount; ++r)
                QTest::addRow("%s %s", kThemes[t].name, ThemeColors::roleName(ColorRole(r)))
                    << t << ColorRole(r);
    }
    void everyRoleHasAColour()
    {
        QFETCH(int, theme);
        QFETCH(ColorRole, role);
        QVERIFY(kThemes[theme].colors.color(role).alpha() > 0);
    }

    void textReadsOnItsBackground_data()
    {
        QTest::addColumn<int>("theme");
        QTest::addColumn<int>("pair");
        for (int t = 0; t < 2; ++t)
            for (int p = 0; p < pairs().size(); ++p)
                QTest::addRow("%s: %s", kThemes[t].name, pairs().at(p).where) << t << p;
    }
    void textReadsOnItsBackground()
    {
        QFETCH(int, theme);
        QFETCH(int, pair);
        const ThemeColors& colors = kThemes[theme].colors;
        const Pair& p = pairs().at(pair);
        Theme::activate(colors);
        const QColor under = background(colors, p);
        const ColorRole text = p.filled ? Theme::textOn(colors.color(p.under.last())) : p.text;
        const double ratio = contrastRatio(composite(colors.color(text), under), under);
        QVERIFY2(ratio >= p.least,
                 qPrintable(QStringLiteral("%1 on %2: %3:1, needs %4:1")
                                .arg(QString::fromLatin1(ThemeColors::roleName(text)), under.name())
                                .arg(ratio, 0, 'f', 2)
                                .arg(p.least)));
    }

    // What the style draws with the application palette: texts, hints, selections, links.
    void paletteReads_data()
    {
        QTest::addColumn<int>("theme");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("text");
        QTest::addColumn<int>("under");
        const struct
        {
            const char* name;
            QPalette::ColorRole text;
            QPalette::ColorRole under;
        } entries[] = {
            {"window text", QPalette::WindowText, QPalette::Window},
            {"text", QPalette::Text, QPalette::Base},
            {"button text", QPalette::ButtonText, QPalette::Button},
            {"hint", QPalette::PlaceholderText, QPalette::Base},
            {"selection", QPalette::HighlightedText, QPalette::Highlight},
            {"link", QPalette::Link, QPalette::Base},
            {"tool tip", QPalette::ToolTipText, QPalette::ToolTipBase},
        };
        for (int t = 0; t < 2; ++t)
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
                for (const auto& e : entries)
                    QTest::addRow("%s %s %s", kThemes[t].name,
                                  group == QPalette::Active ? "active" : "inactive", e.name)
                        << t << int(group) << int(e.text) << int(e.under);
    }
    void paletteReads()
    {
        QFETCH(int, theme);
        QFETCH(int, group);
        QFETCH(int, text);
        QFETCH(int, under);
        const QPalette p = appPalette(kThemes[theme].colors);
        const auto g = QPalette::ColorGroup(group);
        const QColor below = p.color(g, QPalette::ColorRole(under));
        const double ratio =
            contrastRatio(composite(p.color(g, QPalette::ColorRole(text)), below), below);
        QVERIFY2(ratio >= kText, qPrintable(QString::number(ratio, 'f', 2)));
    }

    // A category's colour comes from the service: light text stays where it reads, dark text
    // takes over where it would not, and one of the two always reads.
    void textOverDataColours_data()
    {
        QTest::addColumn<QColor>("card");
        QTest::addColumn<ColorRole>("expected");
        const R light = R::OnColor;
        const R dark = R::OnLightColor;
        QTest::newRow("brand blue") << QColor(0x0E, 0x46, 0x90) << light;
        QTest::newRow("deep red") << QColor(0xB7, 0x1C, 0x1C) << light;
        QTest::newRow("teal, white just short") << QColor(0x00, 0x89, 0x7B) << dark;
        QTest::newRow("orange") << QColor(0xE0, 0x7B, 0x00) << dark;
        QTest::newRow("mid grey") << QColor(0x77, 0x77, 0x77) << dark;
        QTest::newRow("white") << QColor(0xFF, 0xFF, 0xFF) << dark;
        QTest::newRow("black") << QColor(0x00, 0x00, 0x00) << light;
    }
    void textOverDataColours()
    {
        QFETCH(QColor, card);
        QFETCH(ColorRole, expected);
        for (const NamedTheme& theme : kThemes) {
            Theme::activate(theme.colors);
            const ColorRole text = Theme::textOn(card);
            QCOMPARE(text, expected);
            QVERIFY(contrastRatio(theme.colors.color(text), card) >= kText);
        }
    }
};

QTEST_MAIN(TestWidgetsThemeContrast)
#include "tst_widgets_theme_contrast.moc"
