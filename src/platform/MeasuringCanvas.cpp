#include "platform/MeasuringCanvas.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "platform/Screen.h"

namespace platform {

namespace {

// The image, its painter and the canvas on it, kept together for the canvas's lifetime.
class ScreenMeasuringCanvas {
public:
    explicit ScreenMeasuringCanvas(int pixelsPerInch)
        : surface_(1, 1, QImage::Format_RGB32)
        , painter_(&surface_)
        , canvas_(painter_, pixelsPerInch)
    {
    }
    Canvas& Get() { return canvas_; }

private:
    QImage surface_;
    QPainter painter_;
    Canvas canvas_;
};

std::unique_ptr<ScreenMeasuringCanvas>& Shared()
{
    static std::unique_ptr<ScreenMeasuringCanvas> shared;
    return shared;
}

// Fonts must not outlive the application, so the canvas goes with it.
void ReleaseShared() { Shared().reset(); }

} // namespace

Canvas& MeasuringCanvas(const CanvasFont& font)
{
    std::unique_ptr<ScreenMeasuringCanvas>& shared = Shared();
    const int pixelsPerInch = Screen::PixelsPerInch();
    if (!shared || shared->Get().PixelsPerInch() != pixelsPerInch) {
        if (!shared)
            qAddPostRoutine(ReleaseShared);
        shared = std::make_unique<ScreenMeasuringCanvas>(pixelsPerInch);
    }
    Canvas& canvas = shared->Get();
    canvas.SetFont(font);
    return canvas;
}

CanvasFont ZoomedFont(CanvasFont font, Single zoom)
{
    if (zoom != 1.0f)
        font.Size = Trunc(font.Size * static_cast<double>(zoom));
    return font;
}

} // namespace platform
