// Rasterises every SVG under a sprite folder through SDL2_image (the same nanosvg the game
// uses) and lays them out on one PNG, so art can be checked as the game will show it.
//
// Build (by hand, not part of CMake):
//   g++ -O2 tools/sprite_sheet.cpp $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf)
//       -o /tmp/sprite_sheet
// Usage: /tmp/sprite_sheet [options] OUT.png
//   --dir DIR        sprite root (default assets/sprites)
//   --only A,B,...   sprite names or folder prefixes to include ("ui/btn", "fx/")
//   --cell N         fit mode: cell height in px; wide sprites span up to 4 cells (default 128)
//   --natural S      natural mode: draw each sprite at its own size times S
//   --width N        sheet width in px (default 1280)
//   --names          write each sprite's name under it
//   --bg RRGGBB      plain background instead of the transparency checkerboard
//   --palette FILE   first draw a swatch for every "| `#RRGGBB` | name | ... |" table row in FILE
//   --title TEXT     a heading at the top
//   --font FILE      TTF for the labels (default DejaVu Sans Bold)
//   --grey           save the result in greyscale, to check that states read without colour
//   --scene FILE     compose a mock screen instead of a sheet; FILE has one command a line:
//                      size W H | fill RRGGBB | sprite NAME X Y W H [ALPHA 0-255]
//                      | text X Y SIZE RRGGBB bold|regular WORDS...  (centred, ink outline)
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string dir = "assets/sprites";
    std::vector<std::string> only;
    int cell = 128;
    float natural = 0;
    int width = 1280;
    bool names = false;
    bool grey = false;
    bool checker = true;
    SDL_Color bg{255, 255, 255, 255};
    std::string palette;
    std::string title;
    std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::string scene;
    std::string out;
};

struct Swatch {
    SDL_Color color;
    std::string name;
    std::string hex;
};

struct Item {
    std::string name;
    SDL_Surface* image = nullptr;
    float naturalW = 0, naturalH = 0;
    SDL_Rect box{};  // where the item (image plus its label) sits on the sheet
};

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SDL_Color parseHex(const std::string& hex) {
    auto v = unsigned(std::strtoul(hex.c_str(), nullptr, 16));
    return SDL_Color{Uint8(v >> 16), Uint8(v >> 8), Uint8(v), 255};
}

std::vector<std::string> splitCommas(const std::string& s) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--dir")
            o.dir = next();
        else if (a == "--only")
            o.only = splitCommas(next());
        else if (a == "--cell")
            o.cell = std::max(16, std::atoi(next().c_str()));
        else if (a == "--natural")
            o.natural = std::strtof(next().c_str(), nullptr);
        else if (a == "--width")
            o.width = std::max(256, std::atoi(next().c_str()));
        else if (a == "--grey")
            o.grey = true;
        else if (a == "--names")
            o.names = true;
        else if (a == "--bg")
            o.bg = parseHex(next()), o.checker = false;
        else if (a == "--palette")
            o.palette = next();
        else if (a == "--title")
            o.title = next();
        else if (a == "--font")
            o.font = next();
        else if (a == "--scene")
            o.scene = next();
        else if (!a.empty() && a[0] != '-')
            o.out = a;
        else
            return false;
    }
    return !o.out.empty();
}

bool wanted(const Options& o, const std::string& name) {
    if (o.only.empty()) return true;
    for (const auto& want : o.only)
        if (name.compare(0, want.size(), want) == 0) return true;
    return false;
}

std::vector<std::string> findSprites(const Options& o) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(o.dir)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        std::string name = fs::relative(entry.path(), o.dir).replace_extension("").generic_string();
        if (wanted(o, name)) names.push_back(name);
    }
    // Keep the order of --only when given, so a sheet can be composed on purpose.
    auto rank = [&](const std::string& n) {
        for (size_t i = 0; i < o.only.size(); ++i)
            if (n.compare(0, o.only[i].size(), o.only[i]) == 0) return i;
        return o.only.size();
    };
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        return std::make_pair(rank(a), a) < std::make_pair(rank(b), b);
    });
    return names;
}

std::vector<Swatch> readPalette(const std::string& file) {
    std::vector<Swatch> swatches;
    std::ifstream in(file);
    const std::regex row(R"(^\|\s*`?#([0-9A-Fa-f]{6})`?\s*\|\s*([^|]+?)\s*\|)");
    std::smatch m;
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, m, row))
            swatches.push_back({parseHex(m[1]), m[2], "#" + std::string(m[1])});
    return swatches;
}

// Natural size comes from the SVG's own width/height: a size-0 load rasterises at scale 1.
bool naturalSize(const std::string& file, float& w, float& h) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return false;
    SurfacePtr s(IMG_LoadSizedSVG_RW(rw, 0, 0), SDL_FreeSurface);
    SDL_RWclose(rw);
    if (!s) return false;
    w = float(s->w), h = float(s->h);
    return true;
}

SDL_Surface* rasterise(const std::string& file, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, std::max(1, w), std::max(1, h));
    SDL_RWclose(rw);
    return s;
}

void fillChecker(SDL_Surface* sheet, const SDL_Rect& r) {
    const int step = 8;
    for (int y = r.y; y < r.y + r.h; y += step)
        for (int x = r.x; x < r.x + r.w; x += step) {
            bool dark = ((x - r.x) / step + (y - r.y) / step) % 2;
            SDL_Rect cell{x, y, std::min(step, r.x + r.w - x), std::min(step, r.y + r.h - y)};
            SDL_FillRect(sheet, &cell,
                         dark ? SDL_MapRGB(sheet->format, 200, 204, 210)
                              : SDL_MapRGB(sheet->format, 232, 235, 238));
        }
}

int drawText(SDL_Surface* sheet, TTF_Font* font, const std::string& text, int x, int y,
             SDL_Color color, bool centred, int boxW = 0) {
    if (!font || text.empty()) return 0;
    SurfacePtr t(TTF_RenderUTF8_Blended(font, text.c_str(), color), SDL_FreeSurface);
    if (!t) return 0;
    SDL_Rect dst{centred ? x + (boxW - t->w) / 2 : x, y, t->w, t->h};
    SDL_BlitSurface(t.get(), nullptr, sheet, &dst);
    return t->h;
}

std::string caption(const Item& it) {
    char size[32];
    std::snprintf(size, sizeof size, " %gx%g", it.naturalW, it.naturalH);
    return it.name + size;
}

// Lays items out in shelves left to right; returns the height used.
int layout(std::vector<Item>& items, const Options& o, TTF_Font* font, int top, int labelH) {
    const int gap = 16;
    int x = gap, y = top, shelf = 0;
    for (auto& it : items) {
        int textW = 0;
        if (o.names && font) TTF_SizeUTF8(font, caption(it).c_str(), &textW, nullptr);
        int w = std::max(it.image->w, textW);
        int h = it.image->h + labelH;
        if (x + w + gap > o.width && x > gap) x = gap, y += shelf + gap, shelf = 0;
        it.box = SDL_Rect{x, y, w, h};
        x += w + gap;
        shelf = std::max(shelf, h);
    }
    return y + shelf + gap - top;
}

bool savePng(SDL_Surface* sheet, const Options& o) {
    if (o.grey) {
        SDL_LockSurface(sheet);
        for (int y = 0; y < sheet->h; ++y) {
            auto* px = reinterpret_cast<Uint8*>(sheet->pixels) + y * sheet->pitch;
            for (int x = 0; x < sheet->w; ++x, px += 4) {
                auto l = Uint8(0.2126 * px[0] + 0.7152 * px[1] + 0.0722 * px[2]);
                px[0] = px[1] = px[2] = l;
            }
        }
        SDL_UnlockSurface(sheet);
    }
    if (IMG_SavePNG(sheet, o.out.c_str()) == 0) return true;
    std::fprintf(stderr, "save %s: %s\n", o.out.c_str(), IMG_GetError());
    return false;
}

// Draws a sprite stretched to dst, as the engine does: rasterised big enough to cover dst, then
// scaled, so a non-uniform stretch shows here exactly as it will in the game.
void drawStretched(SDL_Surface* sheet, const std::string& file, const SDL_Rect& dst, Uint8 alpha) {
    float nw, nh;
    if (!naturalSize(file, nw, nh)) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), IMG_GetError());
        return;
    }
    float scale = std::max(dst.w / nw, dst.h / nh);
    SurfacePtr img(rasterise(file, int(std::ceil(nw * scale)), int(std::ceil(nh * scale))),
                   SDL_FreeSurface);
    if (!img) return;
    SDL_SetSurfaceBlendMode(img.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(img.get(), alpha);
    SDL_Rect d = dst;
    SDL_BlitScaled(img.get(), nullptr, sheet, &d);
}

// Light text gets the ink outline the style asks for; dark text sits on light cards and has none.
void drawOutlinedText(SDL_Surface* sheet, const std::string& fontFile, int size,
                      const std::string& text, int cx, int cy, SDL_Color color) {
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), size);
    if (!font) return;
    const bool light = 0.2126 * color.r + 0.7152 * color.g + 0.0722 * color.b > 128;
    const int outline = light ? std::max(2, size / 12) : 0;
    TTF_SetFontOutline(font, outline);
    SurfacePtr back(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{36, 64, 90, 255}),
                    SDL_FreeSurface);
    TTF_SetFontOutline(font, 0);
    SurfacePtr front(TTF_RenderUTF8_Blended(font, text.c_str(), color), SDL_FreeSurface);
    TTF_CloseFont(font);
    if (!back || !front) return;
    SDL_Rect b{cx - back->w / 2, cy - back->h / 2, back->w, back->h};
    SDL_BlitSurface(back.get(), nullptr, sheet, &b);
    SDL_Rect f{b.x + outline, b.y + outline, front->w, front->h};
    SDL_BlitSurface(front.get(), nullptr, sheet, &f);
}

int composeScene(const Options& o) {
    std::ifstream in(o.scene);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", o.scene.c_str());
        return 1;
    }
    const std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    SurfacePtr sheet(nullptr, SDL_FreeSurface);
    auto canvas = [&](int w, int h) {
        sheet.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, o.bg.r, o.bg.g, o.bg.b));
    };
    canvas(1280, 720);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        std::istringstream cmd(line);
        std::string op;
        if (!(cmd >> op) || op[0] == '#') continue;
        if (op == "size") {
            int w = 0, h = 0;
            cmd >> w >> h;
            if (w > 0 && h > 0) canvas(w, h);
        } else if (op == "fill") {
            std::string hex;
            cmd >> hex;
            SDL_Color c = parseHex(hex);
            SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, c.r, c.g, c.b));
        } else if (op == "sprite") {
            std::string name;
            SDL_Rect dst{};
            int alpha = 255;
            cmd >> name >> dst.x >> dst.y >> dst.w >> dst.h;
            if (!(cmd >> alpha)) alpha = 255;
            drawStretched(sheet.get(), o.dir + "/" + name + ".svg", dst, Uint8(alpha));
        } else if (op == "text") {
            int x, y, size;
            std::string hex, weight, text;
            cmd >> x >> y >> size >> hex >> weight;
            std::getline(cmd >> std::ws, text);
            drawOutlinedText(sheet.get(), weight == "bold" ? o.font : regular, size, text, x, y,
                             parseHex(hex));
        } else {
            std::fprintf(stderr, "%s:%d: unknown command %s\n", o.scene.c_str(), lineNo,
                         op.c_str());
        }
    }
    if (!savePng(sheet.get(), o)) return 1;
    std::printf("%s: scene %dx%d\n", o.out.c_str(), sheet->w, sheet->h);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseArgs(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: %s [--dir D] [--only A,B] [--cell N | --natural S] "
                     "[--width N] [--names] [--bg RRGGBB] [--palette F] [--title T] "
                     "[--scene F] OUT.png\n",
                     argv[0]);
        return 2;
    }
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "init: %s\n", SDL_GetError());
        return 1;
    }
    if (!o.scene.empty()) {
        int rc = composeScene(o);
        TTF_Quit();
        SDL_Quit();
        return rc;
    }
    TTF_Font* label = TTF_OpenFont(o.font.c_str(), 13);
    TTF_Font* heading = TTF_OpenFont(o.font.c_str(), 28);
    if (!label || !heading) std::fprintf(stderr, "font: %s (labels skipped)\n", TTF_GetError());

    std::vector<Item> items;
    for (const auto& name : findSprites(o)) {
        std::string file = o.dir + "/" + name + ".svg";
        Item it{name};
        if (!naturalSize(file, it.naturalW, it.naturalH)) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), IMG_GetError());
            continue;
        }
        int w, h;
        if (o.natural > 0) {
            w = int(std::lround(it.naturalW * o.natural));
            h = int(std::lround(it.naturalH * o.natural));
        } else {
            float aspect = it.naturalW / it.naturalH;
            int span = std::clamp(int(std::ceil(aspect - 0.25f)), 1, 4);
            w = o.cell * span + 16 * (span - 1), h = o.cell;
        }
        it.image = rasterise(file, w, h);
        if (!it.image) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), IMG_GetError());
            continue;
        }
        items.push_back(it);
    }

    std::vector<Swatch> swatches =
        o.palette.empty() ? std::vector<Swatch>{} : readPalette(o.palette);
    const int titleH = o.title.empty() ? 0 : 48;
    const int swatchW = 112, swatchH = 64, swatchLabelH = 36;
    const int perRow = std::max(1, (o.width - 16) / (swatchW + 16));
    const int swatchRows = int(swatches.size() + perRow - 1) / perRow;
    const int paletteH = swatchRows * (swatchH + swatchLabelH + 16);
    const int labelH = o.names ? 18 : 0;
    const int top = 16 + titleH + paletteH;
    const int spritesH = layout(items, o, label, top, labelH);

    SurfacePtr sheet(
        SDL_CreateRGBSurfaceWithFormat(0, o.width, top + spritesH, 32, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, o.bg.r, o.bg.g, o.bg.b));
    const SDL_Color ink{36, 64, 90, 255};
    drawText(sheet.get(), heading, o.title, 16, 16, ink, false);

    for (size_t i = 0; i < swatches.size(); ++i) {
        int col = int(i) % perRow, row = int(i) / perRow;
        int x = 16 + col * (swatchW + 16), y = 16 + titleH + row * (swatchH + swatchLabelH + 16);
        SDL_Rect frame{x - 2, y - 2, swatchW + 4, swatchH + 4};
        SDL_FillRect(sheet.get(), &frame, SDL_MapRGB(sheet->format, ink.r, ink.g, ink.b));
        SDL_Rect chip{x, y, swatchW, swatchH};
        const SDL_Color& c = swatches[i].color;
        SDL_FillRect(sheet.get(), &chip, SDL_MapRGB(sheet->format, c.r, c.g, c.b));
        drawText(sheet.get(), label, swatches[i].name, x, y + swatchH + 4, ink, true, swatchW);
        drawText(sheet.get(), label, swatches[i].hex, x, y + swatchH + 20, ink, true, swatchW);
    }

    for (auto& it : items) {
        SDL_Rect img{it.box.x + (it.box.w - it.image->w) / 2, it.box.y, it.image->w, it.image->h};
        if (o.checker) fillChecker(sheet.get(), img);
        SDL_SetSurfaceBlendMode(it.image, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(it.image, nullptr, sheet.get(), &img);
        if (o.names)
            drawText(sheet.get(), label, caption(it), it.box.x, it.box.y + it.image->h + 2, ink,
                     true, it.box.w);
        SDL_FreeSurface(it.image);
    }

    int rc = savePng(sheet.get(), o) ? 0 : 1;
    if (rc == 0)
        std::printf("%s: %zu sprites, %zu swatches, %dx%d\n", o.out.c_str(), items.size(),
                    swatches.size(), sheet->w, sheet->h);
    if (label) TTF_CloseFont(label);
    if (heading) TTF_CloseFont(heading);
    TTF_Quit();
    SDL_Quit();
    return rc;
}
