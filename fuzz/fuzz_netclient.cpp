// Fuzz target of the web-service client: the input is the service's answers, one after another (split
// at the byte 0x1E, the ASCII record separator, which JSON texts never hold raw), and every operation of
// the client runs against them through the real transport with only the HTTP exchange replaced: sign-up,
// sign-in (with the re-sign-in an invalid token starts), update query, dictionaries, profiles, documents,
// details, clipboard, sign-out, then the background retrieval with its merge into the account, and at
// the end the archive that holds whatever came in must save and load back.
#include "appcommons.h"
#include "archivecheck.h"
#include "dataspace.h"
#include "fuzzsupport.h"
#include "idhttpex.h"
#include "localarchive.h"
#include "netclient.h"
#include "netwindows.h"
#include "offersretriever.h"
#include "settings.h"
#include "textmilllink.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>

using namespace Xovnetclient;
using namespace Xovdataspace;

namespace {

// The answers of the current input; the retrieval asks from its own thread.
std::mutex AnswersLock;
QList<QByteArray> Answers;
qsizetype NextAnswer = 0;

void AnswerFromInput(const QByteArray& Url, const QByteArray&, QByteArray& Response) {
    std::lock_guard guard(AnswersLock);
    // FUZZ_TRACE set: each request's number and URL on the error output, to see how far an input gets.
    static const bool trace = qEnvironmentVariableIsSet("FUZZ_TRACE");
    if (trace)
        std::fprintf(stderr, "request %lld %s\n", (long long)NextAnswer, Url.constData());
    if (NextAnswer >= Answers.size())
        throw EIdHTTPError(EIdHTTPError::Kind::Connection, QStringLiteral("No more answers."));
    Response += Answers.at(NextAnswer++);
}

// The sign-in and sign-up windows confirm a few times, then are cancelled, so that no answer sequence
// keeps them asking for ever.
class TScriptedLogin : public TLoginWindow {
public:
    bool ShowModal() override { return Shown++ < 2; }
    QString GetLogin() override { return QStringLiteral("demo"); }
    QString GetPassword() override { return QStringLiteral("demo"); }
    bool GetRememberMe() override { return Shown % 2 == 1; }
    int Shown = 0;
};

class TScriptedRegister : public TRegisterWindow {
public:
    bool ShowModal() override { return Shown++ < 2; }
    QString GetFirstName() override { return QStringLiteral("Jan"); }
    QString GetLastName() override { return QStringLiteral("Kowalski"); }
    QString GetCompany() override { return QStringLiteral("Firma"); }
    QString GetPhone() override { return QStringLiteral("123"); }
    QString GetEmail() override { return QStringLiteral("jan@example.com"); }
    int Shown = 0;
};

template <typename Action> void Try(Action&& action) {
    try {
        action();
    } catch (const std::exception&) {
        // Failures are the client's answer to bad answers; only crashes and sanitizer reports count.
    }
}

void RunRetrieval(TUserAccount* Account) {
    static TThreadOffersRetriever* const retriever = new TThreadOffersRetriever();
    retriever->Account = Account;
    retriever->Since = Clock::Now() - 7;
    retriever->Incremental = Account->LastRefreshTime != ZeroDate;
    retriever->Start();
    // The timer's tick, called directly: the run ends when its worker has run out of answers at the latest.
    while (retriever->FState == TThreadBase::StateRunning) {
        retriever->TimerTick(nullptr);
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    Try([] { retriever->ApplyData(); });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    InitFuzzProcess(argc, argv);
    // The requests' texts go through the string library, as in the program (built beside the target).
    InitTextMill(QCoreApplication::applicationDirPath() + QStringLiteral("/libtextmill.so"));
    SetIdHTTPTransport(AnswerFromInput);
    // A fixed clock: the requests' dates and the merge's times are then the same in every run of an input.
    Clock::SetSource([] { return QDateTime(QDate(2023, 11, 15), QTime(10, 0)); });
    // Every question is answered Yes (sign-out goes ahead); error boxes just close.
    SetMessageBoxPresenter([](const QString&, const QString&, int) { return 6; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    {
        std::lock_guard guard(AnswersLock);
        Answers = QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size)).split('\x1e');
        NextAnswer = 0;
    }
    TScriptedLogin login;
    TScriptedRegister registration;
    SetLoginWindow(&login);
    SetRegisterWindow(&registration);
    RecreateSettings();

    TNetClient* client = NetClient();
    client->FToken.clear();
    client->FLogin.clear();
    client->FState = TNetClient::StateOffline;
    LocalArchive()->Accounts->Clear();
    TUserAccount* account = LocalArchive()->Accounts->AddNewItem();
    account->Login = QStringLiteral("demo");

    Try([&] { client->Register(); });
    Try([&] { client->Authenticate(); });
    Try([&] {
        TWin32UpdateInfo info;
        client->GetWin32UpdateInfo(info);
    });
    Try([&] { client->GetDictionaries(nullptr); });
    Try([&] { client->GetProfiles(account->Profiles); });
    for (int i = 0; i < account->Profiles->Count() && i < 3; ++i) {
        TSearchProfile* profile = account->Profiles->GetItem(i);
        Try([&] { client->GetProfileDetails(profile); });
        Try([&] { client->GetDocuments(profile, Clock::Now() - 7); });
        Try([&] { client->GetOffersListDetails(profile->Offers); });
        Try([&] { client->GetResultsListDetails(profile->Results); });
    }
    Try([&] { client->GetClipboardItems(account->Clipboard); });
    Try([&] { client->GetClipboardDocuments(account->Clipboard); });
    if (account->Clipboard->Count() > 0) {
        TClipboardItem* item = account->Clipboard->GetItem(0);
        Try([&] { client->SaveClipboardItem(item); });
        Try([&] { client->DeleteClipboardItem(item); });
    }
    // The retrieval runs twice, the second time merging into what the first brought; its requests go one
    // after another, so each takes the answer of its place in the input.
    RunRetrieval(account);
    RunRetrieval(account);
    Try([&] { client->Deauthenticate(); });

    CheckArchiveLoadsBack(LocalArchive()->SaveToBytes());

    SetLoginWindow(nullptr);
    SetRegisterWindow(nullptr);
    LocalArchive()->Accounts->Clear();
    ReleaseRetiredObjects();
    return 0;
}
