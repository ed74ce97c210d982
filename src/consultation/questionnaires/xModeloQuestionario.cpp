/*
 * Keeps the answer tables in step with the questionnaire models. A root group is a model with a
 * table of its own, named from its description, and each question becomes a column PERG_ plus its
 * id. Type letters are checked and turned into column types, a clash of table names between models
 * can be looked up beforehand, and the DDL runs one statement per transaction through a shared
 * helper, so one failure leaves the earlier statements committed.
 */
#include "consultation/questionnaires/xModeloQuestionario.h"

#include "data/xNomeTabelaModelo.h"
#include "platform/db/Identifier.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// One statement in an attempt of its own: committed when it succeeds, its work undone
// when it fails. The caller committed what came before, so the undo reaches nothing else.
bool tentaDDL(db::Database& banco, db::Transaction& transacao, const QString& sql)
{
    // Returns true or throws, never false. The bare throw at the end passes on the statement's own
    // exception, even when the rollback failed as well.
    try {
        transacao.start();
        db::exec(banco, sql, {}, &transacao);
        transacao.commitWork();
        return true;
    } catch (const std::exception&) {
        try {
            transacao.rollbackWork();
        } catch (const std::exception&) {
            // The transaction is already gone; the next statement starts a new one.
        }
        throw;
    }
}

const QString MensagemIdentificador = QStringLiteral("Nome inválido para a tabela do modelo: %1");

}  // namespace WS_UNIDADE
}  // namespace

bool TipoPerguntaValido(const QString& tipo)
{
    // The size test is needed because contains() also accepts an empty string and runs such as
    // "TS". Lower-case letters are refused. The same ten letters stand in the message below and in
    // the switch of TipoColunaPergunta, so a new type has to be added in all three.
    return tipo.size() == 1 && QStringLiteral("TSDNILCRAH").contains(tipo);
}

QString MensagemTipoPerguntaInvalido()
{
    return QStringLiteral("Tipo de pergunta inválido: use T, S, D, N, I, L, C, R, A ou H.");
}

QString TipoColunaPergunta(const QString& tipo, const QVariant& largura)
{
    if (!TipoPerguntaValido(tipo))
        return {};
    // The width counts only for S and L: S with 80 gives VARCHAR(80), while S with null, 0 or a
    // negative width gives VARCHAR(120), and L then gives VARCHAR(250).
    const int l = largura.isNull() ? 0 : largura.toInt();
    switch (tipo.front().toLatin1()) {
    case 'T': return QStringLiteral("BLOB SUB_TYPE TEXT");
    case 'S': return QStringLiteral("VARCHAR(%1)").arg(l > 0 ? l : 120);
    case 'D': return QStringLiteral("DATE");
    case 'N': return QStringLiteral("NUMERIC(10,2)");
    case 'I': return QStringLiteral("INTEGER");
    case 'L': return QStringLiteral("VARCHAR(%1)").arg(l > 0 ? l : 250);
    case 'C': return QStringLiteral("CHAR(1)");
    case 'R': return QStringLiteral("SMALLINT");
    case 'A': return QStringLiteral("TIMESTAMP");
    case 'H': return QStringLiteral("TIME");
    }
    return {};
}

QString OutroModeloComTabela(db::Database& banco, db::Transaction* transacao, const QVariant& idGrupo,
                             const QString& descricao)
{
    // The table names are compared, not the descriptions, since two different descriptions may
    // lead to the same table. Both sides are put in upper case first.
    const QString tabela = NomeTabelaModelo(descricao).toUpper();
    if (tabela.isEmpty())
        return {};
    db::Statement q(banco, transacao);
    q.setSql(QStringLiteral("SELECT ID_PRONT_GRUPO, GRUPO_DESCRICAO FROM PRONTUARIO_GRUPO\n"
                            "WHERE ID_PRONT_GRUPO_PAI IS NULL"));
    q.execute();
    while (q.next()) {
        // The model being saved is not its own rival. A null id, as for a model not stored yet,
        // skips nothing.
        if (!idGrupo.isNull() && q.value(0).toInt() == idGrupo.toInt())
            continue;
        if (NomeTabelaModelo(q.value(1).toString()).toUpper() == tabela) {
            const QString outro = q.value(1).toString();
            q.close();
            return outro;
        }
    }
    return {};
}

QString MensagemModeloRepetido(const QString& descricao)
{
    return QStringLiteral("Já existe outro modelo com a tabela TAB_") + SufixoTabelaModelo(descricao) +
           QStringLiteral(". Altere a descrição do modelo.");
}

void CriaTabelaModelo(db::Database& banco, db::Transaction& transacao, const QVariant& idGrupoPai,
                      const QString& descricao)
{
    using namespace WS_UNIDADE;
    // Only a root group owns a table; a subgroup leaves with the transaction untouched.
    if (!idGrupoPai.isNull())
        return;
    const QString tabela = NomeTabelaModelo(descricao);
    if (!tabela.isEmpty()) {
        // Drops the four characters of "TAB_": TAB_HISTORICODEE leads to GEN_TAB_HISTORICODEE and
        // INS_TAB_HISTORICODEE.
        const QString sufixo = tabela.mid(4);
        const QString gerador = db::plainIdentifier(QStringLiteral("GEN_TAB_") + sufixo, MensagemIdentificador);
        const QString gatilho = db::plainIdentifier(QStringLiteral("INS_TAB_") + sufixo, MensagemIdentificador);
        // Only the check matters here. Identifiers cannot be bound as parameters, so the three
        // names are checked before they are joined into the DDL.
        db::plainIdentifier(tabela, MensagemIdentificador);
        // The order matters: the trigger names both the table and the generator. It sets INDICE on
        // each insert, replacing any value the insert supplied.
        const QString comandos[] = {
            QStringLiteral("CREATE TABLE ") + tabela +
                QStringLiteral(" (\n"
                               "INDICE INTEGER NOT NULL,\n"
                               "CODIGOCPS INTEGER NOT NULL,\n"
                               "USER1 INTEGER NOT NULL,\n"
                               "USER2 INTEGER,\n"
                               "DATAUSER1 TIMESTAMP NOT NULL,\n"
                               "DATAUSER2 TIMESTAMP,\n"
                               "IP1 VARCHAR(16) NOT NULL,\n"
                               "IP2 VARCHAR(16),\n"
                               "VERSAO1 VARCHAR(20) NOT NULL,\n"
                               "VERSAO2 VARCHAR(20),\n"
                               "PRIMARY KEY (INDICE))"),
            QStringLiteral("CREATE GENERATOR ") + gerador,
            QStringLiteral("CREATE TRIGGER ") + gatilho + QStringLiteral(" FOR ") + tabela +
                QStringLiteral("\nBEFORE INSERT AS\nBEGIN\n   NEW.INDICE = GEN_ID(") + gerador +
                QStringLiteral(",1);\nEND"),
        };
        for (const QString& sql : comandos) {
            try {
                tentaDDL(banco, transacao, sql);
            } catch (const std::exception&) {
                // Saving a model again meets its objects: each stays as it is.
            }
        }
    }
    transacao.commitWork();
}

void AjustaColunaPergunta(db::Database& banco, db::Transaction& transacao, int idPergunta, const QString& tipo,
                          const QVariant& largura, bool grupoEhModelo, const QString& descricaoModelo)
{
    using namespace WS_UNIDADE;
    // A model is no question and has no column, and without a positive id there is no column name
    // to build.
    if (grupoEhModelo || idPergunta <= 0)
        return;
    const QString tipoColuna = TipoColunaPergunta(tipo, largura);
    const QString tabela = NomeTabelaModelo(descricaoModelo);
    if (tipoColuna.isEmpty() || tabela.isEmpty())
        return;   // no type, or a model without a table: no statement can be written
    const QString coluna = QStringLiteral("PERG_") + QString::number(idPergunta);
    // Adding comes first and a failure leads to the retype. Question 12 of type N is added as
    // PERG_12 NUMERIC(10,2); saved again as S with width 80, the ADD fails and PERG_12 is altered
    // to VARCHAR(80).
    try {
        tentaDDL(banco, transacao, QStringLiteral("ALTER TABLE ") + tabela + QStringLiteral(" ADD ") + coluna +
                                       QStringLiteral(" ") + tipoColuna);
        return;
    } catch (const std::exception&) {
        // The column exists: retyped below, unless it is text of any length.
        if (tipoColuna.startsWith(QLatin1String("BLOB")))
            return;
    }
    try {
        tentaDDL(banco, transacao, QStringLiteral("ALTER TABLE ") + tabela + QStringLiteral(" ALTER ") + coluna +
                                       QStringLiteral(" TYPE ") + tipoColuna);
    } catch (const std::exception&) {
        // Reached when the column cannot take the new type, for example when the database refuses
        // the conversion. The exception is handled here instead of being rethrown, and the
        // rolled-back statement leaves the column as it was.
        ui::handleException(std::current_exception());
    }
}
