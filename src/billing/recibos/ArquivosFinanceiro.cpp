/*
 * Holds the datasets that write financial entries, their cost lines and the CPR2 and CPR3 rows,
 * all on one connection and one transaction. The constructor gives each dataset its query, update
 * table and key generator, then attaches the events that fill new rows and commit after each post.
 * A single instance is shared through a global pointer, created only once Dados exists and has a
 * Financeiro connection. Because the transaction is shared, a commit made by one dataset also
 * commits pending work of the others.
 */
#include "billing/recibos/ArquivosFinanceiro.h"

#include <QDateTime>

#include "core/xParametros.h"
#include "core/xPrograma.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Transaction.h"

TDadosFinanceiro* DadosFinanceiro = nullptr;

namespace {
namespace WS_UNIDADE {

// The date column is a parameter because the tables differ: in MOVIMEN, DATA1 holds the day of the
// entry and the stamp goes to DATAUSER1. The address and version are cut to 16 and 20 characters.
// Dados must exist when a row is created.
void carimbo(db::DataSet& ds, const char* data)
{
    ds.field(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
    ds.field(QString::fromLatin1(data)).setValue(QDateTime::currentDateTime());
    ds.field(QStringLiteral("IP")).setValue(IPMaquina.left(16));
    ds.field(QStringLiteral("VERSAO")).setValue(VersaoSistema.left(20));
}

}  // namespace WS_UNIDADE
}  // namespace

TDadosFinanceiro::TDadosFinanceiro(db::Database* financeiro, db::Transaction* transacao, QObject* parent)
    : QObject(parent), transacao_(transacao)
{
    setObjectName(QStringLiteral("DadosFinanceiro"));
    auto novo = [&](const QStringList& linhas, const QString& tabela, const QString& chave, const QString& gerador) {
        auto ds = std::make_unique<db::DataSet>(financeiro, transacao);
        ds->sql().setLines(linhas);
        ds->setUpdateTable(tabela, chave);
        ds->setGeneratorField(chave, gerador);
        return ds;
    };
    Lanca = novo({QStringLiteral("SELECT * FROM MOVIMEN"), QStringLiteral("WHERE NUMERO = :NUMERO")},
                 QStringLiteral("MOVIMEN"), QStringLiteral("NUMERO"), QStringLiteral("GEN_MOVIMEN"));
    xLanca = std::make_unique<db::DataSource>(Lanca.get());
    // The left joins keep cost lines whose cost centre or department has no match. The joined
    // names are for display; writes go to MOVCUSTOS alone.
    MovCusto = novo({QStringLiteral("SELECT M.*, C.NOME AS NOMECUSTOS, D.NOME AS NOMEDEPTO FROM MOVCUSTOS M"),
                     QStringLiteral("LEFT JOIN CUSTOS C ON C.CUSTOS = M.CUSTOS"),
                     QStringLiteral("LEFT JOIN DEPARTAMENTO D ON D.DEPTO = M.DEPTO"),
                     QStringLiteral("WHERE M.NUMERO = :NUMERO ORDER BY M.SEQUENCIA")},
                    QStringLiteral("MOVCUSTOS"), QStringLiteral("SEQUENCIA"), QStringLiteral("GEN_MOVCUSTOS"));
    MovCusto->setMasterSource(xLanca.get());
    // Neither this dataset nor CPR3 gets a master source here, so NUMEROCPR has to be supplied
    // before they are opened.
    CPR2 = novo({QStringLiteral("SELECT * FROM CPR2"), QStringLiteral("WHERE NUMEROCPR = :NUMEROCPR ORDER BY VENCIMENTO")},
                QStringLiteral("CPR2"), QStringLiteral("NUMERO"), QStringLiteral("GEN_CPR2"));
    CPR3 = novo({QStringLiteral("SELECT * FROM CPR3"), QStringLiteral("WHERE NUMEROCPR = :NUMEROCPR ORDER BY SEQUENCIA")},
                QStringLiteral("CPR3"), QStringLiteral("SEQUENCIA"), QStringLiteral("GEN_CPR3"));

    Lanca->onNewRecord = [](db::DataSet& ds) {
        // Midnight is stored so that the column carries the day without a time.
        ds.field(QStringLiteral("DATA1")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
        ds.field(QStringLiteral("CRUZADO")).setValue(QStringLiteral("N"));
        ds.field(QStringLiteral("PARCELA")).setValue(0);
        WS_UNIDADE::carimbo(ds, "DATAUSER1");
    };
    MovCusto->onNewRecord = [this](db::DataSet& ds) {
        // The line takes the number of the entry on which Lanca stands, so the entry must have its
        // NUMERO before lines are added.
        ds.field(QStringLiteral("NUMERO")).setValue(Lanca->field(QStringLiteral("NUMERO")).value());
        WS_UNIDADE::carimbo(ds, "DATA1");
    };
    // After a post: committed, reopened, back on the same row.
    auto reabre = [this](const QString& campo) {
        return [this, campo](db::DataSet& ds) {
            // The key is read before the dataset closes, as the current row is lost then. `campo`
            // is captured by value because the handler outlives this call.
            const QVariant chave = ds.field(campo).value();
            transacao_->commitWork();
            ds.close();
            // The entry list stands on the entry just posted.
            if (&ds == Lanca.get())
                ds.param(QStringLiteral("NUMERO")).setValue(chave);
            ds.open();
            ds.locate(campo, chave);
        };
    };
    Lanca->afterPost = reabre(QStringLiteral("NUMERO"));
    MovCusto->afterPost = reabre(QStringLiteral("SEQUENCIA"));
    auto confirma = [this](db::DataSet&) { transacao_->commitWork(); };
    CPR2->afterPost = confirma;
    CPR3->afterPost = confirma;
    CPR3->afterInsert = confirma;
    CPR3->afterDelete = confirma;
}

TDadosFinanceiro::~TDadosFinanceiro() = default;

void CriaDadosFinanceiro()
{
    if (DadosFinanceiro || !Dados)
        return;
    const TDados::Conexoes& c = Dados->conexoes();
    // Without a finance connection the pointer stays null, so its users must be ready for that.
    if (!c.Financeiro)
        return;
    DadosFinanceiro = new TDadosFinanceiro(c.Financeiro, c.TransFinanceiro);
    // N is the starting value, so exporting is off unless the parameter says otherwise.
    QString exporta = QStringLiteral("N");
    BuscaParametro(QStringLiteral("ExportarFinanceiro"), exporta);
    Dados->xExportarFinanceiro = exporta.trimmed();
}

void DestroiDadosFinanceiro()
{
    // The instance was created without a parent, so it is freed here. Resetting the pointer lets
    // CriaDadosFinanceiro build a new one, and calling this with none is harmless.
    delete DadosFinanceiro;
    DadosFinanceiro = nullptr;
}
