// The exports of the image library as the program binds them: their types and the pointers that hold their
// addresses while the library is bound (null otherwise). A bitmap handle is a `const QImage*`, a device
// context a `QPainter*` active on its device.
#pragma once

#include <cstdint>

namespace PixMill {

using TPixMill_ContextBitmap_Create = void*(int32_t Width, int32_t Height, int32_t Bpp);
using TPixMill_ContextBitmap_Destroy = bool(void* Context);
using TPixMill_ContextBitmap_GetHandle = void*(void* Context);
using TPixMill_ContextBitmap_GetDC = void*(void* Context);
using TPixMill_ContextBitmap_GetWidth = int32_t(void* Context);
using TPixMill_ContextBitmap_GetHeight = int32_t(void* Context);
using TPixMill_ContextBitmap_Clear = void(void* Context, uint32_t Color);
using TPixMill_ContextBitmap_GetBpp = int32_t(void* Context);
using TPixMill_ContextBitmap_Draw = void(void* Context, void* hDC, int32_t X, int32_t Y);
using TPixMill_CreateFromFile = uint32_t(const char16_t* FileName);
using TPixMill_CreateFromBuffer = uint32_t(const void* Buffer, uint32_t Size);
using TPixMill_CreateFromHBITMAP = uint32_t(void* hBitmap);
using TPixMill_CreateFromHICON = uint32_t(void* hIcon);
using TPixMill_CreateFromHANDLE = uint32_t(void* hHandle);
using TPixMill_CreateFromImage = uint32_t(uint32_t uImageIndex);
using TPixMill_CopyToHandle = void*(uint32_t uImageIndex);
using TPixMill_MakeBitmap = void*(uint32_t uImageIndex, void* hDC);
using TPixMill_GrayScale = bool(uint32_t uImageIndex);
using TPixMill_Flip = bool(uint32_t uImageIndex);
using TPixMill_Mirror = bool(uint32_t uImageIndex);
using TPixMill_RotateLeft = bool(uint32_t uImageIndex);
using TPixMill_RotateRight = bool(uint32_t uImageIndex);
using TPixMill_Crop = bool(uint32_t uImageIndex, int32_t X, int32_t Y, uint32_t cX, uint32_t cY);
using TPixMill_Save = bool(uint32_t uImageIndex, const char16_t* FileName, int32_t Type);
using TPixMill_Create = uint32_t(uint32_t cX, uint32_t cY, int32_t Bpp);
using TPixMill_Destroy = bool(uint32_t uImageIndex);
using TPixMill_GetWidth = uint32_t(uint32_t uImageIndex);
using TPixMill_GetHeight = uint32_t(uint32_t uImageIndex);
using TPixMill_Draw = void(uint32_t uImageIndex, void* hCanvas, int32_t X, int32_t Y);
using TPixMill_Draw2 = void(uint32_t uImageIndex, void* hCanvas, int32_t X, int32_t Y, uint32_t cX, uint32_t cY,
                            bool bSmooth);
using TPixMill_Resample = bool(uint32_t uImageIndex, uint32_t cX, uint32_t cY, bool bSmooth);
using TPixMill_LightenColor = uint32_t(uint32_t Color, int32_t Amount);
using TPixMill_DarkenColor = uint32_t(uint32_t Color, int32_t Amount);
using TPixMill_DimColor = uint32_t(uint32_t Color, int32_t Amount);
using TPixMill_GrayColor = uint32_t(uint32_t Color);
using TPixMill_EncodeToBuffer = bool(uint32_t uImageIndex, int32_t Type, void** Buffer, uint32_t* Size);
using TPixMill_SetJpegQuality = void(int32_t Quality);
using TPixMill_GetJpegQuality = int32_t();
using TPixMill_GetBpp = int32_t(uint32_t uImageIndex);
using TPixMill_GetType = int32_t(uint32_t uImageIndex);
using TPixMill_GetSize = uint32_t(uint32_t uImageIndex);
using TPixMill_FreeMemory = void(void* Memory);

// X(export name): every export the binding resolves; its type is T<name>.
#define PIXMILL_EXPORTS(X)                                                                                             \
    X(PixMill_ContextBitmap_Create)                                                                                    \
    X(PixMill_ContextBitmap_Destroy)                                                                                   \
    X(PixMill_ContextBitmap_GetHandle)                                                                                 \
    X(PixMill_ContextBitmap_GetDC)                                                                                     \
    X(PixMill_ContextBitmap_GetWidth)                                                                                  \
    X(PixMill_ContextBitmap_GetHeight)                                                                                 \
    X(PixMill_ContextBitmap_Clear)                                                                                     \
    X(PixMill_ContextBitmap_GetBpp)                                                                                    \
    X(PixMill_ContextBitmap_Draw)                                                                                      \
    X(PixMill_CreateFromFile)                                                                                          \
    X(PixMill_CreateFromBuffer)                                                                                        \
    X(PixMill_CreateFromHBITMAP)                                                                                       \
    X(PixMill_CreateFromHICON)                                                                                         \
    X(PixMill_CreateFromHANDLE)                                                                                        \
    X(PixMill_CreateFromImage)                                                                                         \
    X(PixMill_CopyToHandle)                                                                                            \
    X(PixMill_MakeBitmap)                                                                                              \
    X(PixMill_GrayScale)                                                                                               \
    X(PixMill_Flip)                                                                                                    \
    X(PixMill_Mirror)                                                                                                  \
    X(PixMill_RotateLeft)                                                                                              \
    X(PixMill_RotateRight)                                                                                             \
    X(PixMill_Crop)                                                                                                    \
    X(PixMill_Save)                                                                                                    \
    X(PixMill_Create)                                                                                                  \
    X(PixMill_Destroy)                                                                                                 \
    X(PixMill_GetWidth)                                                                                                \
    X(PixMill_GetHeight)                                                                                               \
    X(PixMill_Draw)                                                                                                    \
    X(PixMill_Draw2)                                                                                                   \
    X(PixMill_Resample)                                                                                                \
    X(PixMill_LightenColor)                                                                                            \
    X(PixMill_DarkenColor)                                                                                             \
    X(PixMill_DimColor)                                                                                                \
    X(PixMill_GrayColor)                                                                                               \
    X(PixMill_EncodeToBuffer)                                                                                          \
    X(PixMill_SetJpegQuality)                                                                                          \
    X(PixMill_GetJpegQuality)                                                                                          \
    X(PixMill_GetBpp)                                                                                                  \
    X(PixMill_GetType)                                                                                                 \
    X(PixMill_GetSize)                                                                                                 \
    X(PixMill_FreeMemory)

// For each export name, this declares an extern pointer of that exact name whose type is the alias
// named T followed by the name. The alias has to follow that naming, or this expansion does not
// compile. The pointers are defined null in pixmilllink.cpp and set by its binding. Calling one
// while PixMillBound() is false calls through null, so that state must be ruled out first.
#define PIXMILL_DECLARE_POINTER(Name) extern T##Name* Name;
// One entry in PIXMILL_EXPORTS is enough for an export to get its declaration here and, in
// pixmilllink.cpp, both its null definition and its registration with the binding. An entry the
// library does not export makes InitPixMill unload the library and throw the missing-export
// message.
PIXMILL_EXPORTS(PIXMILL_DECLARE_POINTER)
#undef PIXMILL_DECLARE_POINTER

} // namespace PixMill
