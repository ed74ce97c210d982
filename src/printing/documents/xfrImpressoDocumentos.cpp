// The attendance's documents: a new one, made from a model with its variables filled in,
// saved, cancelled or deleted.
#include "printing/documents/xfrImpresso.h"

#include <QLineEdit>

#include "printing/documents/xFormVariaveisRec.h"
#include "printing/documents/xVariaveisImpresso.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"

// Takes a document from creation to saving, all through CPSImpresso. A blank one is appended for
// typing; one made from a model copies title, text and paper from the current row of TabReceita.
// Posting and deleting set off the handlers that commit and reread the list, so nothing here
// commits by itself.
void TfrImpresso::IncluirImpressoClick()
{
    if (!CPSImpresso->active())
        CPSImpresso->open();
    CPSImpresso->append();
}

void TfrImpresso::GravarImpressoClick()
{
    if (CPSImpresso->state() == db::State::Edit || CPSImpresso->state() == db::State::Insert)
        CPSImpresso->post();
}

void TfrImpresso::CanCadImpClick()
{
    if (CPSImpresso->state() == db::State::Edit || CPSImpresso->state() == db::State::Insert)
        CPSImpresso->cancel();
}

void TfrImpresso::ExcluirImpressoClick()
{
    if (!CPSImpresso->active() || CPSImpresso->isEmpty())
        return;
    if (ui::Dialogs::ask(QStringLiteral("Deseja apagar o item selecionado?"), ui::Warning))
        CPSImpresso->remove();
}

void TfrImpresso::FiltroTituloChange(const QString& texto)
{
    // Typing "ate" goes to a title such as "Atestado", by its first letters and in either case. An
    // empty text leaves the cursor alone.
    if (TabReceita->active() && !texto.isEmpty())
        TabReceita->locate(QStringLiteral("TITULO"), texto, db::CaseInsensitive | db::PartialKey);
}

void TfrImpresso::FazImpressoDoModelo()
{
    if (!TabReceita->active() || TabReceita->isEmpty())
        return;
    if (!CPSImpresso->active())
        CPSImpresso->open();
    // Saves a document still being edited, so the model goes into a new one and does not overwrite
    // it.
    GravarImpressoClick();
    if (CPSImpresso->state() == db::State::Browse)
        CPSImpresso->append();
    const QString titulo = TabReceita->field(QStringLiteral("TITULO")).asString();
    const QByteArray texto = TabReceita->field(QStringLiteral("DESCRICAO")).asBytes();
    const QStringList nomes = impresso::variaveisDoTexto(texto);
    db::DataSet& doc = *CPSImpresso;
    // With nothing to ask, the document is complete and is saved at once.
    if (nomes.isEmpty()) {
        doc.field(QStringLiteral("TITULO")).setAsString(titulo);
        doc.field(QStringLiteral("TEXTO")).setAsBytes(texto);
        doc.field(QStringLiteral("PAPEL")).setAsString(TabReceita->field(QStringLiteral("PAPEL")).asString());
        doc.post();
        return;
    }
    if (!FormVariaveisRec)
        FormVariaveisRec = std::make_unique<TFormVariaveisRec>(this);
    FormVariaveisRec->prepara(titulo, nomes);
    if (!ui::Modal::accepted(*FormVariaveisRec))
        return;   // the new document stays open, empty
    doc.field(QStringLiteral("TITULO")).setAsString(titulo);
    doc.field(QStringLiteral("TEXTO")).setAsBytes(impresso::preencheVariaveis(texto, FormVariaveisRec->valores()));
    // Here the paper is A4 whatever the model says. The document is not posted: it stays open with
    // the focus in its text, to be finished and saved by the user.
    doc.field(QStringLiteral("PAPEL")).setAsString(QStringLiteral("A4"));
    RichImpresso->setFocus();
}
