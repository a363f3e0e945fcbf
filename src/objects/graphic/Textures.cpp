#include "objects/graphic/Textures.h"

#include <QDir>
#include <QFileInfo>

#include "objects/graphic/Imager.h"
#include "objects/graphic/Picture.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"

namespace {

const QStringList TextureFolderNames{QStringLiteral("bmbrush"), QStringLiteral("Textures")};

// The sub-folder `name` of `folder`, its name matched ignoring case; empty when there is none.
QString ExistingSubFolder(const QString& folder, const QString& name)
{
    const QDir parent(folder);
    if (!parent.exists())
        return QString();
    if (QFileInfo(parent, name).isDir())
        return parent.filePath(name) + QLatin1Char('/');
    for (const QString& entry : parent.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (QString::compare(entry, name, Qt::CaseInsensitive) == 0)
            return parent.filePath(entry) + QLatin1Char('/');
    }
    return QString();
}

} // namespace

QStringList TextureFolders()
{
    QStringList folders;
    for (const QString& name : TextureFolderNames) {
        for (const QString& dataFolder : platform::DataFolders()) {
            const QString found = ExistingSubFolder(dataFolder, name);
            if (!found.isEmpty())
                folders.append(found);
        }
    }
    folders.removeDuplicates();
    return folders;
}

QString TextureBrowserFolder()
{
    const QStringList folders = TextureFolders();
    return folders.isEmpty() ? platform::ProgramFolder() : folders.first();
}

QString FindTextureFile(const QString& rememberedPath)
{
    if (rememberedPath.isEmpty())
        return QString();
    const QString path = QString(rememberedPath).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(path);
    const QString existing = platform::ExistingFileCaseInsensitive(info.path(), info.fileName());
    if (!existing.isEmpty())
        return existing;
    return platform::FindDataFile(TextureFolders(), info.fileName());
}

QImage LoadTextureFile(const QString& fileName)
{
    // Bitmaps and icons are read by the picture's own loader, with every check of a picture
    // file; the other picture types go to the clip-art loader's decoders, which also take a
    // ".DIB" or ".RLE" file that is really a Windows bitmap.
    const int type = GraphicFileType(fileName);
    if (type != 0 && type != 4)
        return LoadGraphicFile(fileName).value_or(QImage());
    TPicture picture;
    try {
        picture.LoadFromFile(fileName);
    } catch (const platform::EInvalidGraphic&) {
        return QImage();
    }
    switch (picture.Kind()) {
    case TPicture::Graphic::Bitmap: return picture.Image();
    case TPicture::Graphic::Icon: return pictures::OnWhite(picture.Image());
    default: return QImage();
    }
}

QImage LoadChosenTextureFile(const QString& fileName)
{
    QImage texture = LoadTextureFile(fileName);
    const QString extension = QFileInfo(fileName).suffix().toUpper();
    if (texture.isNull() && (extension == QLatin1String("BMP") || extension == QLatin1String("WMF")))
        platform::Prompts::Current().Error(QStringLiteral("Error loading file!"));
    return texture;
}
