// The advanced filters of the offers list: category, region and read state.
#include "offerfilterswnd.h"

#include "comboframe.h"
#include "controlevents.h"
#include "dialogsupport.h"
#include "documenttexts.h"
#include "replacecontrol.h"
#include "settings.h"
#include "windowdesign.h"

#include <QLabel>
#include <QPushButton>
#include <array>

TOfferFiltersWnd* OfferFiltersWnd = nullptr;

namespace {

// Category 6 has no name and is not offered.
constexpr std::array<int, 8> NamedCategories{1, 2, 3, 4, 5, 7, 8, 9};

// Region codes 1 to 16 in the order of the region keys the offers list compares them with.
const char* const RegionTexts[] = {
    "(wszystkie)",         "dolnośląskie",  "kujawsko-pomorskie", "lubelskie", "lubuskie",  "łódzkie", "małopolskie",
    "mazowieckie",         "opolskie",      "podkarpackie",       "podlaskie", "pomorskie", "śląskie", "świętokrzyskie",
    "warmińsko-mazurskie", "wielkopolskie", "zachodnio-pomorskie"};
// RegionTexts has 17 entries, with "(wszystkie)" at index 0, so the valid region indexes and
// stored codes are 1 to 16.
constexpr int RegionCount = 16;
// The status chooser holds 1 "nieprzeczytane" and 2 "przeczytane"; 0 stands for all.
constexpr int StatusCount = 2;

// This is the first item of the category and status choosers; the region list carries its own copy
// as its first text.
QString All() {
    return QStringLiteral("(wszystkie)");
}

} // namespace

// A linear search of NamedCategories. For example, category 7 sits at position 5, so it gets index
// 6, while category 6 or 0 gets 0.
int CategoryFilterIndex(int Category) {
    for (size_t i = 0; i < NamedCategories.size(); ++i)
        if (NamedCategories[i] == Category)
            return int(i) + 1;
    return 0;
}

// This is the inverse of CategoryFilterIndex: index 6 reads NamedCategories[5], which is 7, and
// index 0 or anything above 8 gives 0.
int CategoryFilterOfIndex(int Index) {
    return Index >= 1 && Index <= int(NamedCategories.size()) ? NamedCategories[size_t(Index - 1)] : 0;
}

TOfferFiltersWnd::TOfferFiltersWnd(QObject* Owner) : TCustomWndTemplate(Owner) {
    QWidget* content = FormContent;
    content->setFont(DesignFont(11));
    // Labels sit in the left column at design x 13 and choosers at x 102, each pair on the same
    // design row (19, 64, 109). The row of buttons follows below the bevel.
    auto makeLabel = [&](const char* Name, const char* Text, int Top) {
        auto* label = new QLabel(QString::fromUtf8(Text), content);
        PlaceControl(label, Name, DesignRect(this, 13, Top, 84, 18));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return label;
    };
    // Created in tab order: the three choosers, then the buttons.
    auto makeChooser = [&](const char* Name, int Top) {
        auto* frame = new TComboFrame(content);
        PlaceControl(frame, Name, DesignRect(this, 102, Top, 173, 29));
        frame->Style = 1;
        return frame;
    };
    LCategory = makeLabel("LCategory", "Kategoria:", 19);
    LRegion = makeLabel("LRegion", "Region:", 64);
    LStatus = makeLabel("LStatus", "Status:", 109);
    CategoryFrame = makeChooser("CategoryFrame", 19);
    RegionFrame = makeChooser("RegionFrame", 64);
    StatusFrame = makeChooser("StatusFrame", 109);

    CategoryFrame->Items << All();
    for (int category : NamedCategories)
        CategoryFrame->Items << Xovdataspace::OfferCategoryText(uint8_t(category));
    // Only the category chooser gets Arial at 8 points; the other two keep the content's design
    // font.
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(8);
    CategoryFrame->setFont(arial);
    for (const char* region : RegionTexts)
        RegionFrame->Items << QString::fromUtf8(region);
    StatusFrame->Items << All() << QStringLiteral("nieprzeczytane") << QStringLiteral("przeczytane");
    // Each chooser is rebuilt once its Items are complete; the label alignment below then reads
    // the chooser's position and the height of its button.
    for (TComboFrame* frame : {CategoryFrame, RegionFrame, StatusFrame})
        frame->Rebuild();
    // Each label stands level with the middle of its chooser's button.
    for (auto [label, frame] : {std::pair{LCategory, CategoryFrame}, {LRegion, RegionFrame}, {LStatus, StatusFrame}})
        label->setGeometry(label->x(), frame->y(), label->width(), frame->Button->height());

    Bevel = new QFrame(content);
    Bevel->setObjectName("Bevel");
    Bevel->setFrameShape(QFrame::HLine);
    Bevel->setGeometry(DesignRect(this, 13, 154, 262, 2));
    auto makeButton = [&](const char* Name, const char* Text, int Left) {
        auto* button = new QPushButton(QString::fromUtf8(Text), content);
        PlaceControl(button, Name, DesignRect(this, Left, 173, 84, 26));
        return button;
    };
    BClear = makeButton("BClear", "Wyczyść", 13);
    BOK = makeButton("BOK", "Zastosuj", 102);
    BCancel = makeButton("BCancel", "Anuluj", 190);
    BCancel->setProperty("Cancel", true);
    Events(BClear)->OnClick = [this](QObject*) { BClearClick(); };
    Events(BOK)->OnClick = [this](QObject*) { BOKClick(); };
    Events(BCancel)->OnClick = [this](QObject*) { BCancelClick(); };

    ApplyWindowDesign(this, {"OfferFiltersWnd", "Filtry zaawansowane", 0, bsNone, {285, 215}});
    InstallDialogKeys(this);
}

// All three frames replace their controls before any is rebuilt, matching the fill-then-rebuild
// order of the constructor.
void TOfferFiltersWnd::ReplaceControls() {
    for (TComboFrame* frame : {CategoryFrame, RegionFrame, StatusFrame})
        frame->ReplaceControls();
    for (TComboFrame* frame : {CategoryFrame, RegionFrame, StatusFrame})
        frame->Rebuild();
    ReplaceControl(BClear);
    ReplaceControl(BOK);
    ReplaceControl(BCancel);
    ReplaceControl(Bevel);
}

// A stored value outside the chooser's range shows as "(wszystkie)". For example, a region of 17,
// or a category of 6, selects index 0.
void TOfferFiltersWnd::LoadFilters() {
    const TSettings* settings = Settings();
    CategoryFrame->SetItemIndex(CategoryFilterIndex(settings->FCategoryFilter));
    const int region = settings->FRegionFilter;
    RegionFrame->SetItemIndex(region >= 1 && region <= RegionCount ? region : 0);
    const int status = settings->FStatusFilter;
    StatusFrame->SetItemIndex(status >= 1 && status <= StatusCount ? status : 0);
}

// Each value is stored as 0 unless it falls in range, so the uint8_t casts never truncate. For
// example, category index 6 stores category 7, and region index 16 stores 16.
void TOfferFiltersWnd::StoreFilters() {
    TSettings* settings = Settings();
    settings->FCategoryFilter = uint8_t(CategoryFilterOfIndex(CategoryFrame->ItemIndex));
    const int region = RegionFrame->ItemIndex;
    settings->FRegionFilter = uint8_t(region >= 1 && region <= RegionCount ? region : 0);
    const int status = StatusFrame->ItemIndex;
    settings->FStatusFilter = uint8_t(status >= 1 && status <= StatusCount ? status : 0);
}

// Focus goes to the first chooser in tab order.
void TOfferFiltersWnd::FormShow() {
    CategoryFrame->SetFocus();
}

void TOfferFiltersWnd::BOKClick() {
    SetModalResult(mrOk);
}

void TOfferFiltersWnd::BCancelClick() {
    SetModalResult(mrCancel);
}

// Only the choosers change here; StoreFilters writes them to the settings.
void TOfferFiltersWnd::BClearClick() {
    for (TComboFrame* frame : {CategoryFrame, RegionFrame, StatusFrame})
        frame->SetItemIndex(0);
}
