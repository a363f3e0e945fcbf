#pragma once

// A bitmap that a label object publishes as a property. Its pixels go into the label file as the
// property's binary content ("Image.Data"): a 4-byte little-endian size S followed by S bytes of a
// BMP file. An empty bitmap (no pixels) is not written. A bitmap read from a label file keeps the
// file's own bytes and writes them back unchanged (its resolution, its palette order); one given
// new pixels is encoded when it is written.

#include <QByteArray>
#include <QImage>
#include <QObject>

#include "surface/StreamedData.h"

class TStoredBitmap : public QObject, public TStreamedData {
    Q_OBJECT

public:
    explicit TStoredBitmap(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    const QImage& Image() const { return image_; }
    void SetImage(const QImage& image);
    // The pixels together with the bytes they were read from.
    void Assign(const TStoredBitmap& other);
    bool IsEmpty() const { return image_.width() < 1 || image_.height() < 1; }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    void Clear();

    QByteArray StreamData() const override;
    // Throws EReadError unless the bytes hold a size and a BMP file of exactly that size.
    void SetStreamData(QByteArray data) override;
    // The pixels and the bytes they were read from, shared; restoring them decodes nothing.
    QVariant SharedContent() const override { return QVariantList{QVariant::fromValue(image_), bytes_}; }
    void RestoreSharedContent(const QVariant& content) override;

private:
    QImage image_;
    // The BMP file the pixels were read from; empty when they were set otherwise.
    QByteArray bytes_;
};
