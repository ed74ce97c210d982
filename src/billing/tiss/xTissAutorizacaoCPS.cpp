// The SP/SADT authorization request of the attendance record for the procedure of its
// current account item: the operator's guide number, password and its validity recorded on
// the attendance when released, the guide number alone when denied.
#include "billing/tiss/xTissCPS.h"
#include "billing/tiss/xTissOperacaoCPS.h"

#include "core/xRotinasDocumentos.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"

#include <stdexcept>

namespace {
namespace WS_UNIDADE {

// Result of a one-row query. valores has one entry for each column asked, found or not, so callers
// index it without checking; achada tells a missing row from a row of blank columns.
struct Linha {
    bool achada = false;
    std::vector<QString> valores;
};

// Runs on the database and transaction of CPS1, so it reads under the same transaction as the
// attendance. Only the first row is used, and colunas must not exceed the columns selected.
Linha consulta(const QString& sql, const QVariantMap& parametros, int colunas)
{
    db::Statement s(*Dados->CPS1->database(), Dados->CPS1->transaction());
    s.setSql(sql);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        s.param(it.key()).setValue(it.value());
    s.execute();
    Linha l;
    if (s.next()) {
        l.achada = true;
        for (int i = 0; i < colunas; ++i)
            l.valores.push_back(s.value(i).toString().trimmed());
        s.close();
    } else {
        // No row: the values become empty strings, two of them for a two-column query, which keeps
        // valores[0] and valores[1] valid.
        l.valores.resize(colunas);
    }
    return l;
}

// Gives an empty text when the items are closed or there are none, so the callers handle "no
// current item" and "blank column" alike.
QString textoCPS2(const char* coluna)
{
    db::DataSet& itens = *Dados->CPS2;
    return itens.active() && !itens.isEmpty() ? itens.field(QString::fromLatin1(coluna)).asString().trimmed() : QString();
}

// The specialty of the item, else the responsible professional's: its name and CBO.
std::pair<QString, QString> especialidade(int medresp)
{
    const QString codesp = textoCPS2("ESPECIALIDADE");
    // The choice depends on the item having a specialty code, not on that code being found: an
    // unknown code gives blanks and does not fall back to the professional's specialty.
    const Linha l = !codesp.isEmpty()
                        ? consulta(QStringLiteral("SELECT NOME, CBO FROM ESPECIALIDADE WHERE CODESP = :CODESP"),
                                   {{QStringLiteral("CODESP"), codesp}}, 2)
                        : consulta(QStringLiteral("SELECT E.NOME, E.CBO FROM ESPECIALIDADE E "
                                                  "JOIN MEDICOS M ON (E.CODESP = M.ESPECIAL) WHERE M.A_MEDICOS = :MEDRESP"),
                                   {{QStringLiteral("MEDRESP"), medresp}}, 2);
    return {l.valores[0], l.valores[1]};
}

// Recognizes the consultation codes that an emergency attendance may replace with the plan's own
// emergency code.
bool codigoDeConsulta(const QString& codigo)
{
    static const QStringList consultas{QStringLiteral("01010014"), QStringLiteral("00010014"), QStringLiteral("10101012"),
                                       QStringLiteral("10101020"), QStringLiteral("10101039")};
    return consultas.contains(codigo);
}

// The position in the list is the status digit, so the order matters and entry 0 is only a filler.
// The upper bound 7 in statusComDescricao must follow any change in length.
const QStringList kStatus{QString(),
                          QStringLiteral(" - Autorizado"),
                          QStringLiteral(" - Em análise"),
                          QStringLiteral(" - Negado"),
                          QStringLiteral(" - Aguardando justificativa técnica do solicitante"),
                          QStringLiteral(" - Aguardando documentação do prestador"),
                          QStringLiteral(" - Solicitação cancelada"),
                          QStringLiteral(" - Autorizado parcialmente")};

// "3" becomes "3 - Negado". Anything else, such as "8", "03" or a word, returns unchanged; the
// length test is what keeps "03" from being described. The result is for display and storage only,
// and decisions use the bare code.
QString statusComDescricao(const QString& s)
{
    bool numero = false;
    const int n = s.toInt(&numero);
    return numero && n >= 1 && n <= 7 && s.size() == 1 ? s + kStatus[n] : s;
}

}  // namespace WS_UNIDADE
}  // namespace

// Goes through gathering, filling the request structure, writing the envelope, sending, and
// recording one of three outcomes: in analysis, denied or released. A stop before the sending
// leaves the attendance unchanged.
void webServiceAutorizacaoClick(RegistroAtendimento& cadastro)
{
    using namespace WS_UNIDADE;
    db::DataSet& cps = *Dados->CPS1;
    const int codigocps = cps.field(QStringLiteral("CODIGOCPS")).asInteger();
    // Settles what is particular to this operation: the plan column with the address, the message
    // tied to it, and the file names. Attendance 123, for example, gives the answer file
    // CPS1_123.XML.
    OperacaoTISSCPS operacao(
        cadastro,
        {.colunaEndereco = "HTMLAUT",
         .mensagemEndereco = QStringLiteral("Favor preencher \"HTML p/ Solicitação de Procedimento\", no cadastro de convênios"),
         .legenda = QStringLiteral("Transmissão da Solicitação de Procedimento!"),
         .arquivoPedido = QStringLiteral("solicitacaoProcedimento.xml"),
         .pastaResposta = QStringLiteral("SOLICITAPROCEDIMENTO"),
         .arquivoResposta = QStringLiteral("CPS1_%1.XML").arg(codigocps),
         .encoding = QStringLiteral("utf-8"),
         .SOAPUTF8 = false});
    // A reference into operacao: the structure filled below and the writer calls later act on the
    // same object that sends the request.
    DEzuvUDU& tiss = operacao.tiss;
    const int medresp = cps.field(QStringLiteral("MEDRESP")).asInteger();

    // What the request says of the professional, the indication and the procedure is
    // gathered first: a stop leaves nothing half sent.
    const auto [nomeEspecialidade, cbo] = especialidade(medresp);
    // The order of the columns fixes the indexes used below: 0 name, 1 registration number, 2
    // council type, 3 state.
    const Linha profissional = consulta(QStringLiteral("SELECT A_NOME, CREMEB2, TIPOCONSELHO, UFCREMEB FROM MEDICOS "
                                                       "WHERE A_MEDICOS = :MEDRESP"),
                                        {{QStringLiteral("MEDRESP"), medresp}}, 4);
    QString conselho;
    CodigoConselho(profissional.valores[2], conselho);
    bool conselhoNumerico = false;
    // The council code must be a number, because it is formatted to two digits further down; 6
    // would go out as "06". An empty code also fails the conversion and ends the request here.
    const double numeroConselho = conselho.toDouble(&conselhoNumerico);
    if (!conselhoNumerico)
        throw std::runtime_error(QStringLiteral("'%1' não é um valor inteiro válido").arg(conselho).toStdString());
    QString uf;
    CodigoUF(profissional.valores[3], uf);
    // The occupation code comes with the specialty, so this also catches an item or professional
    // whose specialty was not found. The panel is hidden before the message, and the abort leaves
    // before anything is written or sent.
    if (cbo.isEmpty()) {
        operacao.escondePainel();
        ui::Dialogs::information(QStringLiteral("Profissional do atendimento não esta com CBO preenchido"));
        throw db::Abort();
    }
    // The indication is the description of the attendance's CID.
    QString indicacao = consulta(QStringLiteral("SELECT DESCR FROM CID WHERE CID10 = :CID"),
                                 {{QStringLiteral("CID"), OperacaoTISSCPS::texto("CPS1", "A_CID")}}, 1)
                            .valores[0];
    // Asked of the user only when the CID is blank or has no description.
    if (indicacao.isEmpty())
        indicacao = ui::Dialogs::inputBox(QStringLiteral("Indicação Clinica"), QStringLiteral("Descrição"));

    // Filled completely before the writer calls, which take their content from webserviceTISS.
    TsolicitacaoSP_SADT& s = tiss.webserviceTISS.solicitacaoProcedimento.solicitacaoSP_SADT;
    const QString codigoamb = textoCPS2("CODIGOAMB");
    QString servico;
    if (!codigoamb.isEmpty()) {
        // A blank table number in the plan counts as table 0.
        const auto tabela = [](const char* coluna) {
            const QString t = OperacaoTISSCPS::texto("Convenio", coluna);
            return t.isEmpty() ? 0 : t.toInt();
        };
        const QString sql = QStringLiteral("SELECT A_NOME, TABPADRAOTISS FROM SERVICOS WHERE A_CODAMB = :A_CODAMB AND TABELA = :TABELA");
        Linha l = consulta(sql, {{QStringLiteral("A_CODAMB"), codigoamb}, {QStringLiteral("TABELA"), tabela("TABHON")}}, 2);
        // The fee table is tried first and the rates table only when no row was found there. The
        // test is on the row, so a service found with a blank TABPADRAOTISS does not lead to a
        // second search.
        if (!l.achada)
            l = consulta(sql, {{QStringLiteral("A_CODAMB"), codigoamb}, {QStringLiteral("TABELA"), tabela("TABTAXA")}}, 2);
        servico = l.valores[0];
        // A service without its own TISS table, or found in neither table, goes out under table
        // "22".
        s.procedimentosSolicitados.procedimento.codigoTabela = l.valores[1].isEmpty() ? QStringLiteral("22") : l.valores[1];
    }
    const QString emergencia = OperacaoTISSCPS::texto("Convenio", "CODEMERG");
    // All three conditions are needed for the swap: a consultation code, attendance type 2 and an
    // emergency code in the plan. Item 10101012 under type 2 is sent as CODEMERG if the plan has
    // one; under type 1 it goes through ApelidoProc like any other code.
    s.procedimentosSolicitados.procedimento.codigoProcedimento =
        codigoDeConsulta(codigoamb) && cps.field(QStringLiteral("CODIGOPLA")).asInteger() == 2 && !emergencia.isEmpty()
            ? emergencia
            : Dados->ApelidoProc(codigoamb, QString(), QString(), QDate(1899, 12, 31));
    // Joins service and specialty, as in "CONSULTA - CARDIOLOGIA".
    s.procedimentosSolicitados.procedimento.descricaoProcedimento = servico + QStringLiteral(" - ") + nomeEspecialidade;
    s.procedimentosSolicitados.quantidadeSolicitada = quint16(textoCPS2("QUANTIDADE").toInt());

    s.cabecalhoSolicitacao.registroANS = Dados->Convenio->field(QStringLiteral("ANS")).asString();
    s.cabecalhoSolicitacao.numeroGuiaPrestador = NumeroGuiaPrestadorCPS(codigocps);
    // The request refers to no main guide, so the field is emptied explicitly.
    s.numeroGuiaPrincipal.clear();
    s.dadosBeneficiario.numeroCarteira = OperacaoTISSCPS::texto("CPS1", "MATRICULA");
    s.dadosBeneficiario.atendimentoRN = QStringLiteral("N");
    s.dadosBeneficiario.nomeBeneficiario = operacao.nomePaciente();
    // The company is given both as requester and, below, as executor, so both blocks carry the
    // same CNPJ and name.
    s.dadosSolicitante.contratadoSolicitante.identificacaoContratado = Dados->Empresas->field(QStringLiteral("CNPJ")).asString();
    s.dadosSolicitante.contratadoSolicitante.nomeContratado = OperacaoTISSCPS::texto("Empresas", "RAZAOSOCIAL");
    TcontratadoProfissionalDados& p = s.dadosSolicitante.profissionalSolicitante;
    p.nomeProfissional = profissional.valores[0];
    p.conselhoProfissional = FormataNumeroZeros(2, numeroConselho);
    p.numeroConselhoProfissional = profissional.valores[1];
    p.UF = uf;
    p.CBOS = cbo;
    // Type 1 is sent as "1"; every other type is sent as "2".
    s.caraterAtendimento = cps.field(QStringLiteral("CODIGOPLA")).asInteger() == 1 ? QStringLiteral("1") : QStringLiteral("2");
    // The date of the machine on which the request is made.
    s.dataSolicitacao = QDate::currentDate();
    s.indicacaoClinica = indicacao;
    s.dadosExecutante.identificadorContratado = Dados->Empresas->field(QStringLiteral("CNPJ")).asString();
    s.dadosExecutante.nomeContratado = OperacaoTISSCPS::texto("Empresas", "RAZAOSOCIAL");
    s.dadosExecutante.CNES = Dados->Empresas->field(QStringLiteral("CNES")).asString();

    // From here the order of the calls is the order of the document: each opening call has its
    // closing call in reverse order, and moving one breaks the nesting of the XML.
    tiss.WSabre();
    tiss.WSabreSolicitacaoProcedimentoWS();
    // Has to come before WSgeraCabecalho, which writes the header from the data held in
    // webserviceTISS.cabecalho.
    operacao.preencheCabecalho(SOLICITACAO_PROCEDIMENTOS);
    tiss.WSgeraCabecalho();
    tiss.WSabreSolicitacaoProcedimento();
    tiss.WSabreSolicitacaoSADT();
    tiss.WSgeraCabecalhoSADT();
    tiss.WSgeraBeneficiarioSADT();
    tiss.WSgeraSolicitanteSADT();
    tiss.WSgeraDadosSolicitacaoSADT();
    tiss.WSabreProcedimentosSolicitadosSADT();
    tiss.WSgeraProcedimentoSADT();
    tiss.WSfechaProcedimentosSolicitadosSADT();
    tiss.WSgeraDadosExecutanteSADT();
    tiss.WSfechaSolicitacaoSADT();
    tiss.WSfechaSolicitacaoProcedimento();
    tiss.WSfechaSolicitacaoProcedimentoWS();
    // Writes the end of the envelope and closes the output file, so it must come before the
    // request is sent.
    tiss.WSfecha();

    const RespostaTISS resposta = operacao.envia();
    // Taken down before the answer is examined, so that no message below appears with the
    // transmission panel still up.
    operacao.escondePainel();
    const QString status = statusComDescricao(resposta.texto(QStringLiteral("statusSolicitacao")));
    const QString guia = resposta.texto(QStringLiteral("numeroGuiaOperadora"));
    // Without the operator's guide number there is nothing to record: the user is warned and the
    // attendance stays as it was.
    if (guia.isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("não foi possivel solicitar procedimento - COD|001"));
        return;
    }
    const QString nome = operacao.nomePaciente();
    const QString observacao = resposta.texto(QStringLiteral("observacao"));
    // The bare code, kept apart from the described status above because the comparisons below need
    // "1" and not "1 - Autorizado".
    const QString codigoStatus = resposta.texto(QStringLiteral("statusSolicitacao"));
    // Only an authorised answer, whole or partial, releases. An answer still in analysis
    // or awaiting the requester or the provider is neither authorised nor denied: the
    // guide number is kept to follow it up and it is shown and stored as such.
    const bool glosada = resposta.tem(QStringLiteral("codigoGlosa"));
    // A denial code outweighs the status: an answer with status 1 and a codigoGlosa is not
    // released.
    const bool liberada = !glosada && (codigoStatus == QLatin1String("1") || codigoStatus == QLatin1String("7"));
    const bool emAnalise = !glosada && (codigoStatus == QLatin1String("2") || codigoStatus == QLatin1String("4") ||
                                        codigoStatus == QLatin1String("5"));
    if (emAnalise) {
        // An attendance already being edited is not put in edit again, and the post then saves the
        // user's other changes too.
        if (cps.state() == db::State::Browse)
            cps.edit();
        cps.field(QStringLiteral("A_GUIA")).setValue(guia);
        cps.post();
        // The attendance is posted and the answer stored before the message is shown, so neither
        // waits for the user to close it.
        operacao.guardaResposta(QStringLiteral("SOLICITAÇÃO DE PROCEIMENTO EM ANÁLISE"),
                                QStringLiteral("Solicitação de Procedimento em análise pelo convênio para o paciente ") +
                                    nome + QStringLiteral(", nº da Guia do Convênio: ") + guia +
                                    QStringLiteral(", Status da Solicitação: ") + status +
                                    QStringLiteral(", Observação: ") + observacao);
        ui::Dialogs::warning(QStringLiteral("ATENÇÃO!\rSolicitação de Procedimento em análise pelo convênio para o paciente\r") +
                             nome + QStringLiteral("\rnº da Guia do Convênio: ") + guia +
                             QStringLiteral("\rStatus da Solicitação: ") + status + QStringLiteral("\rObservação: ") +
                             observacao);
        return;
    }
    // Takes whatever is left: any answer with a denial code, the statuses 3 and 6, and a status
    // that is blank or unknown.
    if (!liberada) {
        // Both are empty when the denial came from the status alone, and the texts below then show
        // blank fields.
        const QString glosa = resposta.texto(QStringLiteral("codigoGlosa"));
        const QString descricao = resposta.texto(QStringLiteral("descricaoGlosa"));
        if (cps.state() == db::State::Browse)
            cps.edit();
        // Only the guide number is set; the password, authorization date and validity columns keep
        // what they had.
        cps.field(QStringLiteral("A_GUIA")).setValue(guia);
        cps.post();
        operacao.guardaResposta(
            QStringLiteral("SOLICITAÇÃO DE PROCEIMENTO NEGADA"),
            QStringLiteral("Solicitação de Procedimento Negada pelo WebService. Convênio não liberou Solicitação de "
                           "Procedimento para o paciente ") +
                nome + QStringLiteral(", nº da Guia do Convênio: ") + guia + QStringLiteral(", Status da Solicitação: ") +
                status + QStringLiteral(", Codigo de Glosa: ") + glosa + QStringLiteral(", Descrição: ") + descricao +
                QStringLiteral(", Observação: ") + observacao);
        ui::Dialogs::error(QStringLiteral("ATENCÃO!\rConvênio não liberou Solicitação de Procedimento para o paciente\r") + nome +
                           QStringLiteral("\rnº da Guia do Convênio: ") + guia + QStringLiteral("\rStatus da Solicitação: ") +
                           status + QStringLiteral("\rCodigo de Glosa: ") + glosa + QStringLiteral("\rDescrição: ") +
                           descricao + QStringLiteral("\rObservação: ") + observacao);
        return;
    }
    // Only a released answer gets this far, so the password and its validity are read here and not
    // with the common fields above.
    const QString senha = resposta.texto(QStringLiteral("senha"));
    const QString validade = resposta.texto(QStringLiteral("dataValidadeSenha"));
    // Read before the edit: a date that is missing or not a date leaves the column empty
    // and the rest is posted all the same.
    const QDate dataValidade = QDate::fromString(validade, QStringLiteral("yyyy-MM-dd"));
    if (cps.state() == db::State::Browse)
        cps.edit();
    cps.field(QStringLiteral("A_GUIA")).setValue(guia);
    // Today at midnight: the column gets the day of the authorization, not its hour.
    cps.field(QStringLiteral("DATAAUTORIZA")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    cps.field(QStringLiteral("AUTORIZA")).setValue(senha);
    // Clearing matters when the attendance was authorized before: the old validity would otherwise
    // stay beside the new password. A validity written day first does not match the yyyy-MM-dd
    // pattern and so counts as missing.
    if (dataValidade.isValid())
        cps.field(QStringLiteral("VALIDGUIA")).setValue(QDateTime(dataValidade, QTime(0, 0)));
    else
        cps.field(QStringLiteral("VALIDGUIA")).clear();
    // One post for the guide, date, password and validity, so they are saved together.
    cps.post();
    operacao.guardaResposta(QStringLiteral("SOLICITAÇÃO DE PROCEIMENTO LIBERADA"),
                            QStringLiteral("Solicitação de Procedimento Liberada pelo WebService"));
    // Shows the validity as the operator sent it, so the user sees the text even when it could not
    // be stored as a date.
    ui::Dialogs::information(QStringLiteral("Liberado atendimento pelo convênio para o paciente \r") + nome +
                             QStringLiteral("\rStatus da Solicitação: ") + status + QStringLiteral("\rnº da Guia do Convênio: ") +
                             guia + QStringLiteral("\rSenha: ") + senha + QStringLiteral("\rValidade da Senha:") + validade +
                             QStringLiteral("\rObservação: ") + observacao);
}
