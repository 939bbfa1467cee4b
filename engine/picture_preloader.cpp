#include "engine/picture_preloader.h"

#include <dirent.h>

#include <algorithm>
#include <cstdio>

#include <SDL_image.h>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/picture_limits.h"
#include "engine/rendered_pictures.h"
#include "engine/renderer.h"
#include "engine/texture.h"

namespace engine {

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The .png files of a resource folder ("folder/name.png"), sorted.
std::vector<std::string> picturesIn(const std::string& folder) {
    std::vector<std::string> out;
    DIR* dir = ::opendir(Files::fullPathForResource(folder).c_str());
    if (!dir) return out;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (endsWith(name, ".png")) out.push_back(folder + name);
    }
    ::closedir(dir);
    std::sort(out.begin(), out.end());
    return out;
}

std::size_t bytesOf(const SDL_Surface* s) {
    return s ? static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h) : 0;
}

}  // namespace

PicturePreloader& PicturePreloader::instance() {
    static PicturePreloader preloader;
    return preloader;
}

PicturePreloader::~PicturePreloader() {
    stopWorker();
    for (auto& [path, e] : entries_) SDL_FreeSurface(e.surface);
}

void PicturePreloader::dropHeldLocked() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.state == Entry::Decoding) {
            ++it;
            continue;
        }
        heldBytes_ -= bytesOf(it->second.surface);
        SDL_FreeSurface(it->second.surface);
        it = entries_.erase(it);
    }
    line_.clear();
}

void PicturePreloader::preload(const std::vector<std::string>& paths) {
    Director* director = Director::getInstance();
    TextureCache& cache = director->getTextureCache();
    // The same choice the texture cache makes: above 2x a picture with an SVG is drawn from it on
    // the main thread (through its own disk cache), so there is nothing to decode ahead for it.
    const float density = pictureDensityFor(pictureScaleWanted());
    std::vector<std::string> files;
    for (const std::string& path : paths) {
        if (endsWith(path, "/")) {
            for (const std::string& p : picturesIn(path)) files.push_back(p);
        } else if (!path.empty()) {
            files.push_back(path);
        }
    }
    std::vector<std::pair<std::string, std::string>> wanted;  // full file path, cache path
    for (const std::string& path : files) {
        if (cache.getTextureForKey(path)) continue;
        // The file the cache will decode for this path.
        std::string file = path;
        if (density > 1.f && path[0] != '/') {
            const std::string svg = RenderedPictures::svgPathFor(path);
            if (density > 2.f && !svg.empty() && Files::resourceExists(svg)) continue;
            if (Files::resourceExists("@2x/" + path)) file = "@2x/" + path;
        }
        if (!Files::resourceExists(file)) continue;
        wanted.emplace_back(Files::fullPathForResource(file), path);
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropHeldLocked();
        askedAtChange_ = Director::getInstance()->sceneChangeCount();
        framesUp_ = 0;
        released_ = false;
        for (const auto& [full, path] : wanted) {
            if (entries_.count(full)) continue;  // being decoded from the last set
            Entry e;
            e.path = path;
            e.order = nextOrder_++;
            entries_[full] = e;
            line_.push_back(full);
        }
        if (!worker_.joinable() && !line_.empty()) {
            // The PNG decoder starts up here, on the main thread, so the worker never races it.
            IMG_Init(IMG_INIT_PNG);
            worker_ = std::thread([this] { run(); });
        }
    }
    changed_.notify_all();
}

SDL_Surface* PicturePreloader::take(const std::string& fullPath) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = entries_.find(fullPath);
    if (it == entries_.end()) return nullptr;
    if (it->second.state == Entry::Waiting) {
        line_.erase(std::remove(line_.begin(), line_.end(), fullPath), line_.end());
        entries_.erase(it);
        return nullptr;
    }
    changed_.wait(lock, [&] {
        it = entries_.find(fullPath);
        return it == entries_.end() || it->second.state == Entry::Ready;
    });
    if (it == entries_.end()) return nullptr;
    SDL_Surface* s = it->second.surface;
    heldBytes_ -= bytesOf(s);
    entries_.erase(it);
    return s;
}

bool PicturePreloader::settleOne() {
    Director* director = Director::getInstance();
    Renderer* renderer = director->getRenderer();
    if (!renderer || !renderer->sdl()) return false;
    std::string path, file;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (entries_.empty()) return false;
        // The set belongs to the screen that asked: the one up when preload() was called, or the
        // one being built then, which comes up with the next scene change. Once a later screen
        // is up (the player went elsewhere), what is left of it is let go.
        if (director->sceneChangeCount() > askedAtChange_ + 1) {
            dropHeldLocked();
            return false;
        }
        // A screen passed through in a blink (one opened only to open another) never has its
        // set decoded: the worker starts once the screen has been up for a few frames.
        if (!released_ && ++framesUp_ >= kFramesBeforeDecoding) {
            released_ = true;
            changed_.notify_all();
        }
        const Entry* first = nullptr;
        for (const auto& [full, e] : entries_)
            if (e.state == Entry::Ready && e.surface &&
                static_cast<long>(e.surface->w) * e.surface->h <= kMostPixelsSettled &&
                (!first || e.order < first->order)) {
                first = &e;
                file = full;
            }
        if (!first) return false;
        path = first->path;
    }
    // The cache decodes through take(), which hands this picture over.
    Texture* texture = Director::getInstance()->getTextureCache().addImage(path);
    {
        // Not taken (the cache had it already, or chose another file for it): let it go.
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = entries_.find(file);
        if (it != entries_.end() && it->second.state == Entry::Ready) {
            heldBytes_ -= bytesOf(it->second.surface);
            SDL_FreeSurface(it->second.surface);
            entries_.erase(it);
        }
    }
    if (!texture) return false;
    texture->sdlTexture(renderer->sdl());
    texture->isOpaque();
    return true;
}

std::size_t PicturePreloader::readyCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
        return e.second.state == Entry::Ready && e.second.surface;
    }));
}

void PicturePreloader::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] {
        return (line_.empty() || !released_) && std::none_of(entries_.begin(), entries_.end(),
                                             [](const auto& e) { return e.second.state == Entry::Decoding; });
    });
}

void PicturePreloader::clear() {
    stopWorker();
    std::lock_guard<std::mutex> lock(mutex_);
    dropHeldLocked();
    stop_ = false;
}

void PicturePreloader::stopWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        // What waits in line is let go; what is being decoded finishes first.
        for (const std::string& path : line_) entries_.erase(path);
        line_.clear();
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void PicturePreloader::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        changed_.wait(lock, [&] { return stop_ || (released_ && !line_.empty()); });
        if (stop_) break;
        const std::string path = line_.front();
        line_.pop_front();
        entries_[path].state = Entry::Decoding;
        const bool room = heldBytes_ < kMaxHeldBytes;
        lock.unlock();
        SDL_Surface* s = room ? decodeFile(path) : nullptr;
        lock.lock();
        Entry& e = entries_[path];
        e.state = Entry::Ready;
        e.surface = s;
        heldBytes_ += bytesOf(s);
        changed_.notify_all();
    }
    lock.unlock();
    // SDL keeps an error message per thread (a decoder that failed set one); this thread is not
    // SDL's own, so it lets go of it itself.
    SDL_TLSCleanup();
}

// As the texture cache decodes, but quietly: a file that fails here is decoded again by the
// cache, which says why.
SDL_Surface* PicturePreloader::decodeFile(const std::string& fullPath) {
    std::FILE* f = std::fopen(fullPath.c_str(), "rb");
    if (!f) return nullptr;
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    std::string why;
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX) ||
        !pictureSizeAcceptable(bytes.data(), bytes.size(), why))
        return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!decoded) return nullptr;
    SDL_Surface* out = nullptr;
    if (pictureSizeAcceptable(decoded->w, decoded->h, why)) out = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    // The renderer asks whether a picture has see-through pixels the first time it draws it: a
    // scan of every pixel of a backdrop, better done here than in that frame.
    Texture::noteOpacity(out);
    return out;
}

}  // namespace engine
