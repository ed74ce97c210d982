// The buttons and menu switches of the account pages: adding and deleting items, the
// information boxes, the header's days of stay and send date, the compatible SUS codes
// and the access-route rule.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "billing/conta/xCadCPSConta.h"
#include "billing/conta/xGradeConta.h"
#include "billing/pricing/xRegrasInternacao.h"
#include "billing/sus/xCompatibilidade.h"
#include "billing/sus/xInsProcedimentoSUS.h"
#include "core/xOrientacaoProcedimento.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "reception/record/xRegistroAtendimento.h"
#include "support/pharmacy/xGenerico.h"

namespace {
namespace WS_UNIDADE {

// The order of the tests matters: the field is read only once the dataset is known to be open and
// to have a row. A value made of spaces counts as empty.
bool vazio(db::DataSet& d, const char* campo)
{
    return !d.active() || d.isEmpty() || d.field(QString::fromLatin1(campo)).asString().trimmed().isEmpty();
}

}  // namespace WS_UNIDADE
}  // namespace

// The keys of the items in the order the dataset lists them now.
QList<QVariant> TCad_CPSConta::chavesDosItens(db::DataSet& itens)
{
    // The walk leaves the cursor at the end of the list, so a caller must locate the row it wants
    // before it reads or edits. The keys are a snapshot: later posts may move the rows without
    // disturbing the list.
    QList<QVariant> chaves;
    for (itens.first(); !itens.eof(); itens.next())
        chaves << itens.field(QStringLiteral("INDICE")).value();
    return chaves;
}

namespace {
namespace WS_UNIDADE {

// Deletes the current row, whichever it is, after a yes. The check that there is something to
// delete belongs to the caller.
void exclui(db::DataSet& d, const QString& pergunta)
{
    if (ui::Dialogs::confirm(pergunta))
        d.remove();
}

}  // namespace WS_UNIDADE
}  // namespace

// ---------------------------------------------------------------- adding and deleting

void TCad_CPSConta::SpeedButton29Click()
{
    // Items are added only while the header is in browse state; with the header being edited or
    // inserted, the click does nothing.
    if (Dados->CPS1->state() != db::State::Browse)
        return;
    // The page in view decides which list receives the new row, and the focus goes to its grid so
    // that typing can start there. On any other page the button has no effect.
    if (PageControl2->currentWidget() == TabSheet1) {
        Dados->CPS2->append();
        GridProcedimento->setFocus();
    } else if (PageControl2->currentWidget() == TabSheet2) {
        Dados->CPS3->append();
        GridMatMed->setFocus();
    }
}

void TCad_CPSConta::SpeedButton27Click()
{
    namespace u = WS_UNIDADE;
    if (PageControl2->currentWidget() == TabSheet1) {
        // A row without a code is not offered for deletion, and neither is an empty or closed
        // list.
        if (!u::vazio(*Dados->CPS2, "CODIGOAMB"))
            u::exclui(*Dados->CPS2, QStringLiteral("Excluir Procedimento?"));
    } else if (PageControl2->currentWidget() == TabSheet2) {
        if (!u::vazio(*Dados->CPS3, "CODIGOMM"))
            u::exclui(*Dados->CPS3, QStringLiteral("Excluir Mat/Med?"));
    }
}

void TCad_CPSConta::SpeedButton39Click()
{
    Dados->Inter3->append();
    DBGridInter3->setFocus();
}

void TCad_CPSConta::SpeedButton37Click()
{
    WS_UNIDADE::exclui(*Dados->Inter3, QStringLiteral("Excluir Procedimento?"));
}

void TCad_CPSConta::SpeedButton43Click()
{
    Dados->Inter32->append();
    DBGrid32->setFocus();
}

void TCad_CPSConta::SpeedButton41Click()
{
    WS_UNIDADE::exclui(*Dados->Inter32, QStringLiteral("Excluir Mat/Med?"));
}

void TCad_CPSConta::SpeedButton33Click()
{
    db::DataSet& itens = *Dados->Inter3;
    if (!itens.active())
        itens.open();
    itens.append();
    // The start time is filled in on the new row before the hook runs, so the hook finds it
    // already there. The row is left unposted by this method.
    itens.field(QStringLiteral("DATAINICIO")).setValue(QDateTime::currentDateTime());
    // The hook may be unset; in that case the row simply stays in edit for the grid.
    if (Ganchos_Conta().AbreLancamentoPorHorario)
        Ganchos_Conta().AbreLancamentoPorHorario(Cad);
}

void TCad_CPSConta::SpeedButton34Click()
{
    db::DataSet& itens = *Dados->Inter3;
    if (!itens.active())
        itens.open();
    // Same path as the button for a new entry, except that the current row is put into edit and
    // its start time is kept.
    edita(itens);
    if (Ganchos_Conta().AbreLancamentoPorHorario)
        Ganchos_Conta().AbreLancamentoPorHorario(Cad);
}

// ---------------------------------------------------------------- column switches

void TCad_CPSConta::CodigoImpressoemConta1Click()
{
    // Flips the column from its current state, so repeated clicks alternate between showing and
    // hiding it.
    GridProcedimento->mostraColuna(colproc::CODIGOAMB1, !GridProcedimento->colunaVisivel(colproc::CODIGOAMB1));
}

void TCad_CPSConta::ExibirCO1Click()
{
    // This one only shows the column; a second click does not hide it.
    GridProcedimento->mostraColuna(colproc::CO, true);
}

void TCad_CPSConta::sbCodTissClick()
{
    // The state of TISSBRAS decides for both columns, so they end up equal even if one had been
    // switched separately.
    const bool mostra = !GridMatMed->colunaVisivel(colmat::TISSBRAS);
    GridMatMed->mostraColuna(colmat::TISSBRAS, mostra);
    GridMatMed->mostraColuna(colmat::SIMPRO, mostra);
}

// ---------------------------------------------------------------- information

void TCad_CPSConta::SpeedButton21Click()
{
    if (!WS_UNIDADE::vazio(*Dados->CPS2, "CODIGOAMB"))
        OrientacaoProcedimento(Dados->CPS2->field(QStringLiteral("CODIGOAMB")).asString());
}

void TCad_CPSConta::SpeedButton36Click()
{
    if (!WS_UNIDADE::vazio(*Dados->Inter3, "CODIGOAMB"))
        OrientacaoProcedimento(Dados->Inter3->field(QStringLiteral("CODIGOAMB")).asString());
}

void TCad_CPSConta::SpeedButton23Click()
{
    db::DataSet& itens = *Dados->CPS3;
    // The test is for null, not for blank text, because the code is passed on as an integer. The
    // open and non-empty checks come first so that the field is read from a real row.
    if (itens.active() && !itens.isEmpty() && !itens.field(QStringLiteral("CODIGOMM")).isNull())
        TGenerico::Mostra(itens.field(QStringLiteral("CODIGOMM")).asInteger(), &Cad);
}

void TCad_CPSConta::SpeedButton40Click()
{
    db::DataSet& itens = *Dados->Inter32;
    if (itens.active() && !itens.isEmpty() && !itens.field(QStringLiteral("CODIGOMM")).isNull())
        TGenerico::Mostra(itens.field(QStringLiteral("CODIGOMM")).asInteger(), &Cad);
}

void TCad_CPSConta::SpeedButton8Click()
{
    if (Ganchos_Conta().AbreFiltroLancamentos)
        Ganchos_Conta().AbreFiltroLancamentos(Cad);
}

void TCad_CPSConta::MostraInfoProcedimento(int codigoServ)
{
    if (codigoServ < 1) {
        ui::Dialogs::warning(QStringLiteral("Código de Serviço inexistente."));
        return;
    }
    // The query runs on the database and transaction of the procedure list, so it sees the same
    // data as the items on screen.
    db::Statement s(*Dados->CPS2->database(), Dados->CPS2->transaction());
    s.setSql(QStringLiteral("SELECT T.NUMERO, T.DESCRICAO, S.A_CODAMB, S.A_NOME, S.A_TIPO, S.CODIGOSERV FROM SERVICOS S "
                            "INNER JOIN TABELAHON T ON (T.NUMERO = S.TABELA) WHERE S.CODIGOSERV = :C"));
    s.param(QStringLiteral("C")).setValue(codigoServ);
    s.execute();
    // A code that is not found, or whose service has no matching fee table because of the inner
    // join, ends without a message.
    if (!s.next())
        return;
    // Values are read by position, so the order of the columns in the SELECT is tied to the labels
    // below: 0 and 1 are the table, 2 and 3 the procedure, 4 the type and 5 the key.
    const auto t = [&](int i) { return s.value(i).toString(); };
    const QString texto = QStringLiteral("Tabela de Procedimentos: ") + t(0) + QStringLiteral(" - ") + t(1) +
                          QStringLiteral("\rProcedimento: ") + t(2) + QStringLiteral(" - ") + t(3) +
                          QStringLiteral("\rTipo: ") + t(4) + QStringLiteral("\rCódigo Chave: ") + t(5);
    // The text is already complete, so the statement is closed before the message box holds up the
    // method.
    s.close();
    ui::Dialogs::information(texto);
}

// ---------------------------------------------------------------- header commands

int TCad_CPSConta::DiasDeInternacao(const QDateTime& entrada, const QDateTime& saida, const QDateTime& agora)
{
    // An invalid discharge means the patient is still in, and the count runs up to the given
    // moment. Taking that moment as a parameter keeps the method independent of the clock.
    const QDateTime fim = saida.isValid() ? saida : agora;
    // Counts changes of calendar date, not periods of 24 hours: in on the 1st at 23:00 and out on
    // the 2nd at 01:00 gives 1, and in and out on the same day gives 0.
    return int(entrada.date().daysTo(fim.date()));
}

void TCad_CPSConta::w_ConvenioChange()
{
    db::DataSet& cps1 = *Dados->CPS1;
    // With no account to show, the label is cleared so that the days of the previous one do not
    // remain.
    if (!cps1.active() || cps1.isEmpty()) {
        LDiasInt->clear();
        return;
    }
    // A null discharge is turned into an invalid QDateTime, which is what DiasDeInternacao takes
    // as still admitted.
    const QDateTime saida = cps1.field(QStringLiteral("DATASAIDA")).isNull()
                                ? QDateTime()
                                : cps1.field(QStringLiteral("DATASAIDA")).asDateTime();
    LDiasInt->setText(QString::number(
        DiasDeInternacao(cps1.field(QStringLiteral("A_DATAFAT")).asDateTime(), saida, QDateTime::currentDateTime())));
}

void TCad_CPSConta::w_RetiraDataEnvioClick()
{
    // Clearing the send date reopens a sent bill: only the master user or a holder of the
    // closed-account right may do it.
    const auto& direito = DireitoContasFechadas();
    // Any one of the three conditions is enough. The hook is tested before it is called, so an
    // unset one counts as no right.
    const bool pode = Dados->UsuarioLogado() == 1 || PodeModificarContasFechadas || (direito && direito());
    if (!pode)
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Conta com data de Envio\rImpossivel Modificar Item"));
    db::DataSet& periodo = *Dados->Inter2;
    edita(periodo);
    periodo.field(QStringLiteral("A_ENVIO")).clear();
    periodo.field(QStringLiteral("A_DATADIA")).clear();
    periodo.post();
}

void TCad_CPSConta::tsEntregaProntHide()
{
    Dados->CPSProntuario->close();
}

// ---------------------------------------------------------------- SUS codes and routes

void TCad_CPSConta::SpeedButtonCodigoCompativelClick()
{
    db::DataSet& itens = *Dados->CPS2;
    TCompatibilidade compatibilidade(*Dados, &Cad);
    // The group and the code are joined again into the single key that the dialog searches by, the
    // reverse of the split made below for each chosen code.
    compatibilidade.codigo_principal =
        itens.field(QStringLiteral("GRUPOSUS")).asString() + itens.field(QStringLiteral("CODIGOAMB")).asString();
    // The slash is removed from the period, so 03/2024 is passed on as 032024.
    compatibilidade.competencia = itens.field(QStringLiteral("AIH_APRES")).asString().remove(QLatin1Char('/'));
    // Closes the dialog's dataset on acceptance, cancellation or exception alike. It is declared
    // after the dialog and therefore destroyed before it, while Compativel can still be reached.
    struct Fecha {
        TCompatibilidade& c;
        ~Fecha() { c.Compativel->close(); }
    } fecha{compatibilidade};
    if (ui::Modal::exec(compatibilidade) != 1)
        return;
    const QString medico = compatibilidade.edMedico->text().trimmed();
    for (const QString& chave : compatibilidade.Lista_PK) {
        itens.append();
        // The keys are taken as ten characters: 1234567890 fills GRUPOSUS with 12 and CODIGOAMB
        // with 34567890.
        itens.field(QStringLiteral("GRUPOSUS")).setValue(chave.left(2));
        itens.field(QStringLiteral("CODIGOAMB")).setValue(chave.mid(2, 8));
        if (!medico.isEmpty())
            itens.field(QStringLiteral("A_MEDICOS")).setAsInteger(medico.toInt());
        itens.post();
    }
}

void TCad_CPSConta::SpeedButton7Click()
{
    // Created at the first click and kept in the member, so later clicks show the same dialog
    // object again.
    if (!insProcedimentoSUS_)
        insProcedimentoSUS_ = new TInsProcedimentoSUS(*Dados, &Cad);
    ui::Modal::exec(*insProcedimentoSUS_);
}

void TCad_CPSConta::PanelAtalhosDblClick()
{
    db::DataSet& itens = *Dados->CPS2;
    if (!itens.active() || itens.isEmpty())
        return;
    // Every item is priced and routed again: a bulk change, asked first.
    if (!ui::Dialogs::confirm(QStringLiteral("Você tem certeza?")))
        return;
    // The code is written back over itself: its text does not change, but the assignment passes
    // through the field again after the route is set, which is how the item gets priced anew.
    const auto reprecifica = [&itens](const char* via) {
        edita(itens);
        itens.field(QStringLiteral("VIA")).setValue(QString::fromLatin1(via));
        itens.field(QStringLiteral("CODIGOAMB")).setValue(itens.field(QStringLiteral("CODIGOAMB")).asString());
        itens.post();
    };
    // Walked by key: each post returns the cursor to its item, which may have moved.
    for (const QVariant& chave : chavesDosItens(itens)) {
        // A key that can no longer be found is skipped, so no other row is changed in its place.
        if (itens.locate(QStringLiteral("INDICE"), chave))
            reprecifica("0");
    }

    // The list is closed so that its SQL and its after-post handler can be replaced; it opens
    // again further down with the new order.
    itens.close();
    // While the routes change, a post only commits and comes back to its row; the item
    // rules' own after-post comes back on every way out.
    struct Restaura {
        db::DataSet& d;
        db::DataSet::Event depois;
        ~Restaura()
        {
            d.close();
            d.afterPost = depois;
            d.open();
            // The current handler is copied into the guard here, before the assignment that
            // follows replaces it.
            d.first();
        }
    } restaura{itens, itens.afterPost};
    itens.afterPost = [](db::DataSet& d) {
        d.transaction()->commitWork();
        d.refresh();
    };
    itens.sql().setLine(7, QStringLiteral("ORDER BY CPS2.VALOR"));
    itens.sql().setLine(8, QStringLiteral("DESC"));
    itens.open();
    // The keys are read anew in each pass, since a changed route can change values and with them
    // the order. With values 300, 200 and 100, the first pass leaves 300 at route 0 and gives 1 to
    // the others; if the order holds, the next two passes write nothing.
    for (int passada = 0; passada < 3; ++passada) {
        QList<QVariant> chaves = chavesDosItens(itens);
        // The test for an empty list is needed because removeFirst requires at least one element.
        if (!chaves.isEmpty())
            chaves.removeFirst();   // the highest value keeps the single route
        for (const QVariant& chave : chaves)
            if (itens.locate(QStringLiteral("INDICE"), chave) &&
                itens.field(QStringLiteral("VIA")).asString() == QLatin1String("0"))
                reprecifica("1");
    }
}
