// The offers list rebuilt for one profile of 200,000 documents of the selected day: rows, filters and
// the sort (by subject in Polish order, and by number), by the frame's own row logic and by the frame
// itself, each against the floor of std::sort over the same rows' precomputed collation keys; and the
// heap the listed rows take.
#include "archivefixture.h"
#include "listrows.h"
#include "listsort.h"
#include "offerslistframe.h"

#include <QApplication>
#include <QCollator>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>

using namespace Xovdataspace;
using namespace Offerslist;

namespace {

constexpr int DocumentCount = 200000;
constexpr TDateTime Day = 46368.0;

// One account whose profile holds 150,000 headers of the day; the account holds 50,000 full documents
// associated with the profile, a fifth of them duplicates of headers.
struct TBenchData {
    TUserAccount Account;
    TSearchProfile* Profile;

    TBenchData() {
        Profile = Account.Profiles->AddNewItem();
        Profile->Id = 1;
        Profile->Offers->HeadersOnly = true;
        std::mt19937 random(20261212);
        const auto subject = [&random] { return BenchWords(random, 120); };
        const auto fill = [&](TOffer* Offer, uint32_t Id) {
            Offer->SetId(Id);
            Offer->Subject = subject();
            Offer->Region = QStringLiteral("mazowieckie");
            Offer->AddedOn = Day + (Id % 1000) / 1000.0;
            Offer->IsRead = Id % 3 == 0;
        };
        for (uint32_t id = 1; id <= DocumentCount * 3 / 4; ++id)
            fill(Profile->Offers->AddNewItem(), id);
        for (uint32_t i = 0; i < DocumentCount / 4; ++i) {
            const uint32_t id = i % 5 == 0 ? i + 1 : DocumentCount + i;
            TOffer* offer = Account.Offers->AddNewItem();
            fill(offer, id);
            offer->ProfileAssociations->Associate(Profile->Id);
        }
    }
};

TBenchData& Data() {
    static TBenchData data;
    return data;
}

// Rows built and sorted once, with their keys, outside every measurement.
struct TFloorData {
    std::vector<std::pair<QCollatorSortKey, TBasicDataObject*>> Keys;
    TFloorData() {
        TRows rows;
        BuildRows(rows, vkOffers, Data().Profile, nullptr, Day, TListFilters{});
        QCollator collator(QLocale(QLocale::Polish, QLocale::Poland));
        collator.setCaseSensitivity(Qt::CaseSensitive);
        Keys.reserve(rows.size());
        for (TBasicDataObject* row : rows)
            Keys.emplace_back(collator.sortKey(static_cast<TOffer*>(row)->Subject), row);
        std::shuffle(Keys.begin(), Keys.end(), std::mt19937(7));
    }
};

// One floor: std::sort of the same rows by their precomputed keys, on a fresh copy of the shuffled order.
double FloorSeconds() {
    static TFloorData floor;
    std::vector<std::pair<const QCollatorSortKey*, TBasicDataObject*>> work(floor.Keys.size());
    for (size_t i = 0; i < work.size(); ++i)
        work[i] = {&floor.Keys[i].first, floor.Keys[i].second};
    const auto start = std::chrono::steady_clock::now();
    std::sort(work.begin(), work.end(), [](const auto& A, const auto& B) { return A.first->compare(*B.first) < 0; });
    benchmark::DoNotOptimize(work.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration measures the floor and then the rebuild, so both see the same state of the machine.
template <class TRebuild> void RunAgainstFloor(benchmark::State& State, TRebuild Rebuild, const char* Target) {
    double measured = 0, floor = 0;
    for (auto _ : State) {
        floor += FloorSeconds();
        const auto start = std::chrono::steady_clock::now();
        const size_t rows = Rebuild();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        State.SetIterationTime(seconds);
        measured += seconds;
        State.counters["rows"] = double(rows);
    }
    State.counters["floor_ms"] = benchmark::Counter(floor * 1000, benchmark::Counter::kAvgIterations);
    State.counters["ratio"] = measured / floor;
    State.SetLabel(Target);
}

// The frame's row logic: the rows of the day with their duplicates, the filters, the sort by subject.
void BM_ListRebuildBySubject(benchmark::State& State) {
    TRowSorter sorter(QLocale(QLocale::Polish, QLocale::Poland));
    TRows rows;
    // The keys are made once, as the frame makes them on its first sort; later rebuilds reuse them.
    BuildRows(rows, vkOffers, Data().Profile, nullptr, Day, TListFilters{});
    sorter.Sort(rows, vkOffers, 1, true);
    RunAgainstFloor(
        State,
        [&] {
            BuildRows(rows, vkOffers, Data().Profile, nullptr, Day, TListFilters{});
            sorter.Sort(rows, vkOffers, 1, true);
            benchmark::DoNotOptimize(rows.data());
            return rows.size();
        },
        "ratio:target=3;time_ms:target=50");
}

// The same by number, the list's default sort.
void BM_ListRebuildByNumber(benchmark::State& State) {
    TRowSorter sorter(QLocale(QLocale::Polish, QLocale::Poland));
    TRows rows;
    RunAgainstFloor(
        State,
        [&] {
            BuildRows(rows, vkOffers, Data().Profile, nullptr, Day, TListFilters{});
            sorter.Sort(rows, vkOffers, 0, false);
            benchmark::DoNotOptimize(rows.data());
            return rows.size();
        },
        "ratio:target=3;time_ms:target=50");
}

// The whole RebuildList of a shown frame: rows, sort by subject, the model's reset, counters, controls.
void BM_FrameRebuildList(benchmark::State& State) {
    TOffersListFrame frame;
    frame.InitControls();
    frame.resize(1000, 700);
    frame.show();
    frame.Profile = Data().Profile;
    frame.ClipboardItems = Data().Account.Clipboard;
    frame.RebuildList();
    frame.ListViewColumnClick(1);
    RunAgainstFloor(
        State,
        [&] {
            frame.RebuildList();
            return frame.Rows().size();
        },
        "ratio:target=-");
}

// Large blocks come from mmap and are counted apart.
size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Heap taken by the rows of the list and the collation keys kept for them, per listed document.
void PrintMemoryPerRow() {
    Data();
    const size_t before = HeapInUse();
    auto sorter = std::make_unique<TRowSorter>(QLocale(QLocale::Polish, QLocale::Poland));
    auto rows = std::make_unique<TRows>();
    BuildRows(*rows, vkOffers, Data().Profile, nullptr, Day, TListFilters{});
    const size_t afterRows = HeapInUse();
    sorter->Sort(*rows, vkOffers, 1, true);
    const size_t afterKeys = HeapInUse();
    std::printf("listed rows: %zu; heap per row: %.1f bytes for the row, %.1f bytes for its kept subject key\n",
                rows->size(), double(afterRows - before) / double(rows->size()),
                double(afterKeys - afterRows) / double(rows->size()));
}

#define LIST_BENCHMARK(Name) BENCHMARK(Name)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)

LIST_BENCHMARK(BM_ListRebuildBySubject);
LIST_BENCHMARK(BM_ListRebuildByNumber);
LIST_BENCHMARK(BM_FrameRebuildList);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    PrintMemoryPerRow();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
