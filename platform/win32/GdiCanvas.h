// The Canvas on a Windows device context: GDI itself draws, so its own line
// rules (whole pixels, LineTo leaves out the end point) hold by construction.
#pragma once

#include "platform/win32/Win32.h"
#include "ports/Canvas.h"

namespace veska::win32 {

class GdiCanvas final : public Canvas {
public:
    // Draws on `dc`, which the caller keeps alive and releases.
    explicit GdiCanvas(HDC dc);
    ~GdiCanvas() override;
    GdiCanvas(const GdiCanvas&) = delete;
    GdiCanvas& operator=(const GdiCanvas&) = delete;

    void FillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                  TColor color) override;
    void SetPenColor(TColor color) override;
    void SetPenWidth(std::int32_t width) override;
    void MoveTo(std::int32_t x, std::int32_t y) override;
    void LineTo(std::int32_t x, std::int32_t y) override;

private:
    void SelectPen();

    HDC dc_;
    HGDIOBJ originalPen_ = nullptr;
    HPEN pen_ = nullptr;
    TColor penColor_ = 0;
    std::int32_t penWidth_ = 1;
    bool penChanged_ = true;
};

} // namespace veska::win32
