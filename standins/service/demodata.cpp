// Demo data of the stand-in service. The notices are made up but read like the real thing: public
// tenders, investments, purchases and sales from all over Poland, with their organisers, deadlines and
// the HTML the service sends in its long texts. Dates count back from the service's time, so a demo run
// always finds notices of today and of the days before.
#include "demodata.h"

#include "dictionaries.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace {

// One search profile of the demo data; each row becomes a profile object under the account named
// by Login, and every offer and result row points back to a profile through its Id.
struct DemoProfile {
    uint32_t Id;
    // Must match an account that LoadDemoData adds, because the account is found by this login and
    // dereferenced without a check.
    const char* Login;
    const char* Name;
    const char* Pk;
    const char* Branch;
    // HTML text that goes unchanged into the profile's "criteria" member.
    const char* Cpv;
    const char* Criteria;
};

// One demo notice; OfferJson turns a row plus its position in Offers into the full JSON document,
// and the position decides the id, phone number, deadline, deposit and attachments.
struct DemoOffer {
    // Must equal the Id of a row in Profiles; ProfileOf falls back to the first profile for any
    // other value.
    uint32_t Profile;
    // Category code as CategoryName reads it; codes 1 and 2 make the notice a tender and fill the
    // tender-only members.
    int Category;
    const char* Subject;
    // Region code from 1 to 16, turned into text by RegionName.
    int Region;
    const char* City;
    // Empty for a city without a poviat of its own; the "locations" entry then writes "grodzki"
    // instead.
    const char* Poviat;
    const char* Street;
    const char* Organiser;
    // Used to build both the e-mail address and the web address of the organiser.
    const char* Domain;
    int Day; // days before today; 0 = today
};

// One demo result of a procedure; ResultJson turns it into a result document with the id taken
// from its position in Results.
struct DemoResult {
    uint32_t Profile;
    const char* Subject;
    int Region;
    const char* City;
    const char* Poviat;
    const char* Organiser;
    int Value; // zł; 0 for a cancelled procedure
    // nullptr selects the cancellation text in ResultJson instead of the winner and price text.
    const char* Winner;
    int RelatedOffer; // index into Offers, -1 for none
    int Day;
};

// The four profiles of the demo login come first and one profile of the second account follows;
// ProfileOf searches this table by Id.
const DemoProfile Profiles[] = {
    {101, DemoLogin, "Drogi i mosty – mazowieckie", "d6f1a9c2e4", "budownictwo drogowe", "45233140-2",
     "<p><strong>Kategorie:</strong> przetargi, inwestycje, zlecenia</p>\n"
     "<p><strong>Region:</strong> mazowieckie</p>\n"
     "<p><strong>Słowa kluczowe:</strong> droga, most, chodnik, nawierzchnia, rondo, oświetlenie uliczne</p>"},
    {102, DemoLogin, "Sprzęt medyczny", "8b3e27c0a1", "sprzęt medyczny", "33100000-1",
     "<p><strong>Kategorie:</strong> przetargi, inwestycje, kupno, dotacje</p>\n"
     "<p><strong>Region:</strong> cała Polska</p>\n"
     "<p><strong>Słowa kluczowe:</strong> USG, tomograf, ambulans, opatrunki, aparatura medyczna</p>"},
    {103, DemoLogin, "Informatyka i telekomunikacja", "f40c9d7b52", "informatyka", "48000000-8",
     "<p><strong>Kategorie:</strong> przetargi, inwestycje, zlecenia, dotacje</p>\n"
     "<p><strong>Region:</strong> cała Polska</p>\n"
     "<p><strong>Słowa kluczowe:</strong> komputery, oprogramowanie, światłowód, strona internetowa</p>"},
    {104, DemoLogin, "Nieruchomości – sprzedaż i dzierżawa", "1e9a5c3f70", "nieruchomości", "70120000-8",
     "<p><strong>Kategorie:</strong> sprzedaż, kupno, oferty handlowe, pozwolenia, przetargi</p>\n"
     "<p><strong>Region:</strong> cała Polska</p>\n"
     "<p><strong>Słowa kluczowe:</strong> działka, lokal użytkowy, hala, dzierżawa, "
     "<a href=\"https://ogloszenia.tavrino.example/pomoc/nieruchomosci\">pomoc</a></p>"},
    {201, "nowak", "Meble biurowe", "5c7d0e2b19", "meble", "39130000-2",
     "<p><strong>Kategorie:</strong> przetargi</p>\n<p><strong>Słowa kluczowe:</strong> meble, krzesła, biurka</p>"},
};

// Rows are grouped by profile with all rows of the demo login first, an order PublishDemoOffer
// depends on. A row's position is also its id through OfferId, and the clipboard in LoadDemoData
// and RelatedOffer in Results refer to rows by position. Inserting or moving a row therefore
// changes which notice they point at.
const DemoOffer Offers[] = {
    {101, 1, "Przebudowa drogi powiatowej nr 2214W na odcinku Mińsk Mazowiecki – Stojadła", 7, "Mińsk Mazowiecki",
     "miński", "ul. Kościuszki 3", "Zarząd Dróg Powiatowych w Mińsku Mazowieckim", "zdp-minsk.example", 0},
    {101, 1, "Remont nawierzchni ulic osiedlowych na Osiedlu Młodych w Piasecznie", 7, "Piaseczno", "piaseczyński",
     "ul. Kościuszki 5", "Gmina Piaseczno", "piaseczno.example", 0},
    {101, 2, "Budowa ścieżki rowerowej wzdłuż drogi wojewódzkiej nr 631 w Markach", 7, "Marki", "wołomiński",
     "al. Józefa Piłsudskiego 95", "Mazowiecki Zarząd Dróg Wojewódzkich w Warszawie", "mzdw.example", 1},
    {101, 1, "Zimowe utrzymanie dróg gminnych w sezonie 2026/2027", 7, "Łomianki", "warszawski zachodni",
     "ul. Warszawska 115", "Gmina Łomianki", "lomianki.example", 1},
    {101, 1, "Budowa ronda na skrzyżowaniu ul. Warszawskiej i ul. Słowackiego w Radomiu", 7, "Radom", "",
     "ul. Kilińskiego 30", "Miejski Zarząd Dróg i Komunikacji w Radomiu", "mzdik-radom.example", 2},
    {101, 1, "Modernizacja oświetlenia ulicznego w technologii LED na terenie gminy Jabłonna", 7, "Jabłonna",
     "legionowski", "ul. Modlińska 152", "Gmina Jabłonna", "jablonna.example", 3},
    {101, 2, "Przebudowa mostu na rzece Wkrze w miejscowości Pomiechówek", 7, "Pomiechówek", "nowodworski",
     "ul. Szkolna 1a", "Zarząd Dróg Powiatowych w Nowym Dworze Mazowieckim", "zdp-nowydwor.example", 4},
    {101, 1, "Wykonanie chodników i zatok autobusowych przy ul. Ks. Skargi w Ostrołęce", 7, "Ostrołęka", "",
     "pl. gen. J. Bema 1", "Miasto Ostrołęka", "ostroleka.example", 5},
    {101, 7, "Zlecę wykonanie dokumentacji projektowej przebudowy skrzyżowania w Płocku", 7, "Płock", "",
     "ul. Przemysłowa 18", "Zakład Gospodarki Komunalnej &quot;Eko-Dolina&quot; Sp. z o.o.", "eko-dolina.example", 6},

    {102, 1, "Dostawa aparatu USG z trzema głowicami dla Szpitala Powiatowego w Nowym Targu", 6, "Nowy Targ",
     "nowotarski", "ul. Szpitalna 14", "Podhalański Szpital Specjalistyczny w Nowym Targu", "szpitalnt.example", 0},
    {102, 1, "Zakup ambulansu typu C wraz z wyposażeniem medycznym", 12, "Katowice", "", "ul. Powstańców 52",
     "Wojewódzkie Pogotowie Ratunkowe w Katowicach", "wpr-katowice.example", 0},
    {102, 1, "Dostawa materiałów opatrunkowych i jednorazowego sprzętu medycznego", 5, "Łódź", "",
     "ul. Kopcińskiego 22", "Uniwersytecki Szpital Kliniczny w Łodzi", "usk-lodz.example", 1},
    {102, 2, "Zakup tomografu komputerowego 128-warstwowego wraz z adaptacją pomieszczeń", 1, "Wrocław", "",
     "ul. Borowska 213", "Uniwersytecki Szpital Kliniczny we Wrocławiu", "usk-wroclaw.example", 2},
    {102, 1, "Serwis i konserwacja aparatury medycznej w latach 2027–2028", 15, "Poznań", "", "ul. Szwajcarska 3",
     "Szpital Wojewódzki w Poznaniu", "szpital-poznan.example", 3},
    {102, 4, "Kupię używane łóżka rehabilitacyjne z materacami przeciwodleżynowymi", 3, "Lublin", "",
     "ul. Jaczewskiego 8", "Centrum Rehabilitacji &quot;Zdrowie&quot; Sp. z o.o.", "cr-zdrowie.example", 5},
    {102, 8, "Dotacja na zakup sprzętu do dializoterapii dla szpitali powiatowych", 9, "Rzeszów", "",
     "al. Łukasza Cieplińskiego 4", "Urząd Marszałkowski Województwa Podkarpackiego", "podkarpackie.example", 6},

    {103, 1, "Dostawa 120 komputerów przenośnych dla szkół podstawowych gminy Wieliczka", 6, "Wieliczka", "wielicki",
     "Rynek Górny 1", "Gmina Wieliczka", "wieliczka.example", 0},
    {103, 1, "Wdrożenie elektronicznego obiegu dokumentów w Urzędzie Miasta Lublin", 3, "Lublin", "",
     "pl. Króla Władysława Łokietka 1", "Gmina Lublin", "lublin.example", 1},
    {103, 7, "Świadczenie usług wsparcia technicznego systemu dziedzinowego podatków i opłat", 11, "Gdynia", "",
     "al. Marszałka Piłsudskiego 52/54", "Gmina Miasta Gdyni", "gdynia.example", 1},
    {103, 2, "Budowa sieci światłowodowej w gminie Kolno – etap II", 10, "Kolno", "kolneński",
     "ul. Wojska Polskiego 20", "Gmina Kolno", "kolno.example", 2},
    {103, 7, "Zlecę wykonanie strony internetowej z systemem rezerwacji dla biura podróży", 16, "Szczecin", "",
     "ul. Wały Chrobrego 4", "Biuro Podróży &quot;Bałtyk&quot;", "bp-baltyk.example", 4},
    {103, 8, "Dotacja na cyfryzację małych i średnich przedsiębiorstw – nabór 2026", 14, "Olsztyn", "",
     "ul. Emilii Plater 1", "Warmińsko-Mazurska Agencja Rozwoju Regionalnego", "wmarr.example", 6},

    {104, 5, "Sprzedaż nieruchomości gruntowej niezabudowanej o pow. 1,2 ha w Koninie", 15, "Konin", "",
     "pl. Wolności 1", "Miasto Konin", "konin.example", 0},
    {104, 5, "Przetarg ustny nieograniczony na sprzedaż lokalu użytkowego przy ul. Długiej w Gdańsku", 11, "Gdańsk", "",
     "ul. Nowe Ogrody 8/12", "Gdańskie Nieruchomości", "gn.example", 1},
    {104, 4, "Kupię halę magazynową o powierzchni 2000–3000 m² w okolicach Poznania", 15, "Swarzędz", "poznański",
     "ul. Rynek 1", "Logistyka Wielkopolska Sp. z o.o.", "logistyka-wlkp.example", 2},
    {104, 2, "Rewitalizacja kamienic przy Starym Rynku w Bydgoszczy", 2, "Bydgoszcz", "", "ul. Jezuicka 1",
     "Miasto Bydgoszcz", "bydgoszcz.example", 2},
    {104, 3, "Dzierżawa powierzchni biurowej klasy A w centrum Katowic", 12, "Katowice", "", "ul. Chorzowska 50",
     "Silesia Office Park Sp. z o.o.", "silesia-office.example", 3},
    {104, 1, "Rozbiórka budynku gospodarczego przy ul. Ozimskiej w Opolu", 8, "Opole", "", "Rynek 1", "Miasto Opole",
     "opole.example", 3},
    {104, 9, "Pozwolenie na budowę budynku mieszkalnego wielorodzinnego z garażem podziemnym", 9, "Rzeszów", "",
     "ul. Grunwaldzka 15", "Prezydent Miasta Rzeszowa", "rzeszow.example", 4},
    {104, 5, "Sprzedaż samochodów służbowych wycofanych z eksploatacji", 13, "Kielce", "", "al. IX Wieków Kielc 3",
     "Świętokrzyski Urząd Wojewódzki w Kielcach", "kielce-uw.example", 5},
    {104, 5, "Sprzedaż działki budowlanej w Zielonej Górze – osiedle Zacisze", 4, "Zielona Góra", "", "ul. Podgórna 22",
     "Miasto Zielona Góra", "zielona-gora.example", 6},

    {201, 1, "Dostawa mebli biurowych do siedziby Starostwa Powiatowego w Kołobrzegu", 16, "Kołobrzeg", "kołobrzeski",
     "ul. Armii Krajowej 5", "Starostwo Powiatowe w Kołobrzegu", "kolobrzeg-powiat.example", 0},
    {201, 1, "Dostawa krzeseł obrotowych i biurek dla Urzędu Gminy Dobrzeń Wielki", 8, "Dobrzeń Wielki", "opolski",
     "ul. Namysłowska 44", "Gmina Dobrzeń Wielki", "dobrzen.example", 1},
};

// RelatedOffer values 0 and 11 point at offers of the same organiser. Row 1 has Value 0 and no
// winner, so it is the cancelled procedure.
const DemoResult Results[] = {
    {101, "Przebudowa ulicy Długiej w Wołominie – wybór najkorzystniejszej oferty", 7, "Wołomin", "wołomiński",
     "Gmina Wołomin", 3486520, "Drogbud Mazowsze Sp. z o.o. z Siedlec", -1, 0},
    {101, "Remont drogi gminnej w miejscowości Zalesie Górne – unieważnienie postępowania", 7, "Zalesie Górne",
     "piaseczyński", "Gmina Piaseczno", 0, nullptr, -1, 2},
    {101, "Budowa chodnika w ciągu drogi powiatowej nr 2214W – wybór oferty", 7, "Mińsk Mazowiecki", "miński",
     "Zarząd Dróg Powiatowych w Mińsku Mazowieckim", 912400, "Przedsiębiorstwo Robót Drogowych &quot;Trakt&quot;", 0,
     4},
    {102, "Dostawa defibrylatorów AED – wybór najkorzystniejszej oferty", 12, "Katowice", "",
     "Wojewódzkie Pogotowie Ratunkowe w Katowicach", 245000, "MedTech Polska S.A. z Krakowa", -1, 1},
    {102, "Dostawa respiratorów transportowych – informacja o wyniku postępowania", 5, "Łódź", "",
     "Uniwersytecki Szpital Kliniczny w Łodzi", 612300, "Aparatura Medyczna Sp. z o.o. z Gdańska", 11, 3},
    {103, "Dostawa serwerów i macierzy dyskowej – wybór najkorzystniejszej oferty", 11, "Gdynia", "",
     "Gmina Miasta Gdyni", 1285000, "Infosystem Pomorze Sp. z o.o.", -1, 0},
    {103, "Usługa hostingu systemów informatycznych – wybór oferty", 7, "Warszawa", "",
     "Centrum Usług Wspólnych m.st. Warszawy", 198000, "Chmura24 Sp. z o.o.", -1, 5},
    {104, "Sprzedaż lokalu mieszkalnego przy ul. Mickiewicza w Toruniu – informacja o wyniku przetargu", 2, "Toruń", "",
     "Gmina Miasta Toruń", 412000, "osoba fizyczna", -1, 1},
    {104, "Dzierżawa gruntu rolnego w gminie Kórnik – wynik przetargu", 15, "Kórnik", "poznański", "Gmina Kórnik",
     18500, "Gospodarstwo Rolne Jan Kowalczyk", -1, 4},
};

// Seconds in a day; all date arithmetic here works in seconds since the epoch.
constexpr int64_t Day = 24 * 60 * 60;
// Base of every notice, result and attachment URL built below.
constexpr const char* Site = "https://ogloszenia.tavrino.example";

// Ids follow from the position alone, so the same table always gives the same ids. Index 0 gives
// 4620100 and index 1 gives 4620117.
uint32_t OfferId(size_t Index) {
    return 4620100 + static_cast<uint32_t>(Index) * 17;
}
// Same scheme as OfferId for results: index 0 gives 871200 and index 1 gives 871223.
uint32_t ResultId(size_t Index) {
    return 871200 + static_cast<uint32_t>(Index) * 23;
}

// Formats in UTC through gmtime_r, which matches the midnight arithmetic below; that arithmetic
// also cuts Now at a multiple of a day.
std::string DateText(int64_t Time, const char* Format) {
    time_t T = static_cast<time_t>(Time);
    tm Parts{};
    gmtime_r(&T, &Parts);
    // Enough for the formats used here, "%Y" and "%d.%m.%Y".
    char Buffer[32];
    strftime(Buffer, sizeof Buffer, Format, &Parts);
    return Buffer;
}

// Writes a whole amount in Polish style. 3486520 becomes "3 486 520,00 zł", and 0 becomes "0,00
// zł".
std::string Money(int Value) {
    std::string Digits = std::to_string(Value);
    std::string Out;
    for (size_t I = 0; I < Digits.size(); ++I) {
        // A blank goes before a digit when the count of digits left is a multiple of three. For
        // "3486520" (7 digits) that happens at I=1 (6 left) and I=4 (3 left).
        if (I && (Digits.size() - I) % 3 == 0)
            Out += ' ';
        Out += Digits[I];
    }
    return Out + ",00 zł";
}

// When a notice of Day days ago was published: today's spread over the hours gone by, older ones over
// office hours, so that none lies in the future.
int64_t PublishedAt(int64_t Now, int DaysAgo, size_t Index) {
    // Start of the current UTC day.
    const int64_t Midnight = Now - Now % Day;
    if (DaysAgo == 0)
        return Midnight + (Now - Midnight) * static_cast<int64_t>(Index % 9 + 1) / 10;
    // Hour 7 plus Index*5 % 11 (7 to 17), minute Index*13 % 60. Index 3 gives 7+4 = 11 and 39,
    // i.e. 11:39 on that earlier day.
    return Midnight - DaysAgo * Day + (7 + static_cast<int64_t>(Index * 5 % 11)) * 3600 +
           static_cast<int64_t>(Index * 13 % 60) * 60;
}

// Shorthand for storing a std::string as a new JSON string member.
void Set(json_t* Object, const char* Key, const std::string& Value) {
    json_object_set_new(Object, Key, json_string(Value.c_str()));
}

// Returns a new array whose reference the caller hands to json_object_set_new. Tenders get a
// specification and an offer form, other notices a single notice PDF.
json_t* Attachments(const std::string& Base, bool Tender) {
    json_t* List = json_array();
    if (Tender) {
        json_array_append_new(List, json_pack("{s:s, s:s}", "url", (Base + "/swz.pdf").c_str(), "name",
                                              "Specyfikacja Warunków Zamówienia.pdf"));
        json_array_append_new(List, json_pack("{s:s, s:s}", "url", (Base + "/formularz-ofertowy.docx").c_str(), "name",
                                              "Formularz ofertowy.docx"));
    } else {
        json_array_append_new(
            List, json_pack("{s:s, s:s}", "url", (Base + "/ogloszenie.pdf").c_str(), "name", "Ogłoszenie.pdf"));
    }
    return List;
}

// Everything that varies between notices is derived from Index and Now only, so the same row,
// index and Now always give the same object.
JsonPtr OfferJson(const DemoOffer& O, const DemoProfile& P, size_t Index, int64_t Now) {
    const uint32_t Id = OfferId(Index);
    const int64_t Added = PublishedAt(Now, O.Day, Index);
    const int64_t Midnight = Now - Now % Day;
    // Days from today's midnight are 14 + Index % 10 - O.Day, at 10:00 UTC. Index 4 with Day 2
    // gives 16 days ahead. With the table's days 0 to 6 the deadline is at least 8 days after
    // today's midnight.
    const int64_t Deadline = Midnight + (14 + static_cast<int64_t>(Index % 10) - O.Day) * Day + 10 * 3600;
    const bool Tender = O.Category == 1 || O.Category == 2;
    const std::string Year = DateText(Now, "%Y");
    const std::string DeadlineText = DateText(Deadline, "%d.%m.%Y");
    // Index 0 gives "+48 22 600 10 20"; each group moves by its own step as Index grows.
    const std::string Phone = "+48 " + std::to_string(22 + Index % 70) + " " + std::to_string(600 + Index * 7 % 300) +
                              " " + std::to_string(10 + Index % 89) + " " + std::to_string(20 + Index * 3 % 79);
    // Index 0 gives "ZP.272.11." followed by the current year.
    const std::string DocumentNo = "ZP.272." + std::to_string(Index + 11) + "." + Year;

    JsonPtr J(json_object());
    json_object_set_new(J.get(), "id", json_integer(Id));
    json_object_set_new(J.get(), "category", json_integer(O.Category));
    Set(J.get(), "subject", O.Subject);
    json_object_set_new(J.get(), "submission_deadline", json_integer(Deadline));
    Set(J.get(), "region", RegionName(O.Region));
    json_object_set_new(J.get(), "added_on", json_integer(Added));
    Set(J.get(), "url", std::string(Site) + "/oferta/" + std::to_string(Id));
    Set(J.get(), "category_fullname", CategoryName(O.Category) + " – " + P.Branch);
    Set(J.get(), "scope_name", Tender ? "zamówienie publiczne – tryb podstawowy" : "ogłoszenie");
    Set(J.get(), "city", O.City);
    Set(J.get(), "organiser", O.Organiser);
    Set(J.get(), "phone", Phone);
    Set(J.get(), "email", std::string("sekretariat@") + O.Domain);
    Set(J.get(), "www", std::string("https://www.") + O.Domain);
    // The deposit is 5000 plus 2500 for each step of Index % 7. Index 3 gives "Wadium w wysokości
    // 12 500,00 zł".
    Set(J.get(), "deposit_say", Tender ? "Wadium w wysokości " + Money(5000 + static_cast<int>(Index % 7) * 2500) : "");
    Set(J.get(), "cpv_code", Tender ? P.Cpv : "");
    Set(J.get(), "document_no", Tender ? DocumentNo : "");
    Set(J.get(), "opening",
        Tender ? "<p>Otwarcie ofert nastąpi w dniu " + DeadlineText +
                     " o godz. 10:30 za pośrednictwem platformy "
                     "zakupowej zamawiającego.</p>"
               : "");
    // The same number 512300 + Index*41 reappears in original_content_url, so the two members
    // agree.
    Set(J.get(), "origin", Tender ? "ogłoszenie nr " + Year + "/BZP " + std::to_string(512300 + Index * 41) : "");
    Set(J.get(), "subject_description",
        std::string("<p>Przedmiotem ogłoszenia jest: <strong>") + O.Subject +
            "</strong>.</p>\n<ul>\n<li>branża: " + P.Branch + "</li>\n<li>miejsce: " + O.City + "</li>\n</ul>");
    Set(J.get(), "specification",
        Tender ? "<p>Szczegółowy opis przedmiotu zamówienia zawiera załącznik nr 1 do SWZ.</p>" : "");
    // The 10:00 in the text matches the hour added to Deadline above.
    Set(J.get(), "place_and_deadline",
        "<p>Oferty należy składać do dnia " + DeadlineText + " do godz. 10:00" +
            (Tender ? " za pośrednictwem platformy zakupowej.</p>" : " w siedzibie ogłaszającego.</p>"));
    // The completion date is 30 September of the year after Now's year.
    Set(J.get(), "implementation",
        std::string("<p>") + O.City + ", termin realizacji: do 30.09." + std::to_string(std::stoi(Year) + 1) +
            " r.</p>");
    Set(J.get(), "requirements",
        Tender ? "<p>O zamówienie mogą ubiegać się wykonawcy, którzy wykażą należyte wykonanie co najmniej dwóch "
                 "podobnych zamówień w okresie ostatnich 5 lat.</p>"
               : "");
    // Only every third index gets the note on partial offers.
    Set(J.get(), "comments", Index % 3 == 0 ? "<p>Zamawiający nie dopuszcza składania ofert częściowych.</p>" : "");
    Set(J.get(), "contact", "<p>Osoba do kontaktu: Anna Wiśniewska, tel. " + Phone + "</p>");
    Set(J.get(), "country", "Polska");
    Set(J.get(), "poviat", O.Poviat);
    Set(J.get(), "street", O.Street);
    Set(J.get(), "source", Tender ? "Biuletyn Zamówień Publicznych" : "strona internetowa ogłaszającego");
    Set(J.get(), "original_content_url",
        Tender ? "https://bzp.example/ogloszenie/" + Year + "-BZP-" + std::to_string(512300 + Index * 41) : "");
    json_t* Locations = json_array();
    // Only indices with Index % 3 == 2 get a location entry; the others get an empty array.
    if (Index % 3 == 2)
        json_array_append_new(Locations, json_pack("{s:s, s:s}", "region", RegionName(O.Region).c_str(), "poviat",
                                                   O.Poviat[0] ? O.Poviat : "grodzki"));
    json_object_set_new(J.get(), "locations", Locations);
    Set(J.get(), "branches", P.Branch);
    // Even indices get attachments under the notice id, odd ones an empty array.
    json_object_set_new(J.get(), "attachments",
                        Index % 2 == 0 ? Attachments(std::string(Site) + "/zalaczniki/" + std::to_string(Id), Tender)
                                       : json_array());
    return J;
}

// Builds a result document the same way OfferJson builds a notice: id from the position, links to
// the related offer through OfferId, and variation from Index.
JsonPtr ResultJson(const DemoResult& R, const DemoProfile& P, size_t Index, int64_t Now) {
    const uint32_t Id = ResultId(Index);
    JsonPtr J(json_object());
    json_object_set_new(J.get(), "id", json_integer(Id));
    Set(J.get(), "subject", R.Subject);
    Set(J.get(), "region", RegionName(R.Region));
    // Index + 4 shifts the hour pattern of PublishedAt, so a result does not share its publication
    // time with the offer of the same index. Result 0, dated today, gets 5/10 of the time since
    // midnight.
    json_object_set_new(J.get(), "added_on", json_integer(PublishedAt(Now, R.Day, Index + 4)));
    Set(J.get(), "url", std::string(Site) + "/wynik/" + std::to_string(Id));
    Set(J.get(), "address", std::string(R.City) + ", " + RegionName(R.Region));
    Set(J.get(), "organiser", R.Organiser);
    Set(J.get(), "cpv_code", P.Cpv);
    json_object_set_new(J.get(), "value", json_integer(R.Value));
    // With a winner, the count of submitted offers is 2 + Index % 5, from 2 to 6.
    Set(J.get(), "result",
        R.Winner ? "<p>Wybrano ofertę złożoną przez: <strong>" + std::string(R.Winner) + "</strong>.</p>\n<p>Cena: " +
                       Money(R.Value) + " brutto. Liczba złożonych ofert: " + std::to_string(2 + Index % 5) + ".</p>"
                 : "<p>Postępowanie unieważniono, ponieważ cena najkorzystniejszej oferty przewyższa kwotę, którą "
                   "zamawiający zamierza przeznaczyć na sfinansowanie zamówienia.</p>");
    Set(J.get(), "poviat", R.Poviat);
    Set(J.get(), "original_content_url",
        "https://bzp.example/wynik/" + DateText(Now, "%Y") + "-BZP-" + std::to_string(733100 + Index * 29));
    // Without a related offer, offer_id is 0 and offer_url is empty.
    const bool Related = R.RelatedOffer >= 0;
    json_object_set_new(J.get(), "offer_id", json_integer(Related ? OfferId(R.RelatedOffer) : 0));
    Set(J.get(), "offer_url", Related ? std::string(Site) + "/oferta/" + std::to_string(OfferId(R.RelatedOffer)) : "");
    Set(J.get(), "branches", P.Branch);
    // The "w" in the path keeps result attachment URLs apart from those of offers.
    json_object_set_new(J.get(), "attachments",
                        Index % 2 == 0 ? Attachments(std::string(Site) + "/zalaczniki/w" + std::to_string(Id), false)
                                       : json_array());
    return J;
}

// Every Profile value in the Offers and Results tables is listed in Profiles, so the fallback to
// the first row is not reached by these tables.
const DemoProfile& ProfileOf(uint32_t Id) {
    for (const DemoProfile& P : Profiles)
        if (P.Id == Id)
            return P;
    return Profiles[0];
}

} // namespace

// Order matters: accounts, then profiles, then documents, because each step dereferences what the
// one before created, without a check.
void LoadDemoData(ServiceData& Data, int64_t Now) {
    Data.AddAccount(DemoLogin, DemoPassword);
    Data.AddAccount("nowak", "nowak123");
    for (const DemoProfile& P : Profiles) {
        JsonPtr Json(json_pack("{s:i, s:s, s:s, s:[s, s], s:s}", "id", static_cast<int>(P.Id), "name", P.Name, "pk",
                               P.Pk, "fields", "subject", "region", "criteria", P.Criteria));
        // Each profile goes to the account found by its Login; a login with no account would be
        // dereferenced as null.
        Data.PutProfile(*Data.FindAccount(P.Login), std::move(Json));
    }
    // The loop index is the table position, so the stored id is OfferId(I), which the clipboard
    // below relies on.
    for (size_t I = 0; I < std::size(Offers); ++I) {
        const DemoProfile& P = ProfileOf(Offers[I].Profile);
        Data.PutDocument(DocumentKind::Offer, *Data.FindAccount(P.Login)->FindProfile(P.Id),
                         OfferJson(Offers[I], P, I, Now), Now);
    }
    for (size_t I = 0; I < std::size(Results); ++I) {
        const DemoProfile& P = ProfileOf(Results[I].Profile);
        Data.PutDocument(DocumentKind::Result, *Data.FindAccount(P.Login)->FindProfile(P.Id),
                         ResultJson(Results[I], P, I, Now), Now);
    }
    // Positions 1, 9 and 23 are the second mazowieckie road notice, the ultrasound delivery and
    // the Gdańsk premises sale; ResultId(0) is the first result, kept with an empty note.
    Data.FindAccount(DemoLogin)->Clipboard = {
        {OfferId(1), "offer", "Zapytać o wadium – termin wniesienia do piątku.\r\nKontakt: p. Nowak, wew. 214"},
        {OfferId(9), "offer", "Sprawdzić wymagania dotyczące głowic (konweksowa, liniowa, sektorowa)."},
        {ResultId(0), "result", ""},
        {OfferId(23), "offer", "Oględziny lokalu możliwe po uzgodnieniu terminu z administratorem."},
    };
    // Position 32 is the first row of profile 201, the only account other than the demo one.
    Data.FindAccount("nowak")->Clipboard = {{OfferId(32), "offer", "Porównać z ofertą z zeszłego roku."}};
    Data.Update = {"", "1.3.0.22004", "NV130VOX22", "https://pobierz.tavrino.example/tavrino-1.3-setup.exe",
                   "https://pobierz.tavrino.example/tavrino-1.3-setup.exe.md5"};
}

uint32_t PublishDemoOffer(ServiceData& Data, int64_t Now, uint32_t Sequence) {
    // Only the demo account's offers, so that the new notice lands in the account a demo run signs in with.
    size_t Demo = 0;
    // Counts the leading rows whose profile belongs to the demo login and stops at the first other
    // one; with the table shown that is 32 rows.
    while (Demo < std::size(Offers) && std::string(ProfileOf(Offers[Demo].Profile).Login) == DemoLogin)
        ++Demo;
    // Sequence wraps around those rows: with 32 of them, Sequence 33 repeats row 1.
    const size_t Index = Sequence % Demo;
    DemoOffer Fresh = Offers[Index];
    // Dating the copy today gives a deadline 14 + Index % 10 days from today's midnight.
    Fresh.Day = 0;
    const DemoProfile& P = ProfileOf(Fresh.Profile);
    ServiceAccount* Account = Data.FindAccount(P.Login);
    ServiceProfile* Profile = Account ? Account->FindProfile(P.Id) : nullptr;
    // No account or profile for the row means nothing is published and 0 is returned.
    if (!Profile)
        return 0;
    JsonPtr Json = OfferJson(Fresh, P, Index, Now);
    // New ids start at 5100000 and grow with Sequence, one per call.
    const uint32_t Id = 5100000 + Sequence;
    json_object_set_new(Json.get(), "id", json_integer(Id));
    // added_on is exactly Now rather than the spread time PublishedAt would give for day 0.
    json_object_set_new(Json.get(), "added_on", json_integer(Now));
    Set(Json.get(), "url", std::string(Site) + "/oferta/" + std::to_string(Id));
    // 0 when the service does not store the document.
    return Data.PutDocument(DocumentKind::Offer, *Profile, std::move(Json), Now) ? Id : 0;
}
