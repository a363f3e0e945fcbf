// The floor a label print can reach: the benchmark design (a box, an ellipse and three lines of
// text on each of the 30 labels of Avery 5160) drawn by plain Qt straight onto a PDF writer at
// 1200 dpi, with no label program in between. Run side by side with the batch tool printing the
// same design, which this program also writes:
//
//   tessaly_print_floor design DESIGN.QZ        writes the design as a label file
//   tessaly_print_floor draw OUT.pdf SHEETS      draws SHEETS sheets of it straight into OUT.pdf

#include <QApplication>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextStream>

#include "BenchStart.h"
#include "layout/LabelLayout.h"
#include "objects/graphic/Glshapes.h"
#include "objects/text/Gplabel.h"
#include "surface/Gqzpanel32.h"
#include "surface/LabelObjectFiler.h"

namespace {

const QStringList Lines = {QStringLiteral("Dr. Ada Example"), QStringLiteral("1200 Long Street, Apt 17"),
                           QStringLiteral("Springfield, ST 01234-5678")};

void WriteDesign(const QString& fileName)
{
    QObject owner;
    TGTessalyPanel32 panel(&owner, nullptr);
    panel.resize(254, 96);
    for (const auto kind : {TGLabelShapes::stRectangle, TGLabelShapes::stEllipse}) {
        auto* shape = new TGLabelShapes(&owner);
        shape->Loaded();
        shape->SetShape(kind);
        panel.AddObject(shape,
                        kind == TGLabelShapes::stRectangle ? platform::TRect::Bounds(2, 2, 250, 92)
                                                           : platform::TRect::Bounds(10, 20, 40, 40));
    }
    for (int i = 0; i < Lines.size(); ++i) {
        auto* label = new TGPLabel(&owner);
        label->Loaded();
        label->SetCaption(Lines[i]);
        panel.AddObject(label, platform::TRect::Bounds(60, 8 + 26 * i, 180, 22));
    }
    TGLabelObjectFiler().WriteLabelFile(&panel, fileName, DefaultLayout());
}

// The same items in device pixels of 1200 dpi (the design's 96 pixels per inch times 12.5).
void Draw(const QString& fileName, int sheets)
{
    QPdfWriter pdf(fileName);
    pdf.setResolution(1200);
    pdf.setPageSize(QPageSize(QPageSize::Letter));
    pdf.setPageMargins(QMarginsF());
    QPainter painter(&pdf);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(qRound(10 * 1200 / 72.0));
    painter.setFont(font);
    const double s = 1200 / 96.0;
    for (int sheet = 0; sheet < sheets; ++sheet) {
        if (sheet > 0)
            pdf.newPage();
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 3; ++column) {
                const QPointF origin((0.1875 + column * 2.75) * 1200, (0.5 + row) * 1200);
                painter.drawRect(QRectF(origin + QPointF(2 * s, 2 * s), QSizeF(250 * s, 92 * s)));
                painter.drawEllipse(QRectF(origin + QPointF(10 * s, 20 * s), QSizeF(40 * s, 40 * s)));
                for (int i = 0; i < Lines.size(); ++i)
                    painter.drawText(origin + QPointF(60 * s, (8 + 26 * i + 12) * s), Lines[i]);
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = StartBenchmark(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("design")) {
        WriteDesign(arguments[2]);
        return 0;
    }
    if (arguments.size() == 4 && arguments[1] == QLatin1String("draw")) {
        Draw(arguments[2], arguments[3].toInt());
        return 0;
    }
    QTextStream(stderr) << "usage: tessaly_print_floor design DESIGN.QZ | draw OUT.pdf SHEETS\n";
    return 2;
}
