// Names and sizes of the picture buttons' bitmaps and of the contact window's logo: one table for the
// generator that draws them and the code that loads them. A name is element + state + density suffix,
// like the state bitmaps ("REFRESH_HOVER_120", "CONTACT_LOGO_144").
#pragma once

#include <array>

namespace ButtonBitmaps {

// In image-list order. The details window's buttons are the bottom bar's clipboard pictures.
inline constexpr std::array<const char*, 4> ListTop = {"CALENDAR_", "PHRASE_FILTER_", "PHRASE_FILTER_OFF_",
                                                       "ADVANCED_FILTERS_"};
inline constexpr std::array<const char*, 9> ListBottom = {
    "DETAILS_",   "CLIPBOARD_ADD_", "CLIPBOARD_DELETE_", "PROFILE_INFO_",  "REFRESH_",
    "DUAL_VIEW_", "TRIPLE_VIEW_",   "CLIPBOARD_NOTE_",   "MARK_ALL_READ_",
};
inline constexpr std::array<const char*, 3> Details = {"CLIPBOARD_ADD_", "CLIPBOARD_DELETE_", "CLIPBOARD_NOTE_"};

inline constexpr std::array<const char*, 3> States = {"ENABLED_", "DISABLED_", "HOVER_"};

// Square sizes at the "96", "120" and "144" suffixes.
inline constexpr std::array<int, 3> TopSizes = {24, 30, 36};
inline constexpr std::array<int, 3> BottomSizes = {32, 40, 48};

inline constexpr const char* ContactLogo = "CONTACT_LOGO_";
inline constexpr std::array<int, 3> ContactLogoWidths = {157, 196, 236};
inline constexpr std::array<int, 3> ContactLogoHeights = {74, 93, 111};

} // namespace ButtonBitmaps
