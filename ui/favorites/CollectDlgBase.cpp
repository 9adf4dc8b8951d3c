#include "ui/favorites/CollectDlgBase.h"
#include "ui/controls/ButtonLook.h"

#include "base/Scale.h"
#include "platform/Canvas.h"
#include "platform/PictureImage.h"
#include "preview/DwgPreview.h"
#include "preview/Thumbnail.h"
#include "ui/controls/CPopTipDlg.h"
#include "ui/controls/PopTipLayout.h"
#include "ui/controls/SharedResources.h"

namespace {

using platform::Rgb;
using platform::TextFlags;

constexpr platform::Color kText = Rgb(51, 51, 51);
constexpr platform::Color kBorder = Rgb(193, 193, 194);
constexpr platform::Color kStrip = Rgb(242, 243, 245);
constexpr platform::Color kFrame = Rgb(153, 153, 153);
constexpr platform::Color kHoverFrame = Rgb(41, 117, 230);
constexpr platform::Color kTriangle = Rgb(136, 136, 136);

constexpr TextFlags kLine = TextFlags::SingleLine | TextFlags::VCenter;

} // namespace

CollectDlgBase::CollectDlgBase(FavoritesAccess access, std::filesystem::path blockFile, Texts texts)
    : platform::Dialog(platform::WindowStyle::Popup), m_access(std::move(access)),
      m_blockFile(std::move(blockFile)), m_texts(std::move(texts)) {}

CollectDlgBase::~CollectDlgBase() {
    Destroy();
}

const platform::MessageTable<CollectDlgBase>& CollectDlgBase::Messages() {
    static const auto table =
        platform::MessageTable<CollectDlgBase>()
            .On(platform::kMsgWorkerDone, &CollectDlgBase::OnWorkerDone)
            .On(ShareSelComboBox::kMsgSelPicked, &CollectDlgBase::OnFolderPicked)
            .OnCommand(kOkButton, &CollectDlgBase::OnAcceptButton)
            .OnCommand(kCancelButton, &CollectDlgBase::OnCancelButton)
            .OnCommand(kCloseBox, &CollectDlgBase::OnCancelButton);
    return table;
}

CollectDlgBase::OwnerHeldOff::OwnerHeldOff(platform::Window* owner) {
    if (owner && owner->IsEnabled()) {
        m_owner = owner;
        owner->Enable(false);
    }
}

CollectDlgBase::OwnerHeldOff::~OwnerHeldOff() {
    if (m_owner)
        m_owner->Enable(true);
}

bool CollectDlgBase::OnInitDialog() {
    const int headerWidth = ui::EstimateTextSize(m_texts.header).cx;
    m_layout = ui::LayOutCollectDlg(base::ScaleFactor(), headerWidth);
    MoveWindow({0, 0, m_layout.window.cx, m_layout.window.cy});
    SetWindowText(u"收藏图块");
    CreateControls();
    MakeThumbnail();
    return true;
}

void CollectDlgBase::CreateControls() {
    m_name.Create(this, m_layout.nameField, kNameField);
    m_name.SetFont(ui::FontNormal());
    m_name.SetText(m_texts.shownName);
    m_name.Enable(false);
    // The box itself stays hidden over the folder box; only its drop-down list shows.
    m_list.Create(this, m_layout.folderBox, kFolderList);
    m_list.SetFont(ui::FontNormal());
    m_list.SetItemHeight(base::Px(16));
    m_ok.Create(m_texts.okLabel, m_layout.okButton, this, kOkButton);
    m_ok.SetKind(ui::kAcceptKind);
    m_cancel.Create(u"取消", m_layout.cancelButton, this, kCancelButton);
    m_cancel.SetKind(ui::kDeclineKind);
    m_close.Create(u"", m_layout.closeBox, this, kCloseBox);
    m_close.SetKind(ui::kCloseBoxKind);
    m_close.SetSprite(ui::kCloseBoxSprite);
}

// A drawing without a preview of its own shows the placeholder picture in the same frame.
void CollectDlgBase::MakeThumbnail() {
    std::optional<preview::Picture> picture;
    if (!m_blockFile.empty())
        picture = preview::ReadDwgPreview(m_blockFile);
    if (!picture)
        picture = platform::PictureFromImage(ui::PlaceholderBitmap());
    const platform::Rect r = m_layout.thumbnail;
    m_thumbnail = platform::ImageFromPicture(preview::ComposeThumbnail(
        picture->IsEmpty() ? nullptr : &*picture, r.Width(), r.Height(), base::ScaleFactor()));
}

void CollectDlgBase::SetFolders(std::vector<FolderChoice> folders) {
    m_folders = std::move(folders);
    m_list.ResetContent();
    for (const FolderChoice& folder : m_folders)
        m_list.AddString(folder.name);
    m_chosen = m_folders.empty() ? -1 : 0;
    m_list.SetCurSel(m_chosen);
    Invalidate(m_layout.folderBox);
}

const FolderChoice* CollectDlgBase::Chosen() const {
    return m_chosen >= 0 && m_chosen < int(m_folders.size()) ? &m_folders[size_t(m_chosen)]
                                                             : nullptr;
}

int CollectDlgBase::ShowPopTip(const PopTipText& text) {
    CPopTipDlg tip;
    tip.Setup(text.title, true, !text.button2.empty(), text.line1, text.line2, text.button1,
              text.button2);
    return RunPopTip(tip, text);
}

int CollectDlgBase::RunPopTip(CPopTipDlg& tip, const PopTipText&) {
    return tip.DoModal(this);
}

platform::LResult CollectDlgBase::OnWorkerDone(platform::WParam, platform::LParam id) {
    m_workers.Finish(id);
    return 0;
}

platform::LResult CollectDlgBase::OnFolderPicked(platform::WParam code, platform::LParam) {
    if (code != ShareSelComboBox::kPickedCode)
        return 0;
    const int picked = m_list.GetCurSel();
    if (picked >= 0 && picked < int(m_folders.size()))
        m_chosen = picked;
    Invalidate(m_layout.folderBox);
    return 0;
}

void CollectDlgBase::OnLButtonDown(platform::Point point) {
    if (point.y < m_layout.dragBandBottom)
        m_drag.Begin(point);
    else if (m_layout.folderBox.Contains(point))
        m_list.ShowDropDown();
}

void CollectDlgBase::OnMouseMove(platform::Point point) {
    m_drag.Move(point);
    UpdateHover(point);
}

void CollectDlgBase::OnLButtonUp(platform::Point) {
    m_drag.End();
}

void CollectDlgBase::OnMouseLeave() {
    UpdateHover({-1, -1});
}

void CollectDlgBase::PreTranslateMouseMove(platform::Point screen) {
    UpdateHover(ScreenToClient(screen));
}

// Only the frame whose flag changed is painted again.
void CollectDlgBase::UpdateHover(platform::Point point) {
    const bool box = m_layout.folderBox.Contains(point);
    const bool name = m_layout.nameFrame.Contains(point);
    if (box != m_boxHovered) {
        m_boxHovered = box;
        Invalidate(m_layout.folderBox);
    }
    if (name != m_nameHovered) {
        m_nameHovered = name;
        Invalidate(m_layout.nameFrame);
    }
    if (box || name)
        TrackMouseLeave();
}

void CollectDlgBase::OnPaint(platform::Canvas& canvas) {
    const platform::Rect client = ClientRect();
    canvas.FillRect(client, Rgb(255, 255, 255));
    canvas.FrameRect(client, kBorder);
    canvas.FillRect(m_layout.titleStrip, kStrip);
    canvas.SetFont(ui::FontNormal());
    canvas.SetTextColor(kText);
    canvas.DrawText(u"收藏图块", m_layout.title, kLine | TextFlags::EndEllipsis);
    if (!m_thumbnail.IsNull())
        canvas.DrawImage(m_thumbnail, m_layout.thumbnail);
    canvas.DrawText(u"图块名：", m_layout.nameLabel, kLine);
    canvas.DrawText(m_texts.header, m_layout.header, kLine | TextFlags::EndEllipsis);
    const FolderChoice* chosen = Chosen();
    canvas.DrawText(chosen ? chosen->name : u"", m_layout.folderText,
                    kLine | TextFlags::EndEllipsis);
    PaintFrames(canvas);
}

void CollectDlgBase::PaintFrames(platform::Canvas& canvas) {
    canvas.FrameRect(m_layout.nameFrame, m_nameHovered ? kHoverFrame : kFrame);
    canvas.FrameRect(m_layout.folderBox, m_boxHovered ? kHoverFrame : kFrame);
    canvas.Polygon(m_layout.triangle, kTriangle, kTriangle);
}
