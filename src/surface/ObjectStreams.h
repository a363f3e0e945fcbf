#pragma once

// What a label panel needs of the label file streams for its clipboard and Clone commands. The
// panel is given an implementation (SetObjectStreams); without one those commands are off.

#include <QList>
#include <QString>

class TGBasePanel;
class TGGraphicControl;

class TObjectStreams {
public:
    virtual ~TObjectStreams() = default;
    // Writes the objects, at 100 %, to the clipboard file `fileName`; false when it could not be
    // written (the user has been told why).
    virtual bool WriteObjects(const QList<TGGraphicControl*>& objects, const QString& fileName) = 0;
    // Reads the clipboard file onto `panel`, each object `offset` pixels right of and below its
    // stored place; a file that cannot be read is reported to the user and adds nothing.
    virtual void ReadObjects(TGBasePanel& panel, const QString& fileName, int offset) = 0;
    // A copy of `object` on its panel under a new name, or null when it could not be made (the
    // user has been told why).
    virtual TGGraphicControl* CloneObject(TGGraphicControl& object) = 0;
};
