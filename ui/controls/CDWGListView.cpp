#include "ui/controls/CDWGListView.h"

#include <algorithm>
#include <string>

#include "base/Clock.h"
#include "base/Diagnostics.h"
#include "base/FileTitle.h"
#include "base/Scale.h"
#include "platform/Canvas.h"
#include "platform/PictureImage.h"
#include "preview/Thumbnail.h"
#include "ui/controls/SharedResources.h"
#include "ui/controls/ViewMessages.h"

namespace {

using platform::Rgb;

constexpr platform::Color kAccent = Rgb(41, 117, 230);
constexpr platform::Color kAdBlend = Rgb(43, 126, 236);
constexpr std::uint8_t kAdBlendAlpha = 76;
constexpr int kBarHeight = 3;
constexpr std::size_t kMaxLabelRead = 50;

} // namespace

CDWGListView::CDWGListView() = default;

CDWGListView::~CDWGListView() {
    m_skin.Destroy();
    Destroy();
}

const platform::MessageTable<CDWGListView>& CDWGListView::Messages() {
    static const auto table = platform::MessageTable<CDWGListView>()
                                  .On(ui::kMsgRedrawItem, &CDWGListView::OnRedrawItem)
                                  .On(platform::kMsgWorkerDone, &CDWGListView::OnWorkerDone);
    return table;
}

bool CDWGListView::Create(platform::Window* parent, const platform::Rect& rect, unsigned id) {
    if (!CScrolledListView::Create(parent, rect, id, {platform::ListMode::LargeIcon, false}))
        return false;
    SetIconSpacing({base::Px(148), base::Px(112)});
    SetIconSize({base::Px(preview::kCellWidthUnits), base::Px(preview::kCellHeightUnits)});
    if (!ui::FontNormal().IsNull())
        SetFont(ui::FontNormal());
    m_skin.Attach(*this);
    UpdateResidentLimit();
    return true;
}

void CDWGListView::SetPaths(std::vector<std::filesystem::path> paths) {
    int count = int(paths.size());
    m_model.SetPaths(std::move(paths));
    m_requests.NewGeneration();
    SetItemCount(0);
    SetImageCount(count);
    SetItemCount(count);
    m_hintDirty = true;
    UpdateResidentLimit();
}

void CDWGListView::SetCellBudget(std::size_t bytes) {
    m_cellBudget = bytes;
    UpdateResidentLimit();
}

void CDWGListView::SetThumbnailReader(ThumbnailReader reader) {
    m_reader = reader ? std::move(reader) : DrawingThumbnailReader();
}

// The limit never drops below two screens of cells, so the cells on show are never released
// while they show.
void CDWGListView::UpdateResidentLimit() {
    std::size_t cellBytes = std::size_t(std::max(base::Px(preview::kCellWidthUnits), 1)) *
                            std::size_t(std::max(base::Px(preview::kCellHeightUnits), 1)) * 4;
    const platform::ListLayout& layout = Layout();
    std::size_t rows = std::size_t(layout.client.cy / std::max(layout.spacing.cy, 1) + 2);
    std::size_t onScreen = rows * std::size_t(layout.Columns());
    std::size_t wanted = m_cellBudget
                             ? *m_cellBudget / cellBytes
                             : std::min(kScreensKept * onScreen, kDefaultCellBudget / cellBytes);
    m_residentLimit = std::max(wanted, 2 * onScreen);
    m_model.SetResidentLimit(m_residentLimit);
}

void CDWGListView::OnSize(platform::Size size) {
    CScrolledListView::OnSize(size);
    UpdateResidentLimit();
}

void CDWGListView::RefreshItem(int index, const std::u16string&) {
    if (index < 0 || index >= ItemCount())
        return;
    RedrawItems(index, index);
}

platform::LResult CDWGListView::OnRedrawItem(platform::WParam wparam, platform::LParam lparam) {
    if (wparam != 1)
        return 0;
    int index = int(lparam);
    if (index >= 0 && index < ItemCount()) {
        m_hintDirty = true;
        RedrawItems(index, index);
    }
    return 0;
}

bool CDWGListView::AdShown(AdTile& tile) {
    return m_adSource && ItemCount() > 0 && m_adSource->GetAdItem(tile);
}

preview::LabelMetrics CDWGListView::Metrics() const {
    return {platform::MeasureText(GetFont(), u"画").cx, platform::MeasureText(GetFont(), u"D").cx,
            base::ScaleFactor()};
}

std::u16string CDWGListView::LabelOf(int index) {
    if (index < 0 || index >= m_model.Count())
        return {};
    AdTile tile;
    if (index == 0 && AdShown(tile))
        return tile.name;
    return preview::FitLabel(base::FileTitle(m_model.PathAt(index).u16string()), Metrics());
}

std::u16string CDWGListView::GetItemText(int index) {
    if (index >= 0 && index < ItemCount())
        Post(m_model.DisplayRequested(index, IsReadableFile(m_model.PathAt(index))));
    return LabelOf(index);
}

void CDWGListView::Post(const std::optional<ui::ViewNotice>& notice) {
    if (notice && Parent())
        platform::PostMessage(Parent()->Handle(), notice->message, notice->code, notice->index);
}

const platform::Image& CDWGListView::DefaultCell() {
    if (m_defaultCell.IsNull()) {
        const platform::Image& placeholder = ui::PlaceholderBitmap();
        preview::Picture picture = platform::PictureFromImage(placeholder);
        preview::Picture cell = preview::ComposeThumbnail(picture.IsEmpty() ? nullptr : &picture, 0,
                                                          0, base::ScaleFactor());
        m_defaultCell = platform::ImageFromPicture(cell);
    }
    return m_defaultCell;
}

// Until its own cell arrives an item shows the default cell, so a screen paints at once however
// slow the disk behind it is.
void CDWGListView::OnRowsAboutToShow(int from, int to) {
    if (!m_hintDirty && from == m_lastFrom && to == m_lastTo)
        return;
    m_hintDirty = false;
    m_lastFrom = from;
    m_lastTo = to;
    base::DebugOutput("\r\n nNum:" + std::to_string(ImageCount()) +
                      ",,,,,,from:" + std::to_string(from) + ",,,,to:" + std::to_string(to));
    std::uint64_t start = base::CurrentClock().NowMs();
    std::vector<int> needed = m_model.ItemsToBuild(from, to, ImageCount());
    for (int index : needed)
        if (GetImage(index).IsNull())
            SetImage(index, DefaultCell());
    m_requests.Show(from, to, needed);
    StartReads();
    base::DebugOutput("\r\n 缓存图片：" + std::to_string(base::CurrentClock().NowMs() - start));
}

// A worker gets copies of the path, the scale and the reader. The completion it hands back runs
// on the window's thread, only while the list lives.
void CDWGListView::StartReads() {
    while (std::optional<ui::CellRequest> request = m_requests.Next()) {
        auto deliver = [this, request = *request](const platform::Image& cell) {
            CellRead(request, cell);
        };
        m_workers.Start([deliver, reader = m_reader, path = m_model.PathAt(request->index),
                         scale = base::ScaleFactor()]() -> platform::WorkerJobs::Completion {
            platform::Image cell = ReadCellImage(reader, path, scale);
            return [deliver, cell = std::move(cell)] { deliver(cell); };
        });
    }
}

platform::LResult CDWGListView::OnWorkerDone(platform::WParam, platform::LParam lparam) {
    m_workers.Finish(lparam);
    return 0;
}

void CDWGListView::CellRead(const ui::CellRequest& request, const platform::Image& cell) {
    const bool wanted = m_requests.Finished(request);
    if (wanted) {
        const int index = request.index;
        // Every default cell shares the one picture.
        SetImage(index, cell.IsNull() ? DefaultCell() : cell);
        for (int released : m_model.CellBuilt(index, !cell.IsNull()))
            SetImage(released, platform::Image());
        RedrawItems(index, index);
    }
    StartReads();
}

void CDWGListView::PaintLabel(platform::Canvas& canvas, int index, bool selected,
                              const std::u16string& text) {
    platform::Rect label = LabelRect(index);
    if (selected)
        canvas.FillRect({label.left, label.bottom, label.right, label.bottom + kBarHeight},
                        kAccent);
    canvas.SetFont(selected ? ui::FontBold() : ui::FontNormal());
    canvas.SetTextColor(selected ? kAccent : Rgb(0, 0, 0));
    canvas.FillRect(label, Rgb(255, 255, 255));
    platform::Rect wide{label.left - 6, label.top - 4, label.right + 6, label.bottom + 3};
    canvas.DrawText(text, wide,
                    platform::TextFlags::SingleLine | platform::TextFlags::Center |
                        platform::TextFlags::VCenter | platform::TextFlags::WordEllipsis);
    canvas.SetFont(GetFont());
}

void CDWGListView::PaintAdItem(platform::Canvas& canvas, int index, bool selected,
                               const AdTile& tile) {
    platform::Rect icon = IconRect(index);
    canvas.DrawImage(tile.picture, icon);
    if (selected)
        canvas.BlendRect(icon, kAdBlend, kAdBlendAlpha);
    PaintLabel(canvas, index, selected, tile.name);
}

// The platform has drawn the item; the advertisement and the selected item are drawn over it.
void CDWGListView::OnItemPainted(platform::Canvas& canvas, int index, bool selected) {
    AdTile tile;
    if (index == 0 && AdShown(tile)) {
        PaintAdItem(canvas, index, selected, tile);
        return;
    }
    if (!selected)
        return;
    std::u16string text = LabelOf(index).substr(0, kMaxLabelRead);
    PaintLabel(canvas, index, true, text);
}

void CDWGListView::OnLButtonDown(platform::Point point) {
    if (BarMouseDown(point))
        return;
    for (const ui::ViewNotice& notice : m_model.Press(HitTest(point)))
        Post(notice);
    platform::ListView::OnLButtonDown(point);
}

void CDWGListView::OnLButtonDblClk(platform::Point point) {
    if (BarMouseDown(point))
        return;
    platform::ListHitPart part = platform::ListHitPart::None;
    int hit = HitTest(point, &part);
    Post(m_model.DoubleClick(hit, part == platform::ListHitPart::Label));
}

void CDWGListView::ActivateSelected() {
    Post(m_model.DoubleClick(SelectedItem(), false));
}

void CDWGListView::OnRButtonDown(platform::Point point) {
    if (OnBar(point))
        return;
    Post(m_model.RightPress(HitTest(point)));
    platform::ListView::OnRButtonDown(point);
}
