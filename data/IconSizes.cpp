// velmora-icon-sizes: writes the application icon at the sizes a desktop's icon theme asks for.
//   velmora-icon-sizes ICON FOLDER SIZE...
// Each size N lands in FOLDER/NxN/apps/quorvantel.png. The picture is halved step by step from
// the skin's large icon down to the first step at least twice N, then scaled once to N, so every
// pixel of a small icon averages the whole area it stands for instead of a few samples of it.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Canvas.h"
#include "platform/Image.h"

namespace {

platform::Image Scaled(const platform::Image& source, int size) {
    platform::Image target;
    target.Create({size, size}, platform::Rgb(0, 0, 0), true);
    platform::Canvas canvas(target);
    canvas.DrawImage(source, {0, 0, size, size});
    return target;
}

platform::Image IconAt(const platform::Image& icon, int size) {
    platform::Image step = icon;
    while (step.Width() / 2 >= 2 * size)
        step = Scaled(step, step.Width() / 2);
    return step.Width() == size ? step : Scaled(step, size);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: velmora-icon-sizes ICON FOLDER SIZE...\n");
        return 2;
    }
    platform::Image icon;
    if (!icon.Load(argv[1]) || icon.Width() != icon.Height()) {
        std::fprintf(stderr, "%s: not a square picture\n", argv[1]);
        return 1;
    }
    const std::filesystem::path folder = argv[2];
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0 || size > icon.Width()) {
            std::fprintf(stderr, "%s: no size between 1 and %d\n", argv[i], icon.Width());
            return 2;
        }
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path file = folder / name / "apps" / "quorvantel.png";
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (!IconAt(icon, size).SavePng(file)) {
            std::fprintf(stderr, "%s: cannot be written\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
