// The memory a large photo takes: a noisy 6000 x 4000 JPEG (24 megapixels) chosen in the
// clip-art browser, and a design holding it opened from its label file. Each step runs in a
// process of its own and prints its peak and its resident memory at the end; run the steps
// under /usr/bin/time -v for the same peak from outside. Prints figures only.
//
//   tessaly_picture_bench make FOLDER     writes FOLDER/photo.jpg and FOLDER/photo.QZ
//   tessaly_picture_bench choose FOLDER   chooses photo.jpg in the clip-art browser
//   tessaly_picture_bench open FOLDER     opens photo.QZ

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QRandomGenerator>
#include <QTextStream>

#include "BenchMeasure.h"
#include "BenchStart.h"
#include "layout/LabelLayout.h"
#include "objects/graphic/Gimage.h"
#include "objects/graphic/Gimageb.h"
#include "objects/graphic/Imager.h"
#include "objects/graphic/Picture.h"
#include "surface/Gqzpanel32.h"
#include "surface/LabelObjectFiler.h"

namespace {

double ResidentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.value(1).toDouble() * 4096 / (1024 * 1024);
}

// Noise in every pixel, so that the JPEG is as large as a real photo's.
void MakeFiles(const QDir& folder)
{
    QImage photo(6000, 4000, QImage::Format_RGB32);
    QRandomGenerator random(12);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = 0xFF000000u | (random.generate() & 0x00FFFFFFu);
    }
    photo.save(folder.filePath(QStringLiteral("photo.jpg")), "JPEG", 90);
    photo = QImage();
    QObject owner;
    TGTessalyPanel32 panel(&owner, nullptr);
    auto* image = new TGImage(&owner);
    image->setObjectName(QStringLiteral("Component0"));
    image->SetParent(&panel);
    image->SetBounds(0, 0, 200, 100);
    TSmartImage loader;
    loader.LoadPictureFile(folder.filePath(QStringLiteral("photo.jpg")));
    image->Picture()->Assign(*loader.Picture());
    TGLabelObjectFiler().WriteLabelFile(&panel, folder.filePath(QStringLiteral("photo.QZ")), DefaultLayout());
}

// As the clip-art tool does: the browser previews the chosen file, Ok hands its picture over.
void Choose(const QDir& folder, TGImage* image)
{
    TGImageBrowser browser;
    browser.show();
    browser.SetDirectory(folder.path());
    browser.SelectFile(QStringLiteral("photo.jpg"));
    QApplication::processEvents();
    image->Picture()->Assign(*browser.PreviewPicture());
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = StartBenchmark(argc, argv);
    QTextStream out(stdout);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3) {
        out << "usage: tessaly_picture_bench make|choose|open FOLDER\n";
        return 2;
    }
    const QString step = arguments.at(1);
    const QDir folder(arguments.at(2));
    const double base = ResidentMegabytes();
    QObject owner;
    TGTessalyPanel32 panel(&owner, nullptr);
    if (step == QLatin1String("make")) {
        MakeFiles(folder);
        out << "photo.jpg " << QFileInfo(folder.filePath(QStringLiteral("photo.jpg"))).size() << " bytes, photo.QZ "
            << QFileInfo(folder.filePath(QStringLiteral("photo.QZ"))).size() << " bytes\n";
        return 0;
    }
    if (step == QLatin1String("choose")) {
        auto* image = new TGImage(&owner);
        image->SetParent(&panel);
        Choose(folder, image);
    } else if (step == QLatin1String("open")) {
        TLabelLayout layout;
        TGLabelObjectFiler().ReadLabelFile(&owner, &panel, layout, folder.filePath(QStringLiteral("photo.QZ")));
    } else {
        out << "unknown step " << step << "\n";
        return 2;
    }
    out << step << ": peak " << qRound(OwnPeakMegabytes()) << " MB, held afterwards " << qRound(ResidentMegabytes())
        << " MB (of which " << qRound(base) << " MB before the step)\n";
    return 0;
}
