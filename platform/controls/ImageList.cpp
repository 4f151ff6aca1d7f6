#include "platform/controls/ImageList.h"

#include <QPainter>

TImageList::TImageList(int width, int height) : m_size(width, height)
{
    m_blank = QPixmap(m_size);
    m_blank.fill(Qt::black);
}

bool TImageList::GetIcon(int index, QIcon &icon) const
{
    if (index < 0 || index >= Count())
        return false;
    if (m_copies.size() < m_images.size())
        m_copies.resize(m_images.size());
    QIcon &copy = m_copies[size_t(index)];
    if (copy.isNull())
        copy = QIcon(m_images[size_t(index)]);
    icon = copy;
    return true;
}

int TImageList::AddIcon(const QIcon &icon)
{
    if (icon.isNull()) {
        m_images.push_back(m_blank);
        return Count() - 1;
    }
    // Drawing an icon asks its engine for a size and a pixmap cache entry: the same icon for
    // many entries (a built-in picture, a theme icon) is drawn once.
    const qint64 key = icon.cacheKey();
    if (const auto drawn = m_drawn.constFind(key); drawn != m_drawn.constEnd()) {
        m_images.push_back(*drawn);
        return Count() - 1;
    }
    // An icon made from one of our own pictures hands back that picture (shared, not copied).
    QPixmap picture = icon.pixmap(m_size);
    if (picture.isNull())
        picture = m_blank;
    const int index = Add(picture);
    m_drawn.insert(key, m_images.back());
    return index;
}

int TImageList::Add(const QPixmap &picture)
{
    if (picture.isNull())
        m_images.push_back(m_blank);
    else if (picture.size() == m_size && picture.devicePixelRatio() == 1.0)
        m_images.push_back(picture);
    else {
        // Smaller icons sit centred on a transparent square, as the list draws them.
        QPixmap canvas(m_size);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        QSize fit = picture.deviceIndependentSize().toSize();
        if (fit.width() > m_size.width() || fit.height() > m_size.height())
            fit = fit.scaled(m_size, Qt::KeepAspectRatio);
        const QRect target(QPoint((m_size.width() - fit.width()) / 2,
                                  (m_size.height() - fit.height()) / 2),
                           fit);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(target, picture);
        painter.end();
        m_images.push_back(canvas);
    }
    return Count() - 1;
}

QPixmap TImageList::Picture(int index) const
{
    if (index < 0 || index >= Count())
        return QPixmap();
    return m_images[size_t(index)];
}

void TImageList::Draw(QPainter &painter, int x, int y, int index) const
{
    if (index < 0 || index >= Count())
        return;
    painter.drawPixmap(x, y, m_images[size_t(index)]);
}

QPixmap TImageList::BlankImage() const
{
    return m_blank;
}
