#pragma once

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>

// The part of `image` a scanner is aimed at: the dark pixels with a white margin of `margin`
// pixels around them (zxing-cpp misses small matrix codes on a large empty page).
inline QImage AimedAt(const QImage& image, int margin)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    int left = grey.width(), top = grey.height(), right = -1, bottom = -1;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            if (row[x] < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    if (right < 0)
        return grey;
    // Parts of the margin beyond the image are white, as paper around a label is.
    QImage aimed(right - left + 1 + 2 * margin, bottom - top + 1 + 2 * margin, QImage::Format_Grayscale8);
    aimed.fill(0xFF);
    QPainter painter(&aimed);
    painter.drawImage(margin - left, margin - top, grey);
    return aimed;
}

// What a real scanner (zxing-cpp) finds in `image`, aimed at its dark part and looking only for
// `format`; an EAN/UPC add-on is read with its symbol.
inline ZXing::Result ScanBarcode(const QImage& image, ZXing::BarcodeFormat format)
{
    const QImage grey = AimedAt(image, 24).convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(format);
    hints.setTryHarder(true);
    hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read);
    return ZXing::ReadBarcode(view, hints);
}

// What the scanner reads in `image`; empty when it reads nothing.
inline QString ReadBarcode(const QImage& image, ZXing::BarcodeFormat format)
{
    const ZXing::Result result = ScanBarcode(image, format);
    return result.isValid() ? QString::fromStdString(result.text()) : QString();
}
