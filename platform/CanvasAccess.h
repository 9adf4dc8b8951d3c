#pragma once

#include <QPainter>

#include "platform/Canvas.h"

namespace platform {

struct Canvas::Impl {
    QPainter* painter = nullptr;
    std::unique_ptr<QPainter> owned; // set when the canvas draws onto an Image
    Font font;
    QColor textColor = Qt::black;
};

// Makes canvases over the painters of the platform layer's own widgets.
struct CanvasAccess {
    // A canvas drawing with painter, which must outlive it.
    static Canvas Make(QPainter& painter);
    static QPainter& Painter(Canvas& canvas) { return *canvas.m_impl->painter; }
};

} // namespace platform
