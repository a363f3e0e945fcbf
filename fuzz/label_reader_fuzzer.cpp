// Feeds arbitrary bytes to the label file reader: it must end every input with a read error or
// a design, never with a crash, a hang or a huge allocation.

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <cstddef>
#include <cstdint>

#include "objects/text/Gprich.h"
#include "surface/GGraphc.h"
#include "surface/Gqzpanel32.h"
#include "surface/LabelObjectFiler.h"

namespace {

// Lives for the whole process and is never destroyed: tearing widgets down during the exit
// handlers, after libFuzzer's own clean-up, is not what is being tested.
struct Harness {
    QApplication* app = nullptr;
    QObject* owner = nullptr;
    TGTessalyPanel32* panel = nullptr;
};

Harness& State()
{
    static Harness* harness = new Harness;
    return *harness;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Harness& harness = State();
    harness.app = new QApplication(*argc, *argv);
    harness.owner = new QObject;
    // The design's owner offers rich text labels the engine they draw through, as every form does.
    AddMasterRichText(harness.owner);
    harness.panel = new TGTessalyPanel32(harness.owner, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Harness& harness = State();
    ValueReader reader(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    TGLabelObjectFiler filer;
    filer.NameOwner = harness.owner;
    try {
        filer.ReadObjects(reader, harness.owner, harness.panel);
        TGLabelObjectFiler::ReadLayout(reader);
    } catch (const EReadError&) {
    }
    qDeleteAll(harness.panel->LabelObjects());
    // Reading posts events to the panel (a changed object refreshes the selection) that the
    // program's event loop would deliver; without a loop here they would pile up input after input.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
