/*
 * Writes a generated request, header first and then its kit and item lines, inside one transaction
 * that spans the principal and the stock databases. The header must be written before any line,
 * because its generated number is what ties the lines to it. When line checks are on, the
 * attendance has to be prepared before the lines too, since the checks read the context stored
 * then. Solutions end up as ordinary item lines and pass the same checks. Nothing here commits by
 * itself, so a line that throws leaves the earlier ones pending until the caller rolls back.
 */
#include "support/pharmacy/xPVEscritaPedido.h"

#include <QDateTime>
#include <vector>

#include "core/xParametros.h"
#include "core/xPrograma.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "printing/xParametrosLidos.h"
#include "support/pharmacy/xPVPrescricao.h"

namespace farmacia {

// The configuration is held by reference and must outlive this object. destino_ points at the
// member transaction, so the checks see the lines written so far. Its transferencia and soCadastro
// keep their false defaults, which makes the full set of checks apply.
EscritaPedido::EscritaPedido(db::Database& principal, db::Database& estoque, const PedidoPrescricao& config)
    : principal_(principal), estoque_(estoque), p_(config), trans_(std::vector<db::Database*>{&principal, &estoque})
{
    destino_.estoque = &estoque_;
    destino_.transEstoque = &trans_;
    destino_.principal = &principal_;
    destino_.transPrincipal = &trans_;
    destino_.numeroEstoque = p_.estoque;
}

void EscritaPedido::preparaChecagem(int codigocps, int tratamento)
{
    destino_.comAtendimento = codigocps != 0;
    // Cleared first so that nothing remains from an earlier attendance. If the query finds no row,
    // the kind stays empty and the plan 0, while comAtendimento still follows codigocps.
    destino_.tipoAtendimento.clear();
    destino_.convenio = 0;
    db::Statement q(principal_, &trans_);
    q.setSql(QStringLiteral("SELECT C.CODIGOPLA, C.CONVENIO, I.CONVENIO FROM CPS1 C LEFT JOIN INTER2 I "
                            "ON (I.CODIGOINT = C.CODIGOCPS AND I.TRATAMENTO = :T) WHERE C.CODIGOCPS = :C"));
    q.param(QStringLiteral("T")).setValue(tratamento);
    q.param(QStringLiteral("C")).setValue(codigocps);
    q.execute();
    if (!q.next())
        return;
    const int plano = q.value(0).toInt();
    // These texts are compared literally in ChecaProdutoDaLinha and ChecaRestricaoConvenio. A
    // change of spelling or accent on one side alone would send the item to the inpatient rule.
    destino_.tipoAtendimento = plano == 1   ? QString::fromUtf8("Ambulatório")
                               : plano == 2 ? QString::fromUtf8("Emergência")
                                            : QStringLiteral("Internamento");
    // The treatment period's plan, when it has another one than the attendance.
    destino_.convenio = q.value(2).toInt() != 0 ? q.value(2).toInt() : q.value(1).toInt();
}

qint64 EscritaPedido::gravaCabecalho(const CabecalhoGerado& c)
{
    // The clock is read once so that DATA, HORA and DATA1 agree across midnight. A time given by
    // the caller replaces only HORA; both dates remain those of the writing.
    const QDateTime agora = QDateTime::currentDateTime();
    db::Statement q(estoque_, &trans_);
    // IMPRESSO starts as 'N', so the request is still unconfirmed: TCad_PV::AutorizarClick turns
    // it away until a print has set 'S'.
    q.setSql(QStringLiteral(
        "INSERT INTO PV1 (CCUSTO, DATA, HORA, CODIGO, A_CODIGO1, CODIGOINT, IMPRESSO, NOTASAIDA, TRATAMENTO, "
        "DATA1, ESTOQUE, URGENCIA, PRESCRICAO, TIPOSOLPROD, IP, VERSAO) VALUES (:CC, :D, :H, :U, :U, :CPS, 'N', 0, "
        ":T, :AGORA, :E, 'N', :P, '1', :IP, :V) RETURNING NUMERO"));
    q.param(QStringLiteral("CC")).setValue(c.ccusto);
    q.param(QStringLiteral("D")).setValue(agora.date());
    q.param(QStringLiteral("H")).setValue(c.hora.isNull() ? agora.time() : c.hora);
    q.param(QStringLiteral("U")).setValue(p_.usuario);
    q.param(QStringLiteral("CPS")).setValue(c.codigocps);
    q.param(QStringLiteral("T")).setValue(c.tratamento > 0 ? QVariant(c.tratamento) : QVariant());
    q.param(QStringLiteral("AGORA")).setValue(agora);
    q.param(QStringLiteral("E")).setValue(p_.estoque);
    q.param(QStringLiteral("P")).setValue(c.prescricao);
    q.param(QStringLiteral("IP")).setValue(IPMaquina.left(16));
    q.param(QStringLiteral("V")).setValue(VersaoSistema.left(20));
    q.execute();
    numero_ = q.value(0).toLongLong();
    return numero_;
}

void EscritaPedido::linhaKit(int kit, int quantidade, const QString& nome)
{
    // With checks on, the registered name takes precedence over the caller's, which is used only
    // if the registered one is blank. A missing or inactive kit throws here, before the insert.
    const QString nomeKit = p_.checaLinhas ? ChecaKitDaLinha(destino_, kit) : nome;
    db::exec(estoque_,
             QStringLiteral("INSERT INTO PV3 (NUMERO, KIT, QUANTIDADE, NOMEKIT, USER1, DATAUSER1, IP, VERSAO) "
                            "VALUES (:N, :K, :Q, :NOME, :U, :AGORA, :IP, :V)"),
             {{QStringLiteral("N"), numero_},
              {QStringLiteral("K"), kit},
              {QStringLiteral("Q"), quantidade},
              {QStringLiteral("NOME"), nomeKit.isEmpty() ? nome : nomeKit},
              {QStringLiteral("U"), p_.usuario},
              {QStringLiteral("AGORA"), QDateTime::currentDateTime()},
              {QStringLiteral("IP"), IPMaquina.left(16)},
              {QStringLiteral("V"), VersaoSistema.left(20)}},
             &trans_);
}

void EscritaPedido::checaItem(int produto, double quantidade)
{
    const ProdutoAceito aceito = ChecaProdutoDaLinha(destino_, produto);
    ChecaQuantidadeMaxima(destino_, produto, quantidade);
    if (p_.bloqueiaTecEnfermagem)
        ChecaMedicacaoTecEnfermagem(destino_, p_.usuario, produto);
    // A null balance converts to 0, so under mode "S" any positive quantity is refused for a
    // product whose balance isn't recorded.
    const QVariant saldo =
        db::scalar(estoque_, QStringLiteral("SELECT SALDO FROM PRODSTOK WHERE PRODUTO = :P AND STOK = :S"),
                   {{QStringLiteral("P"), produto}, {QStringLiteral("S"), p_.estoque}}, &trans_);
    // The error box has already been shown by the check, so the abort carries no message of its
    // own.
    if (RecusaSaldoNegativo(p_.saldoNegativo, produto, aceito.nome, saldo.toDouble(), quantidade))
        throw db::Abort();
}

void EscritaPedido::linhaItem(int produto, double quantidade)
{
    // A dose count of 0 ("Se necessário") asks for nothing.
    if (!(quantidade > 0))
        return;
    if (p_.checaLinhas)
        checaItem(produto, quantidade);
    // checaLinha is the caller's own test, separate from the checaLinhas switch above, and it runs
    // even when that is off. An empty text accepts the line, and any other text becomes the
    // message of the refusal.
    if (p_.checaLinha) {
        const QString recusa = p_.checaLinha(produto, quantidade);
        if (!recusa.isEmpty())
            throw RecusaPedido{recusa, true};
    }
    db::exec(estoque_,
             QStringLiteral("INSERT INTO PV2 (NUMERO, CODIGO, QUANTIDADE, USER1, DATAUSER1, IP, VERSAO) "
                            "VALUES (:N, :P, :Q, :U, :AGORA, :IP, :V)"),
             {{QStringLiteral("N"), numero_},
              {QStringLiteral("P"), produto},
              {QStringLiteral("Q"), quantidade},
              {QStringLiteral("U"), p_.usuario},
              {QStringLiteral("AGORA"), QDateTime::currentDateTime()},
              {QStringLiteral("IP"), IPMaquina.left(16)},
              {QStringLiteral("V"), VersaoSistema.left(20)}},
             &trans_);
}

void EscritaPedido::solucoes(int prescricao,
                             const std::function<QString(const QString&, const QString&)>& parametroDe)
{
    struct Solucao {
        QString nome, apresentacao;
        int quantidade;
    };
    // The rows are collected and the cursor closed before any line is written, since linhaItem
    // runs its own statements on the same transaction.
    std::vector<Solucao> lista;
    db::Statement q(principal_, &trans_);
    q.setSql(QStringLiteral("SELECT SOLUCAO, APRESENTACAO, QUANTIDADE FROM NOTAMED12 WHERE PRESCRICAO = :P "
                            "ORDER BY SEQUENCIA"));
    q.param(QStringLiteral("P")).setValue(prescricao);
    q.execute();
    while (q.next())
        lista.push_back({q.value(0).toString(), q.value(1).toString(),
                         q.value(2).isNull() || q.value(2).toInt() == 0 ? 1 : q.value(2).toInt()});
    q.close();
    for (const Solucao& s : lista) {
        const QString chave = parametroDe(s.nome, s.apresentacao);
        if (chave.isEmpty())
            continue;
        // The lookup has two steps: parametroDe gives the name of a parameter, and that
        // parameter's value is the product number. A blank or non-numeric value converts to 0, and
        // the solution is skipped without a message.
        const int produto = ParametroAparado(chave.toLatin1().constData()).toInt();
        if (produto > 0)
            linhaItem(produto, s.quantidade);
    }
}

}  // namespace farmacia
