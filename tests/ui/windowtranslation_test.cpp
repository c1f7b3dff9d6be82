// Window translation through the built translation library: windows are found by the class name of
// their base, texts go in by component name, frames inside windows are reached, unnamed components
// are skipped, "@" texts become hints, and the hooks run once each around the texts.
#include "baseform.h"
#include "replacecontrol.h"
#include "wordhall.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// The exports the tests call, resolved from the library the program ships.
struct TWordhall {
    // Each field holds one export's address, typed from the header's declaration so a call through
    // it checks its arguments as a direct call would. dlsym gives null for a name the library
    // lacks, and that field then stays null.
    decltype(&WHL_SetAppObject) SetAppObject;
    decltype(&WHL_CreateNewShell) CreateNewShell;
    decltype(&WHL_ActivateShell) ActivateShell;
    decltype(&WHL_LoadShell) LoadShell;
    decltype(&WHL_UpdateAll) UpdateAll;
    decltype(&WHL_UpdateMe) UpdateMe;
    decltype(&WHL_UpdateMeRes) UpdateMeRes;
    decltype(&WHL_SetResourceModule) SetResourceModule;
};

// The static is initialised on the first call only, so every test shares one handle and one table.
// RTLD_NOW resolves all the library's symbols at open, so unresolved references fail here instead
// of in the middle of a test. On failure the result is null and SetUp reports dlerror. The handle
// is never closed and the table never freed, so the pointers stay valid for the whole run.
TWordhall* Library() {
    static TWordhall* library = [] {
        void* handle = dlopen(TAVRINO_BIN_DIR "/libwordhall.so", RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return static_cast<TWordhall*>(nullptr);
        auto* w = new TWordhall;
        w->SetAppObject = reinterpret_cast<decltype(&WHL_SetAppObject)>(dlsym(handle, "WHL_SetAppObject"));
        w->CreateNewShell = reinterpret_cast<decltype(&WHL_CreateNewShell)>(dlsym(handle, "WHL_CreateNewShell"));
        w->ActivateShell = reinterpret_cast<decltype(&WHL_ActivateShell)>(dlsym(handle, "WHL_ActivateShell"));
        w->LoadShell = reinterpret_cast<decltype(&WHL_LoadShell)>(dlsym(handle, "WHL_LoadShell"));
        w->UpdateAll = reinterpret_cast<decltype(&WHL_UpdateAll)>(dlsym(handle, "WHL_UpdateAll"));
        w->UpdateMe = reinterpret_cast<decltype(&WHL_UpdateMe)>(dlsym(handle, "WHL_UpdateMe"));
        w->UpdateMeRes = reinterpret_cast<decltype(&WHL_UpdateMeRes)>(dlsym(handle, "WHL_UpdateMeRes"));
        w->SetResourceModule =
            reinterpret_cast<decltype(&WHL_SetResourceModule)>(dlsym(handle, "WHL_SetResourceModule"));
        return w;
    }();
    return library;
}

// Window sections are keyed by component name, and the window's own key gives its title.
// "[testwnd]" differs in case from the window's name "TestWnd". ";" separates the parts of a list.
// "%%%%" tests how runs of "%" are shown. PLAINWND is a section for a window that lacks the base
// class, so finding a section is not enough on its own.
const char* const ShellText = "[HEAD]\r\n"
                              "Symbol=PL\r\n"
                              "Name=Polski\r\n"
                              "\r\n"
                              "[testwnd]\r\n"
                              "TestWnd=Okno testowe\r\n"
                              "LTitle=Tytu\xc5\x82\r\n"
                              "LPercent=100%\r\n"
                              "BOK=Zapisz\r\n"
                              "SBRefresh=@Od\xc5\x9bwie\xc5\xbc\r\n"
                              "CBKind=Jeden;Dwa;\r\n"
                              "LVList=Kol1;Kol2;Kol3;\r\n"
                              "EName=Jan\r\n"
                              "LInner=Z ramki\r\n"
                              "popAction=@nic\r\n"
                              "popPlain=Zwyk\xc5\x82y\r\n"
                              "LFour=%%%%\r\n"
                              "GBGroup=Grupa\r\n"
                              "TSPage=Strona\r\n"
                              "SDSave=Zapisz jako\r\n"
                              "MNote=Notatka\r\n"
                              "CBCheck=Zaznacz\r\n"
                              "SubMenu=Podmenu\r\n"
                              "\r\n"
                              "[EditMenu]\r\n"
                              "FCopy=Kopiuj\r\n"
                              "\r\n"
                              "[PLAINWND]\r\n"
                              "PlainWnd=Nie dla mnie\r\n";

} // namespace

// The library's own edit menu is recognised by its class name, like the windows.
class TEditMenu : public QMenu {
    Q_OBJECT

public:
    using QMenu::QMenu;
};

namespace {

// A window of the program: records its hooks and what the label showed at each.
class TTestWnd : public TBaseForm {
public:
    // Owner goes straight to TBaseForm; BuildWindow passes the fixture's App.
    explicit TTestWnd(QObject* Owner) : TBaseForm(Owner) {}
    // The hooks record what Watched shows at each call. The expected log has the label
    // untranslated before and translated after, which is how the tests prove that the hooks run
    // once each and around the texts. Watched must point to a live label before any translation
    // runs.
    void OnBeforeShellLoad() override { Log.push_back("before:" + Watched->text().toStdString()); }
    void OnShellLoaded() override { Log.push_back("after:" + Watched->text().toStdString()); }
    std::vector<std::string> Log;
    QLabel* Watched = nullptr;
};

class WindowTranslation : public ::testing::Test {
protected:
    void SetUp() override {
        W = Library();
        // dlerror gives the reason the library did not load. The ASSERT ends SetUp, so the test
        // body is skipped.
        ASSERT_NE(W, nullptr) << dlerror();
        ASSERT_TRUE(Dir.isValid());
        const QString path = Dir.filePath("test.lng");
        QFile file(path);
        // The bytes are written unchanged, so the CRLF line ends and the UTF-8 text reach the
        // library as they appear in ShellText.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ShellText);
        file.close();
        // Loaded before the application object is handed over, so the load itself translates nothing.
        W->SetAppObject(nullptr);
        // A fresh shell is made active just before LoadShell, so each test loads into its own
        // shell.
        W->ActivateShell(W->CreateNewShell());
        // The QByteArray temporary lives to the end of the full expression, so constData stays
        // valid for the call.
        ASSERT_TRUE(W->LoadShell(path.toLocal8Bit().constData()));
        BuildWindow();
    }
    // The application object is cleared first, so the library keeps no pointer to App, which is
    // destroyed with the fixture. Deleting Wnd also deletes every widget built into it.
    void TearDown() override {
        if (W)
            W->SetAppObject(nullptr);
        delete Wnd;
    }

    void BuildWindow() {
        Wnd = new TTestWnd(&App);
        Wnd->setObjectName("TestWnd");
        Wnd->setWindowTitle("layout title");
        // Each widget gets its parent before its name. The helper returns a plain QWidget*, which
        // is why each use casts back.
        auto add = [](QWidget* w, const char* name, QWidget* parent) {
            w->setParent(parent);
            w->setObjectName(name);
            return w;
        };
        auto* content = add(new QWidget, "FormContent", Wnd);
        Title = static_cast<QLabel*>(add(new QLabel("layout"), "LTitle", content));
        Percent = static_cast<QLabel*>(add(new QLabel("layout"), "LPercent", content));
        Unnamed = new QLabel("unnamed", content);
        Ok = static_cast<QPushButton*>(add(new QPushButton("OK"), "BOK", content));
        Refresh = static_cast<QToolButton*>(add(new QToolButton, "SBRefresh", content));
        Refresh->setText("R");
        Kind = static_cast<QComboBox*>(add(new QComboBox, "CBKind", content));
        Kind->addItems({"one", "two", "three"});
        // The selection is set to 1 so that a test can see it survive the item texts changing.
        Kind->setCurrentIndex(1);
        List = static_cast<QTableView*>(add(new QTableView, "LVList", content));
        // The model has two columns while the file gives three parts, so a test can check that no
        // column is added.
        auto* model = new QStandardItemModel(0, 2, List);
        model->setHorizontalHeaderLabels({"c1", "c2"});
        List->setModel(model);
        Name = static_cast<QLineEdit*>(add(new QLineEdit("typed"), "EName", content));
        // A frame inside the window owns its own components; they are looked up in the window's section.
        auto* frame = add(new QWidget, "InnerFrame", content);
        Inner = static_cast<QLabel*>(add(new QLabel("layout"), "LInner", frame));
        Action = new QAction("action", Wnd);
        Action->setObjectName("popAction");
        // The hooks watch Title, whose key is LTitle.
        Wnd->Watched = Title;
    }

    TWordhall* W = nullptr;
    QTemporaryDir Dir;
    QObject App;
    TTestWnd* Wnd = nullptr;
    // These members are owned through Qt parentage under Wnd and dangle once TearDown deletes it.
    QLabel *Title, *Percent, *Unnamed, *Inner;
    QPushButton* Ok;
    QToolButton* Refresh;
    QComboBox* Kind;
    QTableView* List;
    QLineEdit* Name;
    QAction* Action;
};

TEST_F(WindowTranslation, UpdateAllTranslatesTheWindowAndWhatItsFramesOwn) {
    // The application object is handed over only now, so nothing was translated before this call.
    W->SetAppObject(&App);
    // UpdateAll returns the number of the application object's owned components it looked at. Here
    // that is only Wnd.
    EXPECT_EQ(W->UpdateAll(), 1u);
    EXPECT_EQ(Wnd->windowTitle(), "Okno testowe");
    EXPECT_EQ(Title->text(), QString::fromUtf8("Tytuł"));
    // The single "%" of "100%" stays as it is.
    EXPECT_EQ(Percent->text(), "100%");
    EXPECT_EQ(Ok->text(), "Zapisz");
    EXPECT_EQ(Inner->text(), "Z ramki");
    EXPECT_EQ(Name->text(), "Jan");
    // A component without an object name has no key, so it keeps its text.
    EXPECT_EQ(Unnamed->text(), "unnamed");
    // "@" goes to the hint, not the caption; a menu item gets nothing.
    EXPECT_EQ(Refresh->text(), "R");
    EXPECT_EQ(Refresh->toolTip(), QString::fromUtf8("Odśwież"));
    // The file gives "@nic" for popAction, yet the action's text stays unchanged.
    EXPECT_EQ(Action->text(), "action");
    // Lists: the parts fill existing entries only, and the selection stays.
    EXPECT_EQ(Kind->itemText(0), "Jeden");
    EXPECT_EQ(Kind->itemText(1), "Dwa");
    // CBKind gives two parts, so the third item keeps its own text.
    EXPECT_EQ(Kind->itemText(2), "three");
    EXPECT_EQ(Kind->currentIndex(), 1);
    EXPECT_EQ(List->model()->headerData(0, Qt::Horizontal).toString(), "Kol1");
    EXPECT_EQ(List->model()->headerData(1, Qt::Horizontal).toString(), "Kol2");
    // LVList gives three parts, but the column count stays 2.
    EXPECT_EQ(List->model()->columnCount(), 2);
    // The hooks ran once each, around the texts.
    EXPECT_EQ(Wnd->Log, (std::vector<std::string>{"before:layout", "after:Tytuł"}));
}

// UpdateMe translates one window without the application object. The components are created after
// the load, so they are found when the translation runs.
TEST_F(WindowTranslation, EachKindOfControlTakesTheTextInItsOwnProperty) {
    auto* content = Wnd->findChild<QWidget*>("FormContent");
    auto named = [](auto* object, const char* name) {
        object->setObjectName(name);
        return object;
    };
    auto* plain = named(new QAction("plain", Wnd), "popPlain");
    auto* four = named(new QLabel("layout", content), "LFour");
    auto* group = named(new QGroupBox("layout", content), "GBGroup");
    auto* tabs = new QTabWidget(content);
    // The page is made without a parent; addTab reparents it, which places it inside the window,
    // and its name keys the tab's caption.
    auto* page = named(new QWidget, "TSPage");
    tabs->addTab(page, "layout");
    // The file dialog is its own top-level window, reached only as a child object of Wnd.
    auto* save = named(new QFileDialog(Wnd), "SDSave");
    save->setAcceptMode(QFileDialog::AcceptSave);
    save->setWindowTitle("layout");
    auto* memo = named(new QPlainTextEdit("layout", content), "MNote");
    auto* check = named(new QCheckBox("layout", content), "CBCheck");
    auto* menu = named(new QMenu("layout", Wnd), "SubMenu");

    ASSERT_TRUE(W->UpdateMe(Wnd));

    EXPECT_EQ(plain->text(), QString::fromUtf8("Zwykły"));
    // Any run of "%" signs shows as one.
    EXPECT_EQ(four->text(), "%");
    EXPECT_EQ(group->title(), "Grupa");
    EXPECT_EQ(tabs->tabText(0), "Strona");
    EXPECT_EQ(save->windowTitle(), "Zapisz jako");
    EXPECT_EQ(memo->toPlainText(), "Notatka");
    EXPECT_EQ(check->text(), "Zaznacz");
    EXPECT_EQ(menu->title(), "Podmenu");
}

// PlainWnd has a section but no TBaseForm base, and OtherWnd has the base but no section. Both
// count, so the result is 3, yet neither is translated and neither runs hooks. After plain is
// deleted the count drops to 2, so a deleted component is no longer counted.
TEST_F(WindowTranslation, UpdateAllCountsOwnedComponentsAndSkipsWindowsWithoutSectionOrBase) {
    auto* plain = new QWidget;
    plain->setObjectName("PlainWnd");
    plain->setWindowTitle("plain");
    AddOwnedComponent(&App, plain);
    TTestWnd other(&App);
    other.setObjectName("OtherWnd");
    QLabel otherLabel("x");
    other.Watched = &otherLabel;
    W->SetAppObject(&App);
    EXPECT_EQ(W->UpdateAll(), 3u);
    EXPECT_EQ(plain->windowTitle(), "plain");
    EXPECT_TRUE(other.Log.empty());
    // Wnd's two hooks ran once in this one UpdateAll.
    EXPECT_EQ(Wnd->Log.size(), 2u);
    delete plain;
    EXPECT_EQ(W->UpdateAll(), 2u);
}

TEST_F(WindowTranslation, UpdateAllTranslatesAnEditMenuWithoutHooks) {
    TEditMenu menu;
    menu.setObjectName("EditMenu");
    QAction* copy = menu.addAction("Copy");
    copy->setObjectName("FCopy");
    AddOwnedComponent(&App, &menu);
    W->SetAppObject(&App);
    // The count of 2 is the menu plus Wnd. The menu is found by its TEditMenu class and its
    // EditMenu section, and it has no hooks.
    EXPECT_EQ(W->UpdateAll(), 2u);
    EXPECT_EQ(copy->text(), "Kopiuj");
}

TEST_F(WindowTranslation, UpdateMeFindsTheSectionWhateverItsCase) {
    // The section is "[testwnd]" while the window is named "TestWnd", and the two log entries show
    // that UpdateMe runs the hooks too.
    EXPECT_TRUE(W->UpdateMe(Wnd));
    EXPECT_EQ(Wnd->windowTitle(), "Okno testowe");
    EXPECT_EQ(Wnd->Log.size(), 2u);
}

TEST_F(WindowTranslation, UpdateMeRefusesOtherWindowsAndUnknownNames) {
    QWidget plain;
    plain.setObjectName("PlainWnd");
    // PLAINWND has a section, yet a plain QWidget is refused and its title stays empty.
    EXPECT_FALSE(W->UpdateMe(&plain));
    EXPECT_EQ(plain.windowTitle(), "");
    Wnd->setObjectName("Elsewhere");
    // With no section named "Elsewhere" the call fails before any hook or text change.
    EXPECT_FALSE(W->UpdateMe(Wnd));
    EXPECT_TRUE(Wnd->Log.empty());
    EXPECT_EQ(Title->text(), "layout");
}

TEST_F(WindowTranslation, ReplacedControlsKeepTheirTextsOnALaterTranslation) {
    EXPECT_TRUE(W->UpdateMe(Wnd));
    QWidget* ok = Ok;
    // ReplaceControl takes the pointer by reference and points it at the new control, which the
    // test expects to carry the translated text.
    ReplaceControl(ok);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(static_cast<QPushButton*>(ok)->text(), "Zapisz");
    static_cast<QPushButton*>(ok)->setText("set by the window");
    // The window's own text survives a second translation of the window.
    EXPECT_TRUE(W->UpdateMe(Wnd));
    EXPECT_EQ(static_cast<QPushButton*>(ok)->text(), "set by the window");
}

TEST_F(WindowTranslation, UpdateMeResTakesStringTableTextsByTag) {
    // A resource module whose string table holds ids 7 and 8.
    ASSERT_TRUE(QDir(Dir.path()).mkpath("module/strings"));
    // The ASSERT inside the lambda only leaves the lambda, not the test.
    auto writeString = [this](int id, const QByteArray& text) {
        QFile file(Dir.filePath(QString("module/strings/%1").arg(id)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // The test expects "##" to show as a single "#".
    writeString(7, "Z tabeli ## 1");
    // The "@" makes this a hint, so Ok keeps its caption "OK".
    writeString(8, "@Podpowied\xc5\xba z tabeli");
    // The root is a directory path that keeps its trailing slash.
    const QByteArray root = Dir.filePath("module/").toLocal8Bit();
    W->SetResourceModule(root.constData());
    SetComponentTag(Title, 7);
    SetComponentTag(Ok, 8);
    // Tag 99 has no string file, so the label keeps its text.
    SetComponentTag(Inner, 99);
    W->UpdateMeRes(Wnd);
    // The setting lives in the shared library past this test, while Dir is removed with the
    // fixture, so it is pointed back at a Qt resource path.
    W->SetResourceModule(":/tavrino/");
    EXPECT_EQ(Title->text(), "Z tabeli # 1");
    EXPECT_EQ(Ok->text(), "OK");
    EXPECT_EQ(Ok->toolTip(), QString::fromUtf8("Podpowiedź z tabeli"));
    // Tag 0, and a tag without a string, leave the text; no hooks run.
    EXPECT_EQ(Percent->text(), "layout");
    EXPECT_EQ(Inner->text(), "layout");
    EXPECT_TRUE(Wnd->Log.empty());
}

} // namespace

#include "windowtranslation_test.moc"
