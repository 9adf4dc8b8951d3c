#include <gtest/gtest.h>

#include "tests/ui/controls/ControlsTestSupport.h"
#include "ui/favorites/ShareSelComboBox.h"

using controlstest::Message;
using controlstest::Recorder;

namespace {

// A pick in the drop-down list is remembered as the last chosen item and told to the parent
// with 1124 wparam 2, once per pick; the box itself stays hidden.
TEST(ShareSelComboBoxTest, APickIsRememberedAndToldToTheParent) {
    Recorder parent{{ShareSelComboBox::kMsgSelPicked}};
    ASSERT_TRUE(parent.Open({400, 200}, Recorder::Shown::No));
    ShareSelComboBox box;
    ASSERT_TRUE(box.Create(&parent, {10, 10, 108, 34}, 1002));
    for (const char16_t* name : {u"门窗", u"卫浴", u"灯具"})
        box.AddString(name);
    EXPECT_EQ(box.LastChosen(), -1);

    box.PickItem(1);
    EXPECT_EQ(box.LastChosen(), 1);
    EXPECT_EQ(box.GetLBText(box.GetCurSel()), u"卫浴");
    box.PickItem(7); // outside the items: nothing
    EXPECT_EQ(box.LastChosen(), 1);
    EXPECT_EQ(parent.Drain(), (std::vector<Message>{{ShareSelComboBox::kMsgSelPicked, 2, 0}}));
    EXPECT_FALSE(box.IsVisible());
}

} // namespace
