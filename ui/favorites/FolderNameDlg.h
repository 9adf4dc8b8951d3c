#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/Dialog.h"
#include "platform/EditBox.h"
#include "platform/MessageTable.h"
#include "platform/WorkerJobs.h"
#include "ui/controls/CSkinButton.h"
#include "ui/controls/ServiceWait.h"
#include "ui/controls/WindowDrag.h"
#include "ui/favorites/FavoritesAccess.h"

// The look, keys and name check that the new-folder and rename dialogs share: a white pop-up with
// a grey title strip, a label, one framed name field of at most 50 characters, an error text in
// red, the OK button and "关闭". OK takes the field's text trimmed of spaces: an empty name does
// nothing, a name that IsValidName refuses shows error 2, any other goes to Submit. Enter in the
// name field is OK; Enter elsewhere and Escape do nothing; the close box and "关闭" end the
// dialog with 2. Typing clears the error. The service call runs on a worker while the dialog
// waits (painting, input held off).
class FolderNameDlg : public platform::Dialog {
public:
    enum : unsigned { kCloseBox = 2000, kOkButton = 2001, kCloseButton = 2002, kNameField = 2010 };
    enum class NameError { None = 0, Taken = 1, BadCharacter = 2, Refused = 3 };

    ~FolderNameDlg() override;

    NameError Error() const { return m_error; }
    // The text shown for the error now; empty without one.
    std::u16string ErrorText() const;

    VELMORA_MESSAGE_TABLE(FolderNameDlg, platform::Dialog);

protected:
    // What differs between the dialogs: the title, the label, the OK button's text and the text
    // of error 3 (the service refused).
    struct Texts {
        std::u16string title;
        std::u16string label;
        std::u16string okText;
        std::u16string refusedText;
    };

    FolderNameDlg(FavoritesAccess access, Texts texts, std::u16string shownName);

    // Acts on a trimmed, non-empty name that passed the check: sends it, then sets an error or
    // ends the dialog.
    virtual void Submit(const std::u16string& name) = 0;
    // True when name leaves things as they are: OK then ends the dialog with 2 before any check.
    virtual bool IsUnchanged(const std::u16string&) const { return false; }

    // Runs call on a worker while the dialog waits; nothing when the request failed, another
    // call is under way or the dialog ended meanwhile.
    template <class Reply>
    std::optional<Reply>
    Ask(std::function<std::optional<Reply>(favorites::FavoritesService&)> call) {
        return CallFavorites<std::optional<Reply>>(m_wait, m_access, std::move(call))
            .value_or(std::nullopt);
    }
    // Shows error (repainting the error text and the field's frame); NameError::None clears it.
    void SetError(NameError error);

    bool OnInitDialog() override;
    void OnPaint(platform::Canvas& canvas) override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnClose() override { EndDialog(platform::kIdCancel); }
    void OnLButtonDown(platform::Point point) override;
    void OnMouseMove(platform::Point point) override;
    void OnLButtonUp(platform::Point point) override;

private:
    void OnOkButton();
    void OnEnd() { EndDialog(platform::kIdCancel); }
    void OnNameChanged();
    platform::LResult OnWorkerDone(platform::WParam, platform::LParam id);

    FavoritesAccess m_access;
    Texts m_texts;
    std::u16string m_shownName;
    NameError m_error = NameError::None;
    platform::EditBox m_name;
    CSkinButton m_close;
    CSkinButton m_ok;
    CSkinButton m_closeButton;
    platform::WorkerJobs m_workers{*this};
    ServiceWait m_wait{*this, m_workers};
    ui::WindowDrag m_drag{*this};
};
