// Moves the pointer, clicks, scrolls and presses keys on an X server as if a user did, through
// the XTEST extension. Used by the tests that drive Velmora on a virtual display.
//
//   velmora-xinput move X Y
//   velmora-xinput click X Y [BUTTON]     press and release (1 left, 2 middle, 3 right)
//   velmora-xinput dclick X Y             two left clicks within the double-click time
//   velmora-xinput wheel X Y NOTCHES      positive turns away from the user (up), negative down
//   velmora-xinput key SPEC...            e.g. Return, Escape, ctrl+Tab, shift+alt+F4
//
// Coordinates are on the screen (the root window). Each command returns once the server has
// taken the events.
#include <X11/Xlib.h> // XStringToKeysym only: names to keysyms, no display involved
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The pause between the steps of one gesture, long enough for a toolkit to see a hover before a
// press, short enough for two clicks to count as a double click.
constexpr auto kStepPause = 40ms;

void Usage() {
    std::fputs("usage: velmora-xinput move X Y | click X Y [BUTTON] | dclick X Y |\n"
               "                      wheel X Y NOTCHES | key SPEC...\n"
               "  SPEC: keysym names joined by '+', modifiers first: Return, ctrl+Tab, alt+F4\n",
               stderr);
}

bool ParseInt(const char* text, int* value) {
    char* end = nullptr;
    long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0')
        return false;
    *value = static_cast<int>(parsed);
    return true;
}

class FakeInput {
public:
    explicit FakeInput(xcb_connection_t* connection)
        : m_connection(connection),
          m_root(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root) {}

    bool HasXTest() {
        xcb_test_get_version_reply_t* reply = xcb_test_get_version_reply(
            m_connection, xcb_test_get_version(m_connection, 2, 2), nullptr);
        std::free(reply);
        return reply != nullptr;
    }

    void Move(int x, int y) {
        Send(XCB_MOTION_NOTIFY, 0, x, y);
        Sync();
    }
    void Button(std::uint8_t button, bool press) {
        Send(press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, button, 0, 0);
        Sync();
    }
    void Key(xcb_keycode_t code, bool press) {
        Send(press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code, 0, 0);
        Sync();
    }

    // The keycode that gives keysym, and whether Shift is needed for it; 0 when no key does.
    xcb_keycode_t KeycodeOf(xcb_keysym_t keysym, bool* needsShift) {
        const xcb_setup_t* setup = xcb_get_setup(m_connection);
        const int first = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
            m_connection, xcb_get_keyboard_mapping(m_connection, first, count), nullptr);
        if (!map)
            return 0;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        const int perCode = map->keysyms_per_keycode;
        xcb_keycode_t found = 0;
        for (int column = 0; column < 2 && column < perCode && !found; ++column)
            for (int i = 0; i < count; ++i)
                if (syms[i * perCode + column] == keysym) {
                    found = static_cast<xcb_keycode_t>(first + i);
                    *needsShift = column == 1;
                    break;
                }
        std::free(map);
        return found;
    }

private:
    void Send(std::uint8_t type, std::uint8_t detail, int x, int y) {
        xcb_test_fake_input(m_connection, type, detail, XCB_CURRENT_TIME, m_root,
                            static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), XCB_NONE);
    }
    // A round trip: the server has handled everything sent before it.
    void Sync() {
        std::free(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
};

// Common spellings of the modifiers, as their left keys.
const char* ModifierKeysym(const std::string& name) {
    if (name == "ctrl" || name == "control")
        return "Control_L";
    if (name == "shift")
        return "Shift_L";
    if (name == "alt")
        return "Alt_L";
    if (name == "super" || name == "win")
        return "Super_L";
    return nullptr;
}

// Presses the keys of spec in order and releases them in reverse order; false when a name is
// not a keysym or no key gives it.
bool PressCombination(FakeInput& input, const std::string& spec) {
    std::vector<std::string> names;
    for (size_t start = 0;;) {
        // A '+' right after another '+' (or at the start) is the plus key itself.
        size_t plus = spec.find('+', start + 1);
        names.push_back(spec.substr(start, plus == std::string::npos ? plus : plus - start));
        if (plus == std::string::npos)
            break;
        start = plus + 1;
    }
    std::vector<xcb_keycode_t> codes;
    for (const std::string& name : names) {
        const char* modifier = ModifierKeysym(name);
        const std::string symName = modifier ? modifier : (name == "+" ? "plus" : name);
        const KeySym keysym = XStringToKeysym(symName.c_str());
        bool shift = false;
        const xcb_keycode_t code =
            keysym == NoSymbol ? 0 : input.KeycodeOf(static_cast<xcb_keysym_t>(keysym), &shift);
        if (code == 0) {
            std::fprintf(stderr, "velmora-xinput: no key gives '%s'\n", name.c_str());
            return false;
        }
        if (shift && !modifier) {
            bool unused = false;
            codes.push_back(input.KeycodeOf(XStringToKeysym("Shift_L"), &unused));
        }
        codes.push_back(code);
    }
    for (xcb_keycode_t code : codes)
        input.Key(code, true);
    std::this_thread::sleep_for(kStepPause);
    for (auto it = codes.rbegin(); it != codes.rend(); ++it)
        input.Key(*it, false);
    return true;
}

void Click(FakeInput& input, std::uint8_t button) {
    input.Button(button, true);
    std::this_thread::sleep_for(kStepPause);
    input.Button(button, false);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        Usage();
        return 2;
    }
    const std::string command = argv[1];
    int x = 0, y = 0, extra = 0;
    const bool pointer =
        command == "move" || command == "click" || command == "dclick" || command == "wheel";
    if (pointer) {
        const bool needsExtra = command == "wheel";
        const bool mayHaveExtra = command == "click";
        if (argc < 4 || !ParseInt(argv[2], &x) || !ParseInt(argv[3], &y) ||
            (needsExtra && (argc != 5 || !ParseInt(argv[4], &extra))) ||
            (mayHaveExtra && argc == 5 && !ParseInt(argv[4], &extra)) ||
            (!needsExtra && !mayHaveExtra && argc != 4) || argc > 5) {
            Usage();
            return 2;
        }
    } else if (command != "key" || argc < 3) {
        Usage();
        return 2;
    }

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("velmora-xinput: cannot open the display\n", stderr);
        xcb_disconnect(connection);
        return 1;
    }
    FakeInput input(connection);
    int status = 0;
    if (!input.HasXTest()) {
        std::fputs("velmora-xinput: the X server has no XTEST extension\n", stderr);
        status = 1;
    } else if (pointer) {
        input.Move(x, y);
        std::this_thread::sleep_for(kStepPause);
        if (command == "click") {
            const int button = extra == 0 ? 1 : extra;
            if (button < 1 || button > 3) {
                Usage();
                status = 2;
            } else {
                Click(input, static_cast<std::uint8_t>(button));
            }
        } else if (command == "dclick") {
            Click(input, 1);
            std::this_thread::sleep_for(kStepPause);
            Click(input, 1);
        } else if (command == "wheel") {
            // Buttons 4 and 5 are the wheel turned up and down, one notch per click.
            const std::uint8_t button = extra > 0 ? 4 : 5;
            for (int i = 0; i < std::abs(extra); ++i) {
                Click(input, button);
                std::this_thread::sleep_for(kStepPause);
            }
        }
    } else {
        for (int i = 2; i < argc && status == 0; ++i) {
            if (!PressCombination(input, argv[i]))
                status = 1;
            std::this_thread::sleep_for(kStepPause);
        }
    }
    xcb_disconnect(connection);
    return status;
}
