#pragma once

// A flat, owner-drawn button for balloon-style windows: a glyph and a caption on the button's
// background colour, with a highlight only while the mouse is over it (a rounded-rectangle
// relief or an underlined caption). The rules of what it shows in each state are plain
// functions, so they can be checked without painting.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

class QPainter;

class TDorrinButton : public QWidget {
    Q_OBJECT
public:
    enum THighlightStyle { gbhEllipse, gbhUnderline, gbhNone };
    Q_ENUM(THighlightStyle)

    enum class TRelief { None, Raised, Sunken };

    // Everything that depends on the button's state.
    struct Look {
        bool Decorated = false; // glyph, caption and highlight drawn at all
        TRelief Relief = TRelief::None;
        bool Underlined = false;
        bool Grey = false; // caption in grey (disabled)
        QPoint Offset;     // of glyph and caption: one pixel up and left while hovered
        bool operator==(const Look&) const = default;
    };

    static Look LookFor(THighlightStyle style, bool showing, bool enabled, bool mouseOver, bool pressed);

    // The glyph for the state: BitmapOn while the mouse is over the button, otherwise BitmapOff
    // (BitmapOn when BitmapOff is empty); when disabled BitmapDisabled or a greyed copy.
    static QImage GlyphFor(const QImage& bitmapOn, const QImage& bitmapOff, const QImage& bitmapDisabled, bool enabled,
                           bool mouseOver);
    // The glyph with the colour of its top-left pixel made transparent.
    static QImage WithTransparentCorner(const QImage& glyph);
    // A grey copy of the glyph; pixels of its transparent colour (the top-left one) are kept.
    static QImage Greyed(const QImage& glyph);

    explicit TDorrinButton(QWidget* parent = nullptr);

    THighlightStyle HighlightStyle() const { return highlightStyle_; }
    void SetHighlightStyle(THighlightStyle style);
    const QImage& BitmapOn() const { return bitmapOn_; }
    void SetBitmapOn(const QImage& bitmap);
    const QImage& BitmapOff() const { return bitmapOff_; }
    void SetBitmapOff(const QImage& bitmap);
    const QImage& BitmapDisabled() const { return bitmapDisabled_; }
    void SetBitmapDisabled(const QImage& bitmap);
    int CaptionX() const { return captionX_; }
    void SetCaptionX(int x);
    bool showing() const { return showing_; }
    void SetShowing(bool showing);
    QColor BorderColor() const { return borderColor_; }
    void SetBorderColor(const QColor& color);
    QColor ShadowColor() const { return shadowColor_; }
    void SetShadowColor(const QColor& color);
    int GlyphPosition() const { return glyphPosition_; }
    void SetGlyphPosition(int x);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    int RoundedCornerSize() const { return roundedCornerSize_; }
    void SetRoundedCornerSize(int size);

    bool MouseOver() const { return mouseOver_; }
    bool Pressed() const { return pressed_; }

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SetMouseOver(bool over);
    void DrawRelief(QPainter& painter, TRelief relief) const;
    void DrawCaption(QPainter& painter, const Look& look) const;

    THighlightStyle highlightStyle_ = gbhEllipse;
    QImage bitmapOn_;
    QImage bitmapOff_;
    QImage bitmapDisabled_;
    int captionX_ = 0;
    bool showing_ = true;
    QColor borderColor_ = Qt::white;
    QColor shadowColor_ = QColor(128, 128, 128);
    int glyphPosition_ = 10;
    QString caption_;
    int roundedCornerSize_ = 20;
    bool mouseOver_ = false;
    bool pressed_ = false;
};
