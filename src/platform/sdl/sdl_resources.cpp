#include "platform/sdl/sdl_resources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "platform/sdl/clip_length.h"
#include "platform/sdl/picture_check.h"
#include "platform/sdl/sheet_index.h"

namespace nf::sdl {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPictureExtension = ".png";
constexpr const char* kSheetIndexExtension = ".sheet";
constexpr const char* kSoundExtensions[] = {".ogg", ".wav"};

fs::path withExtension(const fs::path& root, std::string_view path, const char* extension) {
    return root / (std::string(path) + extension);
}

std::string lastComponent(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::optional<std::string> readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool audioDeviceOpen() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

// Seconds of sound in a decoded chunk at the device's format.
double chunkSeconds(const Mix_Chunk& chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const int bytesPerFrame = int(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    if (frequency <= 0 || bytesPerFrame <= 0)
        return 0;
    return double(chunk.alen) / (double(frequency) * bytesPerFrame);
}

// Fully transparent pixels take the colour of their visible neighbours (their opacity stays 0).
// Linear filtering blends a picture's edge with the pixels beside it; without this a scaled
// sprite would get a dark fringe from the black that transparent pixels usually hold.
void bleedIntoTransparent(SDL_Surface& s) {
    constexpr int kBytes = 4;
    const int w = s.w, h = s.h;
    auto* base = static_cast<Uint8*>(s.pixels);
    const std::vector<Uint8> source(base, base + std::size_t(s.pitch) * h);
    const auto at = [&](auto* p, int x, int y) { return p + y * s.pitch + x * kBytes; };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (at(source.data(), x, y)[3] != 0)
                continue;
            int sum[3] = {0, 0, 0}, n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                        continue;
                    const Uint8* q = at(source.data(), nx, ny);
                    if (q[3] == 0)
                        continue;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += q[c];
                    ++n;
                }
            }
            if (n == 0)
                continue;
            Uint8* p = at(base, x, y);
            for (int c = 0; c < 3; ++c)
                p[c] = Uint8(sum[c] / n);
        }
    }
}

}  // namespace

SdlResources::SdlResources(fs::path root, services::Log* log, ClipDecoding decoding)
    : root_(std::move(root)), log_(log), decoding_(decoding) {}

SdlResources::~SdlResources() = default;

std::string SdlResources::root() const {
    return root_.string();
}

void SdlResources::warnOnce(const std::string& key, const std::string& line) {
    if (log_ && warned_.insert(key).second)
        log_->warning(line);
}

SdlResources::ImagePtr SdlResources::loadImage(const fs::path& file, bool warnMissing) {
    const std::string key = file.string();
    if (auto it = images_.find(key); it != images_.end())
        return it->second;
    ImagePtr image;
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) {
        // Checked before decoding: a picture too large to hold is never allocated, and a cut or
        // damaged file is reported here once instead of by the decoder as well.
        const std::string problem = PictureCheck::problemOfFile(file);
        SDL_Surface* loaded = problem.empty() ? IMG_Load(key.c_str()) : nullptr;
        SDL_Surface* rgba =
            loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (loaded)
            SDL_FreeSurface(loaded);
        if (rgba) {
            bleedIntoTransparent(*rgba);
            auto data = std::make_shared<services::ImageData>();
            data->id = nextImageId_++;
            data->width = rgba->w;
            data->height = rgba->h;
            data->path = key;
            data->pixels = std::shared_ptr<void>(
                rgba, [](void* s) { SDL_FreeSurface(static_cast<SDL_Surface*>(s)); });
            image = std::move(data);
        } else {
            warnOnce(key, "Resources: cannot read picture " + key + ": " +
                              (problem.empty() ? std::string(SDL_GetError()) : problem));
        }
    } else if (warnMissing) {
        warnOnce(key, "Resources: missing picture " + key);
    }
    images_[key] = image;
    return image;
}

services::SpritePtr SdlResources::sprite(std::string_view path) {
    std::lock_guard lock(mutex_);
    if (auto it = sprites_.find(path); it != sprites_.end())
        return it->second;
    const std::string key(path);
    services::SpritePtr result;
    const fs::path file = withExtension(root_, path, kPictureExtension);
    if (ImagePtr image = loadImage(file, false)) {
        auto s = std::make_shared<services::Sprite>();
        s->name = lastComponent(path);
        s->image = image;
        s->width = image->width;
        s->height = image->height;
        result = std::move(s);
    } else if (const auto slash = key.find_last_of('/'); slash != std::string::npos) {
        // Not a picture of its own: perhaps a named sprite of the sheet it sits in.
        const std::string name = key.substr(slash + 1);
        for (const auto& s : loadSheet(key.substr(0, slash)))
            if (s->name == name) {
                result = s;
                break;
            }
    }
    // A picture that is there but does not read has been reported already, once.
    std::error_code ec;
    if (!result && !fs::is_regular_file(file, ec))
        warnOnce(key, "Resources: missing sprite " + key);
    sprites_.emplace(key, result);
    return result;
}

const std::vector<services::SpritePtr>& SdlResources::loadSheet(const std::string& path) {
    if (auto it = sheets_.find(path); it != sheets_.end())
        return it->second;
    std::vector<services::SpritePtr> out;
    const fs::path indexFile = withExtension(root_, path, kSheetIndexExtension);
    const auto text = readFile(indexFile);
    const fs::path pictureFile = withExtension(root_, path, kPictureExtension);
    ImagePtr image = text ? loadImage(pictureFile, true) : nullptr;
    // One warning per faulty file: the first problem of the index, with a count of the others;
    // a sheet whose files were reported is not reported again as missing or empty.
    if (text && !image && warned_.count(pictureFile.string()) != 0)
        warned_.insert("sheet " + path);
    if (text && image) {
        std::vector<int> bad;
        const std::vector<SheetEntry> entries = SheetIndex::parse(*text, &bad);
        std::vector<std::string> problems;
        for (int line : bad)
            problems.push_back("Resources: malformed line " + std::to_string(line) + " in " +
                               indexFile.string());
        for (const SheetEntry& e : entries) {
            if (e.x + e.width > image->width || e.y + e.height > image->height) {
                problems.push_back("Resources: sprite " + e.name + " lies outside " + image->path);
                continue;
            }
            auto s = std::make_shared<services::Sprite>();
            s->name = e.name;
            s->image = image;
            s->x = e.x;
            s->y = e.y;
            s->width = e.width;
            s->height = e.height;
            out.push_back(std::move(s));
        }
        if (!problems.empty()) {
            std::string line = problems.front();
            if (problems.size() > 1)
                line += " (and " + std::to_string(problems.size() - 1) + " more in " +
                        indexFile.string() + ")";
            warnOnce(indexFile.string(), line);
            warned_.insert("sheet " + path);
        }
    }
    return sheets_.emplace(path, std::move(out)).first->second;
}

std::vector<services::SpritePtr> SdlResources::sheet(std::string_view path) {
    std::lock_guard lock(mutex_);
    const std::string key(path);
    const auto& sprites = loadSheet(key);
    if (sprites.empty())
        warnOnce("sheet " + key, "Resources: missing or empty sheet " + key);
    return sprites;
}

services::AudioClipPtr SdlResources::loadClip(const std::string& path) {
    for (const char* extension : kSoundExtensions) {
        const fs::path file = withExtension(root_, path, extension);
        std::error_code ec;
        if (!fs::is_regular_file(file, ec))
            continue;
        auto clip = std::make_shared<services::AudioClip>();
        clip->name = lastComponent(path);
        const auto bytes = readFile(file);
        const std::span<const unsigned char> held =
            bytes ? std::span(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size())
                  : std::span<const unsigned char>();
        // A cut file still plays what it holds; it is said once, as for any faulty file.
        if (bytes && ClipLength::cutShort(held))
            warnOnce(path,
                     "Resources: sound " + file.string() + " is cut short; what it holds plays");
        if (audioDeviceOpen() && decoding_ == ClipDecoding::AtLoad) {
            Mix_Chunk* chunk =
                bytes ? Mix_LoadWAV_RW(SDL_RWFromConstMem(held.data(), int(held.size())), 1)
                      : nullptr;
            if (!chunk) {
                warnOnce(path,
                         "Resources: cannot decode sound " + file.string() + ": " + Mix_GetError());
                return nullptr;
            }
            clip->lengthSeconds = chunkSeconds(*chunk);
            clip->samples = std::shared_ptr<void>(
                chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
        } else {
            const auto seconds = bytes ? ClipLength::ofFile(held) : std::nullopt;
            if (!seconds) {
                warnOnce(path, "Resources: cannot read sound " + file.string());
                return nullptr;
            }
            clip->lengthSeconds = *seconds;
            if (audioDeviceOpen())
                clip->file = file.string();  // decoded by the audio output when first played
        }
        return clip;
    }
    warnOnce(path, "Resources: missing sound " + path);
    return nullptr;
}

services::AudioClipPtr SdlResources::clip(std::string_view path) {
    std::lock_guard lock(mutex_);
    if (auto it = clips_.find(path); it != clips_.end())
        return it->second;
    return clips_.emplace(std::string(path), loadClip(std::string(path))).first->second;
}

}  // namespace nf::sdl
