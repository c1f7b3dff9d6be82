/* Stand-in of the image library libpixmill.so: the C interface it exports.
 *
 * What stands for the platform's handles here:
 *   - a bitmap handle (hBitmap) is a `const QImage*`; the library copies the image, so the caller may free
 *     it after the Create call returns;
 *   - a device context or canvas (hDC, hCanvas) is a `QPainter*` that is active on its device.
 * Images are known by a 32-bit index; 0 is never a valid one.
 *
 * Working here: PixMill_CreateFromHBITMAP, PixMill_CreateFromImage, PixMill_Destroy, PixMill_GetWidth,
 * PixMill_GetHeight, PixMill_GetBpp, PixMill_Draw, PixMill_Draw2, PixMill_FreeMemory. Every other export exists
 * only so that a binder finds the full set; it reports failure: index 0, false, a null pointer, 0 or -1.
 * All functions are safe to call from several threads at once; drawing follows QPainter's thread rules.
 */
#ifndef PIXMILL_H
#define PIXMILL_H

#include <stdbool.h>
#include <stdint.h>
#ifdef __cplusplus
extern "C" {
#else
#include <uchar.h>
#endif

void* PixMill_ContextBitmap_Create(int32_t Width, int32_t Height, int32_t Bpp);
bool PixMill_ContextBitmap_Destroy(void* Context);
void* PixMill_ContextBitmap_GetHandle(void* Context);
void* PixMill_ContextBitmap_GetDC(void* Context);
int32_t PixMill_ContextBitmap_GetWidth(void* Context);
int32_t PixMill_ContextBitmap_GetHeight(void* Context);
void PixMill_ContextBitmap_Clear(void* Context, uint32_t Color);
int32_t PixMill_ContextBitmap_GetBpp(void* Context);
void PixMill_ContextBitmap_Draw(void* Context, void* hDC, int32_t X, int32_t Y);
uint32_t PixMill_CreateFromFile(const char16_t* FileName);
uint32_t PixMill_CreateFromBuffer(const void* Buffer, uint32_t Size);
uint32_t PixMill_CreateFromHBITMAP(void* hBitmap);
uint32_t PixMill_CreateFromHICON(void* hIcon);
uint32_t PixMill_CreateFromHANDLE(void* hHandle);
uint32_t PixMill_CreateFromImage(uint32_t uImageIndex);
void* PixMill_CopyToHandle(uint32_t uImageIndex);
void* PixMill_MakeBitmap(uint32_t uImageIndex, void* hDC);
bool PixMill_GrayScale(uint32_t uImageIndex);
bool PixMill_Flip(uint32_t uImageIndex);
bool PixMill_Mirror(uint32_t uImageIndex);
bool PixMill_RotateLeft(uint32_t uImageIndex);
bool PixMill_RotateRight(uint32_t uImageIndex);
bool PixMill_Crop(uint32_t uImageIndex, int32_t X, int32_t Y, uint32_t cX, uint32_t cY);
bool PixMill_Save(uint32_t uImageIndex, const char16_t* FileName, int32_t Type);
uint32_t PixMill_Create(uint32_t cX, uint32_t cY, int32_t Bpp);
bool PixMill_Destroy(uint32_t uImageIndex);
uint32_t PixMill_GetWidth(uint32_t uImageIndex);
uint32_t PixMill_GetHeight(uint32_t uImageIndex);
/* Draws the image at its own size. */
void PixMill_Draw(uint32_t uImageIndex, void* hCanvas, int32_t X, int32_t Y);
/* Draws the image scaled to cX by cY at (X, Y), smoothly filtered when bSmooth. */
void PixMill_Draw2(uint32_t uImageIndex, void* hCanvas, int32_t X, int32_t Y, uint32_t cX, uint32_t cY, bool bSmooth);
bool PixMill_Resample(uint32_t uImageIndex, uint32_t cX, uint32_t cY, bool bSmooth);
uint32_t PixMill_LightenColor(uint32_t Color, int32_t Amount);
uint32_t PixMill_DarkenColor(uint32_t Color, int32_t Amount);
uint32_t PixMill_DimColor(uint32_t Color, int32_t Amount);
uint32_t PixMill_GrayColor(uint32_t Color);
/* On success *Buffer is released with PixMill_FreeMemory. */
bool PixMill_EncodeToBuffer(uint32_t uImageIndex, int32_t Type, void** Buffer, uint32_t* Size);
void PixMill_SetJpegQuality(int32_t Quality);
int32_t PixMill_GetJpegQuality(void);
/* Bits per pixel. */
int32_t PixMill_GetBpp(uint32_t uImageIndex);
int32_t PixMill_GetType(uint32_t uImageIndex);
uint32_t PixMill_GetSize(uint32_t uImageIndex);
void PixMill_FreeMemory(void* Memory);

#ifdef __cplusplus
}
#endif
#endif
