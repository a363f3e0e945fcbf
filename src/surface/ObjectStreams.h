#pragma once

// What a label panel needs of the label file streams for its clipboard and Clone commands. The
// panel is given an implementation (SetObjectStreams); without one those commands are off. A
// file that cannot be written or read raises platform::EUserError with the reason, which the
// panel shows.

#include <QList>
#include <QString>
#include <functional>

class TGBasePanel;
class TGGraphicControl;

class TObjectStreams {
public:
    virtual ~TObjectStreams() = default;
    // Writes the objects, at 100 %, to the clipboard file `fileName`, replacing it only once the
    // new content is complete.
    virtual void WriteObjects(const QList<TGGraphicControl*>& objects, const QString& fileName) = 0;
    // Reads the clipboard file onto `panel`, each object `offset` pixels right of and below its
    // stored place; a file that cannot be read adds nothing.
    virtual void ReadObjects(TGBasePanel& panel, const QString& fileName, int offset) = 0;
    // A copy of `object` on its panel under a new name.
    virtual TGGraphicControl* CloneObject(TGGraphicControl& object) = 0;
};

// Runs a command of the streams; the reason of a failure is shown to the user. False when it
// failed.
bool RunShowingFailure(const std::function<void()>& command);
