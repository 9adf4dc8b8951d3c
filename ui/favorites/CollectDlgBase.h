#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Dialog.h"
#include "platform/EditBox.h"
#include "platform/Image.h"
#include "platform/MessageTable.h"
#include "platform/WorkerJobs.h"
#include "ui/controls/CSkinButton.h"
#include "ui/controls/ServiceWait.h"
#include "ui/controls/WindowDrag.h"
#include "ui/favorites/CollectDlgLayout.h"
#include "ui/favorites/FavoritesAccess.h"
#include "ui/favorites/ShareSelComboBox.h"

class CPopTipDlg;

// A favorites folder a dialog offers: the service's id, the shown name and the local folder
// (empty where the dialog does not know it).
struct FolderChoice {
    std::u16string id;
    std::u16string name;
    std::filesystem::path path;
    friend bool operator==(const FolderChoice&, const FolderChoice&) = default;
};

// What a pop-up of the dialogs says; no second button when button2 is empty.
struct PopTipText {
    std::u16string title;
    std::u16string line1;
    std::u16string line2;
    std::u16string button1;
    std::u16string button2;
    friend bool operator==(const PopTipText&, const PopTipText&) = default;
};

// The look and the folder list that the collect and move dialogs share: a white window with a
// grey title strip, the block's thumbnail and name, and the folder box, whose drop-down list
// offers the folders. The box and the name frame turn blue under the pointer; a press in the top
// strip moves the window; Enter and Escape do nothing. The dialog's favorites calls run on its
// own worker while it waits, and its owner takes no input meanwhile. DoModal answers 1 when the
// block went where it was sent, 2 otherwise.
class CollectDlgBase : public platform::Dialog {
public:
    enum : unsigned {
        kNameField = 1001,
        kFolderList = 1002,
        kOkButton = 1003,
        kCancelButton = 1004,
        kCloseBox = 1005,
    };

    ~CollectDlgBase() override;

    // The folders of the list, in its order.
    const std::vector<FolderChoice>& Folders() const { return m_folders; }
    // The folder in the folder box; null while the list is empty.
    const FolderChoice* Chosen() const;
    ShareSelComboBox& FolderList() { return m_list; }
    bool FolderBoxHovered() const { return m_boxHovered; }
    bool NameFrameHovered() const { return m_nameHovered; }
    const ui::CollectDlgLayout& Layout() const { return m_layout; }

    // Hover follows the pointer over the dialog and over its name field.
    void PreTranslateMouseMove(platform::Point screen) override;

    VELMORA_MESSAGE_TABLE(CollectDlgBase, platform::Dialog);

protected:
    // header: the text before the folder box; okLabel: the accepting button's; shownName: what
    // the name field shows.
    struct Texts {
        std::u16string header;
        std::u16string okLabel;
        std::u16string shownName;
    };
    CollectDlgBase(FavoritesAccess access, std::filesystem::path blockFile, Texts texts);

    // Lays the dialog out and makes the thumbnail; the list stays empty until SetFolders.
    bool OnInitDialog() override;
    // Fills the list and puts its first folder in the box.
    void SetFolders(std::vector<FolderChoice> folders);
    // The accepting button was pressed.
    virtual void OnAccept() = 0;
    // Shows a pop-up over the dialog and answers 1 for its first button, 2 otherwise.
    int ShowPopTip(const PopTipText& text);
    // Runs the pop-up made for text modally over the dialog (tests answer it here).
    virtual int RunPopTip(CPopTipDlg& tip, const PopTipText& text);

    // The name field's text now.
    std::u16string NameText() const { return m_name.Text(); }
    const std::filesystem::path& BlockFile() const { return m_blockFile; }

    // Runs call against the user's favorites on the dialog's worker while the dialog waits (see
    // CallFavorites); nothing when the wait ended without its result.
    template <class Result>
    std::optional<Result> Call(std::function<Result(favorites::FavoritesService&)> call) {
        OwnerHeldOff held(Parent());
        return CallFavorites<Result>(m_wait, m_access, std::move(call));
    }

    void OnOK() override {}
    void OnCancel() override {}
    void OnPaint(platform::Canvas& canvas) override;
    void OnLButtonDown(platform::Point point) override;
    void OnMouseMove(platform::Point point) override;
    void OnLButtonUp(platform::Point point) override;
    void OnMouseLeave() override;

private:
    // The owner takes no input while a call runs: the dialog may be hidden then, and a hidden
    // dialog holds nothing off by itself.
    class OwnerHeldOff {
    public:
        explicit OwnerHeldOff(platform::Window* owner);
        ~OwnerHeldOff();
        OwnerHeldOff(const OwnerHeldOff&) = delete;
        OwnerHeldOff& operator=(const OwnerHeldOff&) = delete;

    private:
        platform::Window* m_owner = nullptr; // null when it was not enabled
    };

    platform::LResult OnWorkerDone(platform::WParam, platform::LParam id);
    platform::LResult OnFolderPicked(platform::WParam code, platform::LParam);
    void OnAcceptButton() { OnAccept(); }
    void OnCancelButton() { EndDialog(platform::kIdCancel); }
    void CreateControls();
    void MakeThumbnail();
    void UpdateHover(platform::Point point);
    void PaintFrames(platform::Canvas& canvas);

    FavoritesAccess m_access;
    std::filesystem::path m_blockFile;
    Texts m_texts;
    ui::CollectDlgLayout m_layout{};
    platform::Image m_thumbnail;
    std::vector<FolderChoice> m_folders;
    int m_chosen = -1;
    bool m_boxHovered = false;
    bool m_nameHovered = false;
    platform::EditBox m_name;
    ShareSelComboBox m_list;
    CSkinButton m_ok;
    CSkinButton m_cancel;
    CSkinButton m_close;
    ui::WindowDrag m_drag{*this};
    platform::WorkerJobs m_workers{*this};
    ServiceWait m_wait{*this, m_workers};
};
