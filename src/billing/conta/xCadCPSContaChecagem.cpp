// The account check of a treatment period ("Checagem") and the automatic daily rates and
// daily assistance items a click on a period posts.
#include <QSet>

#include "billing/conta/xCadCPSConta.h"
#include "billing/pricing/xControlesParados.h"
#include "data/cadastros/xChecaDocumentos.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/Exact.h"

namespace {
namespace WS_UNIDADE {

bool enviado(db::DataSet& periodo)
{
    return DataPreenchida(periodo.field(QStringLiteral("A_ENVIO"))) ||
           DataPreenchida(periodo.field(QStringLiteral("A_DATADIA")));
}

bool cobrado(const db::Field& cobrar)
{
    const QString c = cobrar.asString().trimmed();
    return c.isEmpty() || c == QLatin1String("S");
}

// Walks the items: stores each charged value to the cent when allowed and sums the
// charged values at their cents, so that the period's total is its items' total.
util::Currency somaItens(db::DataSet& itens, const QString& campo, bool arredonda)
{
    if (!itens.active())
        itens.open();
    conta::ControlesParados parados(itens);
    util::Currency soma;
    for (itens.first(); !itens.eof(); itens.next()) {
        if (!cobrado(itens.field(QStringLiteral("COBRAR"))))
            continue;
        const util::Exact valor = itens.field(campo).asFloat();
        const util::Currency arredondado = util::Currency::cents(valor);
        if (arredonda && valor != util::Exact(arredondado)) {
            itens.edit();
            itens.field(campo).setAsFloat(arredondado.toDouble());
            itens.post();
        }
        soma += arredondado;
    }
    return soma;
}

bool difere(const db::Field& campo, util::Currency valor)
{
    return util::Exact(campo.asFloat()) != util::Exact(valor);
}

// While it lives, a write of the period's totals in the dataset's transaction stands (the
// database otherwise keeps the totals its item triggers computed).
class TotaisPelosItens {
public:
    explicit TotaisPelosItens(db::DataSet& periodo) : periodo_(periodo) { marca(QStringLiteral("'1'")); }
    ~TotaisPelosItens()
    {
        try {
            marca(QStringLiteral("NULL"));
        } catch (...) {
            // The transaction's end clears the mark as well.
        }
    }
    TotaisPelosItens(const TotaisPelosItens&) = delete;
    TotaisPelosItens& operator=(const TotaisPelosItens&) = delete;

private:
    void marca(const QString& valor)
    {
        db::scalar(*periodo_.database(),
                   QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'INTER2_TOTAIS', ") + valor +
                       QStringLiteral(") FROM RDB$DATABASE"),
                   {}, periodo_.transaction());
    }
    db::DataSet& periodo_;
};

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSConta::DBGridInter2DblClick()
{
    namespace u = WS_UNIDADE;
    db::DataSet& periodo = *Dados->Inter2;
    if (!periodo.active() || periodo.isEmpty())
        return;
    const bool enviado = u::enviado(periodo);
    if (enviado && Dados->UsuarioLogado() != 1) {
        ui::Dialogs::error(QStringLiteral("Conta com data de Envio ou data de Fatura\rImpossivel Checar Conta"));
        return;
    }
    const util::Currency procedimentos = u::somaItens(*Dados->Inter3, QStringLiteral("VALOR"), !enviado);
    // The mat/med total is the database's product of quantity and unit value, to the cent.
    const util::Currency matmed = u::somaItens(*Dados->Inter32, QStringLiteral("TOTAL"), false);
    if (u::difere(periodo.field(QStringLiteral("A_VALOR")), procedimentos) ||
        u::difere(periodo.field(QStringLiteral("A_VALOR1")), matmed)) {
        // The period's totals are the items' to keep: the check states its write as theirs.
        u::TotaisPelosItens comoItens(periodo);
        periodo.edit();
        periodo.field(QStringLiteral("A_VALOR")).setAsFloat(procedimentos.toDouble());
        periodo.field(QStringLiteral("A_VALOR1")).setAsFloat(matmed.toDouble());
        periodo.post();
    }
    ui::Dialogs::information(QStringLiteral("Checagem Concluida!"));
}

// ---------------------------------------------------------------- daily items

namespace {
namespace WS_UNIDADE {

// The days on which the stay already has an item of the code: stored under any period of
// the attendance, or in the period's item being typed.
QSet<QDate> diasComItem(db::DataSet& itens, const QVariant& internacao, const QString& codigo)
{
    QSet<QDate> dias;
    db::Statement s(*itens.database(), itens.transaction());
    s.setSql(QStringLiteral("SELECT DISTINCT CAST(A_DATA AS DATE) FROM INTER3 WHERE CODIGOINT = :C AND CODIGOAMB = :A"));
    s.param(QStringLiteral("C")).setValue(internacao);
    s.param(QStringLiteral("A")).setValue(codigo);
    s.execute();
    while (s.next())
        dias.insert(s.value(0).toDate());
    // Every loaded row but one being typed is stored, and so already counted.
    if ((itens.state() == db::State::Insert || itens.state() == db::State::Edit) &&
        itens.field(QStringLiteral("CODIGOAMB")).asString().trimmed() == codigo)
        dias.insert(itens.field(QStringLiteral("A_DATA")).asDate());
    return dias;
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSConta::lancaDiaria(const QString& codigo, const QDate& dia)
{
    db::DataSet& itens = *Dados->Inter3;
    itens.append();
    // An item needs its professional: the attendance's responsible one.
    db::Field& medico = itens.field(QStringLiteral("A_MEDICOS"));
    if (medico.isNull())
        medico.setValue(Dados->CPS1->field(QStringLiteral("MEDRESP")).value());
    itens.field(QStringLiteral("CODIGOAMB")).setValue(codigo);
    itens.field(QStringLiteral("A_DATA")).setValue(QDateTime(dia, QTime(0, 0)));
    itens.post();
}

void TCad_CPSConta::DBGridInter2CellClick()
{
    namespace u = WS_UNIDADE;
    db::DataSet& periodo = *Dados->Inter2;
    db::DataSet& itens = *Dados->Inter3;
    if (!periodo.active() || periodo.isEmpty())
        return;
    conta::ControlesParados periodoParado(periodo);
    conta::ControlesParados itensParados(itens);
    if (periodo.field(QStringLiteral("TRATAMENTO")).isNull()) {
        ui::Dialogs::warning(QStringLiteral("Necessário abrir tratamento"));
        return;
    }
    if (u::enviado(periodo))
        return;
    const QVariant gera = db::scalar(*periodo.database(), QStringLiteral("SELECT GERARDIARIA FROM TRATAMENTO WHERE TRATAMENTO = :T"),
                                     {{"T", periodo.field(QStringLiteral("TRATAMENTO")).value()}}, periodo.transaction());
    const QString geraDiaria = gera.isNull() ? QString() : gera.toString().trimmed();
    if (geraDiaria.isEmpty() || geraDiaria == QLatin1String("N"))
        return;
    if (!periodo.field(QStringLiteral("A_DATAFIM")).isNull())
        return;
    if (!itens.active())
        itens.open();
    const QDateTime agora = Agora();
    const QDate hoje = agora.date();
    const QDate inicio = periodo.field(QStringLiteral("A_DATA")).asDate();
    const QVariant internacao = periodo.field(QStringLiteral("CODIGOINT")).value();
    const db::Field& diariaHora = periodo.field(QStringLiteral("DIARIAHORA"));
    // Only the time of day of DIARIAHORA counts; empty counts as midnight.
    const QTime hora = diariaHora.isNull() ? QTime(0, 0) : diariaHora.value().toDateTime().time();

    const QString diaria = periodo.field(QStringLiteral("DIARIAAUTO")).asString().trimmed();
    if (!diaria.isEmpty()) {
        const QSet<QDate> lancados = u::diasComItem(itens, internacao, diaria);
        for (QDate d = hoje; inicio < d; d = d.addDays(-1)) {
            if (lancados.contains(d))
                continue;
            if (d < hoje || (!diariaHora.isNull() && agora.time() >= hora))
                lancaDiaria(diaria, d);
        }
    }
    const QString assistencia = periodo.field(QStringLiteral("ASSISTAUTO")).asString().trimmed();
    if (!assistencia.isEmpty() && agora.time() > hora) {
        const QSet<QDate> lancados = u::diasComItem(itens, internacao, assistencia);
        for (QDate d = hoje; inicio < d; d = d.addDays(-1))
            if (!lancados.contains(d))
                lancaDiaria(assistencia, d);
    }
}
