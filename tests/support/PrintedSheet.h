#pragma once

#include <QBuffer>
#include <QImage>
#include <QRect>

#include "platform/FilePreview.h"
#include "platform/ReportFiler.h"
#include "platform/Screen.h"
#include "print/Printlbl.h"
#include "surface/Gbasepnl.h"

// Prints `labels` positions of a one-column sheet of `panel` from the sheet's corner, `step`
// inches apart, through the page recorder as the print dialog does (the counters reset first),
// and returns the sheet drawn at the screen's pixels per inch: the first label's pixels lie
// where the panel draws them on screen at 100 %.
inline QImage PrintedSheet(TGBasePanel& panel, int labels = 1, double step = 1.0)
{
    TLabelPrintJob job;
    job.NumberAcross = 1;
    job.NumberDown = labels;
    job.VerticalStep = step;
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    platform::TReportFiler filer;
    filer.SetStream(&stream);
    panel.ResetCountAll();
    filer.OnPrint = [&](platform::TBaseReport& report) { PrintLabelSheets(job, panel, report, {}); };
    filer.Execute();
    return platform::RenderPreviewPage(platform::ReadRecordedPages(stream).first(), platform::Screen::PixelsPerInch());
}

// The smallest rectangle holding every dark pixel of `image` within `area`; empty when none is.
inline QRect InkExtent(const QImage& image, const QRect& area)
{
    QRect ink;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}
