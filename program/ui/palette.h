// The program's colour palette: every painter of the window frame and the own controls takes its
// colours from here by name, so the look changes in one place.
#pragma once

#include <QRgb>

namespace Visualizationconst {

// Window frame.
inline constexpr QRgb WndContentActive = 0xFFFAFAFA;
inline constexpr QRgb WndBackActive = 0xFFE7F2FB;
inline constexpr QRgb WndBorderActive = 0xFF1883D7;
inline constexpr QRgb WndContentBorderActive = 0xFF999999;
inline constexpr QRgb WndCaptionActive = 0xFF1883D7;
inline constexpr QRgb WndContentInactive = 0xFFFAFAFA;
inline constexpr QRgb WndBackInactive = 0xFFF0F0F0;
inline constexpr QRgb WndBorderInactive = 0xFF716F6D;
inline constexpr QRgb WndContentBorderInactive = 0xFFD5D5D5;
inline constexpr QRgb WndCaptionInactive = 0xFF8A8A8A;

// Buttons, list view header, combo menu.
inline constexpr QRgb BtnFrame = 0xFF999999;
inline constexpr QRgb BtnFace = 0xFFE4E4E4;
inline constexpr QRgb BtnText = 0xFF000000;
inline constexpr QRgb BtnFrameDisabled = 0xFFC4C4C4;
inline constexpr QRgb BtnFaceDisabled = 0xFFF0F0F0;
inline constexpr QRgb BtnTextDisabled = 0xFF636363;
inline constexpr QRgb BtnFrameHover = 0xFF1883D7;
inline constexpr QRgb BtnFaceHover = 0xFFE7F2FB;
inline constexpr QRgb BtnTextHover = 0xFF000000;
inline constexpr QRgb BtnFrameFocused = 0xFF1883D7;
inline constexpr QRgb BtnFaceFocused = 0xFFE4E4E4;
inline constexpr QRgb BtnTextFocused = 0xFF000000;
inline constexpr QRgb BtnFrameDown = 0xFF1883D7;
inline constexpr QRgb BtnFaceDown = 0xFF1883D7;
inline constexpr QRgb BtnTextDown = 0xFFFFFFFF;

// Edits, memos and bevels.
inline constexpr QRgb EditFrame = 0xFF999999;
inline constexpr QRgb EditFill = 0xFFFFFFFF;
inline constexpr QRgb EditFrameDisabled = 0xFFC4C4C4;
inline constexpr QRgb EditFillDisabled = 0xFFFFFFFF;
inline constexpr QRgb EditFrameFocused = 0xFF1883D7;
inline constexpr QRgb EditFillFocused = 0xFFFFFFFF;

} // namespace Visualizationconst
