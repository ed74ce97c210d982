/*
 * Answers small questions for the agenda rules by reading datasets the data module holds and by
 * running one-row selects. The dataset reads give 0 or an empty text when the dataset is closed,
 * empty or lacks the column, so callers need no test of their own. Valor and Linha work on the
 * Fatura database inside the TransFatura transaction, so they also see what that transaction has
 * written but not committed. The access check and the user confirmation are replaceable functions,
 * empty until assigned, and the rules test them before calling.
 */
#include "data/agenda/xAgendaComum.h"

#include "data/agenda/xRegrasAgenda.h"
#include "data/xDados.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "core/xParametros.h"

// Assign through the returned reference. The static is built on the first call, so it exists even
// when another file assigns it during program start-up.
std::function<bool(const QString& programa, const QString& tipo)>& TemAcessoAgenda()
{
    static std::function<bool(const QString&, const QString&)> f;
    return f;
}

std::function<bool()>& ConfirmaUsuarioAgenda()
{
    static std::function<bool()> f;
    return f;
}

namespace {

int inteiroDe(db::DataSet* ds, const QString& coluna)
{
    if (!ds || !ds->active() || ds->isEmpty())
        return 0;
    db::Field* f = ds->findField(coluna);
    return f ? f->asInteger() : 0;
}

void vincula(db::Statement& q, const QVariantMap& params)
{
    // Binding goes by name, so the map's alphabetical order need not match the order of the
    // parameters in the SQL.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.param(it.key()).setValue(it.value());
}

}  // namespace

namespace agenda {

bool UsuarioMestre(TDados& d)
{
    return d.UsuarioLogado() == 1;
}

int MedicoDoUsuario(TDados& d)
{
    return inteiroDe(d.Vendedor, QStringLiteral("MEDICO"));
}

int ProfissionalSelecionado(TDados& d)
{
    return inteiroDe(d.PesquisaMed, QStringLiteral("A_MEDICOS"));
}

QString DireitoDoPrograma(TDados& d, const QString& coluna)
{
    db::DataSet* a = d.Acesso;
    if (!a || !a->active() || a->isEmpty())
        return {};
    db::Field* f = a->findField(coluna);
    return f ? f->asString() : QString();
}

bool SoMarcaParaSi(TDados& d)
{
    // An unassigned access function counts as no restriction; calling it empty would throw
    // std::bad_function_call.
    if (UsuarioMestre(d) || !TemAcessoAgenda())
        return false;
    return TemAcessoAgenda()(QStringLiteral("Não Marca para Outro Médico"), QStringLiteral("P"));
}

bool LoginDinamico(TDados& d)
{
    // The master user, a missing company row and any LOGINDINAMICO other than an exact "S" pass
    // without a question.
    if (UsuarioMestre(d) || !d.Empresas || !d.Empresas->active() || d.Empresas->isEmpty())
        return true;
    db::Field* f = d.Empresas->findField(QStringLiteral("LOGINDINAMICO"));
    if (!f || f->asString() != QLatin1String("S"))
        return true;
    // Without the confirmation dialog nobody can confirm: the change does not happen.
    return ConfirmaUsuarioAgenda() && ConfirmaUsuarioAgenda()();
}

QString Parametro(const QString& chave)
{
    return ValorParametro(chave);
}

QVariant Valor(TDados& d, const QString& sql, const QVariantMap& params)
{
    return db::scalar(*d.conexoes().Fatura, sql, params, d.conexoes().TransFatura);
}

QVariantMap Linha(TDados& d, const QString& sql, const QVariantMap& params)
{
    db::Statement q(*d.conexoes().Fatura, d.conexoes().TransFatura);
    q.setSql(sql);
    vincula(q, params);
    return PrimeiraLinha(q);
}

QVariantMap PrimeiraLinha(db::Statement& q)
{
    q.execute();
    QVariantMap linha;
    // Columns are keyed by name, so when a select yields the same name twice the later value
    // replaces the earlier one. Give such columns an alias.
    if (q.next()) {
        const auto& colunas = q.columns();
        for (int i = 0; i < int(colunas.size()); ++i)
            linha.insert(colunas[size_t(i)].name, q.value(i));
        q.close();
    }
    return linha;
}

void PosicionaConvenio(TDados& d, int convenio)
{
    db::DataSet& c = *d.Convenio;
    if (c.active() && !c.isEmpty() && c.field(QStringLiteral("CONVENIO")).asInteger() == convenio)
        return;
    c.reopen();
    c.locate(QStringLiteral("CONVENIO"), convenio);
}

void AbrePaciente2(TDados& d, qint64 codigoPac)
{
    db::DataSet& p = *d.Paciente2;
    p.close();
    // The new WHERE line brings in :CODIGOPAC, so it has to be in place before the parameter is
    // bound, and both before the open.
    p.sql().setLine(1, QStringLiteral("WHERE CODIGOPAC = :CODIGOPAC"));
    p.param(QStringLiteral("CODIGOPAC")).setValue(codigoPac);
    p.open();
}

bool PacienteCadastrado(TDados& d, qint64 codigoPac)
{
    const QVariant achado = Valor(d, QStringLiteral("SELECT CODIGOPAC FROM PACIENTE WHERE CODIGOPAC = :CODIGOPAC"),
                                  {{QStringLiteral("CODIGOPAC"), codigoPac}});
    if (achado.isNull()) {
        ui::Dialogs::warning(QStringLiteral("Paciente não Cadastrado!"));
        return false;
    }
    return true;
}

QDateTime HoraDoDia(const QTime& hora)
{
    return QDateTime(QDate(1899, 12, 30), hora);
}

bool HoraVazia(const db::Field& campo)
{
    if (campo.isNull())
        return true;
    const QDateTime v = campo.asDateTime();
    // Midnight is the zero of this date format, so a stored 00:00 counts as no time, while 00:01
    // is a real one.
    return !v.isValid() || v == QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

}  // namespace agenda
