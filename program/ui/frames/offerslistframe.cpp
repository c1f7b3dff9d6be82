// The offers list frame.
#include "offerslistframe.h"

TOffersListFrame::TOffersListFrame(QWidget* Parent) : QWidget(Parent) { setObjectName("OffersListFrame"); }

TOffersListFrame::~TOffersListFrame() = default;

void TOffersListFrame::RebuildList() {}
void TOffersListFrame::RefreshIfPossible() {}
bool TOffersListFrame::IsRefreshRunning() { return false; }
void TOffersListFrame::SetAutoRefresh(bool, int) {}
void TOffersListFrame::InitControls() {}
void TOffersListFrame::UpdateControls() {}
void TOffersListFrame::PaintBorder() {}
void TOffersListFrame::LoadSettings() {}
void TOffersListFrame::SaveSettings() {}
void TOffersListFrame::FrameResize() {}
void TOffersListFrame::ClearItems() {}
