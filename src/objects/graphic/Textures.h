#pragma once

// Texture pictures for the surfaces of the super shape and the super text: the texture folders
// "bmbrush" and "Textures" among the program's data folders, the lookup of a remembered texture
// file, and the reading of a texture file into a bitmap.

#include <QImage>
#include <QString>
#include <QStringList>

// The texture folders that exist, most preferred first: every "bmbrush", then every "Textures",
// each looked for in the data folders in their order; names match ignoring case.
QStringList TextureFolders();

// The folder a texture browser opens in: the first texture folder, else the program folder.
QString TextureBrowserFolder();

// The file a remembered texture path names: the path itself (its name matched ignoring case), or
// else a file of the same name in a texture folder, for paths remembered on another system (with
// backslashes or another program folder). Empty when there is no such file.
QString FindTextureFile(const QString& rememberedPath);

// Reads a texture picture: bitmaps and icons directly, JPEG, GIF, JIF, DIB, RLE, Targa and PCX
// files through the clip-art loader's decoders (Imager). An icon is drawn onto a white bitmap of its size, so that its
// transparent parts show white; every other picture is taken as it is. An empty image when the
// file is missing or cannot be read, which leaves the surface unfilled.
QImage LoadTextureFile(const QString& fileName);

// Reads the texture file picked in a texture browser. A bitmap that cannot be read is reported
// with "Error loading file!"; the outside decoders' formats fail silently. Empty on failure.
QImage LoadChosenTextureFile(const QString& fileName);
