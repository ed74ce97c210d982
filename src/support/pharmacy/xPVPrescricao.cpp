#include "support/pharmacy/xPVPrescricao.h"

#include <QDateTime>
#include <memory>
#include <vector>

#include "core/xParametros.h"
#include "core/xPrograma.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/pharmacy/xPVChecaProduto.h"
#include "support/pharmacy/xPVRegrasPrescricao.h"

namespace {
namespace WS_UNIDADE {

// Ends the build: the transaction is rolled back and the message shown.
struct Recusa {
    QString mensagem;
    bool aviso = false;
    bool alta = false;
};

struct ItemDaParte {
    int sequencia = 0;
    farmacia::ItemPrescrito item;
    QString nomeKit;
};

QString Parametro(const char* chave)
{
    QString valor;
    BuscaParametro(QString::fromLatin1(chave), valor);
    return valor.trimmed();
}

class Construcao {
public:
    Construcao(db::Database& principal, db::Database& estoque, const farmacia::PedidoPrescricao& p)
        : principal_(principal), estoque_(estoque), p_(p), trans_(std::vector<db::Database*>{&principal, &estoque})
    {
    }

    bool checa()
    {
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
        std::vector<ItemDaParte> itens = leItens();
        leCabecalhoDaPrescricao();
        checaAlta();
        preparaChecagem();
        for (ItemDaParte& i : itens)
            if (!i.item.seNecessario)
                i.item.conteudo = conteudo(i.item.kit);
        numero_ = gravaCabecalho();
        for (const ItemDaParte& i : itens) {
            const farmacia::LinhasPrescritas l = farmacia::LinhasDoItem(i.item);
            if (i.item.kit != 0 && l.linhasKit > 0 && p_.checaLinhas)
                farmacia::ChecaKitDaLinha(destino_, i.item.kit);
            // A medication without a kit is given from outside the standard kits: no line.
            for (int k = 0; i.item.kit != 0 && k < l.linhasKit; ++k)
                linhaKit(i.item.kit, i.nomeKit);
            for (const auto& it : l.itens)
                for (int k = 0; k < it.linhas; ++k)
                    linhaItem(it.produto, 1);
            carimba(i.sequencia);
        }
        solucoes();
        glicemia();
        return numero_;
    }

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
        q.setSql(QStringLiteral(
            "SELECT N2.SEQUENCIA, N2.A_KITS, N2.QUANTIDADE, N2.POSOLOGIA, N2.SENECESSARIO, N2.NUMEROREF, "
            "P.PRESCRICAO, P.NOME FROM NOTAMED2 N2 LEFT JOIN PACOTE1 P ON (P.PACOTE = N2.A_KITS) "
            "WHERE N2.A_NOTAMED = :P AND N2.PARCELA = :PARTE ORDER BY N2.SEQUENCIA"));
        q.param(QStringLiteral("P")).setValue(p_.prescricao);
        q.param(QStringLiteral("PARTE")).setValue(p_.parcela);
        q.execute();
        while (q.next()) {
            if (!q.value(5).isNull())
                throw Recusa{QStringLiteral("Já dispensado")};
            ItemDaParte i;
            i.sequencia = q.value(0).toInt();
            i.item.kit = q.value(1).toInt();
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
        if (!saida.isNull() && saida.toDateTime().date() != QDate::currentDate())
            throw Recusa{QStringLiteral("Paciente se Encontra de Alta!"), true, true};
    }

    std::vector<farmacia::ConteudoKitPrescrito> conteudo(int kit)
    {
        std::vector<farmacia::ConteudoKitPrescrito> c;
        db::Statement q(principal_, &trans_);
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

    qint64 gravaCabecalho()
    {
        const QDateTime agora = QDateTime::currentDateTime();
        db::Statement q(estoque_, &trans_);
        q.setSql(QStringLiteral(
            "INSERT INTO PV1 (CCUSTO, DATA, HORA, CODIGO, A_CODIGO1, CODIGOINT, IMPRESSO, NOTASAIDA, TRATAMENTO, "
            "DATA1, ESTOQUE, URGENCIA, PRESCRICAO, TIPOSOLPROD, IP, VERSAO) VALUES (:CC, :D, :H, :U, :U, :CPS, 'N', 0, "
            ":T, :AGORA, :E, 'N', :P, '1', :IP, :V) RETURNING NUMERO"));
        q.param(QStringLiteral("CC")).setValue(p_.ccusto);
        q.param(QStringLiteral("D")).setValue(agora.date());
        q.param(QStringLiteral("H")).setValue(agora.time());
        q.param(QStringLiteral("U")).setValue(p_.usuario);
        q.param(QStringLiteral("CPS")).setValue(codigocps_);
        q.param(QStringLiteral("T")).setValue(tratamento_ > 0 ? QVariant(tratamento_) : QVariant());
        q.param(QStringLiteral("AGORA")).setValue(agora);
        q.param(QStringLiteral("E")).setValue(p_.estoque);
        q.param(QStringLiteral("P")).setValue(p_.prescricao);
        q.param(QStringLiteral("IP")).setValue(IPMaquina.left(16));
        q.param(QStringLiteral("V")).setValue(VersaoSistema.left(20));
        q.execute();
        return q.value(0).toLongLong();
    }

    void linhaKit(int kit, const QString& nome)
    {
        db::exec(estoque_,
                 QStringLiteral("INSERT INTO PV3 (NUMERO, KIT, QUANTIDADE, NOMEKIT, USER1, DATAUSER1, IP, VERSAO) "
                                "VALUES (:N, :K, 1, :NOME, :U, :AGORA, :IP, :V)"),
                 {{QStringLiteral("N"), numero_},
                  {QStringLiteral("K"), kit},
                  {QStringLiteral("NOME"), nome},
                  {QStringLiteral("U"), p_.usuario},
                  {QStringLiteral("AGORA"), QDateTime::currentDateTime()},
                  {QStringLiteral("IP"), IPMaquina.left(16)},
                  {QStringLiteral("V"), VersaoSistema.left(20)}},
                 &trans_);
    }

    // What the line checks know of the request: its room, attendance and plan.
    void preparaChecagem()
    {
        destino_.estoque = &estoque_;
        destino_.transEstoque = &trans_;
        destino_.principal = &principal_;
        destino_.transPrincipal = &trans_;
        destino_.numeroEstoque = p_.estoque;
        destino_.comAtendimento = codigocps_ != 0;
        db::Statement q(principal_, &trans_);
        q.setSql(QStringLiteral("SELECT C.CODIGOPLA, C.CONVENIO, I.CONVENIO FROM CPS1 C LEFT JOIN INTER2 I "
                                "ON (I.CODIGOINT = C.CODIGOCPS AND I.TRATAMENTO = :T) WHERE C.CODIGOCPS = :C"));
        q.param(QStringLiteral("T")).setValue(tratamento_);
        q.param(QStringLiteral("C")).setValue(codigocps_);
        q.execute();
        if (!q.next())
            return;
        const int plano = q.value(0).toInt();
        destino_.tipoAtendimento = plano == 1   ? QString::fromUtf8("Ambulatório")
                                   : plano == 2 ? QString::fromUtf8("Emergência")
                                                : QStringLiteral("Internamento");
        // The treatment period's plan, when it has another one than the attendance.
        destino_.convenio = q.value(2).toInt() != 0 ? q.value(2).toInt() : q.value(1).toInt();
    }

    void checaItem(int produto, double quantidade)
    {
        const farmacia::ProdutoAceito aceito = farmacia::ChecaProdutoDaLinha(destino_, produto);
        farmacia::ChecaQuantidadeMaxima(destino_, produto, quantidade);
        if (p_.bloqueiaTecEnfermagem)
            farmacia::ChecaMedicacaoTecEnfermagem(destino_, p_.usuario, produto);
        const QVariant saldo = db::scalar(estoque_,
                                          QStringLiteral("SELECT SALDO FROM PRODSTOK WHERE PRODUTO = :P AND STOK = :S"),
                                          {{QStringLiteral("P"), produto}, {QStringLiteral("S"), p_.estoque}}, &trans_);
        if (farmacia::RecusaSaldoNegativo(p_.saldoNegativo, produto, aceito.nome, saldo.toDouble(), quantidade))
            throw db::Abort();
    }

    void linhaItem(int produto, double quantidade)
    {
        // A dose count of 0 ("Se necessário") asks for nothing.
        if (!(quantidade > 0))
            return;
        if (p_.checaLinhas)
            checaItem(produto, quantidade);
        if (p_.checaLinha) {
            const QString recusa = p_.checaLinha(produto, quantidade);
            if (!recusa.isEmpty())
                throw Recusa{recusa, true};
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
        if (linhas != 1)
            throw Recusa{QStringLiteral("Já dispensado")};
    }

    void solucoes()
    {
        struct Solucao {
            QString nome, apresentacao;
            int quantidade;
        };
        std::vector<Solucao> lista;
        db::Statement q(principal_, &trans_);
        q.setSql(QStringLiteral("SELECT SOLUCAO, APRESENTACAO, QUANTIDADE FROM NOTAMED12 WHERE PRESCRICAO = :P "
                                "ORDER BY SEQUENCIA"));
        q.param(QStringLiteral("P")).setValue(p_.prescricao);
        q.execute();
        while (q.next())
            lista.push_back({q.value(0).toString(), q.value(1).toString(),
                             q.value(2).isNull() || q.value(2).toInt() == 0 ? 1 : q.value(2).toInt()});
        q.close();
        for (const Solucao& s : lista) {
            const QString chave = farmacia::ParametroSolucao(s.nome, s.apresentacao, true);
            if (chave.isEmpty())
                continue;
            const int produto = Parametro(chave.toLatin1().constData()).toInt();
            if (produto > 0)
                linhaItem(produto, s.quantidade);
        }
    }

    void glicemia()
    {
        const std::vector<int> produtos = farmacia::ProdutosGlicemia(Parametro("ProdutosGlicemiaCapilar"));
        if (produtos.empty())
            return;
        db::Statement q(principal_, &trans_);
        q.setSql(QStringLiteral("SELECT CONTROLE, INTERVALO FROM NOTAMED4 WHERE PRESCRICAO = :P ORDER BY SEQUENCIA"));
        q.param(QStringLiteral("P")).setValue(p_.prescricao);
        q.execute();
        int vezes = -1;
        while (vezes < 0 && q.next())
            if (farmacia::ControleGlicemia(q.value(0).toString()))
                vezes = farmacia::DosesPorDiaControle(q.value(1).toString());
        q.close();
        if (vezes < 0)
            return;
        for (int produto : produtos)
            linhaItem(produto, vezes);
    }

    db::Database& principal_;
    db::Database& estoque_;
    const farmacia::PedidoPrescricao& p_;
    db::Transaction trans_;
    int codigocps_ = 0;
    int tratamento_ = 0;
    qint64 numero_ = 0;
    farmacia::DestinoDaLinha destino_;
};

}  // namespace WS_UNIDADE
}  // namespace

namespace farmacia {

namespace {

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

ResultadoPedido ChecaPartePrescricao(db::Database& principal, db::Database& estoque, const PedidoPrescricao& pedido)
{
    return Resultado([&]() -> qint64 { return WS_UNIDADE::Construcao(principal, estoque, pedido).checa() ? 1 : 0; });
}

}  // namespace farmacia
