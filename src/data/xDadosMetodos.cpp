// The shared methods every form calls to position the shared patient and company, run
// one statement and read the server's date.
#include "data/xDados.h"

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "core/xParametros.h"

void TDados::FixaPaciente(const QString& codigopac)
{
    const QString codigo = codigopac.trimmed();
    QVariant valor;
    if (!codigo.isEmpty()) {
        bool ok = false;
        const qint64 numero = codigo.toLongLong(&ok);
        if (!ok)
            throw db::DataError(QStringLiteral("'%1' não é um código de paciente válido").arg(codigopac));
        valor = numero;
    }

    if (Paciente->active()) {
        const QString atual = Paciente->isEmpty() ? QString()
                                                  : QString::number(Paciente->field("CODIGOPAC").asLargeInt());
        if (atual == (valor.isNull() ? QString() : QString::number(valor.toLongLong())))
            return;
    }
    // Null selects no patient: the dataset opens empty.
    PosicionaNaChave(*Paciente, valor);
}

QVariant TDados::ValorSQL(const QString& sql, const QVariantMap& valores)
{
    return db::scalar(*conexoes_.Fatura, sql, valores, conexoes_.TransFatura);
}

void TDados::ExecutaSQL(const QString& sql, const QVariantMap& valores, db::Database* BD)
{
    db::Database* banco = BD ? BD : conexoes_.Fatura;
    db::Transaction* transacao = nullptr;
    for (const auto& [b, t] : {std::pair{conexoes_.Fatura, conexoes_.TransFatura},
                               std::pair{conexoes_.Almoxa, conexoes_.TransAlmoxa},
                               std::pair{conexoes_.Patrim, conexoes_.TransPatrim},
                               std::pair{conexoes_.CEP, conexoes_.TransCEP},
                               std::pair{conexoes_.Financeiro, conexoes_.TransFinanceiro},
                               std::pair{conexoes_.Contabil, conexoes_.TransContabil}}) {
        if (b && b == banco && t) {
            transacao = t;
            break;
        }
    }
    if (!transacao)
        transacao = &banco->defaultTransaction();

    // The main database keeps its scratch statement; the others get one for the call.
    std::unique_ptr<db::Statement> proprio;
    db::Statement* comando = nullptr;
    if (banco == conexoes_.Fatura && transacao == conexoes_.TransFatura) {
        ExecSQL->close();
        comando = ExecSQL.get();
    } else {
        proprio = std::make_unique<db::Statement>(*banco, transacao);
        comando = proprio.get();
    }
    comando->setSql(sql);
    for (auto it = valores.constBegin(); it != valores.constEnd(); ++it)
        comando->param(it.key()).setValue(it.value());
    comando->execute();
    comando->close();

    // Work that cannot be committed must not stay pending and be committed later by
    // someone else's step as if it had succeeded.
    try {
        transacao->commitWork();
    } catch (...) {
        try {
            transacao->rollbackWork();
        } catch (...) {
        }
        throw;
    }
}

QString TDados::Data()
{
    HoraServer->reopen();
    const QString data = HoraServer->field("DATAATUAL").asDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    HoraServer->close();
    return data;
}

void TDados::MudaEmpresa(int Empresa)
{
    const QString fixa = BuscaParametroUsuario(QStringLiteral("EmpresaFixa")).trimmed();
    if (!fixa.isEmpty()) {
        bool ok = false;
        const int codigo = fixa.toInt(&ok);
        if (!ok)
            throw db::DataError(QStringLiteral("'%1' não é um valor inteiro válido").arg(fixa));
        Empresa = codigo;
    }
    if (!Empresas->active())
        Empresas->open();
    // Compared with the company the module stands on: whatever moved it last, the
    // caller gets the company it asked for.
    if (!Empresas->isEmpty() && Empresas->field("CODIGO").asInteger() == Empresa)
        return;
    // A company recorded since the set was read (the set is read whole when it opens) is
    // found by reading it again.
    if (!Empresas->locate(QStringLiteral("CODIGO"), Empresa)) {
        Empresas->refresh();
        Empresas->locate(QStringLiteral("CODIGO"), Empresa);
    }
}
