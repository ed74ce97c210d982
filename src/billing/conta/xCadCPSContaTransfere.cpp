// Moving inpatient items to another treatment period of the admission (copy the selected
// rows, then transfer them into the period chosen), going to the period an item came
// from, the complementary period of a bill, and the performed procedures of an attendance
// copied into its requested list.
#include <QAction>
#include <QItemSelectionModel>
#include <algorithm>

#include "billing/conta/xCadCPSConta.h"
#include "billing/conta/xGradeConta.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "reception/record/xRegistroAtendimento.h"

namespace {
namespace WS_UNIDADE {

const QString tituloCopia = QStringLiteral("Tranferência de procedimentos");

// The keys of the selected rows, in the order the rows have in the grid.
QStringList chavesSelecionadas(TGradeConta& grade)
{
    const QList<int> linhas = grade.linhasSelecionadas();
    db::DataSet& itens = *grade.dataSet();
    QStringList chaves;
    // The key is read inside the callback, where the dataset's fields answer for that grid row, so
    // the selection need not include the current record.
    for (int linha : linhas)
        itens.readDisplayRow(linha, [&] { chaves << itens.field(QStringLiteral("INTER3NO")).asString(); });
    return chaves;
}

// Tells whether either date is filled in. Null, an invalid date and 30/12/1899, the zero day of
// OLE and Delphi dates, count as empty. Callers pass A_ENVIO first and A_DATADIA second.
bool enviado(const QVariant& envio, const QVariant& fatura)
{
    const auto preenchida = [](const QVariant& v) {
        return !v.isNull() && v.toDate().isValid() && v.toDate() != QDate(1899, 12, 30);
    };
    return preenchida(envio) || preenchida(fatura);
}

}  // namespace WS_UNIDADE
}  // namespace

// First half of the move: it writes nothing to the database and only remembers what
// TransfereProcedTrataClick needs. The focused grid decides both the rows and the table,
// DBGridInter3 for INTER3 and DBGrid32 for INTER32; with the focus elsewhere nothing happens.
void TCad_CPSConta::TransfereProcedimentosClick()
{
    namespace u = WS_UNIDADE;
    const auto copia = [this](TGradeConta& grade, bool matmed, const QString& texto) {
        const QStringList chaves = u::chavesSelecionadas(grade);
        // With nothing selected it returns before touching the members, so an earlier copy stays
        // pending.
        if (chaves.isEmpty())
            return;
        // The keys travel as one text, for instance "12, 15", and the transfer splits it on the
        // same comma and space; both places must keep the same separator.
        NumeroTransfere = chaves.join(QStringLiteral(", "));
        TransfereMatMed = matmed;
        ui::Dialogs::message(ui::Information, texto, {ui::Button::Ok}, ui::Button::None, u::tituloCopia);
        // 3 marks a copy as waiting; the transfer accepts no other value.
        Transfere = 3;
        TransfereProcedTrata->setVisible(true);
        // The origin must be taken now, while Inter2 still stands on it: the user selects the
        // target next, and the same dataset's current row then gives the destination.
        TratamentoOrigem = Dados->Inter2->field(QStringLiteral("TRATAMENTO")).asString();
    };
    if (DBGridInter3->hasFocus())
        copia(*DBGridInter3, false,
              QStringLiteral("Agora siga os seguintes passos:\r1 - Selecione o tratamento que será lançado o(s) "
                             "procedimento(s)\r2 - Pressione com o botão direito no tratamento selecionado\r3 - Clique "
                             "na opção de transferência"));
    if (DBGrid32->hasFocus())
        copia(*DBGrid32, true,
              QStringLiteral("Agora siga os seguintes passos:\r1 - Selecione o tratamento que será lançado o(s) "
                             "Mat/Med(s)\r2 - Pressione com o botão direito do mouse no tratamento selecionado\r3 - "
                             "Clique na opção de transferência"));
}

// Returns true when the period may be changed. A filled date shows the error to whoever is logged
// in, but user 1 still gets true and goes on after the message.
bool TCad_CPSConta::guardaPeriodo(const QVariant& envio, const QVariant& fatura)
{
    if (!WS_UNIDADE::enviado(envio, fatura))
        return true;
    ui::Dialogs::error(QStringLiteral("Conta com data de Envio\rImpossivel Modificar Item"));
    return Dados->UsuarioLogado() == 1;
}

// Second half of the move, with Inter2's current row now as the destination. Before anything is
// written, the origin must have the same FATURANO, a copy must be waiting and neither period may
// refuse the change.
void TCad_CPSConta::TransfereProcedTrataClick()
{
    db::DataSet& destino = *Dados->Inter2;
    db::Database& banco = *destino.database();
    const QVariant internacao = destino.field(QStringLiteral("CODIGOINT")).value();
    db::Statement origem(banco, destino.transaction());
    origem.setSql(QStringLiteral(
        "SELECT FATURANO, A_ENVIO, A_DATADIA FROM INTER2 WHERE CODIGOINT = :C AND TRATAMENTO = :T"));
    origem.param(QStringLiteral("C")).setValue(internacao);
    // An empty origin is bound as null. In SQL a comparison with null matches no row, so the
    // FATURANO check below then refuses the transfer.
    origem.param(QStringLiteral("T")).setValue(TratamentoOrigem.isEmpty() ? QVariant() : QVariant(TratamentoOrigem.toInt()));
    origem.execute();
    const bool haOrigem = origem.next();
    const QVariant faturaOrigem = haOrigem ? origem.value(0) : QVariant();
    const QVariantList envioOrigem = haOrigem ? QVariantList{origem.value(1), origem.value(2)} : QVariantList{{}, {}};
    origem.close();
    // A missing origin row and a null FATURANO are refused alike. Origin 7 with destination 7 goes
    // on; 7 with 8 stops here.
    if (faturaOrigem.isNull() || faturaOrigem.toInt() != destino.field(QStringLiteral("FATURANO")).asInteger()) {
        ui::Dialogs::error(QStringLiteral("Impossível transferir itens de outros fechamentos."));
        return;
    }
    if (Transfere != 3)
        return;
    // The item rules' guards, for the period that gives and the one that receives.
    Dados->BloqueaCPSConferido();
    // The origin is asked first, and a refusal there skips the destination. If both have a date,
    // user 1 sees the error twice and still goes on.
    if (!guardaPeriodo(envioOrigem.at(0), envioOrigem.at(1)) ||
        !guardaPeriodo(destino.field(QStringLiteral("A_ENVIO")).value(), destino.field(QStringLiteral("A_DATADIA")).value()))
        return;
    // TRATANTERIOR keeps the period the items leave, which vaiParaOrigem follows back. Another
    // move overwrites it, so only the latest step can be retraced.
    QVariantMap valores{{"TRATAMENTO", destino.field(QStringLiteral("TRATAMENTO")).value()},
                        {"CODIGOINT", internacao},
                        {"TRATANTERIOR", TratamentoOrigem.toInt()},
                        {"USUARIO", Dados->UsuarioLogado()},
                        {"IP", IPLocal},
                        {"VERSAO", VersaoPrograma}};
    QStringList marcas;
    const QStringList chaves = NumeroTransfere.split(QStringLiteral(", "), Qt::SkipEmptyParts);
    // Each key gets its own named parameter: "12, 15" gives the markers :K0, :K1 with K0 = 12 and
    // K1 = 15.
    for (int i = 0; i < chaves.size(); ++i) {
        const QString nome = QStringLiteral("K%1").arg(i);
        marcas << QLatin1Char(':') + nome;
        valores.insert(nome, chaves.at(i).toInt());
    }
    // An empty IN () is not valid SQL, so without keys nothing is run.
    if (marcas.isEmpty())
        return;
    const QString tabela = TransfereMatMed ? QStringLiteral("INTER32") : QStringLiteral("INTER3");
    Dados->ExecutaSQL(QStringLiteral("UPDATE ") + tabela +
                          QStringLiteral(" SET TRATAMENTO = :TRATAMENTO, CODIGOINT = :CODIGOINT, TRATANTERIOR = "
                                         ":TRATANTERIOR, USER2 = :USUARIO, DATA2 = CURRENT_TIMESTAMP, IP1 = :IP, "
                                         "VERSAO1 = :VERSAO WHERE INTER3NO IN (") +
                          marcas.join(QStringLiteral(", ")) + QLatin1Char(')'),
                      valores);
    destino.transaction()->commitWork();
    // The UPDATE went past the dataset, whose loaded rows still show the old period; closing and
    // opening runs its query again.
    db::DataSet& itens = TransfereMatMed ? *Dados->Inter32 : *Dados->Inter3;
    itens.close();
    itens.open();
    // Ends the pending copy, so a second click moves nothing. An exception in the update leaves
    // the method earlier, and the copy then stays pending.
    TransfereProcedTrata->setVisible(false);
    Transfere = 0;
    ui::Dialogs::message(ui::Information, QStringLiteral("Transferência foi realizada com sucesso"), {ui::Button::Ok},
                         ui::Button::None, QStringLiteral("Transferência realizada"));
}

namespace {
namespace WS_UNIDADE {

// Moves Inter2 to the period the current item was moved from. A closed or empty item list, or an
// item with a null TRATANTERIOR, leaves the period as it is.
void vaiParaOrigem(db::DataSet& itens)
{
    db::DataSet& periodos = *Dados->Inter2;
    if (!itens.active() || itens.isEmpty() || itens.field(QStringLiteral("TRATANTERIOR")).isNull())
        return;
    const QVariant origem = itens.field(QStringLiteral("TRATANTERIOR")).value();
    // Remembered so that the cursor can return to the same period when the origin is not among
    // those loaded.
    const QVariant atual = periodos.field(QStringLiteral("INTER2NO")).value();
    if (!periodos.locate(QStringLiteral("TRATAMENTO"), origem))
        periodos.locate(QStringLiteral("INTER2NO"), atual);
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSConta::TratOrigemClick()
{
    WS_UNIDADE::vaiParaOrigem(*Dados->Inter3);
}

void TCad_CPSConta::TratOrigem2Click()
{
    WS_UNIDADE::vaiParaOrigem(*Dados->Inter32);
}

// Inserts a copy of the current period under the TRATAMENTO chosen in the search window, with
// TRATAMENTO2 pointing back to the copied one. Copying period 5 as 8 gives TRATAMENTO 8 and
// TRATAMENTO2 5.
void TCad_CPSConta::IncluirTratamentocomplementaraFatura1Click()
{
    db::DataSet& periodos = *Dados->Inter2;
    if (!periodos.active() || periodos.isEmpty())
        return;
    TConsulta& c = *CriaConsulta(&Cad);
    c.Label3->setText(QStringLiteral("Tratamento"));
    c.TeclaInicial.clear();
    if (c.ShowTratamento() != 1)
        return;
    // The columns copied as they are; the key comes from the table's generator.
    static const char* const copiadas =
        "CODIGOINT, CONVENIO, A_VIA, A_DATA, A_HORA, A_DATAFIM, A_HORAFIM, A_ENVIO, DOCUMENTOS, A_DATADIA, FATURA, "
        "CODIGO, MARCADO, PARCELA, TIPOGUIA, MOTIVOALTA, FATURANO, MEDICA, ENFERMAGEM, ADM, MEDICOSOL, TIPO, CODSERV1, "
        "CODSERV2, CODSERV3, DIARIA, DESCONTO, P_VALOR, P_VALOR1, VALORDISCO, DATAREPRESENTA, DATASINC, A_GUIA, "
        "DIARIAAUTO, DIARIAHORA, TRAVADIA, ASSISTAUTO, TIPOACOMODACAO, TIPOENFERMARIA, DATAGLOSA, USERGLOSA, "
        "ALTAMEDICO, ALTAANESTESISTA, ALTAAUDITOR, ALTAFARMACIA, ALTAENFERMAGEM, TIPOALTATISS";
    // One list serves both the INSERT and the SELECT, which keeps the columns paired by position.
    // A column that should start with another value belongs in the fixed part instead.
    const QString colunas = QString::fromLatin1(copiadas);
    // The fixed columns and their values pair up by position: the amounts start at 0, and the
    // change and receipt columns at null. A_ENVIO is copied, so the complement of a sent period
    // also counts as sent for guardaPeriodo.
    Dados->ExecutaSQL(
        QStringLiteral("INSERT INTO INTER2 (TRATAMENTO, TRATAMENTO2, A_VALOR, A_GLOSA, A_VALOR1, FATURAGLOSA, USER1, "
                       "DATA1, USER2, DATA2, DATARECEBIMENTO, IP, VERSAO, ") +
            colunas +
            QStringLiteral(") SELECT :TRATAMENTO, TRATAMENTO, 0, 0, 0, 0, :USUARIO, CURRENT_TIMESTAMP, NULL, NULL, NULL, "
                           ":IP, :VERSAO, ") +
            colunas + QStringLiteral(" FROM INTER2 WHERE INTER2NO = :INTER2NO"),
        {{"TRATAMENTO", c.Tratamento()},
         {"USUARIO", Dados->UsuarioLogado()},
         {"IP", IPLocal},
         {"VERSAO", VersaoPrograma},
         {"INTER2NO", periodos.field(QStringLiteral("INTER2NO")).value()}});
    periodos.close();
    periodos.open();
}

// Copies each performed item of CPS2 into CPSAutSol unless its code or type is excluded or its
// code is already requested. One failing item does not stop the rest.
void TCad_CPSConta::sp_TransferProcedimentoClick()
{
    db::DataSet& itens = *Dados->CPS2;
    db::DataSet& solicitados = *Dados->CPSAutSol;
    if (!solicitados.active())
        solicitados.open();
    if (!itens.active())
        itens.open();
    static const QStringList consultas = {QStringLiteral("10101012"), QStringLiteral("00010014")};
    static const QStringList tiposFora = {QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("N"),
                                          QStringLiteral("B"), QStringLiteral("D")};
    // The keys are gathered before the loop and each row is found again by INDICE, so the loop
    // does not depend on where the cursor stands.
    for (const QVariant& chave : chavesDosItens(itens)) {
        if (!itens.locate(QStringLiteral("INDICE"), chave))
            continue;
        const QString codigo = itens.field(QStringLiteral("CODIGOAMB")).asString().trimmed();
        if (consultas.contains(codigo) || tiposFora.contains(itens.field(QStringLiteral("A_TIPO")).asString().trimmed()))
            continue;
        // A code is requested once. If it was performed twice with quantities 2 and 1, the first
        // row adds 2 and the second is skipped.
        if (solicitados.locate(QStringLiteral("CODIGOAMB"), codigo))
            continue;
        try {
            solicitados.append();
            // The list is the shown attendance's.
            db::Field& atendimento = solicitados.field(QStringLiteral("CODIGOCPS"));
            // A value that the append has already put here is kept.
            if (atendimento.isNull())
                atendimento.setValue(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).value());
            solicitados.field(QStringLiteral("CODIGOAMB")).setValue(codigo);
            solicitados.field(QStringLiteral("CODIGOSERV")).setValue(itens.field(QStringLiteral("CODIGOSERV")).value());
            solicitados.field(QStringLiteral("QUANTSOL")).setValue(itens.field(QStringLiteral("QUANTIDADE")).value());
            solicitados.field(QStringLiteral("QUANTAUT")).setValue(itens.field(QStringLiteral("QUANTIDADE")).value());
            solicitados.post();
        } catch (const std::exception&) {
            // A failed post can leave the new row open; cancelling it lets the next item append
            // its own.
            if (solicitados.state() != db::State::Browse)
                solicitados.cancel();
            ui::Dialogs::error(QStringLiteral("Erro na importação do procedimento/serviço: ") +
                               itens.field(QStringLiteral("NOMEPROCEDIMENTO")).asString().trimmed() +
                               QStringLiteral(" para solicitação."));
        }
    }
}
