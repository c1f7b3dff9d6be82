// Stand-in of the image library: a registry of images drawn with QPainter.
#include "pixmill.h"

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>

// Gives each export an unmangled C name with default visibility, so a binder finds it by name.
#define PIXMILL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

class ImageRegistry {
public:
    uint32_t Add(QImage image) {
        // A null image gets no index and uses no number.
        if (image.isNull())
            return 0;
        std::lock_guard lock(FMutex);
        // The increment comes first, so the first image gets 1.
        if (++FNext == 0) // after four billion images the counter wraps; 0 stays reserved for failure
            ++FNext;
        FImages[FNext] = std::move(image);
        return FNext;
    }
    bool Remove(uint32_t index) {
        std::lock_guard lock(FMutex);
        // An unknown index, 0 included, gives false.
        return FImages.erase(index) > 0;
    }
    // A copy, so drawing needs no lock (QImage copies share their pixels until written).
    std::optional<QImage> Find(uint32_t index) {
        std::lock_guard lock(FMutex);
        const auto found = FImages.find(index);
        if (found == FImages.end())
            return std::nullopt;
        return found->second;
    }

private:
    std::mutex FMutex;
    std::map<uint32_t, QImage> FImages;
    uint32_t FNext = 0;
};

ImageRegistry& Images() {
    // A function-local static is built on first use, and C++ makes that first construction
    // thread-safe.
    static ImageRegistry registry;
    return registry;
}

void DrawImage(uint32_t index, void* canvas, const QRect& target, bool smooth) {
    auto* painter = static_cast<QPainter*>(canvas);
    // Any of a null or inactive painter, an unknown index or an empty target draws nothing.
    const std::optional<QImage> image = Images().Find(index);
    if (!painter || !painter->isActive() || !image || target.isEmpty())
        return;
    // Save and restore keep the caller's render hint as it was.
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    // The image is scaled to fill the target rectangle.
    painter->drawImage(target, *image);
    painter->restore();
}

} // namespace

PIXMILL_EXPORT uint32_t PixMill_CreateFromHBITMAP(void* hBitmap) {
    // The pointer is read as a QImage and its image stored, so the result depends on nothing the
    // caller keeps.
    const auto* image = static_cast<const QImage*>(hBitmap);
    return image ? Images().Add(*image) : 0;
}

PIXMILL_EXPORT uint32_t PixMill_CreateFromImage(uint32_t uImageIndex) {
    // The copy goes under a new index while the source keeps its own; the lookup and the add each
    // take the lock on their own.
    const std::optional<QImage> image = Images().Find(uImageIndex);
    return image ? Images().Add(*image) : 0;
}

PIXMILL_EXPORT bool PixMill_Destroy(uint32_t uImageIndex) {
    return Images().Remove(uImageIndex);
}

PIXMILL_EXPORT uint32_t PixMill_GetWidth(uint32_t uImageIndex) {
    const std::optional<QImage> image = Images().Find(uImageIndex);
    // An unknown index gives 0, the same as a zero-width image.
    return image ? static_cast<uint32_t>(image->width()) : 0;
}

PIXMILL_EXPORT uint32_t PixMill_GetHeight(uint32_t uImageIndex) {
    const std::optional<QImage> image = Images().Find(uImageIndex);
    return image ? static_cast<uint32_t>(image->height()) : 0;
}

PIXMILL_EXPORT int32_t PixMill_GetBpp(uint32_t uImageIndex) {
    const std::optional<QImage> image = Images().Find(uImageIndex);
    return image ? image->depth() : 0;
}

PIXMILL_EXPORT void PixMill_Draw(uint32_t uImageIndex, void* hCanvas, int32_t X, int32_t Y) {
    // Width and height are looked up apart from the draw; for an unknown index the rectangle is
    // empty and nothing is drawn.
    DrawImage(
        uImageIndex, hCanvas,
        QRect(X, Y, static_cast<int>(PixMill_GetWidth(uImageIndex)), static_cast<int>(PixMill_GetHeight(uImageIndex))),
        false);
}

PIXMILL_EXPORT void PixMill_Draw2(uint32_t uImageIndex, void* hCanvas, int32_t X, int32_t Y, uint32_t cX, uint32_t cY,
                                  bool bSmooth) {
    // The far edge must be a coordinate too, or the rectangle's arithmetic overflows.
    if (cX > INT32_MAX || cY > INT32_MAX || int64_t(X) + cX > int64_t(INT32_MAX) + 1 ||
        int64_t(Y) + cY > int64_t(INT32_MAX) + 1)
        return;
    DrawImage(uImageIndex, hCanvas, QRect(X, Y, static_cast<int>(cX), static_cast<int>(cY)), bSmooth);
}

PIXMILL_EXPORT void PixMill_FreeMemory(void* Memory) {
    // Goes with buffers from PixMill_EncodeToBuffer, which in this library never hands one out.
    std::free(Memory);
}

// Exports nobody calls: they exist so that the full set binds, and report failure.

PIXMILL_EXPORT void* PixMill_ContextBitmap_Create(int32_t, int32_t, int32_t) {
    // Each stub below only returns its failure value and leaves every image and handle untouched.
    return nullptr;
}
PIXMILL_EXPORT bool PixMill_ContextBitmap_Destroy(void*) {
    return false;
}
PIXMILL_EXPORT void* PixMill_ContextBitmap_GetHandle(void*) {
    return nullptr;
}
PIXMILL_EXPORT void* PixMill_ContextBitmap_GetDC(void*) {
    return nullptr;
}
PIXMILL_EXPORT int32_t PixMill_ContextBitmap_GetWidth(void*) {
    return 0;
}
PIXMILL_EXPORT int32_t PixMill_ContextBitmap_GetHeight(void*) {
    return 0;
}
PIXMILL_EXPORT void PixMill_ContextBitmap_Clear(void*, uint32_t) {}
PIXMILL_EXPORT int32_t PixMill_ContextBitmap_GetBpp(void*) {
    return 0;
}
PIXMILL_EXPORT void PixMill_ContextBitmap_Draw(void*, void*, int32_t, int32_t) {}
PIXMILL_EXPORT uint32_t PixMill_CreateFromFile(const char16_t*) {
    return 0;
}
PIXMILL_EXPORT uint32_t PixMill_CreateFromBuffer(const void*, uint32_t) {
    return 0;
}
PIXMILL_EXPORT uint32_t PixMill_CreateFromHICON(void*) {
    return 0;
}
PIXMILL_EXPORT uint32_t PixMill_CreateFromHANDLE(void*) {
    return 0;
}
PIXMILL_EXPORT void* PixMill_CopyToHandle(uint32_t) {
    return nullptr;
}
PIXMILL_EXPORT void* PixMill_MakeBitmap(uint32_t, void*) {
    return nullptr;
}
PIXMILL_EXPORT bool PixMill_GrayScale(uint32_t) {
    return false;
}
PIXMILL_EXPORT bool PixMill_Flip(uint32_t) {
    return false;
}
PIXMILL_EXPORT bool PixMill_Mirror(uint32_t) {
    return false;
}
PIXMILL_EXPORT bool PixMill_RotateLeft(uint32_t) {
    return false;
}
PIXMILL_EXPORT bool PixMill_RotateRight(uint32_t) {
    return false;
}
PIXMILL_EXPORT bool PixMill_Crop(uint32_t, int32_t, int32_t, uint32_t, uint32_t) {
    return false;
}
PIXMILL_EXPORT bool PixMill_Save(uint32_t, const char16_t*, int32_t) {
    return false;
}
PIXMILL_EXPORT uint32_t PixMill_Create(uint32_t, uint32_t, int32_t) {
    return 0;
}
PIXMILL_EXPORT bool PixMill_Resample(uint32_t, uint32_t, uint32_t, bool) {
    return false;
}
PIXMILL_EXPORT uint32_t PixMill_LightenColor(uint32_t, int32_t) {
    return 0;
}
PIXMILL_EXPORT uint32_t PixMill_DarkenColor(uint32_t, int32_t) {
    return 0;
}
PIXMILL_EXPORT uint32_t PixMill_DimColor(uint32_t, int32_t) {
    return 0;
}
PIXMILL_EXPORT uint32_t PixMill_GrayColor(uint32_t) {
    return 0;
}
PIXMILL_EXPORT bool PixMill_EncodeToBuffer(uint32_t, int32_t, void** Buffer, uint32_t* Size) {
    // Both outputs are cleared, so a caller that checks them finds no buffer to free.
    if (Buffer)
        *Buffer = nullptr;
    if (Size)
        *Size = 0;
    return false;
}
PIXMILL_EXPORT void PixMill_SetJpegQuality(int32_t) {}
PIXMILL_EXPORT int32_t PixMill_GetJpegQuality() {
    // -1 stands for failure, as in PixMill_GetType below.
    return -1;
}
PIXMILL_EXPORT int32_t PixMill_GetType(uint32_t) {
    return -1;
}
PIXMILL_EXPORT uint32_t PixMill_GetSize(uint32_t) {
    return 0;
}
