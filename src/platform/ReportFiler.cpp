#include "platform/ReportFiler.h"

#include <QDataStream>
#include <QFont>
#include <QIODevice>
#include <QPainter>

#include "platform/Arith.h"
#include "platform/Canvas.h"
#include "platform/UserError.h"

namespace platform {

namespace {

constexpr quint32 RecordingMagic = 0x54515250; // "TQRP"
constexpr qint32 RecordingVersion = 1;
constexpr quint8 PageMarker = 1;
constexpr quint8 EndMarker = 0;

QSize PagePixels(const QSizeF& inches, int resolution)
{
    return QSize(Round(inches.width() * resolution), Round(inches.height() * resolution));
}

} // namespace

TReportFiler::TReportFiler()
    : TBaseReport(RecordingResolution, RecordingResolution)
{
}

TReportFiler::~TReportFiler()
{
    if (painter_.isActive()) {
        EndPainting();
        painter_.end();
    }
}

// Without a paper of its own the recorder uses Letter, and portrait unless told otherwise.
QSizeF TReportFiler::PageSizeInches() const
{
    const QPageSize paper = PaperSize().isValid() ? PaperSize() : QPageSize(QPageSize::Letter);
    const QSizeF portrait = paper.size(QPageSize::Inch);
    return Landscape(false) ? portrait.transposed() : portrait;
}

void TReportFiler::StartDocument()
{
    if (!stream_ || !stream_->isWritable())
        throw EUserError(QStringLiteral("The preview stream is not open for writing."));
    out_ = std::make_unique<QDataStream>(stream_);
    out_->setVersion(QDataStream::Qt_6_0);
    *out_ << RecordingMagic << RecordingVersion << qint32(RecordingResolution);
    OpenPage();
}

void TReportFiler::StartNextPage()
{
    ClosePage();
    OpenPage();
}

void TReportFiler::EndDocument(bool)
{
    ClosePage();
    *out_ << EndMarker;
    const bool failed = out_->status() != QDataStream::Ok;
    out_.reset();
    if (failed)
        throw EUserError(QStringLiteral("The preview stream could not be written."));
}

void TReportFiler::OpenPage()
{
    pageInches_ = PageSizeInches();
    page_ = std::make_unique<QPicture>();
    page_->setBoundingRect(QRect(QPoint(0, 0), PagePixels(pageInches_, RecordingResolution)));
    painter_.begin(page_.get());
    BeginPainting(painter_);
}

void TReportFiler::ClosePage()
{
    EndPainting();
    painter_.end();
    *out_ << PageMarker << pageInches_.width() << pageInches_.height() << QByteArray(page_->data(), page_->size());
    page_.reset();
}

QList<RecordedPage> ReadRecordedPages(QIODevice& stream)
{
    if (!stream.isSequential())
        stream.seek(0);
    QDataStream in(&stream);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    qint32 version = 0;
    qint32 resolution = 0;
    in >> magic >> version >> resolution;
    if (magic != RecordingMagic || version != RecordingVersion || resolution <= 0)
        throw EUserError(QStringLiteral("The stream holds no recorded pages."));
    QList<RecordedPage> pages;
    for (;;) {
        quint8 marker = EndMarker;
        in >> marker;
        if (in.status() != QDataStream::Ok || (marker != PageMarker && marker != EndMarker))
            throw EUserError(QStringLiteral("The recorded pages are incomplete."));
        if (marker == EndMarker)
            return pages;
        RecordedPage page;
        double width = 0;
        double height = 0;
        QByteArray data;
        in >> width >> height >> data;
        if (in.status() != QDataStream::Ok)
            throw EUserError(QStringLiteral("The recorded pages are incomplete."));
        page.Picture.setData(data.constData(), uint(data.size()));
        page.SizeInches = QSizeF(width, height);
        page.Resolution = resolution;
        pages.append(page);
    }
}

void PlayRecordedPage(QPainter& painter, const RecordedPage& page, const QRectF& target)
{
    // A picture records a change of state only where it differs from the state a new painter
    // starts with (a black pen, no brush); what it leaves out is taken from the painter that plays
    // it. Played with a widget's painter (its pen in the widget's text colour), text drawn in black
    // took that colour, so the player starts from the recorder's state.
    painter.setPen(QPen());
    painter.setBrush(QBrush());
    painter.setFont(QFont());
    painter.setBackground(QBrush(Qt::white));
    painter.setBackgroundMode(Qt::TransparentMode);
    const QSize pixels = PagePixels(page.SizeInches, page.Resolution);
    DrawPictureStretched(painter, page.Picture, QRectF(QPointF(0, 0), QSizeF(pixels)), target);
}

} // namespace platform
