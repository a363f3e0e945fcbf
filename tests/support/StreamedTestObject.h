#pragma once

#include <QStringList>

#include "surface/GGraphc.h"
#include "surface/LabelObjectFiler.h"

// A sub-object with binary content, like a picture; content must start with "PIC".
class TestContent : public QObject, public TStreamedData {
    Q_OBJECT
    Q_PROPERTY(int Scale READ Scale WRITE SetScale)
    Q_CLASSINFO("default:Scale", "1")
public:
    using QObject::QObject;
    int Scale() const { return scale_; }
    void SetScale(int scale) { scale_ = scale; }
    QByteArray StreamData() const override { return data_; }
    void SetStreamData(QByteArray data) override;

private:
    int scale_ = 1;
    QByteArray data_;
};

// A label object with a string list and a picture-like sub-object, registered as "TListObject".
class TListObject : public TGGraphicControl {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)
    Q_PROPERTY(TestContent* Picture READ Picture WRITE SetPicture)
public:
    explicit TListObject(QObject* owner)
        : TGGraphicControl(owner)
        , picture_(new TestContent(this))
    {
    }
    QStringList Items() const { return items_; }
    void SetItems(const QStringList& items) { items_ = items; }
    TestContent* Picture() const { return picture_; }
    void SetPicture(TestContent*) { }

    static void Register();

private:
    QStringList items_;
    TestContent* picture_;
};
