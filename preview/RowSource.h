#pragma once

#include "preview/Picture.h"

#include <cstdint>

namespace preview {

// The rows of a picture, top row first, produced on demand: a preview can be composed into a
// cell without its full-size picture ever being built.
class RowSource {
public:
    RowSource(int width, int height) : m_width(width), m_height(height) {}
    virtual ~RowSource() = default;

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Row y (0 <= y < Height()) as opaque pixels; valid until the next call.
    virtual const uint32_t* Row(int y) = 0;

private:
    int m_width;
    int m_height;
};

// The rows of a picture held in memory; the picture outlives the source.
class PictureRows final : public RowSource {
public:
    explicit PictureRows(const Picture& picture)
        : RowSource(picture.width, picture.height), m_picture(picture) {}
    const uint32_t* Row(int y) override { return m_picture.Row(y); }

private:
    const Picture& m_picture;
};

// Every row gathered into one picture.
Picture AllRows(RowSource& rows);

// The cell of ComposeThumbnail for a picture given by its rows (none: an empty cell).
Picture ComposeCell(RowSource* rows, int width, int height, float scaleFactor);

} // namespace preview
