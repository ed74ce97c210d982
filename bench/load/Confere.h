// The checker of a load run: reads the journals of every workstation and the database
// after the run, prints the run's figures and each invariant with its violations.
#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

#include "TemposCarga.h"

namespace db {
class Database;
}

struct OperacaoDiario {
    QString estacao;
    int seq = 0;
    QString op;
    QString fase;   // "feito", "recusa", "incerto", "erro", or "inicio" when it never ended
    qint64 inicio = 0, fim = 0;   // ms since the epoch (fim 0 while it never ended)
    double ms = 0;
    QVariantMap intencao, chaves, valores;
    QString msg;
    QString classe;   // of a failure: "conexao", "disco", "trava", "regra", "erro"
    long codigo = 0;  // the engine's code the failure met
    QStringList abertas;   // the transactions it left running, with the cursors that keep them
    qint64 dono = 0;       // the server's number of the transaction holding the row it met
    double segura = 0;     // its longest writing transaction of the main database (ms; 0: none)
    QMap<QString, double> etapas;   // the same of named steps of it (the cashier's closing)
    // Done, or may have been stored (the workstation died or lost the server meanwhile).
    bool feito() const { return fase == QLatin1String("feito"); }
    bool talvez() const { return fase == QLatin1String("inicio") || fase == QLatin1String("incerto"); }
};

struct Invariante {
    QString nome;
    int violacoes = 0;
    QStringList exemplos;   // the first few
    void viola(const QString& texto);
};

class TConfereCarga {
public:
    // Reads every diario-*.jsonl of the folder and the runner's fault list (one line per
    // fault: "morto ESTACAO", "reinicio PARADA VOLTA" (ms), "substituto ESTACAO", and the
    // server's faults "congelado", "servidor_morto" and "disco_cheio", each INICIO FIM). The
    // workstations classify what failed while the server was away by the engine's codes:
    // an error there is as unexpected as anywhere else.
    void leDiarios(const QString& pasta, const QString& arquivoFaltas);
    // Checks the database against them, and the financial database's receivables of the
    // exported attendances when it is given.
    void confere(db::Database& banco, db::Database* financeiro = nullptr);
    // While the run goes on: every operation that had not ended by `momento` (ms since the
    // epoch, taken just before the database's snapshot started) is counted as one that may
    // or may not be stored by then.
    void cortaEm(qint64 momento);
    // After a fault, on a snapshot of the databases: nothing refused is stored, nothing done
    // is missing, each exported attendance has its one receivable, its amount and
    // instalments the receipts. `transacoes`: the server's counters read just before the
    // snapshot began (the snapshot itself would be the oldest).
    void confereDuranteACarga(db::Database& banco, db::Database* financeiro, const AmostraTransacoes& transacoes);
    // One line of those checks after the fault `rotulo`; returns their violations.
    int imprimeDuranteACarga(const QString& rotulo) const;
    // The figures and the invariants; returns the number of violations.
    int imprime() const;
    // Each invariant by its name, with its violations.
    QList<Invariante> invariantes() const;

private:
    void confereFeitos(db::Database& banco);
    void confereSobras(db::Database& banco);
    void confereAgenda(db::Database& banco);
    void confereLeitos(db::Database& banco);
    void confereChaves(db::Database& banco);
    void conferePrecos(db::Database& banco);
    void confereFaturamento(db::Database& banco);
    void confereTotais(db::Database& banco);
    void conferePeriodos(db::Database& banco);
    void confereRecebiveis(db::Database& banco, db::Database& financeiro);
    void confereDesfechos();
    void confereRecusasPorRecalculo();
    QList<const OperacaoDiario*> deTipo(const QString& op) const;
    // The last of several changes of one row: the value it holds must be that of the
    // last done change or of one that may have committed after it.
    void confereUltimaAlteracao(const QString& rotulo, const QList<const OperacaoDiario*>& alteracoes,
                                const QString& campo, const QVariant& valorFinal, const QVariant& inicial);

    QList<OperacaoDiario> ops_;
    QSet<QString> mortas_;          // workstations killed by the runner
    QSet<QString> encerradas_;      // ended by the program's error handler
    QSet<QString> reconectadas_;    // attached again at the user's word after a lost server
    QSet<QString> aceitas_;         // whose user said "Sim" to trying the lost server again
    QList<QPair<qint64, qint64>> semServidor_;   // from the server's stop until it was back
    QList<FaltaServidor> faltasServidor_;
    QList<AmostraTransacoes> transacoes_;   // the runner's, then the checker's own
    QSet<qint64> transacoesRecalculo_;      // the server's numbers of the repricings' writing transactions
    QList<double> recalculoSegura_;         // how long each of them ran (ms): what it locked it held so long
    int mortes_ = 0, reinicios_ = 0, substitutos_ = 0, estacoes_ = 0, postos_ = 0;
    int congelamentos_ = 0, servidorMorto_ = 0, discoCheio_ = 0;
    qint64 primeiro_ = 0, ultimo_ = 0;
    Invariante perdidas_{QStringLiteral("operações feitas ausentes ou com outros valores (perdidas)")};
    Invariante dobradas_{QStringLiteral("linhas dobradas ou sem operação no diário")};
    Invariante agenda_{QStringLiteral("dois agendamentos do profissional no mesmo minuto")};
    Invariante leitos_{QStringLiteral("dois ocupantes no mesmo leito ao mesmo tempo")};
    Invariante chaves_{QStringLiteral("chaves repetidas ou detalhes sem mestre")};
    Invariante precos_{QStringLiteral("itens de conta com preço dobrado ou gravados pela metade")};
    Invariante excecoes_{QStringLiteral("exceções inesperadas ou operações sem desfecho")};
    Invariante enviadas_{QStringLiteral("itens de conta enviada gravados depois do envio")};
    Invariante guias_{QStringLiteral("guias renumeradas depois de impressas, repetidas ou de outra série")};
    Invariante centavos_{QStringLiteral("valores gravados com mais de duas casas decimais")};
    Invariante parcelas_{QStringLiteral("períodos de tratamento com número repetido")};
    Invariante totais_{QStringLiteral("contas cujo total não é a soma dos itens arredondados")};
    Invariante porRecalculo_{QStringLiteral("recusados porque um recálculo segurava a conta")};
    Invariante recebiveis_{QStringLiteral("atendimentos exportados sem um só contas a receber, ou cujo valor e parcelas não são os recibos")};
};
