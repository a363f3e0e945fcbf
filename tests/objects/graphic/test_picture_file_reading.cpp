/*
 * Checks that every whole-file reader refuses a symbolic link to /dev/zero under picture and data
 * names, because reading a device to its end never finishes. The readers are the picture object,
 * the outside graphic decoder and the template catalogue. zeroAs creates the link in a temporary
 * folder and returns its path.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "layout/TemplateCatalogue.h"
#include "objects/graphic/Imager.h"
#include "objects/graphic/Picture.h"

// Every reader of a whole file refuses a device instead of reading it until memory runs out.
TEST(WholeFileReaders, RefuseDevicesBehindAnyName)
{
    QTemporaryDir folder;
    const auto zeroAs = [&](const char* name) {
        const QString link = folder.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QFile::link(QStringLiteral("/dev/zero"), link));
        return link;
    };
    for (const char* name : {"zero.bmp", "zero.ico", "zero.wmf", "zero.jpg"}) {
        TPicture picture;
        EXPECT_THROW(picture.LoadFromFile(zeroAs(name)), platform::EInvalidGraphic) << name;
        // This reads the same link that zeroAs has just made under this name, so the outside
        // decoder meets the device too.
        EXPECT_FALSE(LoadGraphicFile(folder.filePath(QString::fromLatin1(name))).has_value()) << name;
    }
    EXPECT_FALSE(LoadGraphicFile(zeroAs("zero.pcx")).has_value());

    // The catalogue reports the refusal in its Error text rather than throwing, and returns no
    // templates.
    const TemplateCatalogue catalogue = LoadTemplateCatalogue(zeroAs("QZTPL.dat"));
    EXPECT_TRUE(catalogue.Templates.empty());
    EXPECT_TRUE(catalogue.Error.contains(QStringLiteral("is not a regular file"))) << catalogue.Error.toStdString();
}
