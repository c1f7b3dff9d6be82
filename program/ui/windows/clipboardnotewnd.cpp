// The editor of a clipboard entry's note; the only small dialog the user can resize.
#include "clipboardnotewnd.h"

#include "controlevents.h"
#include "dialogsupport.h"
#include "netclient.h"
#include "replacecontrol.h"
#include "windowdesign.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

TClipboardNoteWnd* ClipboardNoteWnd = nullptr;

namespace {

// The character property that marks a line separator standing in for a character the memo cannot hold
// inside a line.
constexpr int StoodInFor = QTextFormat::UserProperty + 1;

bool StartsParagraph(QChar c) {
    return c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

constexpr int DesignWidth = 452;
constexpr int DesignHeight = 253;

QAbstractButton* MakeButton(QWidget* Parent, const char* Name, const char* Caption) {
    auto* button = new QPushButton(QString::fromUtf8(Caption), Parent);
    button->setObjectName(QLatin1String(Name));
    button->setFont(DesignFont(11));
    return button;
}

} // namespace

TClipboardNoteWnd::TClipboardNoteWnd(QObject* Owner) : TCustomWndTemplate(Owner) {
    QWidget* content = FormContent;
    MNote = new QPlainTextEdit(content);
    MNote->setObjectName("MNote");
    MNote->setFont(DesignFont(11));
    QPalette navy = MNote->palette();
    navy.setColor(QPalette::Text, QColor(Qt::darkBlue));
    MNote->setPalette(navy);
    MNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab is typed into the note; it does not move the focus.
    MNote->setTabChangesFocus(false);
    BClear = MakeButton(content, "BClear", "Wyczyść");
    BSave = MakeButton(content, "BSave", "Zapisz");
    BCancel = MakeButton(content, "BCancel", "Anuluj");
    BCancel->setProperty("Cancel", true);

    Events(BClear)->OnClick = [this](QObject*) { BClearClick(); };
    Events(BSave)->OnClick = [this](QObject*) { BSaveClick(); };
    Events(BCancel)->OnClick = [this](QObject*) { BCancelClick(); };

    ApplyWindowDesign(this, {"ClipboardNoteWnd", "Notatka do ogłoszenia", 0, bsSizeable, {DesignWidth, DesignHeight}});
    // The buttons of the bottom row must not run into each other.
    setMinimumSize(size());
    OnContentResized(this, [this] { ArrangeControls(); });
    ArrangeControls();
    InstallDialogKeys(this);
}

void TClipboardNoteWnd::ArrangeControls() {
    const int w = FormContent->width();
    const int h = FormContent->height();
    const int buttonTop = h - DesignLength(this, DesignHeight - 213);
    const int buttonWidth = DesignLength(this, 97);
    const int buttonHeight = DesignLength(this, 26);
    const int margin = DesignLength(this, 6);
    MNote->setGeometry(margin, margin, w - DesignLength(this, DesignWidth - 439),
                       h - DesignLength(this, DesignHeight - 194));
    BClear->setGeometry(margin, buttonTop, buttonWidth, buttonHeight);
    BSave->setGeometry(w - DesignLength(this, DesignWidth - 246), buttonTop, buttonWidth, buttonHeight);
    BCancel->setGeometry(w - DesignLength(this, DesignWidth - 348), buttonTop, buttonWidth, buttonHeight);
}

void TClipboardNoteWnd::ReplaceControls() {
    ReplaceControl(MNote);
    ReplaceControl(BClear);
    ReplaceControl(BSave);
    ReplaceControl(BCancel);
}

void TClipboardNoteWnd::SetNote(const QString& Note) {
    // The memo keeps one paragraph per line; every kind of line end the service may send becomes one. The
    // memo's document would start a paragraph at a paragraph separator (or one of its two frame marks) too,
    // and the note would come back with a line end in its place: such a character stays inside its line as
    // a line separator that carries the character it stands for.
    QString text;
    text.reserve(Note.size());
    QList<std::pair<qsizetype, char16_t>> standIns;
    for (qsizetype i = 0; i < Note.size(); ++i) {
        const QChar c = Note[i];
        if (c == u'\r' || c == u'\n') {
            text += u'\n';
            if (c == u'\r' && i + 1 < Note.size() && Note[i + 1] == u'\n')
                ++i;
        } else if (StartsParagraph(c)) {
            standIns.append({text.size(), c.unicode()});
            text += QChar::LineSeparator;
        } else {
            text += c;
        }
    }
    MNote->setPlainText(text);
    if (standIns.isEmpty())
        return;
    QTextDocument* document = MNote->document();
    // Marking the stand-ins is no edit the user could undo.
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    for (const auto& [position, original] : standIns) {
        cursor.setPosition(int(position));
        cursor.setPosition(int(position) + 1, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setProperty(StoodInFor, int(original));
        cursor.mergeCharFormat(format);
    }
    document->setUndoRedoEnabled(true);
}

// Read from the document's fragments, not through toPlainText, which turns no-break spaces into spaces and
// line and paragraph separators into line ends: only line ends become CR LF, every other character goes to
// the service as the user left it.
QString TClipboardNoteWnd::GetNote() {
    QString note;
    for (QTextBlock block = MNote->document()->begin(); block.isValid(); block = block.next()) {
        if (block != MNote->document()->begin())
            note += QStringLiteral("\r\n");
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QString text = fragment.text();
            const QVariant original = fragment.charFormat().property(StoodInFor);
            if (original.isValid())
                text.replace(QChar::LineSeparator, QChar(char16_t(original.toInt())));
            note += text;
        }
    }
    return note;
}

void TClipboardNoteWnd::UpdateControls() {
    const bool signedIn = Xovnetclient::NetClient()->IsAuthenticated();
    BClear->setEnabled(signedIn);
    BSave->setEnabled(signedIn);
    MNote->setReadOnly(!signedIn);
}

void TClipboardNoteWnd::FormShow() {
    MNote->setFocus();
    UpdateControls();
}

void TClipboardNoteWnd::BSaveClick() {
    SetModalResult(mrOk);
}

void TClipboardNoteWnd::BCancelClick() {
    SetModalResult(mrCancel);
}

void TClipboardNoteWnd::BClearClick() {
    MNote->clear();
}
