/*
 * Turns one part of a finished prescription into a request, or only checks whether that could be
 * done. Both entry points create a short-lived Construcao, which reads the items and the header
 * and checks the discharge; the build then writes the header and lines through w_ and marks the
 * items with the new number. Everything runs in the one transaction owned by w_, so a refusal at
 * any step leaves nothing written. Refusals are thrown where they are found and become fields of
 * the result at the end.
 */
#include "support/pharmacy/xPVPrescricao.h"

#include <QDateTime>
#include <memory>
#include <vector>

#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "printing/xParametrosLidos.h"
#include "support/pharmacy/xPVEscritaPedido.h"
#include "support/pharmacy/xPVRegrasPrescricao.h"

namespace {
namespace WS_UNIDADE {

using Recusa = farmacia::RecusaPedido;

// One item row of the part. sequencia is kept beside the prescribed data because carimba needs it
// to mark that same row.
struct ItemDaParte {
    int sequencia = 0;
    farmacia::ItemPrescrito item;
    QString nomeKit;
};

// Serves a single request: checa and executa both end the transaction. p_ is a reference, so the
// caller's data must live as long as the object.
class Construcao {
public:
    Construcao(db::Database& principal, db::Database& estoque, const farmacia::PedidoPrescricao& p)
        : principal_(principal), estoque_(estoque), p_(p), w_(principal, estoque, p), trans_(w_.transacao())
    {
    }

    // Goes through the same checks as monta, in the same order, so both refuse for the same
    // reason. It returns true or throws, and has no false result.
    bool checa()
    {
        // Rolls back on success as well as on a refusal, since a check must not leave the
        // transaction open.
        struct Fim {
            db::Transaction& t;
            ~Fim()
            {
                if (t.active())
                    t.rollback();
            }
        } fim{trans_};
        leItens();
        leCabecalhoDaPrescricao();
        checaAlta();
        return true;
    }

    // The commit is inside the try, so a failure in it is also rolled back if the transaction is
    // still active. The exception goes on to the caller unchanged.
    qint64 executa()
    {
        try {
            const qint64 numero = monta();
            trans_.commit();
            return numero;
        } catch (...) {
            if (trans_.active())
                trans_.rollback();
            throw;
        }
    }

private:
    qint64 monta()
    {
        // The items come first, so a part already dispensed is refused for that reason before the
        // header or the discharge is looked at.
        std::vector<ItemDaParte> itens = leItens();
        leCabecalhoDaPrescricao();
        checaAlta();
        // Needs the attendance and treatment that leCabecalhoDaPrescricao has just stored.
        w_.preparaChecagem(codigocps_, tratamento_);
        // The kit's content is read only for items given regularly; an "if necessary" item goes on
        // with its content empty.
        for (ItemDaParte& i : itens)
            if (!i.item.seNecessario)
                i.item.conteudo = conteudo(i.item.kit);
        // The header must exist before the lines, and carimba writes this number into the items.
        numero_ = w_.gravaCabecalho({p_.ccusto, codigocps_, tratamento_, p_.prescricao, {}});
        for (const ItemDaParte& i : itens) {
            // Each repetition becomes a line of its own with quantity 1: linhasKit = 3 writes
            // three lines of the kit, not one line of 3.
            const farmacia::LinhasPrescritas l = farmacia::LinhasDoItem(i.item);
            // A medication without a kit is given from outside the standard kits: no line.
            for (int k = 0; i.item.kit != 0 && k < l.linhasKit; ++k)
                w_.linhaKit(i.item.kit, 1, i.nomeKit);
            for (const auto& it : l.itens)
                for (int k = 0; k < it.linhas; ++k)
                    w_.linhaItem(it.produto, 1);
            // Every item is marked, including one without a kit that produced no kit line, so the
            // part as a whole counts as dispensed.
            carimba(i.sequencia);
        }
        w_.solucoes(p_.prescricao, [](const QString& nome, const QString& apresentacao) {
            return farmacia::ParametroSolucao(nome, apresentacao, true);
        });
        glicemia();
        return numero_;
    }

    // A prescription that does not exist gets the same refusal as an unfinished one, and so does a
    // null IMPRESSO, which reads as an empty text.
    void leCabecalhoDaPrescricao()
    {
        db::Statement q(principal_, &trans_);
        q.setSql(QStringLiteral("SELECT CODIGOCPS, IMPRESSO, TRATAMENTO FROM NOTAMED WHERE A_NOTAMED = :P"));
        q.param(QStringLiteral("P")).setValue(p_.prescricao);
        q.execute();
        if (!q.next() || q.value(1).toString().trimmed() != QLatin1String("S"))
            throw Recusa{QString::fromUtf8("Prescrição não está finalizada")};
        codigocps_ = q.value(0).toInt();
        tratamento_ = q.value(2).toInt();
    }

    std::vector<ItemDaParte> leItens()
    {
        std::vector<ItemDaParte> itens;
        db::Statement q(principal_, &trans_);
        // The left join keeps items whose kit is null or not in PACOTE1; they come with an empty
        // name.
        q.setSql(QStringLiteral(
            "SELECT N2.SEQUENCIA, N2.A_KITS, N2.QUANTIDADE, N2.POSOLOGIA, N2.SENECESSARIO, N2.NUMEROREF, "
            "P.PRESCRICAO, P.NOME FROM NOTAMED2 N2 LEFT JOIN PACOTE1 P ON (P.PACOTE = N2.A_KITS) "
            "WHERE N2.A_NOTAMED = :P AND N2.PARCELA = :PARTE ORDER BY N2.SEQUENCIA"));
        q.param(QStringLiteral("P")).setValue(p_.prescricao);
        q.param(QStringLiteral("PARTE")).setValue(p_.parcela);
        q.execute();
        while (q.next()) {
            // A single item with a number refuses the whole part, because a part is requested in
            // one piece.
            if (!q.value(5).isNull())
                throw Recusa{QStringLiteral("Já dispensado")};
            ItemDaParte i;
            i.sequencia = q.value(0).toInt();
            // A null kit becomes 0, the value that monta tests to skip the kit lines.
            i.item.kit = q.value(1).toInt();
            // A null or zero quantity counts as 1; a 3 stays 3.
            i.item.quantidade = q.value(2).isNull() || q.value(2).toInt() == 0 ? 1 : q.value(2).toInt();
            i.item.posologia = q.value(3).toString();
            i.item.seNecessario = q.value(4).toString().trimmed() == QLatin1String("S");
            i.item.kitComoConteudo = q.value(6).toString().trimmed() == QLatin1String("S");
            i.nomeKit = q.value(7).toString().trimmed().left(30);
            itens.push_back(std::move(i));
        }
        return itens;
    }

    // A discharge today still lets the day's doses go.
    void checaAlta()
    {
        const QVariant saida = db::scalar(principal_, QStringLiteral("SELECT DATASAIDA FROM CPS1 WHERE CODIGOCPS = :C"),
                                          {{QStringLiteral("C"), codigocps_}}, &trans_);
        // Only the date is compared: someone discharged at 08:00 today passes until midnight,
        // while a discharge of yesterday is refused.
        if (!saida.isNull() && saida.toDateTime().date() != QDate::currentDate())
            throw Recusa{QStringLiteral("Paciente se Encontra de Alta!"), true, true};
    }

    // Works in two passes: the kit's products are collected from one database and the query
    // closed, then each product is looked up in the stock database.
    std::vector<farmacia::ConteudoKitPrescrito> conteudo(int kit)
    {
        std::vector<farmacia::ConteudoKitPrescrito> c;
        db::Statement q(principal_, &trans_);
        // Products with DISPENSAR null or empty count as dispensable, so only another explicit
        // value leaves one out. A null quantity below becomes 1.
        q.setSql(QStringLiteral("SELECT CODIGO, QUANTIDADE FROM PACOTE2 WHERE PACOTE = :K "
                                "AND (DISPENSAR IS NULL OR DISPENSAR = '' OR DISPENSAR = 'S') ORDER BY INDICE"));
        q.param(QStringLiteral("K")).setValue(kit);
        q.execute();
        while (q.next())
            c.push_back({q.value(0).toInt(), q.value(1).isNull() ? 1.0 : q.value(1).toDouble(), false, false});
        q.close();
        for (farmacia::ConteudoKitPrescrito& x : c) {
            x.multidose = db::scalar(estoque_, QStringLiteral("SELECT MULTIDOSE FROM PRODUTOS WHERE NUMERO = :N"),
                                     {{QStringLiteral("N"), x.produto}}, &trans_)
                              .toString()
                              .trimmed() == QLatin1String("S");
            // Only multidose products need the history. An issue to this attendance dated before
            // today's midnight sets jaDispensado; one made today does not. One row is enough, as
            // only its existence matters.
            if (x.multidose)
                x.jaDispensado = !db::scalar(estoque_,
                                             QStringLiteral("SELECT FIRST 1 S.CODSAIDA FROM SAIDA1 S JOIN SAIDA2 I "
                                                            "ON (I.CODSAIDA = S.CODSAIDA) WHERE S.CODIGOINT = :C "
                                                            "AND I.CODIGOMM = :P AND S.DATA < :HOJE"),
                                             {{QStringLiteral("C"), codigocps_},
                                              {QStringLiteral("P"), x.produto},
                                              {QStringLiteral("HOJE"), QDateTime(QDate::currentDate(), QTime(0, 0))}},
                                             &trans_)
                                      .isNull();
        }
        return c;
    }

    // Only an item still free takes the number; one taken meanwhile ends the build.
    void carimba(int sequencia)
    {
        int linhas = 0;
        try {
            linhas = db::exec(principal_,
                              QStringLiteral("UPDATE NOTAMED2 SET NUMEROREF = :PEDIDO WHERE SEQUENCIA = :S "
                                             "AND NUMEROREF IS NULL"),
                              {{QStringLiteral("PEDIDO"), numero_}, {QStringLiteral("S"), sequencia}}, &trans_);
        } catch (const db::EngineError&) {
            // Another workstation is writing the same item right now.
            throw Recusa{QStringLiteral("Já dispensado")};
        }
        // Zero rows mean that the item got its number after leItens read it as free. The throw
        // makes executa roll back the header and lines already written.
        if (linhas != 1)
            throw Recusa{QStringLiteral("Já dispensado")};
    }

    // Adds the configured products when the prescription has a control that ControleGlicemia
    // accepts; with no products configured, the controls are not even read.
    void glicemia()
    {
        const std::vector<int> produtos = farmacia::ProdutosGlicemia(ParametroAparado("ProdutosGlicemiaCapilar"));
        if (produtos.empty())
            return;
        db::Statement q(principal_, &trans_);
        q.setSql(QStringLiteral("SELECT CONTROLE, INTERVALO FROM NOTAMED4 WHERE PRESCRICAO = :P ORDER BY SEQUENCIA"));
        q.param(QStringLiteral("P")).setValue(p_.prescricao);
        q.execute();
        // The -1 means that no control was found yet, which keeps it apart from a count of 0. The
        // first accepted control by SEQUENCIA sets the count and ends the loop.
        int vezes = -1;
        while (vezes < 0 && q.next())
            if (farmacia::ControleGlicemia(q.value(0).toString()))
                vezes = farmacia::DosesPorDiaControle(q.value(1).toString());
        q.close();
        if (vezes < 0)
            return;
        // Here the count goes into the call: for 4 doses a day, linhaItem is called once per
        // product with 4, unlike the item lines, which are repeated with 1.
        for (int produto : produtos)
            w_.linhaItem(produto, vezes);
    }

    db::Database& principal_;
    db::Database& estoque_;
    const farmacia::PedidoPrescricao& p_;
    // Must stay declared before trans_, which refers to the transaction inside it: members are
    // initialised in the order of declaration.
    farmacia::EscritaPedido w_;
    db::Transaction& trans_;
    int codigocps_ = 0;
    int tratamento_ = 0;
    qint64 numero_ = 0;
};

}  // namespace WS_UNIDADE
}  // namespace

namespace farmacia {

namespace {

// Runs passo and returns its number, or the refusal's message and flags with numero left at its
// default. Other exceptions, such as a database failure, pass through to the caller.
template <typename Passo>
ResultadoPedido Resultado(Passo passo)
{
    ResultadoPedido r;
    try {
        r.numero = passo();
    } catch (const WS_UNIDADE::Recusa& recusa) {
        r.mensagem = recusa.mensagem;
        r.aviso = recusa.aviso;
        r.alta = recusa.alta;
    } catch (const db::Abort&) {
        // A line check refused after its own message box.
    }
    return r;
}

}  // namespace

ResultadoPedido GeraPedidoPrescricao(db::Database& principal, db::Database& estoque, const PedidoPrescricao& pedido)
{
    return Resultado([&] { return WS_UNIDADE::Construcao(principal, estoque, pedido).executa(); });
}

// The 1 in numero only says that the part can be requested; it is not a request number.
ResultadoPedido ChecaPartePrescricao(db::Database& principal, db::Database& estoque, const PedidoPrescricao& pedido)
{
    return Resultado([&]() -> qint64 { return WS_UNIDADE::Construcao(principal, estoque, pedido).checa() ? 1 : 0; });
}

}  // namespace farmacia
