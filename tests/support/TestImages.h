#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>

// Pictures for the tests of image decoding and the image store.

// An opaque picture: red left half, blue right half.
inline QImage twoTone(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
    return image;
}

// The picture in a file format ("PNG", "JPG", ...).
inline QByteArray encoded(const QImage& image, const char* format = "PNG")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
