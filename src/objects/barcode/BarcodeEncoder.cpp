#include "objects/barcode/BarcodeEncoder.h"

#include <zint.h>

#include <QByteArray>
#include <algorithm>
#include <limits>
#include <map>
#include <mutex>
#include <tuple>

namespace barcode {

namespace {

// The smallest modules: 7.5 mil (0.191 mm), the floor of the general-purpose linear codes (Code 128,
// Code 39, Code 93, Codabar); 0.25 mm for GS1-128, the GS1 minimum for non-retail items; 0.264 mm,
// the 0.330 mm EAN/UPC module at the lowest magnification GS1 allows (80 %), for UPC-E as for the
// other EAN/UPC codes; 0.495 mm, GS1's minimum for ITF-14 on cartons; 0.255 mm, the GS1 minimum
// for GS1 DataMatrix; and for the other matrix codes, GS1 QR Code among them, a practical 0.25 mm,
// what a phone camera or an ordinary imager reads from a label.
constexpr TSymbologyInfo Table[] = {
    {barcode::bcCode128, "Code 128", BARCODE_CODE128, "123456789012", 0, 0.191},
    {barcode::bcCode39, "Code 39", BARCODE_CODE39, "TESSALY-39", 0, 0.191},
    {barcode::bcEAN13, "EAN-13", BARCODE_EANX, "590123412345", 0, 0.264},
    {barcode::bcEAN8, "EAN-8", BARCODE_EANX, "9638507", 0, 0.264},
    {barcode::bcUPCA, "UPC-A", BARCODE_UPCA, "03600029145", 0, 0.264},
    {barcode::bcITF14, "ITF-14", BARCODE_ITF14, "1540014128876", 0, 0.495},
    {barcode::bcGS1_128, "GS1-128", BARCODE_GS1_128, "[01]09501101530003[10]AB12", 0, 0.25},
    {barcode::bcQRCode, "QR Code", BARCODE_QRCODE, "https://tessaly.example.org/", 4, 0.25},
    {barcode::bcDataMatrix, "Data Matrix", BARCODE_DATAMATRIX, "Tessaly 0001", 0, 0.25},
    {barcode::bcPDF417, "PDF417", BARCODE_PDF417, "Tessaly PDF417", 9, 0.25},
    {barcode::bcAztec, "Aztec", BARCODE_AZTEC, "Tessaly Aztec", 4, 0.25},
    {barcode::bcUPCE, "UPC-E", BARCODE_UPCE, "0123456", 0, 0.264},
    {barcode::bcCodabar, "Codabar", BARCODE_CODABAR, "A40156B", 0, 0.191},
    {barcode::bcCode93, "Code 93", BARCODE_CODE93, "TESSALY-93", 0, 0.191},
    {barcode::bcGS1DataMatrix, "GS1 DataMatrix", BARCODE_DATAMATRIX, "[01]09501101530003[17]250101[10]AB12", 0, 0.255},
    {barcode::bcGS1QRCode, "GS1 QR Code", BARCODE_QRCODE, "[01]09501101530003[10]AB12", 4, 0.25},
};

// The oldest zint whose vector output and capability flags this file was written against.
constexpr int OldestZint = 21100;

// Enough for the symbols of a few sheets of different labels; the cache is emptied when full.
constexpr std::size_t CacheLimit = 256;
// Longer data is beyond every symbology's capacity: zint refuses it at once, and it is not kept,
// so that a damaged file's huge strings cannot fill the cache.
constexpr qsizetype LongestCachedData = 8192;

struct TSymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using SymbolPointer = std::unique_ptr<zint_symbol, TSymbolDeleter>;

// zint's option_1 for the published level: PDF417 counts its levels 0 to 8, published as 1 to 9.
int ZintErrorCorrection(const TSymbologyInfo& info, int level)
{
    if (level <= 0 || info.MaxErrorCorrection == 0)
        return -1;
    return info.Value == barcode::bcPDF417 ? level - 1 : level;
}

// GS1 DataMatrix and GS1 QR Code are the plain symbols given GS1 data: zint reads the application
// identifiers in brackets, checks them and encodes the FNC1 that marks the data as GS1.
bool TakesGs1Data(barcode::TSymbology symbology)
{
    return symbology == barcode::bcGS1DataMatrix || symbology == barcode::bcGS1QRCode;
}

SymbolPointer NewSymbol(const TBarcodeOptions& options)
{
    const TSymbologyInfo& info = SymbologyOf(options.Symbology);
    SymbolPointer symbol(ZBarcode_Create());
    if (!symbol)
        return symbol;
    symbol->symbology = info.ZintId;
    symbol->input_mode = TakesGs1Data(options.Symbology) ? GS1_MODE : UNICODE_MODE;
    // Vector coordinates are twice the scale: at one half, one module is one unit.
    symbol->scale = 0.5f;
    symbol->show_hrt = options.ShowText ? 1 : 0;
    symbol->output_options |= options.QuietZones ? BARCODE_QUIET_ZONES : BARCODE_NO_QUIET_ZONES;
    // Square Data Matrix symbols only: zint would otherwise pick a rectangle for short data, which
    // common readers need a wide quiet zone to find.
    if (options.Symbology == barcode::bcDataMatrix || options.Symbology == barcode::bcGS1DataMatrix)
        symbol->option_3 = DM_SQUARE;
    const int level = ZintErrorCorrection(info, options.ErrorCorrection);
    if (level >= 0)
        symbol->option_1 = level;
    return symbol;
}

TBarcodeGeometry::Align AlignOf(int halign)
{
    switch (halign) {
    case 1: return TBarcodeGeometry::Align::Left;
    case 2: return TBarcodeGeometry::Align::Right;
    default: return TBarcodeGeometry::Align::Centre;
    }
}

TBarcodeGeometry GeometryOf(const zint_vector& vector)
{
    TBarcodeGeometry geometry;
    geometry.Size = {vector.width, vector.height};
    for (const zint_vector_rect* rect = vector.rectangles; rect; rect = rect->next)
        geometry.Bars.append({rect->x, rect->y, rect->width, rect->height});
    for (const zint_vector_hexagon* hexagon = vector.hexagons; hexagon; hexagon = hexagon->next)
        geometry.Hexagons.append({{hexagon->x, hexagon->y}, hexagon->diameter});
    for (const zint_vector_circle* circle = vector.circles; circle; circle = circle->next)
        geometry.Circles.append({{circle->x, circle->y}, circle->diameter, circle->colour != 0});
    for (const zint_vector_string* string = vector.strings; string; string = string->next)
        geometry.Texts.append({QString::fromUtf8(reinterpret_cast<const char*>(string->text), string->length),
                               {string->x, string->y},
                               AlignOf(string->halign)});
    return geometry;
}

bool IsEanUpc(barcode::TSymbology symbology)
{
    return symbology == barcode::bcEAN13 || symbology == barcode::bcEAN8 || symbology == barcode::bcUPCA
        || symbology == barcode::bcUPCE;
}

// zint picks EAN-8 or EAN-13 by the number of digits, so a label asking for one never gets the
// other; and it pads short UPC-E data with zeros and quietly drops a number system other than 0 or
// 1, so UPC-E data is taken only as a label gives it in full.
QString MainLengthProblem(barcode::TSymbology symbology, const QString& digits)
{
    const qsizetype length = digits.size();
    if (symbology == barcode::bcEAN13 && length != 12 && length != 13)
        return QStringLiteral("EAN-13 data needs 12 digits, or 13 with the check digit.");
    if (symbology == barcode::bcEAN8 && length != 7 && length != 8)
        return QStringLiteral("EAN-8 data needs 7 digits, or 8 with the check digit.");
    const bool numberSystem = digits.startsWith(QLatin1Char('0')) || digits.startsWith(QLatin1Char('1'));
    if (symbology == barcode::bcUPCE && length != 6 && !((length == 7 || length == 8) && numberSystem))
        return QStringLiteral(
            "UPC-E data needs 6 digits, or 7 starting with the number system 0 or 1, or 8 with the check digit.");
    return {};
}

// An EAN/UPC symbol takes a 2- or 5-digit add-on after a '+'; zint would pad other lengths with
// zeros into a number the label never asked for.
QString AddOnLengthProblem(const QString& data)
{
    if (!data.contains(QLatin1Char('+')))
        return {};
    const qsizetype length = data.section(QLatin1Char('+'), 1).size();
    return length == 2 || length == 5 ? QString() : QStringLiteral("An add-on after the '+' needs 2 or 5 digits.");
}

QString EanUpcLengthProblem(const TBarcodeOptions& options)
{
    if (!IsEanUpc(options.Symbology))
        return {};
    const QString problem = MainLengthProblem(options.Symbology, options.Data.section(QLatin1Char('+'), 0, 0));
    return problem.isEmpty() ? AddOnLengthProblem(options.Data) : problem;
}

QString MessageOf(const zint_symbol& symbol) { return QString::fromUtf8(symbol.errtxt).trimmed(); }

TEncodedSymbol Encode(const TBarcodeOptions& options)
{
    TEncodedSymbol result;
    if (!ZintVersionSupported()) {
        result.Message = QStringLiteral("The barcode library (zint %1) is older than 2.11.").arg(ZintVersion());
        return result;
    }
    result.Message = EanUpcLengthProblem(options);
    if (!result.Message.isEmpty())
        return result;
    const SymbolPointer symbol = NewSymbol(options);
    if (!symbol) {
        result.Message = QStringLiteral("The barcode library is out of memory.");
        return result;
    }
    const QByteArray data = options.Data.toUtf8();
    // Codes below ZINT_ERROR are warnings about a symbol that was made; they are kept, except a
    // symbol the standard does not allow (a GS1 check digit that is wrong, for one): that is wrong
    // data, and a scanner would read wrong data or nothing.
    int status = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                                 int(data.size()));
    if (status < ZINT_ERROR && status != ZINT_WARN_NONCOMPLIANT) {
        const QString warning = MessageOf(*symbol);
        status = ZBarcode_Buffer_Vector(symbol.get(), 0);
        if (status < ZINT_ERROR && symbol->vector) {
            result.Geometry = std::make_shared<const TBarcodeGeometry>(GeometryOf(*symbol->vector));
            result.HumanReadable = QString::fromUtf8(reinterpret_cast<const char*>(symbol->text));
            result.Message = warning;
            return result;
        }
    }
    result.Message = MessageOf(*symbol);
    return result;
}

} // namespace

std::span<const TSymbologyInfo> Symbologies() { return Table; }

const TSymbologyInfo& SymbologyOf(barcode::TSymbology symbology)
{
    const auto found = std::find_if(std::begin(Table), std::end(Table),
                                    [symbology](const TSymbologyInfo& info) { return info.Value == symbology; });
    return found != std::end(Table) ? *found : Table[0];
}

bool HasFixedRatio(barcode::TSymbology symbology)
{
    return ZBarcode_Cap(SymbologyOf(symbology).ZintId, ZINT_CAP_FIXED_RATIO) != 0;
}

int ZintVersion() { return ZBarcode_Version(); }

bool ZintVersionSupported() { return ZintVersion() >= OldestZint; }

double TBarcodeGeometry::ShapesBottom() const
{
    double bottom = 0;
    for (const QRectF& bar : Bars)
        bottom = std::max(bottom, bar.bottom());
    for (const Hexagon& hexagon : Hexagons)
        bottom = std::max(bottom, hexagon.Centre.y() + hexagon.Diameter / 2);
    for (const Circle& circle : Circles)
        bottom = std::max(bottom, circle.Centre.y() + circle.Diameter / 2);
    return bottom;
}

double TBarcodeGeometry::ShortestBar() const
{
    double shortest = std::numeric_limits<double>::max();
    for (const QRectF& bar : Bars)
        shortest = std::min(shortest, bar.height());
    for (const Hexagon& hexagon : Hexagons)
        shortest = std::min(shortest, hexagon.Diameter);
    for (const Circle& circle : Circles)
        shortest = std::min(shortest, circle.Diameter);
    return shortest == std::numeric_limits<double>::max() ? 0 : shortest;
}

bool TBarcodeOptions::operator<(const TBarcodeOptions& other) const
{
    return std::tie(Symbology, Data, ShowText, QuietZones, ErrorCorrection)
        < std::tie(other.Symbology, other.Data, other.ShowText, other.QuietZones, other.ErrorCorrection);
}

TEncodedSymbol EncodeBarcode(const TBarcodeOptions& options)
{
    if (options.Data.size() > LongestCachedData)
        return Encode(options);
    static std::mutex guard;
    static std::map<TBarcodeOptions, TEncodedSymbol> cache;
    const std::lock_guard lock(guard);
    if (const auto found = cache.find(options); found != cache.end())
        return found->second;
    if (cache.size() >= CacheLimit)
        cache.clear();
    return cache.emplace(options, Encode(options)).first->second;
}

} // namespace barcode
