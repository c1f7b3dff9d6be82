// Archive load and save of 200,000 documents against a plain read and write of the same bytes, and
// the merge of a 10,000-document answer into a profile of 50,000 against the parse of the answer alone.
#include "localarchive.h"
#include "textmilllink.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>

using namespace Xovdataspace;

namespace {
const char* const Words[] = {
    "przetarg", "nieograniczony", "na", "dostawę", "sprzętu", "komputerowego", "dla", "Urzędu", "Gminy",
    "Zielona", "Góra", "budowa", "drogi", "powiatowej", "wraz", "z", "infrastrukturą", "techniczną",
    "remont", "budynku", "szkoły", "podstawowej", "w", "Łodzi", "modernizacja", "oczyszczalni", "ścieków",
    "świadczenie", "usług", "pocztowych", "zakup", "energii", "elektrycznej", "termomodernizacja",
    "przedszkola", "miejskiego", "wykonanie", "dokumentacji", "projektowej", "żywności", "do", "stołówki",
};

class TextMaker {
public:
    QString Text(int Length) {
        QString text;
        text.reserve(Length + 20);
        while (text.size() < Length) {
            if (!text.isEmpty())
                text += QLatin1Char(' ');
            text += QString::fromUtf8(Words[FRandom() % std::size(Words)]);
        }
        text.truncate(Length);
        return text;
    }
    uint32_t Next() { return FRandom(); }

private:
    std::mt19937 FRandom{20261212};
};

void FillHeader(TOffer& Offer, uint32_t Id, TextMaker& Texts) {
    Offer.Id = Id;
    Offer.Category = uint8_t(1 + Id % 9);
    Offer.Subject = Texts.Text(150);
    Offer.SubmissionDeadline = 46200.5;
    Offer.Region = QStringLiteral("mazowieckie");
    Offer.AddedOn = 46170.0 + (Id % 30) + 0.37;
    Offer.Url = QStringLiteral("https://example.test/oferty/%1").arg(Id);
    Offer.IsRead = Id % 3 == 0;
}

void FillHeader(TResult& Result, uint32_t Id, TextMaker& Texts) {
    Result.Id = Id;
    Result.Subject = Texts.Text(150);
    Result.Region = QStringLiteral("śląskie");
    Result.AddedOn = 46170.0 + (Id % 30) + 0.61;
    Result.Url = QStringLiteral("https://example.test/wyniki/%1").arg(Id);
}

// A few kilobytes of details.
void FillDetails(TOffer& Offer, TextMaker& Texts) {
    Offer.Organiser = Texts.Text(80);
    Offer.City = QStringLiteral("Zielona Góra");
    Offer.SubjectDescription = Texts.Text(1500);
    Offer.Specification = Texts.Text(800);
    Offer.Requirements = Texts.Text(600);
    Offer.Contact = Texts.Text(200);
    Offer.Locations->AddNewItem()->Region = QStringLiteral("lubuskie");
    TAttachment* attachment = Offer.Attachments->AddNewItem();
    attachment->Url = QStringLiteral("https://example.test/zal/%1.pdf").arg(Offer.Id);
    attachment->Name = QStringLiteral("SIWZ");
    Offer.DetailsTime = 46171.5;
    Offer.ProfileAssociations->Associate(1);
}

void FillDetails(TResult& Result, TextMaker& Texts) {
    Result.Organiser = Texts.Text(80);
    Result.Result = Texts.Text(2000);
    Result.Address = Texts.Text(60);
    Result.Value = 1250000;
    Result.DetailsTime = 46171.5;
}

// 180,000 headers in ten profiles and 20,000 full documents of the account: 200,000 documents.
void BuildArchive(TLocalArchive& Archive) {
    TextMaker texts;
    TUserAccount* account = Archive.Accounts->AddNewItem();
    account->Login = QStringLiteral("jan.kowalski");
    uint32_t id = 1;
    for (int p = 0; p < 10; ++p) {
        TSearchProfile* profile = account->Profiles->AddNewItem();
        profile->Id = uint32_t(p + 1);
        profile->Name = texts.Text(30);
        for (int i = 0; i < 12000; ++i)
            FillHeader(*profile->Offers->AddNewItem(), id++, texts);
        for (int i = 0; i < 6000; ++i)
            FillHeader(*profile->Results->AddNewItem(), id++, texts);
    }
    for (int i = 0; i < 14000; ++i) {
        TOffer* offer = account->Offers->AddNewItem();
        FillHeader(*offer, uint32_t(i * 10 + 1), texts);
        FillDetails(*offer, texts);
    }
    for (int i = 0; i < 6000; ++i) {
        TResult* result = account->Results->AddNewItem();
        FillHeader(*result, uint32_t(i * 10 + 3), texts);
        FillDetails(*result, texts);
    }
    for (int i = 0; i < 200; ++i) {
        TClipboardItem* item = account->Clipboard->AddNewItem();
        item->Id = uint32_t(i * 10 + 1);
        item->DocumentType = 1;
        item->Note = texts.Text(40);
    }
}

struct ArchiveFixture {
    QTemporaryDir Dir;
    QString Path;
    QByteArray Bytes;

    ArchiveFixture() {
        TLocalArchive archive;
        BuildArchive(archive);
        Bytes = archive.SaveToBytes();
        Path = Dir.filePath(QStringLiteral("tavrino.dat"));
        QFile file(Path);
        if (!file.open(QIODevice::WriteOnly) || file.write(Bytes) != Bytes.size())
            std::abort();
    }
};

ArchiveFixture& Archive() {
    static ArchiveFixture fixture;
    return fixture;
}

void BM_PlainRead(benchmark::State& State) {
    for (auto _ : State) {
        QFile file(Archive().Path);
        file.open(QIODevice::ReadOnly);
        QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.data());
    }
    State.SetBytesProcessed(State.iterations() * Archive().Bytes.size());
}

void BM_ArchiveLoad(benchmark::State& State) {
    TLocalArchive archive;
    for (auto _ : State) {
        archive.LoadFromFile(Archive().Path);
        State.PauseTiming();
        ReleaseRetiredObjects(); // the accounts of the previous round
        State.ResumeTiming();
    }
    State.SetBytesProcessed(State.iterations() * Archive().Bytes.size());
}

void BM_PlainWrite(benchmark::State& State) {
    const QByteArray& source = Archive().Bytes;
    for (auto _ : State) {
        // Into fresh memory, as a save's buffer is, in the pieces a stream would write.
        QByteArray target(source.size(), Qt::Uninitialized);
        for (qsizetype at = 0; at < source.size(); at += 65536)
            std::memcpy(target.data() + at, source.constData() + at, size_t(std::min<qsizetype>(65536, source.size() - at)));
        benchmark::DoNotOptimize(target.data());
    }
    State.SetBytesProcessed(State.iterations() * source.size());
}

void BM_ArchiveSave(benchmark::State& State) {
    TLocalArchive archive;
    archive.LoadFromBytes(Archive().Bytes);
    for (auto _ : State) {
        QByteArray bytes = archive.SaveToBytes();
        benchmark::DoNotOptimize(bytes.data());
    }
    State.SetBytesProcessed(State.iterations() * Archive().Bytes.size());
}

// The answer: 7,000 offers and 3,000 results, one in five already held (with a later date).
QByteArray DocumentsAnswer() {
    TextMaker texts;
    auto element = [&](uint32_t Id, bool Offer) {
        return QStringLiteral(R"({"id":%1,%2"subject":"%3","submission_deadline":1780000000,"region":"%4",)"
                              R"("added_on":%5,"url":"https://example.test/d/%1"})")
            .arg(Id)
            .arg(Offer ? QStringLiteral("\"category\":1,") : QString())
            .arg(texts.Text(150), QStringLiteral("mazowieckie"))
            .arg(1779000000 + Id)
            .toUtf8();
    };
    QByteArray answer = "{\"offers\":[";
    for (uint32_t i = 0; i < 7000; ++i)
        answer += (i ? "," : "") + element(i % 5 == 0 ? i * 5 + 1 : 1000000 + i, true);
    answer += "],\"results\":[";
    for (uint32_t i = 0; i < 3000; ++i)
        answer += (i ? "," : "") + element(i % 5 == 0 ? 500000 + i * 5 : 2000000 + i, false);
    answer += "]}";
    return answer;
}

std::unique_ptr<TSearchProfile> ProfileOf50000() {
    TextMaker texts;
    auto profile = std::make_unique<TSearchProfile>();
    for (uint32_t i = 0; i < 35000; ++i)
        FillHeader(*profile->Offers->AddNewItem(), i + 1, texts);
    for (uint32_t i = 0; i < 15000; ++i)
        FillHeader(*profile->Results->AddNewItem(), 500000 + i, texts);
    return profile;
}

void BM_JsonParse(benchmark::State& State) {
    const QByteArray answer = DocumentsAnswer();
    for (auto _ : State) {
        json_t* data = json_loadb(answer.constData(), size_t(answer.size()), 0, nullptr);
        benchmark::DoNotOptimize(data);
        json_decref(data);
    }
}

void BM_ParseAndMerge(benchmark::State& State) {
    const QByteArray answer = DocumentsAnswer();
    for (auto _ : State) {
        State.PauseTiming();
        auto profile = ProfileOf50000();
        State.ResumeTiming();
        json_t* data = json_loadb(answer.constData(), size_t(answer.size()), 0, nullptr);
        const int added = profile->Offers->MergeFromJson(json_object_get(data, "offers")) +
                          profile->Results->MergeFromJson(json_object_get(data, "results"));
        json_decref(data);
        if (added != 8000)
            State.SkipWithError("unexpected merge result");
        State.PauseTiming();
        profile.reset();
        State.ResumeTiming();
    }
}

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ArchiveLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ArchiveSave)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ParseAndMerge)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints each measurement beside its floor once the run is over.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& Runs) override {
        for (const Run& run : Runs)
            FTimes[run.benchmark_name().substr(0, run.benchmark_name().find('/'))] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(Runs);
    }
    void PrintRatios() const {
        const std::pair<const char*, const char*> pairs[] = {
            {"BM_ArchiveLoad", "BM_PlainRead"},
            {"BM_ArchiveSave", "BM_PlainWrite"},
            {"BM_ParseAndMerge", "BM_JsonParse"},
        };
        for (const auto& [measured, floor] : pairs) {
            const auto m = FTimes.find(measured), f = FTimes.find(floor);
            if (m != FTimes.end() && f != FTimes.end() && f->second > 0)
                std::printf("%-18s / %-14s = %.2fx\n", measured, floor, m->second / f->second);
        }
    }

private:
    std::map<std::string, double> FTimes;
};
} // namespace


int main(int argc, char** argv) {
    InitTextMill(QStringLiteral(TAVRINO_BIN_DIR "/libtextmill.so"));
    benchmark::Initialize(&argc, argv);
    std::printf("archive: %lld bytes\n", static_cast<long long>(Archive().Bytes.size()));
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
