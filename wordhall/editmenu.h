// A ready-made popup menu with the usual editing commands for edit and combo-box controls, with Polish
// captions. Its actions carry the names under which a shell section translates it.
#pragma once

#include <QMenu>

class QAction;
class QComboBox;
class QWidget;

class TEditMenu : public QMenu {
    Q_OBJECT

public:
    // Where the platform's edit controls bring their own editing menu (as ours do), the menu stays empty.
    explicit TEditMenu(QWidget* owner = nullptr, bool platformHasEditMenus = IsWindows7());

    static bool IsWindows7();
    // The focused edit control or combo box among the objects below the root (all windows when null).
    static QWidget* FindFocusedControl(QObject* root = nullptr);
    // Hands the shared menu to every edit control and combo box of the container, recursively.
    static void AttachToControls(QObject* container);

    void DoPopup();

    void SelectAllClick();
    void CopyClick();
    void CutClick();
    void PasteClick();
    void DeleteClick();

    QAction* divider = nullptr;
    QAction* FCopy = nullptr;
    QAction* FCut = nullptr;
    QAction* FPaste = nullptr;
    QAction* FDelete = nullptr;
    QAction* FSelectAll = nullptr;
    bool FAutoEnable = false;
};

namespace Editmenu {

// The shared menu, made on the first call; it lives for the rest of the process.
TEditMenu* GetEditMenu();

} // namespace Editmenu
