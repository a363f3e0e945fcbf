#pragma once

// A bevelled panel used for decoration and captions: an outer and an inner bevel (raised or
// lowered), a caption centred vertically and aligned left, right or centre.

#include <QWidget>

class TGraphicPanel : public QWidget {
    Q_OBJECT
public:
    enum class Bevel { None, Lowered, Raised };

    explicit TGraphicPanel(QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    QString Caption() const { return caption_; }
    void SetAlignment(Qt::Alignment alignment);
    void SetBevelOuter(Bevel bevel);
    void SetBevelInner(Bevel bevel);
    void SetBevelWidth(int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawBevel(class QPainter& painter, QRect& area, Bevel bevel) const;

    QString caption_;
    Qt::Alignment alignment_ = Qt::AlignHCenter;
    Bevel outer_ = Bevel::Raised;
    Bevel inner_ = Bevel::None;
    int bevelWidth_ = 1;
};
