#include "ui/favorites/FolderNameDlg.h"
#include "ui/controls/ButtonLook.h"
#include "ui/controls/LayoutUnits.h"

#include "base/Scale.h"
#include "favorites/NameRules.h"
#include "platform/Canvas.h"
#include "ui/controls/PopTipLayout.h"
#include "ui/controls/SharedResources.h"

namespace {

using platform::Rect;
using platform::Rgb;
using platform::TextFlags;

constexpr int kWidth = 347;
constexpr int kHeight = 183;
// A press above this line (layout units) moves the window.
constexpr int kDragBand = 30;

constexpr platform::Color kText = Rgb(51, 51, 51);
constexpr platform::Color kErrorRed = Rgb(235, 83, 80);
constexpr platform::Color kFieldFrame = Rgb(183, 183, 183);

// Layout units at the window's scale.
ui::LayoutUnits Units() {
    return {base::ScaleFactor()};
}

int Px(int units) {
    return Units()(units);
}

Rect TitleRect() {
    return Units().Edges(11, 0, 100, 30);
}
Rect LabelRect() {
    return Units().Edges(31, 49, 109, 69);
}
Rect ErrorRect() {
    return Units().Edges(135, 49, 315, 69);
}
Rect FieldFrameRect() {
    return Units().Edges(31, 76, 315, 107);
}

constexpr TextFlags kLine = TextFlags::SingleLine | TextFlags::VCenter;

} // namespace

FolderNameDlg::FolderNameDlg(FavoritesAccess access, Texts texts, std::u16string shownName)
    : platform::Dialog(platform::WindowStyle::Popup), m_access(std::move(access)),
      m_texts(std::move(texts)), m_shownName(std::move(shownName)) {}

FolderNameDlg::~FolderNameDlg() {
    Destroy();
}

const platform::MessageTable<FolderNameDlg>& FolderNameDlg::Messages() {
    static const auto table =
        platform::MessageTable<FolderNameDlg>()
            .OnCommand(kOkButton, &FolderNameDlg::OnOkButton)
            .OnCommand(kCloseBox, &FolderNameDlg::OnEnd)
            .OnCommand(kCloseButton, &FolderNameDlg::OnEnd)
            .OnControl(kNameField, platform::EditBox::kNotifyChange, &FolderNameDlg::OnNameChanged)
            .OnControl(kNameField, platform::EditBox::kNotifyEnter, &FolderNameDlg::OnOkButton)
            .On(platform::kMsgWorkerDone, &FolderNameDlg::OnWorkerDone);
    return table;
}

std::u16string FolderNameDlg::ErrorText() const {
    switch (m_error) {
    case NameError::None:
        return {};
    case NameError::Taken:
        return u"已有此文件，请修改";
    case NameError::BadCharacter:
        return u"文件名含有特殊字符，请重新输入";
    case NameError::Refused:
        return m_texts.refusedText;
    }
    return {};
}

bool FolderNameDlg::OnInitDialog() {
    MoveWindow(Units().At(0, 0, kWidth, kHeight));
    SetWindowText(m_texts.title);
    m_close.Create(u"", Units().At(kWidth - 24, 7, 16, 16), this, kCloseBox);
    m_close.SetKind(ui::kCloseBoxKind);
    m_close.SetSprite(ui::kCloseBoxSprite);
    m_ok.Create(m_texts.okText, Units().Edges(80, 138, 160, 162), this, kOkButton);
    m_ok.SetKind(ui::kAcceptKind);
    m_closeButton.Create(u"关闭", Units().Edges(190, 138, 270, 162), this, kCloseButton);
    m_closeButton.SetKind(ui::kDeclineKind);
    m_name.Create(this, Units().Edges(36, 80, 309, 101), kNameField);
    m_name.SetFont(ui::FontNormal());
    m_name.SetLimitText(int(favorites::kMaxNameLength));
    m_name.SetText(m_shownName);
    m_name.SelectAll();
    m_name.SetFocus();
    return true;
}

void FolderNameDlg::OnOkButton() {
    const std::u16string name = favorites::TrimSpaces(m_name.Text());
    if (name.empty())
        return;
    if (IsUnchanged(name)) {
        EndDialog(platform::kIdCancel);
        return;
    }
    if (!favorites::IsValidName(name)) {
        SetError(NameError::BadCharacter);
        return;
    }
    Submit(name);
}

void FolderNameDlg::OnNameChanged() {
    SetError(NameError::None);
}

void FolderNameDlg::SetError(NameError error) {
    if (error == m_error)
        return;
    m_error = error;
    Invalidate(ErrorRect());
    Invalidate(FieldFrameRect());
}

platform::LResult FolderNameDlg::OnWorkerDone(platform::WParam, platform::LParam id) {
    m_workers.Finish(id);
    return 0;
}

void FolderNameDlg::OnLButtonDown(platform::Point point) {
    if (point.y < Px(kDragBand))
        m_drag.Begin(point);
}

void FolderNameDlg::OnMouseMove(platform::Point point) {
    m_drag.Move(point);
}

void FolderNameDlg::OnLButtonUp(platform::Point) {
    m_drag.End();
}

void FolderNameDlg::OnPaint(platform::Canvas& canvas) {
    const Rect client = ClientRect();
    canvas.FillRect(client, Rgb(255, 255, 255));
    canvas.FrameRect(client, Rgb(136, 136, 136));
    canvas.FillRect({1, 1, client.right - 1, 1 + Px(29)}, Rgb(242, 243, 245));
    canvas.SetTextColor(kText);
    canvas.SetFont(ui::FontBold());
    canvas.DrawText(m_texts.title, TitleRect(), kLine | TextFlags::EndEllipsis);
    canvas.SetFont(ui::FontNormal());
    canvas.DrawText(m_texts.label, LabelRect(), kLine | TextFlags::EndEllipsis);
    const bool failed = m_error != NameError::None;
    canvas.RoundRect(FieldFrameRect(), {Px(4), Px(4)}, Rgb(255, 255, 255),
                     failed ? kErrorRed : kFieldFrame);
    if (!failed)
        return;
    canvas.SetTextColor(kErrorRed);
    canvas.DrawText(ErrorText(), ErrorRect(), kLine | TextFlags::Right | TextFlags::EndEllipsis);
}
