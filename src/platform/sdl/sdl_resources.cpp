#include "platform/sdl/sdl_resources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <span>
#include <vector>

#include "platform/sdl/clip_length.h"
#include "platform/sdl/clip_sound.h"
#include "platform/sdl/picture_check.h"
#include "platform/sdl/sdl_ptr.h"
#include "platform/sdl/sheet_index.h"

namespace nf::sdl {

namespace fs = std::filesystem;

namespace {

// A picture is a PNG file; the web build ships many as lossless WebP files instead, which are
// a third smaller than the same pixels in a PNG.
constexpr const char* kPictureExtensions[] = {".png", ".webp"};
constexpr const char* kSheetIndexExtension = ".sheet";
constexpr const char* kSoundExtensions[] = {".ogg", ".wav"};

fs::path withExtension(const fs::path& root, std::string_view path, const char* extension) {
    return root / (std::string(path) + extension);
}

// The picture file of a resource path: the first of its extensions that is there (the PNG's
// name when none is, which is how a missing picture is reported).
fs::path pictureFile(const fs::path& root, std::string_view path) {
    std::error_code ec;
    for (const char* extension : kPictureExtensions)
        if (fs::path file = withExtension(root, path, extension); fs::is_regular_file(file, ec))
            return file;
    return withExtension(root, path, kPictureExtensions[0]);
}

[[maybe_unused]] bool isPictureFile(const fs::path& file) {  // not on the web: no loading thread
    const fs::path extension = file.extension();
    return std::any_of(std::begin(kPictureExtensions), std::end(kPictureExtensions),
                       [&](const char* e) { return extension == e; });
}

std::string lastComponent(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The whole file in one read.
template <class Bytes = std::string>
std::optional<Bytes> readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0)
        return std::nullopt;
    Bytes bytes(std::size_t(size), 0);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        return std::nullopt;
    return bytes;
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

// A picture file as RGBA32 pixels, or null with `error` set (a file that is not a whole, sane PNG
// is never decoded). Transparent pixels were coloured
// for smooth edges when the art was built. Runs on the loading thread too: only SDL calls that
// keep no shared state.
SurfacePtr decodePicture(const std::string& file, std::string& error) {
    // Checked before decoding: a picture too large to hold is never allocated, and a cut or
    // damaged file is reported once, here, instead of by the decoder as well.
    if (std::string problem = PictureCheck::problemOfFile(file); !problem.empty()) {
        error = std::move(problem);
        return nullptr;
    }
    SurfacePtr loaded(IMG_Load(file.c_str()));
    // The built pictures are RGBA already: those are taken as read, not copied.
    if (loaded && loaded->format->format == SDL_PIXELFORMAT_RGBA32)
        return loaded;
    SurfacePtr rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0)
                           : nullptr);
    if (!rgba)
        error = SDL_GetError();
    return rgba;
}

// A sprite of the whole picture, named as its resource path ends.
services::SpritePtr wholePicture(std::string_view path,
                                 std::shared_ptr<const services::ImageData> image) {
    auto s = std::make_shared<services::Sprite>();
    s->name = lastComponent(path);
    s->width = image->width;
    s->height = image->height;
    s->image = std::move(image);
    return s;
}

// The decoded surface becomes the image's pixels, freed when the last holder lets them go.
void holdPixels(services::ImageData& image, SurfacePtr rgba) {
    image.pixels.hold(std::shared_ptr<void>(
        rgba.release(), [](void* s) { SDL_FreeSurface(static_cast<SDL_Surface*>(s)); }));
}

}  // namespace

SdlResources::SdlResources(fs::path root, services::Log* log, ClipDecoding decoding,
                           services::ResourceArrival* arrival)
    : root_(std::move(root)), log_(log), decoding_(decoding), arrival_(arrival) {}

SdlResources::~SdlResources() {
    {
        std::lock_guard lock(aheadMutex_);
        aheadStop_ = true;
    }
    aheadWake_.notify_all();
    if (aheadThread_.joinable())
        aheadThread_.join();
}

// A picture decoded from its file once, by the loading thread or by whoever asks for it first.
struct SdlResources::AheadPicture {
    std::once_flag once;
    SurfacePtr surface;  // RGBA32; null when the file does not read (error says why)
    std::string error;
    void decode(const std::string& file) {
        std::call_once(once, [&] { surface = decodePicture(file, error); });
    }
};

void SdlResources::queueAhead(std::function<void()> job) {
    {
        std::lock_guard lock(aheadMutex_);
        aheadQueue_.push_back(std::move(job));
        if (!aheadThread_.joinable())
            aheadThread_ = std::thread([this] {
                decodeLoop();
                // SDL keeps what it set on this thread (an error's text) until told to let go.
                SDL_TLSCleanup();
            });
    }
    aheadWake_.notify_one();
}

void SdlResources::decodeLoop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(aheadMutex_);
            aheadWake_.wait(lock, [this] { return aheadStop_ || !aheadQueue_.empty(); });
            if (aheadStop_)
                return;
            job = std::move(aheadQueue_.front());
            aheadQueue_.pop_front();
        }
        job();  // a failure is reported by whoever asks for the picture or plays the clip
    }
}

void SdlResources::decodeAhead(std::string_view path) {
#ifdef __EMSCRIPTEN__
    (void)path;
#else
    std::vector<fs::path> files;
    std::error_code ec;
    const fs::path single = pictureFile(root_, path);
    if (fs::is_regular_file(single, ec)) {
        files.push_back(single);
    } else if (const fs::path folder = root_ / std::string(path); fs::is_directory(folder, ec)) {
        for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
            if (isPictureFile(entry.path()))
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
    }
    std::lock_guard lock(mutex_);  // images_ is read under it
    for (const fs::path& file : files) {
        const std::string key = file.string();
        if (images_.count(key) != 0)
            continue;
        std::shared_ptr<AheadPicture> picture;
        {
            std::lock_guard ahead(aheadMutex_);
            auto& slot = aheadPictures_[key];
            if (slot)
                continue;
            slot = picture = std::make_shared<AheadPicture>();
        }
        queueAhead([picture, key] { picture->decode(key); });
    }
#endif
}

std::string SdlResources::root() const {
    return root_.string();
}

void SdlResources::warnOnce(const std::string& key, const std::string& line) {
    if (log_ && warned_.insert(key).second)
        log_->warning(line);
}

bool SdlResources::notArrived(const std::string& path) {
    if (arrival_ == nullptr || arrival_->resourceArrived(path))
        return false;
    warnOnce("early " + path, "Resources: picture " + path + " was asked for before it arrived");
    return true;
}

SdlResources::ImagePtr SdlResources::loadImage(const fs::path& file, bool warnMissing) {
    const std::string key = file.string();
    if (auto it = images_.find(key); it != images_.end())
        return it->second;
    ImagePtr image;
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) {
        // Decoded ahead (or being decoded) by the loading thread, or decoded here and now.
        std::shared_ptr<AheadPicture> ahead;
        {
            std::lock_guard lock(aheadMutex_);
            if (auto it = aheadPictures_.find(key); it != aheadPictures_.end()) {
                ahead = std::move(it->second);
                aheadPictures_.erase(it);
            }
        }
        if (!ahead)
            ahead = std::make_shared<AheadPicture>();
        ahead->decode(key);
        if (SDL_Surface* rgba = ahead->surface.release()) {
            auto data = std::make_shared<services::ImageData>();
            data->id = nextImageId_++;
            data->width = rgba->w;
            data->height = rgba->h;
            data->path = key;
            holdPixels(*data, SurfacePtr(rgba));
            image = std::move(data);
        } else {
            warnOnce(key, "Resources: cannot read picture " + key + ": " + ahead->error);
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
    // A picture of its own still on its way: a sprite of its size now, its pixels once the file
    // is there (pictureReady).
    if (arrival_ != nullptr && !arrival_->resourceArrived(key)) {
        if (auto coming = arrival_->arrivingPicture(key)) {
            auto data = std::make_shared<services::ImageData>();
            data->id = nextImageId_++;
            data->width = coming->width;
            data->height = coming->height;
            data->path = (root_ / coming->file).string();
            data->arriving = true;
            arriving_.emplace(data->id, Arriving{data, key});
            services::SpritePtr s = wholePicture(path, std::move(data));
            sprites_.emplace(key, s);
            return s;
        }
    }
    // Not there yet: nothing, and nothing remembered, so it loads once it has come.
    if (notArrived(key))
        return nullptr;
    services::SpritePtr result;
    const fs::path file = pictureFile(root_, path);
    if (ImagePtr image = loadImage(file, false)) {
        result = wholePicture(path, std::move(image));
    } else if (const auto slash = key.find_last_of('/'); slash != std::string::npos) {
        // Not a picture of its own: perhaps a named sprite of the sheet it sits in.
        if (notArrived(key.substr(0, slash)))
            return nullptr;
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

bool SdlResources::pictureReady(const services::ImageData& image) {
    if (!image.arriving)
        return true;
    std::lock_guard lock(mutex_);
    const auto it = arriving_.find(image.id);
    if (it == arriving_.end())
        return true;
    const std::shared_ptr<services::ImageData> data = it->second.image;
    if (arrival_ != nullptr && !arrival_->resourceArrived(it->second.resource))
        return false;
    // Come: its pixels, which must be of the size it was laid out at. One that does not read is
    // said once and drawn as nothing, as a picture there from the start would be.
    std::string error;
    SurfacePtr rgba = decodePicture(data->path, error);
    if (rgba && (rgba->w != data->width || rgba->h != data->height)) {
        error = std::to_string(rgba->w) + " x " + std::to_string(rgba->h) + " pixels, listed as " +
                std::to_string(data->width) + " x " + std::to_string(data->height);
        rgba.reset();
    }
    if (rgba)
        holdPixels(*data, std::move(rgba));
    else
        warnOnce(data->path, "Resources: cannot read picture " + data->path + ": " + error);
    data->arriving = false;
    arriving_.erase(it);
    return true;
}

const std::vector<services::SpritePtr>& SdlResources::loadSheet(const std::string& path) {
    if (auto it = sheets_.find(path); it != sheets_.end())
        return it->second;
    std::vector<services::SpritePtr> out;
    const fs::path indexFile = withExtension(root_, path, kSheetIndexExtension);
    const auto text = readFile(indexFile);
    const fs::path sheetPicture = pictureFile(root_, path);
    ImagePtr image = text ? loadImage(sheetPicture, true) : nullptr;
    // One warning per faulty file: the first problem of the index, with a count of the others;
    // a sheet whose files were reported is not reported again as missing or empty.
    if (text && !image && warned_.count(sheetPicture.string()) != 0)
        warned_.insert("sheet " + path);
    if (text && image) {
        std::vector<int> bad;
        const std::vector<SheetEntry> entries = SheetIndex::parse(*text, &bad);
        std::vector<std::string> problems;
        problems.reserve(bad.size());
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
    if (notArrived(key))
        return {};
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
        clip->path = path;
        const auto bytes = readFile(file);
        const std::span<const unsigned char> held =
            bytes ? std::span(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size())
                  : std::span<const unsigned char>();
        // A cut file still plays what it holds; it is said once, as for any faulty file.
        if (bytes && ClipLength::cutShort(held))
            warnOnce(path,
                     "Resources: sound " + file.string() + " is cut short; what it holds plays");
        if (audioDeviceOpen() && decoding_ == ClipDecoding::AtLoad) {
            auto sound = ClipSound::decoded(file.string());
            Mix_Chunk* chunk = sound->chunk();
            if (!chunk) {
                warnOnce(path,
                         "Resources: cannot decode sound " + file.string() + ": " + sound->error());
                return nullptr;
            }
            clip->lengthSeconds = chunkSeconds(*chunk);
            clip->samples = std::move(sound);
            return clip;
        }
        const auto seconds = ClipLength::ofPath(file);
        if (!seconds) {
            warnOnce(path, "Resources: cannot read sound " + file.string());
            return nullptr;
        }
        clip->lengthSeconds = *seconds;
        if (!audioDeviceOpen())
            return clip;
#ifdef NINEFOLD_STREAMED_SOUND
        if (decoding_ != ClipDecoding::AtLoad && *seconds > kStreamedSeconds &&
            file.extension() == ".ogg") {
            if (auto encoded = readFile<std::vector<unsigned char>>(file)) {
                clip->samples = ClipSound::streamed(file.string(), std::move(*encoded));
                return clip;
            }
        }
#endif
        auto sound = ClipSound::decoded(file.string());
        if (decoding_ == ClipDecoding::Ahead)
            queueAhead([weak = std::weak_ptr<ClipSound>(sound)] {
                if (auto next = weak.lock())
                    next->chunk();
            });
        clip->samples = std::move(sound);
        return clip;
    }
    // On its way: a clip whose file is decoded when it is first played, by then arrived.
    if (arrival_ != nullptr && !arrival_->resourceArrived(path)) {
        auto clip = std::make_shared<services::AudioClip>();
        clip->name = lastComponent(path);
        clip->path = path;
        if (audioDeviceOpen()) {
#ifdef NINEFOLD_STREAMED_SOUND
            const double streamedAbove = kStreamedSeconds;
#else
            const double streamedAbove = std::numeric_limits<double>::infinity();
#endif
            clip->samples =
                ClipSound::arriving(withExtension(root_, path, ".ogg").string(), streamedAbove);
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
