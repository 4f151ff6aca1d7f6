#pragma once

// Stands in for the class library's image list: a list of pictures of one size (24 × 24 here).
// GetIcon copies a picture out into an icon, AddIcon appends an icon drawn at the list's size,
// and AddIcon with a null icon appends the blank image, so every AddIcon adds exactly one.

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <vector>

class QPainter;

class TImageList
{
public:
    explicit TImageList(int width = 24, int height = 24);

    int Width() const { return m_size.width(); }
    int Height() const { return m_size.height(); }
    int Count() const { return int(m_images.size()); }

    // Puts a copy of the picture at `index` into `icon`; false (icon unchanged) when out of range.
    // Every copy of one picture is the same icon, so adding it to a list draws it only once.
    bool GetIcon(int index, QIcon &icon) const;
    // Appends the icon drawn at the list's size, or the blank image for a null icon. Returns
    // the new picture's index. An icon this list has drawn before (the same icon, or a copy of
    // it) is not drawn again: its picture is shared.
    int AddIcon(const QIcon &icon);
    // Appends a picture as it is, scaled to the list's size when it has another size.
    int Add(const QPixmap &picture);

    // The picture at `index`; a null pixmap when out of range.
    QPixmap Picture(int index) const;
    void Draw(QPainter &painter, int x, int y, int index) const;

    // A bitmap of the list's size filled black, as the class library makes it.
    QPixmap BlankImage() const;

private:
    QSize m_size;
    std::vector<QPixmap> m_images;
    QPixmap m_blank; // shared by every blank entry
    mutable std::vector<QIcon> m_copies;  // GetIcon's icon of each picture, made on first ask
    QHash<qint64, QPixmap> m_drawn;      // AddIcon's pictures by the icon's cache key
};
