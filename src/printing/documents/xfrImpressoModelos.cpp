// The document models: a new model, its save with the sharing question, the import from
// another professional and from the RTF files of a folder.
#include "printing/documents/xfrImpresso.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTextCursor>
#include <QLineEdit>
#include <QPushButton>

#include "printing/prescriptions/xDadosReceita.h"
#include "printing/documents/xPapelImpresso.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"

// Only opens an insert; nothing is stored until ConfirmarRecClick posts it, and
// CancelarModeloClick can still drop it.
void TfrImpresso::IncluirModeloClick()
{
    if (!TabReceita->active())
        return;
    TabReceita->append();
    EditTituloModelo->setFocus();
}

void TfrImpresso::CancelarModeloClick()
{
    if (TabReceita->state() == db::State::Edit || TabReceita->state() == db::State::Insert)
        TabReceita->cancel();
}

// Saves the model being edited or inserted, commits, reopens the list and returns to the saved
// row. Outside the Edit and Insert states it does nothing, so it can be called without a check.
// The professional, the inclusion stamp and the sharing question apply to new models only.
void TfrImpresso::ConfirmarRecClick()
{
    if (TabReceita->state() != db::State::Edit && TabReceita->state() != db::State::Insert)
        return;
    if (TabReceita->state() == db::State::Insert) {
        db::DataSet& r = *TabReceita;
        // A professional that is not a number stops here, before anything is written.
        bool ok = false;
        // Surrounding spaces are dropped, so " 12 " gives 12, while an empty text fails like
        // "12a". The throw leaves the row in Insert, where it can still be corrected or cancelled.
        const int medico = dados_.medicoatualsistema.trimmed().toInt(&ok);
        if (!ok)
            throw db::DataError(QStringLiteral("'%1' não é um valor inteiro válido").arg(dados_.medicoatualsistema));
        r.field(QStringLiteral("A_MEDICOS")).setAsInteger(medico);
        dados_.CarimbaInclusao(r, TDados::Geracao::Nova);
        r.field(QStringLiteral("TIPO")).setAsString(r.field(QStringLiteral("TIPO")).asString().toUpper());
        // A yes replaces the professional's number set above with 0, the value for a model open to
        // all. It must come after that assignment and before the post.
        if (ui::Dialogs::ask(QStringLiteral("Deseja disponibilizar a receita para todos os médicos?"), ui::Information))
            r.field(QStringLiteral("A_MEDICOS")).setAsInteger(0);
    }
    // An edited row's CODIGO is taken before the post. A new row's is read only afterwards, so a
    // code filled in along the way is the one used; the invalid QVariant marks that case.
    const QVariant chave = TabReceita->state() == db::State::Insert ? QVariant() : TabReceita->field(QStringLiteral("CODIGO")).value();
    TabReceita->post();
    // Committed before abreModelos, whose reopening loses the current row; the locate then finds
    // it again by its code.
    dados_.conexoes().TransFatura->commitWork();
    const int codigo = chave.isValid() ? chave.toInt() : TabReceita->field(QStringLiteral("CODIGO")).asInteger();
    abreModelos();
    TabReceita->locate(QStringLiteral("CODIGO"), codigo);
}

// Common end of both imports: appends a model and saves it through ConfirmarRecClick, so each
// import also gets the sharing question. An edit already open is saved first, since the append
// needs the dataset free; if that was a new model, its own question comes up too. An empty `tipo`
// leaves TIPO untouched.
void TfrImpresso::novoModelo(const QString& titulo, const QByteArray& texto, const QString& tipo)
{
    if (TabReceita->state() == db::State::Edit || TabReceita->state() == db::State::Insert)
        ConfirmarRecClick();
    TabReceita->append();
    TabReceita->field(QStringLiteral("TITULO")).setAsString(titulo);
    TabReceita->field(QStringLiteral("DESCRICAO")).setAsBytes(texto);
    if (!tipo.isEmpty())
        TabReceita->field(QStringLiteral("TIPO")).setAsString(tipo);
    ConfirmarRecClick();
}

void TfrImpresso::NegritoClick()
{
    QTextCursor cursor = RichModelo->textCursor();
    const std::optional<QFont> fonte = ui::Dialogs::fontDialog(cursor.charFormat().font());
    // Cancelling the dialog returns before the dataset is put into Edit, so the model is not
    // marked as changed.
    if (!fonte)
        return;
    if (TabReceita->active() && TabReceita->state() == db::State::Browse && !TabReceita->isEmpty()) {
        // The edit shows the text again: the selection is taken back by position.
        const int ancora = cursor.anchor();
        const int posicao = cursor.position();
        TabReceita->edit();
        cursor = RichModelo->textCursor();
        // Anchor first, then position with KeepAnchor, rebuilds the selection in its original
        // direction: one dragged from 10 back to 4 again has its anchor at 10 and its caret at 4.
        cursor.setPosition(ancora);
        cursor.setPosition(posicao, QTextCursor::KeepAnchor);
    }
    // setFont carries the whole font, family and size included, so a selection of mixed fonts
    // becomes uniform; colours are not part of it and stay.
    QTextCharFormat formato;
    formato.setFont(*fonte);
    // With nothing selected the font becomes the text's default from here on.
    if (cursor.hasSelection())
        cursor.mergeCharFormat(formato);
    else
        RichModelo->mergeCurrentCharFormat(formato);
    RichModelo->setTextCursor(cursor);
}

// Refills the list of models for the professional chosen. The list is cleared before the checks,
// so with no choice it ends up empty instead of showing the previous professional's models.
void TfrImpresso::MedicoImportaChange()
{
    ComboModeloImporta->clear();
    if (ComboMedicoImporta->currentIndex() < 0 || !MedicosImporta->active())
        return;
    // Positioned before ReceitasImporta is walked: the loop below has no filter of its own and
    // lists each row that dataset then holds.
    MedicosImporta->locate(QStringLiteral("A_MEDICOS"), ComboMedicoImporta->currentData());
    if (!ReceitasImporta->active())
        ReceitasImporta->open();
    // The item shows "TITULO - TIPO" and carries CODIGO as its data, which ImportaImpressoClick
    // uses to find the row.
    for (ReceitasImporta->first(); !ReceitasImporta->eof(); ReceitasImporta->next())
        ComboModeloImporta->addItem(ReceitasImporta->field(QStringLiteral("TITULO")).asString() +
                                        QStringLiteral(" - ") + ReceitasImporta->field(QStringLiteral("TIPO")).asString(),
                                    ReceitasImporta->field(QStringLiteral("CODIGO")).asInteger());
}

void TfrImpresso::ImportaImpressoClick()
{
    // Filling the list left ReceitasImporta at its end, so the row is located again by the item's
    // code. If it is not found, nothing is imported.
    if (ComboModeloImporta->currentIndex() < 0 || !ReceitasImporta->active() ||
        !ReceitasImporta->locate(QStringLiteral("CODIGO"), ComboModeloImporta->currentData()))
        return;
    db::DataSet& o = *ReceitasImporta;
    const QString titulo = o.field(QStringLiteral("TITULO")).asString();
    if (!ui::Dialogs::ask(QStringLiteral("Deseja importar o impresso ") + titulo + QStringLiteral("?"), ui::Information))
        return;
    novoModelo(titulo, o.field(QStringLiteral("DESCRICAO")).asBytes(), o.field(QStringLiteral("TIPO")).asString());
    PageControl6Change();
}

// Offers each RTF file of the folder as a new model. The folder comes from the impressos setting
// or, when that is empty, from the user.
void TfrImpresso::ImportaDiscoClick()
{
    if (!TabReceita->active())
        return;
    QString pasta = impresso::lerAjustesRelatorio().impressos;
    if (pasta.isEmpty()) {
        // The user's own folder is proposed: a drive letter means nothing here.
        const auto escolhida = ui::Dialogs::inputQuery(QStringLiteral("Caminho dos modelos"), QStringLiteral("Pasta"),
                                                       QDir::homePath());
        if (!escolhida)
            return;
        pasta = *escolhida;
    }
    const QDir dir(pasta);
    // The empty text is tested separately because QDir takes it as the current directory, which
    // exists: an empty answer would otherwise list files from wherever the program runs.
    if (pasta.isEmpty() || !dir.exists())
        return;
    // The titles are collected before the loop, as novoModelo reopens TabReceita and moves its
    // cursor.
    QStringList titulos;
    for (TabReceita->first(); !TabReceita->eof(); TabReceita->next())
        titulos << TabReceita->field(QStringLiteral("TITULO")).asString();
    const QFileInfoList arquivos =
        dir.entryInfoList({QStringLiteral("*.rtf")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& arq : arquivos) {
        const QString nome = arq.fileName();
        // The name filter guarantees a four-character ending, so "Atestado.rtf" becomes
        // "Atestado".
        const QString titulo = nome.left(nome.size() - 4);
        // Only the first 30 characters are looked up, with exact case: a 35-character name counts
        // as present when a title equals its first 30. Files found this way are passed over
        // without a question.
        if (titulos.contains(titulo.left(30)))
            continue;
        if (!ui::Dialogs::ask(QStringLiteral("Deseja inserir o arquivo ") + nome + QStringLiteral("\r aos seus impressos?"),
                              ui::Information))
            continue;
        QFile f(dir.filePath(nome));
        // A file that cannot be opened is skipped and the loop goes on with the next.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // Each file is saved and committed on its own, so the models already imported remain if a
        // later one fails.
        novoModelo(titulo, f.readAll(), {});
        titulos << titulo;
    }
}
