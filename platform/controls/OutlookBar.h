#pragma once

// Stands in for the category bar of the component pack: a bar of collapsible headers, each with
// a list of small icon buttons. Headers and buttons are plain data inside one painted widget,
// so a bar of thousands of entries costs a few allocations per entry and paints only what shows.
//
// Behaviour: a click on a header opens it and closes the open one; the open header's buttons
// fill the space between it and the headers below, and scroll with the wheel and with two
// arrow buttons when they do not fit; the button under the pointer is drawn highlighted, a
// pressed or marked one in its pressed colours; dragging over a header opens it. When even the
// headers do not fit, the whole bar scrolls with the wheel. The bar's own Click comes before a
// button's OnClick, for every click inside the bar.

#include "platform/controls/ClassicFont.h"
#include "platform/controls/Colors.h"

#include <QFont>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class TImageList;
class TmxHeader;
class TmxOutlookBarPro;

enum class TmxBackgroundStyle { btTransparent, btSolid };
enum class TmxButtonStyle { bsSmall };
enum class TmxButtonView { bvWindows2000 };
enum class TmxCaptionStyle { csCustomDraw };
enum class TmxPictureStyle { btTileBitmap };

struct TmxFont
{
    QString Name = Platform::kClassicFontFamily;
    int Height = -Platform::kClassicFontPixels; // negative: pixel height of the characters, as the class library has it
    TColor Color = Colors::clWindowText;

    QFont toQFont() const;
};

struct TmxXPColors
{
    TColor BorderColor = 0xF7DBAD;
    TColor Background = 0xFFEFDE;
    TColor PressedBackground = 0xFFEFDE;
    bool UseShadow = false;
};

struct TmxPicture
{
    TmxPictureStyle Style = TmxPictureStyle::btTileBitmap;
    QPixmap Bitmap;
};

// What every header takes from the bar (CommonStyle).
struct TmxSettings
{
    int Height = 22;       // header strip
    TmxButtonStyle ButtonStyle = TmxButtonStyle::bsSmall;
    int SmallHeight = 30;  // small button
    TmxButtonView ButtonView = TmxButtonView::bvWindows2000;
    TmxCaptionStyle CaptionStyle = TmxCaptionStyle::csCustomDraw;
    TmxPicture ButtonUp;   // header background, tiled
    TmxFont Font{Platform::kClassicFontFamily, -Platform::kClassicFontPixels, Colors::clWindow};
    TmxFont ButtonFont{Platform::kClassicFontFamily, -Platform::kClassicFontPixels, Colors::clWindowText};
    TmxFont ButtonHighlightFont{Platform::kClassicFontFamily, -Platform::kClassicFontPixels,
                                Colors::clWindowText};
    TmxXPColors XPColors;
};

struct TmxBorder
{
    int Left = 5, Top = 5, Right = 5, Bottom = 5, Separator = 5;
};

class TmxButton
{
public:
    enum class State { Normal, Hot, Pressed };

    TmxHeader *Header() const { return m_header; }
    int Index() const { return m_index; }

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    // Never shown: the bar has no tool tips.
    QString Hint() const { return m_hint; }
    void SetHint(const QString &hint) { m_hint = hint; }
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index);
    // A value of the bar's owner, carried with the button.
    QVariant Data() const { return m_data; }
    void SetData(const QVariant &data) { m_data = data; }

    using ClickHandler = std::function<void(TmxButton *sender)>;
    void SetOnClick(ClickHandler handler) { m_onClick = std::move(handler); }
    const ClickHandler &OnClick() const { return m_onClick; }

    // Draws the button into `rect` of any painter, with its header's images and the bar's
    // settings.
    void Paint(QPainter &painter, const QRect &rect, State state) const;

private:
    friend class TmxHeader;
    friend class TmxOutlookBarPro;
    TmxButton(TmxHeader *header, int index) : m_header(header), m_index(index) {}

    TmxHeader *m_header;
    int m_index;
    QString m_caption;
    QString m_hint;
    int m_imageIndex = -1;
    QVariant m_data;
    ClickHandler m_onClick;
};

class TmxHeader
{
public:
    TmxOutlookBarPro *Bar() const { return m_bar; }
    int Index() const { return m_index; }

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);

    // Images.Small: the list the header's small buttons take their pictures from.
    TImageList *SmallImages() const { return m_smallImages; }
    void SetSmallImages(TImageList *images);

    TmxBackgroundStyle BackgroundStyle() const { return m_backgroundStyle; }
    void SetBackgroundStyle(TmxBackgroundStyle style);

    // Off: no button of this header is marked. Turning it on clears the mark.
    bool AllowSelected() const { return m_allowSelected; }
    void SetAllowSelected(bool allow);
    // The marked button, −1 for none.
    int SelectedIndex() const { return m_selectedIndex; }
    void SetSelectedIndex(int index);

    // Buttons: appended at the end, addressed by 0-based position (null when out of range).
    TmxButton *AddButton();
    TmxButton *Button(int index) const;
    int ButtonCount() const { return int(m_buttons.size()); }

    // Draws the header strip into `rect` of any painter, with the bar's settings.
    void Paint(QPainter &painter, const QRect &rect) const;

private:
    friend class TmxOutlookBarPro;
    friend class TmxButton;
    TmxHeader(TmxOutlookBarPro *bar, int index) : m_bar(bar), m_index(index) {}

    TmxOutlookBarPro *m_bar;
    int m_index;
    QString m_caption;
    TImageList *m_smallImages = nullptr;
    TmxBackgroundStyle m_backgroundStyle = TmxBackgroundStyle::btSolid;
    bool m_allowSelected = false;
    int m_selectedIndex = -1;
    std::vector<std::unique_ptr<TmxButton>> m_buttons;
};

class TmxOutlookBarPro : public QWidget
{
    Q_OBJECT
public:
    explicit TmxOutlookBarPro(QWidget *parent = nullptr);
    ~TmxOutlookBarPro() override;

    // Headers: appended at the end, addressed by 0-based position (null when out of range).
    TmxHeader *AddHeader();
    // Drops the headers from `index` on (with their buttons); the open one among them leaves
    // the bar with no open header.
    void RemoveHeadersFrom(int index);
    TmxHeader *Header(int index) const;
    int HeaderCount() const { return int(m_headers.size()); }

    // The open header; may be none.
    TmxHeader *ActiveHeader() const { return m_active; }
    void SetActiveHeader(TmxHeader *header);

    // Changes to the settings and borders show at the next paint (call update() or repaint()).
    TmxSettings &Settings() { return m_settings; }
    const TmxSettings &Settings() const { return m_settings; }
    TmxBorder &Border() { return m_border; }
    const TmxBorder &Border() const { return m_border; }

    TmxBackgroundStyle BackgroundStyle() const { return m_backgroundStyle; }
    void SetBackgroundStyle(TmxBackgroundStyle style);

    // Off: marking a button clears the mark of every other header.
    bool EachHeaderSelection() const { return m_eachHeaderSelection; }
    void SetEachHeaderSelection(bool on) { m_eachHeaderSelection = on; }

    // Geometry as the bar lays it out now (widget coordinates). A header or button that is not
    // shown gives an empty rectangle.
    QRect HeaderRect(int header) const;
    QRect ButtonRect(const TmxButton *button) const;
    QRect ScrollUpRect() const;
    QRect ScrollDownRect() const;
    // The first button of the open header that shows (scrolled past: before it).
    int TopButton() const { return m_topButton; }
    void ScrollButtons(int steps);

    // The button under the pointer, null when none.
    const TmxButton *HotButton() const;
    TmxButton::State ButtonState(const TmxButton *button) const;

signals:
    // OnClick: every click inside the bar, before the clicked button's own OnClick.
    void Click();
    // OnMouseMove: every pointer move over the bar, in widget coordinates.
    void MouseMove(Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TmxHeader;
    friend class TmxButton;

    struct Layout
    {
        std::vector<QRect> headers; // one per header, in widget coordinates
        QRect content;              // where the open header's buttons show
        int buttonsTop = 0;         // y of the open header's button 0
        bool overflow = false;      // even the headers do not fit: the whole bar scrolls
        int maxBarOffset = 0;
        bool canScrollUp = false, canScrollDown = false;
    };
    struct Target
    {
        enum Kind { None, Header, Button, ScrollUp, ScrollDown } kind = None;
        int header = -1;
        int button = -1;
        bool operator==(const Target &) const = default;
    };

    Layout ComputeLayout() const;
    Target TargetAt(const QPoint &pos) const;
    void SetHot(const Target &target);
    void ClampScroll();
    void MarkButton(TmxButton *button);
    void Changed() { update(); }

    std::vector<std::unique_ptr<TmxHeader>> m_headers;
    TmxHeader *m_active = nullptr;
    TmxSettings m_settings;
    TmxBorder m_border;
    TmxBackgroundStyle m_backgroundStyle = TmxBackgroundStyle::btTransparent;
    bool m_eachHeaderSelection = false;

    int m_topButton = 0; // scroll of the open header's buttons, in buttons
    int m_barOffset = 0; // scroll of the whole bar in pixels, when the headers do not fit
    Target m_hot;
    Target m_pressed;
};
