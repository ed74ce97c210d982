// Keys, lookups and edit buttons of the outpatient item grids, and the Enter walk that
// the four item grids share. Every value goes through its field, so the pricing rules
// of the item datasets run; a lookup closed without a choice writes nothing.
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "billing/conta/xCadCPSConta.h"
#include "billing/conta/xGradeConta.h"
#include "billing/pricing/xDialogoKitConta.h"
#include "billing/pricing/xFormBarraCodigoAmb.h"
#include "billing/pricing/xPosicionaConvenio.h"
#include "billing/sus/xOpmSUS.h"
#include "consultation/xIncluirPacote.h"
#include "core/xParametros.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/consulta/pickers/xConsultaMedicos.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LostConnectionSave.h"
#include "platform/ui/Modal.h"
#include "reception/record/xRegistroAtendimento.h"
#include "registry/xPesquisa.h"
#include "support/pharmacy/xConsultamatMed2.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace {
namespace WS_UNIDADE {

// Tells whether a row is being typed. A browsing or closed dataset gives false, so callers can use
// it to guard both writes and cancel.
bool editando(const db::DataSet& d)
{
    return d.state() == db::State::Edit || d.state() == db::State::Insert;
}

// The letter typed ("A" to "Z"), empty for any other key.
QString letraDe(const QKeyEvent& tecla)
{
    // Qt's codes for these keys are the codes of the capital letters, so the key converts straight
    // to its character, and Shift makes no difference: a and A both give "A".
    const int k = tecla.key();
    return k >= Qt::Key_A && k <= Qt::Key_Z ? QString(QChar(k)) : QString();
}

bool ehLetra(const QKeyEvent& tecla)
{
    return !letraDe(tecla).isEmpty();
}

int primeiraVisivel(const TGradeConta& grade)
{
    // The last column is included in the search. With no visible column the answer falls back to
    // 0, so the caller still gets an index.
    for (int c = 0; c <= grade.ultimaColuna(); ++c)
        if (grade.coluna(c).visible)
            return c;
    return 0;
}

// escreveGrauParticipacao shows this list in place of the lookup when the plan is of type 10; the
// digit is then typed by hand.
const QString legendaSUS = QStringLiteral(
    "Legenda\r\r0 - Não Aplicavel\r1 - Primeiro Cirurgião\r2 - Primeiro Auxiliar\r3 - Segundo Auxiliar\r"
    "4 - Terceiro Auxiliar\r5 - Quarto Auxiliar\r6 - Anestesista");

// Prepares the general lookup for one use: the caption and the starting letter are in place before
// the caller runs one of its Show methods. Callers take a result of 1 as a choice and anything
// else as none. An empty letter stands for an opening by F1 or by button.
TConsulta& consulta(QWidget* dono, const QString& palavra, const QString& letra)
{
    TConsulta& c = *CriaConsulta(dono);
    c.Label3->setText(palavra);
    c.TeclaInicial = letra;
    return c;
}

}  // namespace WS_UNIDADE
}  // namespace

// Puts the row in edit only from Browse. A row already being inserted or edited keeps its state
// and what was typed, so handlers may call this again before each write.
void TCad_CPSConta::edita(db::DataSet& itens)
{
    if (itens.state() == db::State::Browse)
        itens.edit();
}

// Moves the shared Convenio dataset to the plan of the open attendance. Code that reads
// FROMCONVENIO calls this first, because other handlers may have moved Convenio elsewhere.
void TCad_CPSConta::posicionaPlano()
{
    conta::PosicionaConvenio(*Dados, Dados->CPS1->field(QStringLiteral("CONVENIO")).asInteger());
}

// Reads the type from wherever Convenio stands and does not position it; a caller that needs this
// attendance's plan calls posicionaPlano first. A closed or empty dataset gives 0.
int TCad_CPSConta::tipoPlano() const
{
    db::DataSet& convenio = *Dados->Convenio;
    return convenio.active() && !convenio.isEmpty() ? convenio.field(QStringLiteral("FROMCONVENIO")).asInteger() : 0;
}

// ---------------------------------------------------------------- the procedure grid

bool TCad_CPSConta::GridProcedimentoKeyDown(QKeyEvent& tecla)
{
    namespace u = WS_UNIDADE;
    // Enter, Scroll Lock and Insert are settled before the column is looked at, so they act alike
    // in every column. The result is true for a key dealt with here, even if its lookup was closed
    // without a choice, and false for a key left to others.
    db::DataSet& itens = *Dados->CPS2;
    const int k = tecla.key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        AndaComEnter(*GridProcedimento, itens);
        return true;
    }
    if (k == Qt::Key_ScrollLock) {
        LancaCodigoBarras();
        return true;
    }
    if (k == Qt::Key_Insert) {
        // The kit or package of the key's release; no blank row.
        return true;
    }
    // F1 opens the column's lookup from the start, while a letter opens it at that letter. Any
    // other key is left alone.
    const bool f1 = k == Qt::Key_F1;
    if (!f1 && !u::ehLetra(tecla))
        return false;
    const QString letra = f1 ? QString() : u::letraDe(tecla);
    const QString campo = GridProcedimento->campoSelecionado();
    if (campo == QLatin1String("CID")) {
        // CID and MNM are lookups by F1 alone; a letter returns false here and so can be typed
        // into the cell.
        if (!f1)
            return false;
        // The row enters edit before the dialog, so closing it without a choice writes no value
        // but leaves the row in edit.
        edita(itens);
        TConsultaCID& cid = *CriaConsultaCID(&Cad);
        cid.usuario = QString::number(Dados->UsuarioLogado());
        if (cid.ShowCid10() == 1)
            itens.field(QStringLiteral("CID")).setValue(cid.CID10());
        return true;
    }
    if (campo == QLatin1String("MNM")) {
        if (!f1)
            return false;
        TConsulta& c = u::consulta(&Cad, QStringLiteral("Mneumonico"), QString());
        if (c.ShowMNM() == 1) {
            edita(itens);
            itens.field(QStringLiteral("MNM")).setValue(c.mnm());
        }
        return true;
    }
    if (campo == QLatin1String("CODIGOAMB")) {
        // The plan is positioned before the catalogue opens and before the chosen code reaches its
        // field. The row is put in edit here because buscaProcedimento writes without doing so
        // itself.
        posicionaPlano();
        edita(itens);
        buscaProcedimento(letra);
        return true;
    }
    if (campo == QLatin1String("GRUPOSUS")) {
        edita(itens);
        buscaProcedimento(letra);
        return true;
    }
    if (campo == QLatin1String("A_MEDICOS")) {
        edita(itens);
        TConsultaMedicos& m = *CriaConsultaMedicos(&Cad);
        if (m.Show() == 1)
            itens.field(QStringLiteral("A_MEDICOS")).setAsInteger(m.A_MEDICOS().toInt());
        return true;
    }
    if (campo == QLatin1String("ESPECIALIDADE") || campo == QLatin1String("UNIDADENEGOCIO") ||
        campo == QLatin1String("SOLICITANTE")) {
        // The field name serves twice, as the word that picks the lookup and as the column that
        // receives the choice.
        consultaPorPalavra(campo, letra, campo);
        return true;
    }
    if (campo == QLatin1String("GRAUPARTICIPACAO")) {
        escreveGrauParticipacao(letra, false);
        return true;
    }
    return false;
}

// Runs the lookup named by the word and writes its choice to the given field of the procedure
// grid's dataset. The row enters edit only after a choice, so a closed lookup leaves the state
// untouched. A word outside the three does nothing.
void TCad_CPSConta::consultaPorPalavra(const QString& palavra, const QString& letra, const QString& campo)
{
    namespace u = WS_UNIDADE;
    db::DataSet& itens = *GridProcedimento->dataSet();
    if (palavra == QLatin1String("ESPECIALIDADE")) {
        TConsulta& c = u::consulta(&Cad, QStringLiteral("Especialidades do Profissional"), letra);
        if (c.ShowEspecialidadeMed() == 1) {
            edita(itens);
            itens.field(campo).setValue(c.Especialidade());
        }
    } else if (palavra == QLatin1String("UNIDADENEGOCIO")) {
        TConsulta& c = u::consulta(&Cad, QStringLiteral("UnidadeNegocio"), letra);
        if (c.ShowUnidadeNegocio() == 1) {
            edita(itens);
            itens.field(campo).setAsInteger(c.UnidadeNegocio());
        }
    } else if (palavra == QLatin1String("SOLICITANTE")) {
        TConsulta& c = u::consulta(&Cad, QStringLiteral("MEDICOSOL"), letra);
        if (c.ShowMedicoSol() == 1) {
            edita(itens);
            // The two parts are stored as one text with a slash between: 1234 and BA become
            // 1234/BA.
            itens.field(campo).setValue(c.MedicoSol() + QLatin1Char('/') + c.UfMedicoSol());
        }
    }
}

// For a plan of type 10 the lookup is replaced by the legend and nothing is written. With
// editaAntes the row enters edit before the lookup opens; without it, only once a degree is
// chosen.
void TCad_CPSConta::escreveGrauParticipacao(const QString& letra, bool editaAntes)
{
    db::DataSet& itens = *Dados->CPS2;
    posicionaPlano();
    if (Dados->Convenio->field(QStringLiteral("FROMCONVENIO")).asString() == QLatin1String("10")) {
        ui::Dialogs::information(WS_UNIDADE::legendaSUS);
        return;
    }
    if (editaAntes)
        edita(itens);
    TConsulta& c = WS_UNIDADE::consulta(&Cad, QStringLiteral("GrauParticipacao"), letra);
    if (c.ShowGrauParticipacao() == 1) {
        edita(itens);
        // The degree is stored as text of at least two digits: 1 becomes 01, and 12 stays 12.
        itens.field(QStringLiteral("GRAUPARTICIPACAO")).setValue(QStringLiteral("%1").arg(c.GrauParticipacao(), 2, 10, QLatin1Char('0')));
    }
}

// Takes a procedure from the catalogue into the current item. The caller must have the row in edit
// already, and a dialog that ends with anything but 1 writes nothing.
void TCad_CPSConta::buscaProcedimento(const QString& letra)
{
    db::DataSet& itens = *Dados->CPS2;
    TConsultaProc& proc = *CriaConsultaProc(&Cad);
    proc.TeclaInicial = letra;
    if (proc.ShowModalParts() != 1)
        return;
    // The catalogue row and the SUS group are in place before the code starts the pricing.
    itens.field(QStringLiteral("CODIGOSERV")).setValue(proc.Query1->field(QStringLiteral("CODIGOSERV")).value());
    // The group is written only while its column is shown, which is how GrupoSUS1Click marks a SUS
    // plan; otherwise the field keeps its value.
    if (GridProcedimento->colunaVisivel(colproc::GRUPOSUS))
        itens.field(QStringLiteral("GRUPOSUS")).setValue(proc.Query1->field(QStringLiteral("GRUPOSUS")).value());
    itens.field(QStringLiteral("CODIGOAMB")).setValue(proc.CodigoAMB());
}

void TCad_CPSConta::GridProcedimentoKeyUp(QKeyEvent& tecla)
{
    db::DataSet& itens = *Dados->CPS2;
    if (tecla.key() == Qt::Key_Insert) {
        // The kit or package opens on the key's release and only from Browse, so Insert does not
        // disturb a row still being typed.
        if (itens.state() == db::State::Browse)
            teclaInsert(true);
        return;
    }
    if (GridProcedimento->campoSelecionado() != QLatin1String("GRUPOSUS") || !WS_UNIDADE::editando(itens))
        return;
    const int k = tecla.key();
    if (k < Qt::Key_0 || k > Qt::Key_9)
        return;
    // The digits typed in the group cell add up here until GridProcedimentoColEnter clears them.
    // The test for exactly two makes the jump happen once; a third digit no longer moves the
    // selection.
    letras += QChar(k);
    if (letras.size() == 2) {
        // Two digits make the group: on to the next column.
        const int atual = GridProcedimento->selectedIndex();
        // Hidden columns are passed over: from column 3, with 4 hidden and 5 shown, the selection
        // lands on 5. The search stops at the last column even if that one is hidden.
        int c = atual + 1;
        while (c < GridProcedimento->ultimaColuna() && !GridProcedimento->colunaVisivel(c))
            ++c;
        GridProcedimento->setSelectedIndex(c);
    }
}

void TCad_CPSConta::GridProcedimentoColEnter()
{
    // The count starts afresh on each entry. Digits left from an earlier visit would otherwise
    // make the jump come too early or not at all.
    if (GridProcedimento->campoSelecionado() == QLatin1String("GRUPOSUS"))
        letras.clear();
}

void TCad_CPSConta::GridProcedimentoColExit()
{
    db::DataSet& itens = *Dados->CPS2;
    // Only a new row is checked, and only when the code cell is the one being left. The column
    // left is asked for by name because the selection may already be on the next one.
    if (itens.state() != db::State::Insert ||
        GridProcedimento->campoDa(GridProcedimento->colunaDeixada()) != QLatin1String("CODIGOAMB"))
        return;
    // The default is set before the parameter is read, so the warning stays off unless the
    // parameter turns it on with S.
    QString aviso = QStringLiteral("N");
    BuscaParametro(QStringLiteral("AvisoDuplicaProced"), aviso);
    if (aviso != QLatin1String("S"))
        return;
    const QString codigo = itens.field(QStringLiteral("CODIGOAMB")).asString();
    if (codigo.isEmpty())
        return;
    // PesquisaGeral is a shared query: it is closed before its SQL is replaced and closed again
    // once the answer is read. The row being typed is not stored yet, so a hit means another item
    // of this attendance has the code. The warning does not reject the code.
    db::DataSet& p = *Dados->PesquisaGeral;
    p.close();
    p.sql().setLines({"SELECT FIRST 1 INDICE FROM CPS2", "WHERE CODIGOCPS2 = :CODIGOCPS AND CODIGOAMB = :CODIGOAMB"});
    p.param(QStringLiteral("CODIGOCPS")).setValue(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).value());
    p.param(QStringLiteral("CODIGOAMB")).setValue(codigo);
    p.open();
    const bool achou = !p.isEmpty();
    p.close();
    if (achou)
        ui::Dialogs::message(ui::Information, QStringLiteral("O Código ") + codigo + QStringLiteral(" já foi lançado anteriormente"),
                             {ui::Button::Ok}, ui::Button::None, QStringLiteral("Código já lançado"));
}

void TCad_CPSConta::GridProcedimentoMouseMove()
{
    // The hint depends on the selected column and the current row, not on the cell under the
    // mouse. An item without a unit, or a unit without a name, leaves the hint as it was.
    if (GridProcedimento->campoSelecionado() != QLatin1String("UNIDADENEGOCIO"))
        return;
    db::DataSet& itens = *Dados->CPS2;
    if (!itens.active() || itens.field(QStringLiteral("UNIDADENEGOCIO")).isNull())
        return;
    const QVariant nome = db::scalar(*itens.database(), QStringLiteral("SELECT NOME FROM UNIDADENEGOCIO WHERE CODIGO = :C"),
                                     {{"C", itens.field(QStringLiteral("UNIDADENEGOCIO")).value()}}, itens.transaction());
    if (nome.isValid() && !nome.isNull())
        GridProcedimento->setToolTip(QStringLiteral("Unidade: ") + nome.toString());
}

// ---------------------------------------------------------------- the Enter walk

// The grid keeps the Enter it walks with: let through, the key would reach the record's
// pages, where Enter moves the focus to the next control, and the row would be left
// half typed. The cell's text is the row's before the row is stored.
void TCad_CPSConta::AndaComEnter(TGradeConta& grade, db::DataSet& itens)
{
    const int ultima = grade.ultimaColuna();
    int c = grade.selectedIndex();
    // Nothing happens without a selection or on the last column; the walk treats that column as
    // the end of the row.
    if (c < 0 || c >= ultima)
        return;
    // The step comes before the test, so the current cell never counts. With the last column at 8
    // and the selection at 5, a read-only 6 and a shown, writable 7 lead to 7; if 7 is hidden too,
    // the index reaches 8 and the row is stored.
    do
        ++c;
    while (c < ultima && (grade.coluna(c).readOnly || !grade.coluna(c).visible));
    if (c < ultima) {
        grade.setSelectedIndex(c);
        return;
    }
    grade.fechaEditor();
    // An item the connection took with it is looked for, or comes back as typed.
    if (ui::postCheckingLostConnection(itens).outcome != ui::SaveOutcome::Saved)
        return;
    // After a save the walk goes to the last item and back to the first visible column, ready for
    // the next entry.
    itens.last();
    grade.setSelectedIndex(WS_UNIDADE::primeiraVisivel(grade));
}

// ---------------------------------------------------------------- the mat/med grid

bool TCad_CPSConta::GridMatMedKeyDown(QKeyEvent& tecla)
{
    namespace u = WS_UNIDADE;
    db::DataSet& itens = *Dados->CPS3;
    const int k = tecla.key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        AndaComEnter(*GridMatMed, itens);
        return true;
    }
    if (k == Qt::Key_Insert)
        return true;
    // Space opens the lookups here as F1 does; letraDe gives an empty letter for both.
    if (k != Qt::Key_F1 && k != Qt::Key_Space && !u::ehLetra(tecla))
        return false;
    const QString letra = u::letraDe(tecla);
    const QString campo = GridMatMed->campoSelecionado();
    if (campo == QLatin1String("CODIGOMM")) {
        // The material code opens its lookup only on a row already being typed; on a browsing row
        // the key is passed on. The other two columns put the row in edit themselves after a
        // choice.
        if (!u::editando(itens))
            return false;
        TConsultaMatMed2& m = *CriaConsultaMatMed2(&Cad);
        m.TeclaInicial = letra;
        if (m.ShowMatMed() == 1)
            itens.field(QStringLiteral("CODIGOMM")).setAsInteger(m.CodigoMM());
        return true;
    }
    if (campo == QLatin1String("A_MEDICOS")) {
        TConsultaMedicos& m = *CriaConsultaMedicos(&Cad);
        if (m.Show() == 1) {
            edita(itens);
            itens.field(QStringLiteral("A_MEDICOS")).setAsInteger(m.A_MEDICOS().toInt());
        }
        return true;
    }
    if (campo == QLatin1String("UNIDADENEGOCIO")) {
        TConsulta& c = u::consulta(&Cad, QStringLiteral("UnidadeNegocio"), letra);
        if (c.ShowUnidadeNegocio() == 1) {
            edita(itens);
            itens.field(QStringLiteral("UNIDADENEGOCIO")).setAsInteger(c.UnidadeNegocio());
        }
        return true;
    }
    return false;
}

void TCad_CPSConta::GridMatMedKeyUp(QKeyEvent& tecla)
{
    // As in the procedure grid, the release of Insert counts only while no item is being typed.
    if (tecla.key() == Qt::Key_Insert && Dados->CPS3->state() == db::State::Browse)
        teclaInsert(false);
}

// ---------------------------------------------------------------- Insert: kit or package

void TCad_CPSConta::teclaInsert(bool procedimentos)
{
    TDados& d = *Dados;
    // The other grid's unfinished row is cancelled first, so what was typed there is dropped
    // before the kit or package adds its items.
    db::DataSet& outro = procedimentos ? *d.CPS3 : *d.CPS2;
    if (WS_UNIDADE::editando(outro))
        outro.cancel();
    // The company's setting decides between the two ways: anything but S launches a kit, with one
    // flag for each of the two unit parameters, and returns before the package dialog is built.
    if (d.Empresas->field(QStringLiteral("PACOTEATIVO")).asString() != QLatin1String("S")) {
        QString amb, eme;
        BuscaParametro(QStringLiteral("unidadenegocioamb"), amb);
        BuscaParametro(QStringLiteral("unidadenegocioeme"), eme);
        conta::LancaKitContaComDialogo(d, amb == QLatin1String("S"), eme == QLatin1String("S"));
        return;
    }
    TIncluirPacote pacote(d, &Cad);
    db::DataSet& cps1 = *d.CPS1;
    // The date field is hidden but still filled, so the package carries the billing date of the
    // attendance without asking for it.
    pacote.w_Data->setDate(cps1.field(QStringLiteral("A_DATAFAT")).asDate());
    pacote.w_Data->hide();
    pacote.LabelData->hide();
    pacote.w_Medico->show();
    pacote.w_NomeMedico->show();
    pacote.LabelMedico->show();
    pacote.setFixedHeight(174);
    // Called from the procedures, the dialog starts with the attendance's responsible doctor.
    // Called from the mat/med grid, both doctor fields start empty.
    if (procedimentos) {
        pacote.w_Medico->setText(cps1.field(QStringLiteral("MEDRESP")).asString());
        pacote.w_NomeMedico->setText(cps1.field(QStringLiteral("NOMEMEDICO")).asString());
    } else {
        pacote.w_Medico->clear();
        pacote.w_NomeMedico->clear();
    }
    ui::Modal::exec(pacote);
}

// ---------------------------------------------------------------- bar codes

void TCad_CPSConta::LancaCodigoBarras()
{
    db::DataSet& itens = *Dados->CPS2;
    // The bar code window is created on first use and kept in barras_ for later calls. That is why
    // its text is cleared below each time: codes from the last reading would otherwise be launched
    // again.
    if (!barras_)
        barras_ = new TFormBarraCodigoAmb(*Dados, &Cad);
    barras_->MemoProc->clear();
    if (barras_->ShowModalParts() != 1)
        return;
    const QStringList linhas = barras_->MemoProc->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& linha : linhas) {
        // A row already open for typing takes the first line; after its post the dataset is back
        // in Browse and the next line appends its own row.
        if (itens.state() == db::State::Browse)
            itens.append();
        // Each line has fixed positions: 0 to 9 the service, 13 and 14 the group, 15 to 22 the
        // code, with 10 to 12 not read. From 0000001234---0301010072 come service 1234, group 03
        // and code 01010072. A service part that is not a number gives 0.
        itens.field(QStringLiteral("CODIGOSERV")).setValue(linha.mid(0, 10).trimmed().toInt());
        itens.field(QStringLiteral("GRUPOSUS")).setValue(linha.mid(13, 2));
        // The code is written last, as in buscaProcedimento, because it starts the pricing, which
        // needs the service and group in place.
        itens.field(QStringLiteral("CODIGOAMB")).setValue(linha.mid(15, 8));
        itens.post();
    }
}

// ---------------------------------------------------------------- edit buttons

void TCad_CPSConta::GridProcedimentoEditButtonClick(const QString& campo)
{
    namespace u = WS_UNIDADE;
    db::DataSet& itens = *Dados->CPS2;
    if (campo == QLatin1String("CODIGOAMB")) {
        posicionaPlano();
        // On a browsing row without a code the button starts a new item; a row that has a code is
        // edited instead and its procedure replaced.
        if (itens.state() == db::State::Browse && itens.field(QStringLiteral("CODIGOAMB")).asString().isEmpty())
            itens.append();
        TConsultaProc& proc = *CriaConsultaProc(&Cad);
        proc.TeclaInicial.clear();
        if (proc.ShowModalParts() != 1)
            return;
        edita(itens);
        itens.field(QStringLiteral("CODIGOSERV")).setValue(proc.Query1->field(QStringLiteral("CODIGOSERV")).value());
        if (GridProcedimento->colunaVisivel(colproc::GRUPOSUS))
            itens.field(QStringLiteral("GRUPOSUS")).setValue(proc.Query1->field(QStringLiteral("GRUPOSUS")).value());
        itens.field(QStringLiteral("CODIGOAMB")).setValue(proc.CodigoAMB());
    } else if (campo == QLatin1String("GRUPOSUS")) {
        TConsultaProc& proc = *CriaConsultaProc(&Cad);
        proc.TeclaInicial.clear();
        if (proc.ShowModalParts() != 1)
            return;
        edita(itens);
        itens.field(QStringLiteral("CODIGOAMB")).setValue(proc.CodigoAMB());
        itens.field(QStringLiteral("CODIGOSERV")).setValue(proc.Query1->field(QStringLiteral("CODIGOSERV")).value());
        itens.field(QStringLiteral("GRUPOSUS")).setValue(proc.Query1->field(QStringLiteral("GRUPOSUS")).value());
    } else if (campo == QLatin1String("CID")) {
        edita(itens);
        TConsultaCID& cid = *CriaConsultaCID(&Cad);
        cid.usuario = QString::number(Dados->UsuarioLogado());
        if (cid.ShowCid10() == 1)
            itens.field(QStringLiteral("CID")).setValue(cid.CID10().trimmed());
    } else if (campo == QLatin1String("SUSNOTA")) {
        // The dialog needs a stored item with a code, so a row still being typed or without a code
        // is refused.
        if (itens.state() != db::State::Browse || itens.field(QStringLiteral("CODIGOAMB")).asString().isEmpty())
            return;
        edita(itens);
        TOpmSUS opm(*Dados, &Cad);
        // Anything but a confirmed dialog drops the edit begun above. The state is tested first
        // because the dialog may already have ended it.
        if (ui::Modal::exec(opm) != 1 && u::editando(itens))
            itens.cancel();
    } else if (campo == QLatin1String("A_MEDICOS") || campo == QLatin1String("CREMEBSOL")) {
        TConsultaMedicos& m = *CriaConsultaMedicos(&Cad);
        if (m.Show() != 1)
            return;
        edita(itens);
        // One doctor lookup serves two columns. A_MEDICOS stores the chosen number itself, while
        // CREMEBSOL stores the A_CREMEB found under that number in PesquisaMed; if the number is
        // not found there, the field keeps its value.
        if (campo == QLatin1String("A_MEDICOS")) {
            itens.field(QStringLiteral("A_MEDICOS")).setAsInteger(m.A_MEDICOS().toInt());
        } else if (Dados->PesquisaMed->locate(QStringLiteral("A_MEDICOS"), m.A_MEDICOS().toInt())) {
            itens.field(QStringLiteral("CREMEBSOL")).setValue(Dados->PesquisaMed->field(QStringLiteral("A_CREMEB")).value());
        }
    } else if (campo == QLatin1String("ESPECIALIDADE") || campo == QLatin1String("UNIDADENEGOCIO")) {
        consultaPorPalavra(campo, QString(), campo);
    } else if (campo == QLatin1String("TRATAMENTO")) {
        TConsulta& c = u::consulta(&Cad, QStringLiteral("Tratamento"), QString());
        if (c.ShowTratamento() == 1) {
            edita(itens);
            itens.field(QStringLiteral("TRATAMENTO")).setAsInteger(c.Tratamento());
        }
    } else if (campo == QLatin1String("GRAUPARTICIPACAO")) {
        escreveGrauParticipacao(QString(), false);
    } else if (campo == QLatin1String("GLOSATIPO") || campo == QLatin1String("GLOSATIPO2")) {
        TConsulta& c = u::consulta(&Cad, QStringLiteral("Glosas"), QString());
        if (c.ShowGlosa() == 1) {
            edita(itens);
            // Both GLOSATIPO columns use the same lookup, and the clicked one receives the code.
            itens.field(campo).setAsInteger(c.CodigoGlosa());
        }
    } else if (campo == QLatin1String("SERVICO") || campo == QLatin1String("CLASSIFICACAO")) {
        edita(itens);
        TPesquisa& p = *CriaPesquisa(&Cad);
        // The first argument tells the search which of the two columns is asked for, and the
        // second is group and code joined: 03 and 01010072 give 0301010072.
        p.Load(campo == QLatin1String("SERVICO") ? 1 : 2, itens.field(QStringLiteral("GRUPOSUS")).asString() +
                                                              itens.field(QStringLiteral("CODIGOAMB")).asString());
        // The result is stored as text of at least three digits, so 7 becomes 007.
        if (ui::Modal::exec(p) == 1)
            itens.field(campo).setValue(QStringLiteral("%1").arg(p.Codigo(), 3, 10, QLatin1Char('0')));
    }
}

void TCad_CPSConta::GridMatMedEditButtonClick(const QString& campo)
{
    db::DataSet& itens = *Dados->CPS3;
    // An earlier command may have left the mat/med controls disabled.
    while (itens.controlsDisabled())
        itens.enableControls();
    escolhePorBotao(itens, campo);
}

// Serves edit buttons for whichever item dataset it is given, putting the row in edit only after a
// choice. True means the column has a lookup here, even if it was closed without a choice; false
// leaves the column to the caller.
bool TCad_CPSConta::escolhePorBotao(db::DataSet& itens, const QString& campo)
{
    namespace u = WS_UNIDADE;
    if (campo == QLatin1String("CODIGOMM")) {
        TConsultaMatMed2& m = *CriaConsultaMatMed2(&Cad);
        m.TeclaInicial.clear();
        if (m.ShowMatMed() == 1) {
            edita(itens);
            itens.field(QStringLiteral("CODIGOMM")).setAsInteger(m.CodigoMM());
        }
    } else if (campo == QLatin1String("A_MEDICOS")) {
        TConsultaMedicos& m = *CriaConsultaMedicos(&Cad);
        if (m.Show() == 1) {
            edita(itens);
            itens.field(QStringLiteral("A_MEDICOS")).setAsInteger(m.A_MEDICOS().toInt());
        }
    } else if (campo == QLatin1String("UNIDADENEGOCIO")) {
        TConsulta& c = u::consulta(&Cad, QStringLiteral("UnidadeNegocio"), QString());
        if (c.ShowUnidadeNegocio() == 1) {
            edita(itens);
            itens.field(QStringLiteral("UNIDADENEGOCIO")).setAsInteger(c.UnidadeNegocio());
        }
    } else if (campo == QLatin1String("GLOSATIPO") || campo == QLatin1String("GLOSATIPO2")) {
        TConsulta& c = u::consulta(&Cad, QStringLiteral("Glosas"), QString());
        if (c.ShowGlosa() == 1) {
            edita(itens);
            itens.field(campo).setAsInteger(c.CodigoGlosa());
        }
    } else if (campo == QLatin1String("FORNECEDOR") && &itens == Dados->Inter32) {
        // The supplier column is accepted for the Inter32 items alone; with another dataset it
        // falls through to false. The lookup is a hook that may not be set: that counts as 0, and
        // only a number above zero is written.
        const auto& consulta = Ganchos_Conta().ConsultaFornecedor;
        if (const int fornecedor = consulta ? consulta(&Cad) : 0; fornecedor > 0) {
            edita(itens);
            itens.field(QStringLiteral("FORNECEDOR")).setAsInteger(fornecedor);
        }
    } else {
        return false;
    }
    return true;
}
