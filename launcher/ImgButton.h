#pragma once

// A windowless push button drawn from four bitmaps (normal, hover, pressed, disabled), each
// stretched over the whole control, with an optional caption centred on top.
//
// The control keeps no hover or pressed state: a paint always shows the normal picture (the
// disabled one while disabled). The mouse handlers draw the hover or pressed picture over a
// fresh repaint at the moment their event arrives, and it stays until the next paint. A left
// release ends the press wherever it is: the hover picture strictly inside, else the normal.
// Loading straight into one of the four bitmap objects neither resizes nor repaints.

#include "platform/controls/GraphicControl.h"
#include "platform/controls/Graphics.h"

#include <memory>

class TImgButton : public TGraphicControl
{
    Q_OBJECT
public:
    explicit TImgButton(QWidget *owner = nullptr);
    ~TImgButton() override;

    // The control's own picture objects; content may be loaded into them in place.
    TBitmap *PictureEnter() const { return m_enter.get(); }
    TBitmap *PictureDown() const { return m_down.get(); }
    TBitmap *PictureNormal() const { return m_normal.get(); }
    TBitmap *PictureDisable() const { return m_disable.get(); }
    void SetPictureEnter(const TBitmap *picture);
    void SetPictureDown(const TBitmap *picture);
    // Also takes the picture's size and draws it at once; raises without a parent window
    // (the copy and the size taken so far stay).
    void SetPictureNormal(const TBitmap *picture);
    void SetPictureDisable(const TBitmap *picture);

    // The picture the last paint chose; none before the first paint or PictureNormal.
    const TBitmap *CurrentPicture() const { return m_current; }

    int ModalResult() const { return m_modalResult; }
    void SetModalResult(int value) { m_modalResult = value; }

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    bool ShowCaption() const { return m_showCaption; }
    void SetShowCaption(bool show);

    // Always the control's own font; SetFont copies the attributes in.
    TFont *Font() { return &m_font; }
    void SetFont(const TFont &font);

    // Where the caption's top-left corner goes for a text of the given size: the centre,
    // halves rounded to the even integer.
    static QPoint CaptionPlace(int width, int height, int textWidth, int textHeight);

    // Draws the caption over what is on screen; nothing while ShowCaption is off.
    void PaintCaption();

protected:
    void Paint(QPainter &canvas) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;

private:
    void ResizeToPicture();
    void DrawPicture(const TBitmap *picture);
    void DrawCaption(QPainter &canvas) const;
    bool InStrictBounds(int x, int y) const { return x > 0 && x < Width() && y > 0 && y < Height(); }

    std::unique_ptr<TBitmap> m_normal;
    std::unique_ptr<TBitmap> m_down;
    std::unique_ptr<TBitmap> m_enter;
    std::unique_ptr<TBitmap> m_disable;
    const TBitmap *m_current = nullptr; // not owned
    QString m_caption;
    bool m_showCaption = false;
    int m_modalResult = 0;
    TFont m_font;
};
