#pragma once

// A design read back from the bytes it was written to, onto a panel of its own, as Open reads a
// label file: the owner offers rich text labels their master engine and names the objects.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <gtest/gtest.h>
#include <memory>

#include "objects/text/Gprich.h"
#include "platform/ValueStream.h"
#include "surface/Gqzpanel32.h"
#include "surface/LabelObjectFiler.h"

class ReadBackDesign {
public:
    explicit ReadBackDesign(const QByteArray& bytes)
    {
        AddMasterRichText(&owner_);
        panel_ = std::make_unique<TGTessalyPanel32>(&owner_, nullptr);
        TGLabelObjectFiler filer;
        filer.NameOwner = &owner_;
        ValueReader reader(bytes);
        objects_ = filer.ReadObjects(reader, &owner_, panel_.get());
    }

    QObject& Owner() { return owner_; }
    TGTessalyPanel32& Panel() { return *panel_; }
    const QList<TGGraphicControl*>& Objects() const { return objects_; }

private:
    QObject owner_;
    std::unique_ptr<TGTessalyPanel32> panel_;
    QList<TGGraphicControl*> objects_;
};

// Each object read back stores exactly what the object it was written from stores.
inline void ExpectSameStoredProperties(const QList<TGGraphicControl*>& read, const QList<TGGraphicControl*>& written)
{
    ASSERT_EQ(read.size(), written.size());
    for (qsizetype i = 0; i < read.size(); ++i)
        EXPECT_EQ(TGLabelObjectFiler::StoredProperties(read[i]), TGLabelObjectFiler::StoredProperties(written[i]))
            << "object " << i;
}
