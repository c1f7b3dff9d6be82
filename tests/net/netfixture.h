// A stand-in service over TLS on 127.0.0.1, a client pointed at it, and the data folders in a fresh
// temporary folder (the event log and the settings file land there).
#pragma once

#include "netclient.h"
#include "offersretriever.h"
#include "standinservice.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class NetTest : public ::testing::Test {
public:
    static constexpr int64_t ServiceNow = 1700000000; // 2023-11-14 22:13:20 UTC

protected:
    void SetUp() override;
    void TearDown() override;

    // A client of the stand-in with the shorter read time-out the stall tests need.
    std::unique_ptr<Xovnetclient::TNetClient> NewClient() const;
    // Points the shared client at the stand-in (it is used by the merge and the re-sign-in).
    void UseStandinForSharedClient() const;

    // Lines of the event log, without their line ends.
    QStringList LogLines() const;

    // Adds the account "jan" / "tajne" and returns a valid token of it.
    std::string SignUpJan();
    // The same, with the token already rejected by the service.
    std::string StaleTokenOfJan();

    // Posts a copy of Json and returns the exception's message (empty when none was raised).
    QString Post(Xovnetclient::TNetClient& Client, const char* Json, const QByteArray& Path,
                 Xovnetclient::TJsonPtr* Data = nullptr, bool NoToken = false);

    QTemporaryDir FRoot;
    qint64 FLogStart = 0;
    std::unique_ptr<StandinService> FService;
    std::unique_ptr<Xovnetclient::TNetClient> FClient;
};

// The account "jan" in the archive with search profiles of these ids, in this order.
Xovdataspace::TUserAccount* AddJansAccount(std::initializer_list<uint32_t> ProfileIds);
// A retrieval of Account whose end is noticed within 20 ms.
std::unique_ptr<Xovnetclient::TThreadOffersRetriever> RetrieverOf(Xovdataspace::TUserAccount* Account);

// Answers the stand-in gives instead of serving the request.
StandinService::Fault ErrorAnswer(const std::string& Code, const std::string& Message, int Count = -1);
StandinService::Fault RawAnswer(const std::string& Body, int Status = 200);
StandinService::Fault FaultOf(StandinService::FaultKind Kind, int Count = -1);

// The JSON value parsed from a text, for comparisons.
Xovnetclient::TJsonPtr ParseJson(const std::string& Text);
// The JSON text of a value with sorted keys, compact, so that two values compare as texts.
std::string CompactJson(const json_t* Value);
