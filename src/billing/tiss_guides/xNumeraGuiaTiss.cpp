#include "billing/tiss_guides/xNumeraGuiaTiss.h"

#include <QSet>
#include <chrono>
#include <functional>

#include "billing/tiss_guides/xContadorGuia.h"
#include "core/xParametros.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/RetryOnConflict.h"
#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

// The plan kinds ("Tipo de Convênio") that number their guides here.
const QSet<int>& tiposNumerados()
{
    static const QSet<int> tipos{2, 3, 4, 5, 6, 7, 9, 12, 13, 15, 18, 20, 21, 22, 24, 27, 33};
    return tipos;
}

struct Periodos {
    int total = 0;
    int numerados = 0;
};

// Read in the numbering's transaction, which holds the attendance row's lock.
Periodos periodos(db::Transaction& tr, int codigocps)
{
    db::Statement q(tr.database(), &tr);
    q.setSql(QStringLiteral("SELECT COUNT(*), COUNT(NULLIF(TRIM(A_GUIA), '')) FROM INTER2 WHERE CODIGOINT = :CODIGOINT"));
    q.param(QStringLiteral("CODIGOINT")).setValue(codigocps);
    q.execute();
    q.next();
    Periodos p{q.value(0).toInt(), q.value(1).toInt()};
    q.close();
    return p;
}

// Whether the stay has periods and none of them carries a guide number yet.
bool periodosSemNumero(db::Transaction& tr, int codigocps)
{
    const Periodos p = periodos(tr, codigocps);
    return p.total > 0 && p.numerados == 0;
}

bool periodosNumerados(db::Transaction& tr, int codigocps)
{
    return periodos(tr, codigocps).numerados > 0;
}

// A prefix parameter: its text, and whether it is a whole number above 0. A text that is
// no whole number stops the command as the conversion error it is.
struct Prefixo {
    QString texto;
    bool ativo = false;
};

Prefixo prefixo(const QString& chave)
{
    QString valor = QStringLiteral("0");
    BuscaParametro(chave, valor);
    Prefixo p;
    p.texto = valor;
    const QString limpo = valor.trimmed();
    if (limpo.isEmpty())
        return p;
    bool ok = false;
    const qint64 n = limpo.toLongLong(&ok);
    if (!ok)
        throw db::DataError(QStringLiteral("'%1' não é um valor inteiro válido").arg(valor));
    p.ativo = n > 0;
    return p;
}

// What numbering reads of the attendance and of its plan.
struct Atendimento {
    int codigocps = 0;
    int convenio = 0;
    int codigopla = 0;
    int tipoConvenio = 0;
    QString abramge;
};

class Numeracao {
public:
    Numeracao(TDados& d, const Atendimento& a, db::Transaction& tr)
        : a_(a), banco_(*d.conexoes().Fatura), tr_(tr)
    {
    }

    void numera(int tipo)
    {
        aviso_ = [] {
            QString v;
            BuscaParametro(QStringLiteral("avisoguiatiss"), v);
            return v.trimmed().toUpper() == QStringLiteral("S");
        }();
        if (!LeContadorGuia(banco_, a_.convenio, ContadorGuia::Consulta).temLinha)
            return;
        if (a_.tipoConvenio == 15) {
            if (const auto n = avanca(ContadorGuia::Consulta))
                gravaCabecalho(CompletaEsquerda(a_.abramge.trimmed(), QStringLiteral("0"), 5) + ZerosEsquerda(*n, 7));
            return;
        }
        switch (tipo) {
        case GuiaTissConsulta: consulta(); break;
        case GuiaTissSADT: sadt(); break;
        case GuiaTissInternacao: internacao(); break;
        case GuiaTissHonorarioIndividual:
            if (const auto n = avanca(ContadorGuia::HonoIndividual))
                gravaCabecalho(QString::number(*n));
            break;
        default: solicitacao(); break;
        }
    }

private:
    std::optional<qint64> avanca(ContadorGuia c) { return AvancaContadorGuia(banco_, a_.convenio, c, aviso_); }
    bool preenchido(ContadorGuia c) { return LeContadorGuia(banco_, a_.convenio, c).valor.has_value(); }

    // The counter's number in the form of the outpatient guides of the plan kind.
    QString formaAmbulatorial(qint64 n)
    {
        switch (a_.tipoConvenio) {
        case 2:
        case 18:
        case 20: return ZerosEsquerda(n, 9);
        case 6: return ZerosEsquerda(n, 8);
        case 33: {
            const Prefixo p = prefixo(QStringLiteral("NumeraGuiaASSEFAZ"));
            if (p.ativo)
                return p.texto + ZerosEsquerda(n, 8);
            return QString::number(n);
        }
        default: return QString::number(n);
        }
    }

    // The Unimed cooperatives' number built from the attendance key, without a counter.
    bool unimed(const QString& chave, bool sempre = false)
    {
        if (a_.tipoConvenio != 3 && a_.tipoConvenio != 27)
            return false;
        const Prefixo p = prefixo(chave);
        if (!p.ativo && !sempre)
            return false;
        gravaCabecalho(p.texto + ZerosEsquerda(a_.codigocps, 7));
        return true;
    }

    void consulta()
    {
        if (const auto n = avanca(ContadorGuia::Consulta)) {
            gravaCabecalho(formaAmbulatorial(*n));
            return;
        }
        unimed(QStringLiteral("NumeraGuiaUnimed"));
    }

    void sadt()
    {
        if (const auto n = avanca(ContadorGuia::Sadt)) {
            gravaCabecalho(formaAmbulatorial(*n));
            return;
        }
        if (const auto n = avanca(ContadorGuia::Consulta)) {
            gravaCabecalho(QString::number(*n));
            return;
        }
        unimed(QStringLiteral("NumeraGuiaUnimed"));
    }

    void internacao()
    {
        // Where the stay's number goes, and its form: the periods of an inpatient
        // attendance of these plan kinds, else the header.
        const bool inpatient = a_.codigopla == 3;
        std::function<QString(qint64)> formaPeriodos;
        if (inpatient && a_.tipoConvenio == 6) {
            formaPeriodos = [](qint64 n) { return ZerosEsquerda(n, 8); };
        } else if (inpatient && (a_.tipoConvenio == 4 || a_.tipoConvenio == 7)) {
            formaPeriodos = [](qint64 n) { return QString::number(n); };
        } else if (inpatient && a_.tipoConvenio == 33) {
            const Prefixo p = prefixo(QStringLiteral("NumeraGuiaASSEFAZ"));
            if (p.ativo)
                formaPeriodos = [p](qint64 n) { return p.texto + ZerosEsquerda(n, 8); };
        }
        // Periods numbered already keep their number, whatever the header holds.
        if (formaPeriodos && periodosNumerados(tr_, a_.codigocps))
            return;
        if (const auto n = avanca(ContadorGuia::Internacao)) {
            if (formaPeriodos)
                gravaPeriodos(formaPeriodos(*n));
            else
                gravaCabecalho(QString::number(*n));
            return;
        }
        // Kind 3 takes the inpatient prefix as stored, whatever it holds; kind 27 only
        // for an inpatient attendance with a prefix above 0.
        if (a_.tipoConvenio == 3)
            unimed(QStringLiteral("NumeraGuiaIntUnimed"), true);
        else if (a_.tipoConvenio == 27 && a_.codigopla == 3)
            unimed(QStringLiteral("NumeraGuiaIntUnimed"));
    }

    void solicitacao()
    {
        if (preenchido(ContadorGuia::Internacao) || preenchido(ContadorGuia::Sadt))
            return;
        if (const auto n = avanca(ContadorGuia::Consulta))
            gravaCabecalho(QString::number(*n));
        else
            gravaCabecalho(QString::number(a_.codigocps));
    }

    // Written only where the number is still empty: the lock on the attendance row makes
    // that the case, and the condition keeps a printed number whatever path got here.
    void gravaCabecalho(const QString& numero)
    {
        db::exec(tr_.database(),
                 QStringLiteral("UPDATE CPS1 SET A_GUIA = :A_GUIA WHERE CODIGOCPS = :CODIGOCPS "
                                "AND (A_GUIA IS NULL OR TRIM(A_GUIA) = '')"),
                 {{QStringLiteral("A_GUIA"), numero}, {QStringLiteral("CODIGOCPS"), a_.codigocps}}, &tr_);
    }

    void gravaPeriodos(const QString& numero)
    {
        db::exec(tr_.database(),
                 QStringLiteral("UPDATE INTER2 SET A_GUIA = :A_GUIA WHERE CODIGOINT = :CODIGOINT "
                                "AND (A_GUIA IS NULL OR TRIM(A_GUIA) = '')"),
                 {{QStringLiteral("A_GUIA"), numero}, {QStringLiteral("CODIGOINT"), a_.codigocps}}, &tr_);
    }

    Atendimento a_;
    db::Database& banco_;
    db::Transaction& tr_;
    bool aviso_ = false;
};

// The shared dataset shows what is stored, unless the user is editing it.
void releia(db::DataSet* ds)
{
    if (ds && ds->active() && ds->state() == db::State::Browse)
        ds->refresh();
}

}  // namespace WS_UNIDADE
}  // namespace

void NumeraGuiaTiss(TDados& d, int tipo)
{
    using namespace WS_UNIDADE;
    db::DataSet& cps = *d.CPS1;
    if (!cps.active() || cps.isEmpty() || cps.field(QStringLiteral("CODIGOCPS")).isNull())
        return;
    const int codigocps = cps.field(QStringLiteral("CODIGOCPS")).asInteger();
    // Another workstation may have printed this attendance's guide since it was loaded:
    // the attendance row is locked and read again, a number is drawn only while it is
    // still empty, and the print shows the number as stored.
    db::retryOnConflictFor(*d.conexoes().Fatura, std::chrono::seconds(10), [&](db::Transaction& tr) {
        db::Statement le(tr.database(), &tr);
        le.setSql(QStringLiteral("SELECT CONVENIO, CODIGOPLA, FATURA, A_GUIA FROM CPS1 WHERE CODIGOCPS = :C WITH LOCK"));
        le.param(QStringLiteral("C")).setValue(codigocps);
        le.execute();
        if (!le.next())
            return;
        Atendimento a;
        a.codigocps = codigocps;
        a.convenio = le.value(0).toInt();
        a.codigopla = le.value(1).toInt();
        const int fatura = le.value(2).toInt();
        const QString guia = le.value(3).toString().trimmed();
        le.close();
        if (fatura != 0)
            return;
        {
            db::Statement q(tr.database(), &tr);
            q.setSql(QStringLiteral("SELECT FROMCONVENIO, ABRAMGE FROM CONVENIO WHERE CONVENIO = :C"));
            q.param(QStringLiteral("C")).setValue(a.convenio);
            q.execute();
            if (!q.next())
                return;
            a.tipoConvenio = q.value(0).toInt();
            a.abramge = q.value(1).toString();
            q.close();
        }
        if (!guia.isEmpty()) {
            // Only a guide of the stay numbers a numbered attendance of these plan kinds, and
            // only its periods, while none of them has a number.
            const bool guiaDaEstadia = tipo == 3 || tipo == 4 || tipo == 5;
            const bool tipoDaEstadia = a.tipoConvenio == 4 || a.tipoConvenio == 6 || a.tipoConvenio == 7;
            if (!guiaDaEstadia || !tipoDaEstadia || !periodosSemNumero(tr, a.codigocps))
                return;
        }
        if (!tiposNumerados().contains(a.tipoConvenio))
            return;
        Numeracao(d, a, tr).numera(tipo);
        tr.commit();
    });
    releia(d.CPS1);
    releia(d.Inter2);
}
