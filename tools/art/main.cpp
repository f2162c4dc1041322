// ninefold-art: the build-time picture tool.
//   ninefold-art sheet <description> <cells dir> <out.png> <out.sheet>
//   ninefold-art label <frame.png> <font> <style> <size> <box|-> <text> <out.png>
//       box is x,y,w,h in frame pixels or "-" for the whole frame; "\n" in text breaks lines
//   ninefold-art contact <resource dir> <font> <out.png> [path prefix]
//   ninefold-art bleed <in.png> <out.png>
//       the picture with its transparent pixels coloured for smooth edges, as the game reads it
// Every picture the game reads (sheets, labels, bled sprites) has its transparent pixels coloured
// by their neighbours here, so the game need not do it at every load.
// Exit 0 on success, 1 on a failure (reported on standard error), 2 on a usage error.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "contact_sheet.h"
#include "label_painter.h"
#include "sheet_builder.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

nf::art::LabelBox parseBox(const std::string& s) {
    nf::art::LabelBox b;
    if (s == "-")
        return b;
    char c1, c2, c3;
    std::istringstream in(s);
    if (!(in >> b.x >> c1 >> b.y >> c2 >> b.width >> c3 >> b.height) || c1 != ',' || c2 != ',' ||
        c3 != ',') {
        throw std::invalid_argument("box must be x,y,w,h or -, not " + s);
    }
    return b;
}

std::string unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

int usage() {
    std::cerr << "usage: ninefold-art sheet <description> <cells dir> <out.png> <out.sheet>\n"
                 "       ninefold-art label <frame.png> <font> <style> <size> <box|-> <text> "
                 "<out.png>\n"
                 "       ninefold-art contact <resource dir> <font> <out.png> [path prefix]\n"
                 "       ninefold-art bleed <in.png> <out.png>\n";
    return 2;
}

int run(const std::vector<std::string>& a) {
    if (a.size() == 5 && a[0] == "sheet") {
        nf::art::SheetBuilder::build(nf::art::SheetBuilder::parse(readFile(a[1])), a[2], a[3],
                                     a[4]);
        return 0;
    }
    if (a.size() == 8 && a[0] == "label") {
        nf::art::Surface frame = nf::art::Surface::load(a[1]);
        nf::art::LabelPainter::paint(frame, a[2], unescape(a[6]), a[3], std::stoi(a[4]),
                                     parseBox(a[5]));
        frame.bleedIntoTransparent();
        frame.save(a[7]);
        return 0;
    }
    if (a.size() == 3 && a[0] == "bleed") {
        nf::art::Surface picture = nf::art::Surface::load(a[1]);
        picture.bleedIntoTransparent();
        picture.save(a[2]);
        return 0;
    }
    if ((a.size() == 4 || a.size() == 5) && a[0] == "contact") {
        const int n = nf::art::ContactSheet::render(a[1], a[2], a[3], a.size() == 5 ? a[4] : "");
        std::cout << "contact sheet: " << n << " sprites in " << a[3] << "\n";
        return 0;
    }
    return usage();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (IMG_Init(IMG_INIT_PNG) == 0 || TTF_Init() != 0) {
        std::cerr << "ninefold-art: cannot start SDL_image / SDL_ttf\n";
        return 1;
    }
    int rc = 1;
    try {
        rc = run(args);
    } catch (const std::exception& e) {
        std::cerr << "ninefold-art: " << e.what() << "\n";
        rc = 1;
    }
    TTF_Quit();
    IMG_Quit();
    return rc;
}
