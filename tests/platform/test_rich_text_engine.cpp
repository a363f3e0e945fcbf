/*
 * Checks that RichTextEngine places a document at the same spot on the page at every zoom, honours
 * margins, word wrap and the target rectangle, copies documents up to a character limit, prints
 * through a QPicture as real text, and does not copy or lay out an unchanged document again. The
 * rendering tests draw into white images and reduce them with TextBands to bands of inked rows.
 * This lets positions be compared across zooms without matching pixels exactly. SetUpWrappedText
 * gives the two-by-one-inch page most of these tests start from.
 */
#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <vector>

#include "platform/RichTextEngine.h"
#include "support/RenderedPdf.h"

using namespace platform;

namespace {

// Sets only family, size and colour, so every other character property stays at Qt's default.
QTextCharFormat Font(const QString& family, double points, QColor color = Qt::black)
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{family});
    format.setFontPointSize(points);
    format.setForeground(color);
    return format;
}

// Two inches wide: the sentence wraps over several lines.
void SetUpWrappedText(RichTextEngine& engine)
{
    QTextDocument document;
    QTextCursor(&document).insertText(
        QStringLiteral("The quick brown fox jumps over the lazy dog and keeps running far away"),
        Font(QStringLiteral("Arial"), 12));
    // The local document dies when this returns, so the later renders rely on the engine holding
    // its own copy.
    engine.SetDocument(document);
    // PageTwips lists width and height, then margins; at 100% this page draws as 192 by 96 pixels,
    // the size the tests render into.
    engine.SetPage(PageTwips{2 * TwipsPerInch, TwipsPerInch, 0, 0, 0, 0});
}

QImage Rendered(RichTextEngine& engine, int percent, QSize size)
{
    // The image is filled white first, so only what the engine draws can count as ink.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    engine.SetZoomPercent(percent);
    QPainter painter(&image);
    engine.Render(painter, QRect(QPoint(0, 0), size));
    return image;
}

// Only pixels darker than grey 160 count, so pale fringes around glyphs do not widen a band.
bool Inked(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 160; }

// The rows of text: runs of image rows holding ink, each with its first and last inked column.
struct Band {
    int top, bottom, left, right;
};

// Scans row by row: an inked row after a blank one opens a band, each further inked row moves its
// bottom down and widens its sides, and a blank row closes it. Example: ink on rows 3 to 14 and 20
// to 31 gives bands 3–14 and 20–31, while lines touching with no blank row between merge into one
// band.
std::vector<Band> TextBands(const QImage& image)
{
    std::vector<Band> bands;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        int left = -1;
        int right = -1;
        for (int x = 0; x < image.width(); ++x)
            if (Inked(image, x, y)) {
                left = left < 0 ? x : left;
                right = x;
            }
        if (left >= 0 && !inBand)
            bands.push_back({y, y, left, right});
        if (left >= 0) {
            Band& band = bands.back();
            band.bottom = y;
            band.left = std::min(band.left, left);
            band.right = std::max(band.right, right);
        }
        // Remembers this row, so the next inked row extends this band instead of opening another.
        inBand = left >= 0;
    }
    return bands;
}

} // namespace

TEST(RichTextEngine, TextSitsInTheSamePlaceOfThePageAtEveryZoom)
{
    RichTextEngine engine;
    SetUpWrappedText(engine);
    const std::vector<Band> full = TextBands(Rendered(engine, 100, QSize(192, 96)));
    // Three or more lines make a word moving between lines show up as a large edge change.
    ASSERT_GE(full.size(), 3u) << "the text should wrap over several lines";
    for (const int percent : {50, 200, 300}) {
        SCOPED_TRACE(percent);
        const double scale = percent / 100.0;
        // The image scales with the zoom, so at 50% it is 96 by 48 and each band edge should sit
        // near half its full-size value.
        const std::vector<Band> zoomed = TextBands(Rendered(engine, percent, QSize(192, 96) * scale));
        ASSERT_EQ(zoomed.size(), full.size());
        // Glyph shapes are hinted at each size, so edges may move by a pixel or two of the zoomed
        // image; a word moving to another line would move an edge by a whole word.
        const double tolerance = 1.5 + scale;
        for (std::size_t i = 0; i < full.size(); ++i) {
            EXPECT_NEAR(zoomed[i].top, full[i].top * scale, tolerance) << "line " << i;
            EXPECT_NEAR(zoomed[i].bottom, full[i].bottom * scale, tolerance) << "line " << i;
            EXPECT_NEAR(zoomed[i].left, full[i].left * scale, tolerance) << "line " << i;
            EXPECT_NEAR(zoomed[i].right, full[i].right * scale, tolerance) << "line " << i;
        }
    }
}

TEST(RichTextEngine, PageMarginsWrapAndClipPlaceTheText)
{
    RichTextEngine engine;
    SetUpWrappedText(engine);
    const QSize size(400, 200);
    // The image is wider than the page, so text drawn past the page's 192-pixel right edge would
    // be seen.
    const std::vector<Band> wrapped = TextBands(Rendered(engine, 100, size));

    // A left margin of a quarter inch moves every line 24 pixels right.
    engine.SetPage(PageTwips{2 * TwipsPerInch + 360, TwipsPerInch, 360, 0, 0, 0});
    // The width grew by the same 360 twips, so the text keeps two inches and wraps the same way,
    // which the equal band count checks.
    const std::vector<Band> indented = TextBands(Rendered(engine, 100, size));
    ASSERT_EQ(indented.size(), wrapped.size());
    EXPECT_EQ(indented.front().left, wrapped.front().left + 24);

    // Without word wrap the sentence stays on one line, cut at the page's right edge.
    engine.SetPage(PageTwips{2 * TwipsPerInch, TwipsPerInch, 0, 0, 0, 0});
    // The page is back to two inches with no margin, so 192 pixels is its right edge.
    engine.SetWordWrap(false);
    const std::vector<Band> oneLine = TextBands(Rendered(engine, 100, size));
    ASSERT_EQ(oneLine.size(), 1u);
    // The image is 400 wide, so an edge below 192 shows the page clipped the long line.
    EXPECT_LT(oneLine.front().right, 192);

    // The rectangle clips too, and the background is left as it was.
    engine.SetWordWrap(true);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::green);
    engine.SetZoomPercent(100);
    // Twenty pixels is less than the wrapped lines need, so the rectangle's bottom clips as well
    // as its sides.
    const QRect rect(10, 10, 192, 20);
    {
        QPainter painter(&image);
        engine.Render(painter, rect);
    }
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != QColor(Qt::green).rgb())
                ++(rect.contains(x, y) ? inside : outside);
    EXPECT_GT(inside, 50);
    // No changed pixel may lie outside the rectangle, while more than 50 inside shows text was
    // drawn.
    EXPECT_EQ(outside, 0);
}

TEST(RichTextEngine, CopiesADocumentInUpToItsLimit)
{
    QTextDocument source;
    QTextCursor(&source).insertText(QStringLiteral("copied"), Font(QStringLiteral("Arial"), 30, Qt::red));
    RichTextEngine engine;
    engine.SetDocument(source);
    const QTextDocument& out = engine.Document();
    EXPECT_EQ(out.toPlainText(), QStringLiteral("copied"));
    // The copy keeps formatting, not only text.
    EXPECT_EQ(out.begin().begin().fragment().charFormat().fontPointSize(), 30);

    QTextDocument huge;
    QTextCursor(&huge).insertText(QString(RichTextEngine::MaxLaidOutCharacters + 10, QLatin1Char('x')));
    engine.SetDocument(huge);
    // characterCount includes the final paragraph separator, hence the minus one; ten characters
    // over the limit must be cut to exactly MaxLaidOutCharacters.
    EXPECT_EQ(engine.Document().characterCount() - 1, RichTextEngine::MaxLaidOutCharacters);

    // Zero is clamped up to MinZoomPercent.
    engine.SetZoomPercent(0);
    EXPECT_EQ(engine.ZoomPercent(), RichTextEngine::MinZoomPercent);
}

// Printing records the drawing as a picture and plays it on the printer: the PDF must hold the
// text as text, in the document's fonts and colours.
TEST(RichTextEngine, PrintedPictureHoldsRealTextInItsFontsAndColours)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Serif words "), Font(QStringLiteral("Times New Roman"), 14));
    cursor.insertText(QStringLiteral("RED SANS"), Font(QStringLiteral("Arial"), 28, Qt::red));
    RichTextEngine engine;
    engine.SetDocument(document);
    // Four by one inch is 384 by 96 pixels at 100%, the rectangle recorded below.
    engine.SetPage(PageTwips{4 * TwipsPerInch, TwipsPerInch, 0, 0, 0, 0});

    QPicture picture;
    {
        QPainter painter(&picture);
        engine.Render(painter, QRect(0, 0, 384, 96));
    }
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(1200);
        QPainter painter(&writer);
        // Working in 96-per-inch units, the drawing is moved one inch in, so the page lands at
        // 96–480 by 96–192 in a 96-dpi raster.
        painter.scale(1200.0 / 96, 1200.0 / 96);
        painter.translate(96, 96);
        // QPicture scales by the device's resolution on its own; undo that, as the report does.
        painter.scale(96.0 / 1200, 96.0 / 1200);
        picture.play(&painter);
    }
    QString whyNot;
    // A tool that cannot run fills whyNot, and the test is skipped rather than failed.
    const QString text = PopplerToolOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, &whyNot);
    if (!whyNot.isEmpty())
        GTEST_SKIP() << whyNot.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Serif words"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("RED SANS"))) << text.toStdString();
    const QString fonts = PopplerToolOutput(QStringLiteral("pdffonts"), {pdf}, &whyNot);
    // Each family must reach the PDF as a font of its own, under the names the test expects the
    // requested families to resolve to.
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSerif"))) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans"))) << fonts.toStdString();

    const QString prefix = folder.filePath(QStringLiteral("page"));
    // Rasterised at 96 dpi to prefix.png, so PDF positions match the recorded pixels.
    PopplerToolOutput(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-singlefile"),
                       QStringLiteral("-png"), pdf, prefix},
                      &whyNot);
    const QImage page(prefix + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull()) << whyNot.toStdString();
    int red = 0;
    // Only the offset page area is scanned; over 100 strongly red pixels shows the 28-point run
    // kept its colour.
    for (int y = 96; y < 192; ++y)
        for (int x = 96; x < 480; ++x) {
            const QColor c = page.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    EXPECT_GT(red, 100);
}

// A document drawn again unchanged (every label of a print run) is neither copied in nor laid out
// again; a change to it, another document, or the same settings set again are told apart.
TEST(RichTextEngine, AnUnchangedDocumentIsCopiedAndLaidOutOnce)
{
    RichTextEngine engine;
    int copies = 0;
    int layouts = 0;
    // contentsChanged on the engine's own document counts copies, the layout's update signal
    // counts layouts.
    QObject::connect(&engine.Document(), &QTextDocument::contentsChanged, [&copies] { ++copies; });
    QObject::connect(engine.Document().documentLayout(), &QAbstractTextDocumentLayout::update,
                     [&layouts] { ++layouts; });
    PageTwips page;
    page.Width = 4000;
    page.Height = 2000;
    auto source = std::make_unique<QTextDocument>();
    QTextCursor(source.get()).insertText(QStringLiteral("first"));
    // Each draw sets the same document, page and wrap again, so setting equal values must count as
    // no change.
    const auto draw = [&](const QTextDocument& document) {
        engine.SetDocument(document);
        engine.SetPage(page);
        engine.SetWordWrap(true);
        QImage image(100, 50, QImage::Format_RGB32);
        QPainter painter(&image);
        engine.Render(painter, QRect(0, 0, 100, 50));
    };
    draw(*source);
    const int copiesOnce = copies;
    const int layoutsOnce = layouts;
    // Without a first copy, the equal counts below would prove nothing.
    ASSERT_GT(copiesOnce, 0);
    draw(*source);
    draw(*source);
    EXPECT_EQ(copies, copiesOnce) << "copied again";
    EXPECT_EQ(layouts, layoutsOnce) << "laid out again";

    // A fresh cursor sits at position 0, so the text becomes "changed first".
    QTextCursor(source.get()).insertText(QStringLiteral("changed "));
    draw(*source);
    EXPECT_GT(copies, copiesOnce);
    EXPECT_EQ(engine.Document().toPlainText(), QStringLiteral("changed first"));

    // A different document with different text must replace the copy.
    source = std::make_unique<QTextDocument>();
    QTextCursor(source.get()).insertText(QStringLiteral("another"));
    draw(*source);
    EXPECT_EQ(engine.Document().toPlainText(), QStringLiteral("another"));
}
