#pragma once

// The report engine recording pages instead of printing them: every page is drawn into a QPicture
// (vector drawing, pictures kept as they are) at a fixed resolution and written to a stream the
// program supplies. ReadRecordedPages reads such a stream back and PlayRecordedPage draws one
// page onto any painter at any scale, which is how the preview shows them.
//
// Stream layout (QDataStream, Qt 6.0 encoding): the magic number, the format version and the
// recording resolution, then per page a marker 1, the page's width and height in inches and the
// picture's bytes, and finally a marker 0.

#include <QList>
#include <QPainter>
#include <QPicture>
#include <QSizeF>
#include <memory>

#include "platform/ReportJob.h"

class QIODevice;

namespace platform {

class TReportFiler : public TBaseReport {
public:
    // Device pixels per inch of a recorded page.
    static constexpr int RecordingResolution = 300;

    TReportFiler();
    ~TReportFiler() override;

    // The stream the pages are written to (not owned); it must be open for writing when the job
    // runs. Recording starts at the stream's current position.
    void SetStream(QIODevice* stream) { stream_ = stream; }
    QIODevice* Stream() const { return stream_; }

    QSizeF PageSizeInches() const override;

protected:
    void StartDocument() override;
    void StartNextPage() override;
    void EndDocument(bool completed) override;

private:
    void OpenPage();
    void ClosePage();

    QIODevice* stream_ = nullptr;
    std::unique_ptr<QDataStream> out_;
    std::unique_ptr<QPicture> page_;
    QSizeF pageInches_;
    QPainter painter_;
};

struct RecordedPage {
    QSizeF SizeInches;
    int Resolution = TReportFiler::RecordingResolution;
    QPicture Picture;
};

// The pages recorded in `stream`, read from its start. Throws EUserError when the stream
// holds no complete recording.
QList<RecordedPage> ReadRecordedPages(QIODevice& stream);

// Draws `page` with the whole sheet stretched onto `target` (in the painter's current units).
void PlayRecordedPage(QPainter& painter, const RecordedPage& page, const QRectF& target);

} // namespace platform
