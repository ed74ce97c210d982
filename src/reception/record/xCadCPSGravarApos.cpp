// Saving the attendance: what the save writes after the header's post, kept or undone with
// it (the guide number, the inpatient account's seed, the free-text row, the principal item,
// the beds, the surgery request's texts, the totals), and what runs once it is committed.
#include <QDate>

#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "data/xPesquisaSatisfacao.h"
#include "data/xTabelaPrecoRegistro.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPSGravacao.h"
#include "reception/record/xGanchosCadCPS.h"

namespace gravacao {

bool internacao(const QString& tipo)
{
    return tipo == QLatin1String("3") || tipo == QLatin1String("7") || tipo == QLatin1String("9");
}

QString texto(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

db::Field& campo(const char* nome)
{
    return Dados->CPS1->field(QLatin1String(nome));
}

QVariant valor(const QString& sql, const QVariantMap& valores)
{
    const TDados::Conexoes& c = Dados->conexoes();
    return db::scalar(*c.Fatura, sql, valores, c.TransFatura);
}

int executa(const QString& sql, const QVariantMap& valores)
{
    const TDados::Conexoes& c = Dados->conexoes();
    return db::exec(*c.Fatura, sql, valores, c.TransFatura);
}


namespace {

const QString kSemTratamento =
    QStringLiteral(" sem vinculação com Tratamento.\rÉ necessário lançar o tratamento manualmente na Aba Conta de "
                   "Internamento.");

void reabre(db::DataSet& ds)
{
    if (ds.active())
        ds.close();
    ds.open();
}

// The first treatment a procedure code belongs to; null when none.
QVariant tratamentoDoCodigo(const QString& codigo)
{
    return valor(QStringLiteral("SELECT FIRST 1 T.TRATAMENTO FROM TRATAMENTO T "
                                "LEFT JOIN TRATAMENTO2 T2 ON (T2.TRATAMENTO = T.TRATAMENTO) "
                                "WHERE T.A_CODAMB = :CODIGO OR T2.CODIGOAMB = :CODIGO2 ORDER BY T.TRATAMENTO"),
                 {{QStringLiteral("CODIGO"), codigo}, {QStringLiteral("CODIGO2"), codigo}});
}

bool leitoTemTratamento()
{
    const QVariant t = valor(QStringLiteral("SELECT TRATAMENTO FROM LEITOS WHERE LEITO = :LEITO"),
                             {{QStringLiteral("LEITO"), campo("A_LEITO").asInteger()}});
    return !t.isNull() && t.toInt() != 0;
}

// One item of the seed: one that cannot be stored is skipped and the next is tried. A
// refused insert leaves nothing behind (each statement is atomic); a savepoint would, on
// its rollback, re-read every dataset the save wrote, the new header among them.
void itemOpcional(db::DataSet& ds, const std::function<void()>& preenche)
{
    try {
        ds.append();
        preenche();
        ds.post();
    } catch (const db::Abort&) {
    } catch (const std::exception&) {
    }
    if (ds.state() != db::State::Browse && ds.state() != db::State::Inactive)
        ds.cancel();
}

// A4: the inpatient account seeded from the principal, second and third procedures.
void semeiaContaInternamento(TCad_CPS& f, Gravacao& g)
{
    TDados& d = *Dados;
    if (db::Field& leito = campo("A_LEITO"); leito.onValidate)
        leito.onValidate(leito);
    const struct {
        QString codigo;
        QString aviso;
    } codigos[] = {
        {f.m_CodigoAmb, QStringLiteral("Cód. Principal") + kSemTratamento},
        {f.m_CodigoAmb1, QStringLiteral("Código do Segundo Procedimento") + kSemTratamento},
        {f.m_CodigoAmb2, QStringLiteral("Código do Terceiro Procedimento") + kSemTratamento},
    };
    for (int i = 0; i < 3; ++i) {
        const QString codigo = codigos[i].codigo.trimmed();
        const bool principal = i == 0;
        if (!principal && codigo.isEmpty())
            continue;
        const QVariant tratamento = tratamentoDoCodigo(codigo);
        if (tratamento.isNull()) {
            if (!principal
                || ((g.tipo == QLatin1String("3") || g.tipo == QLatin1String("9")) && !leitoTemTratamento()))
                g.periodosManuais << codigos[i].aviso;
            continue;
        }
        db::DataSet& solicitados = *d.CPSAutSol;
        reabre(solicitados);
        solicitados.append();
        solicitados.field(QStringLiteral("CODIGOCPS")).setValue(g.chave);
        solicitados.field(QStringLiteral("CODIGOAMB")).setAsString(codigo);
        solicitados.field(QStringLiteral("DATA")).setValue(campo("A_DATAFAT").value());
        solicitados.field(QStringLiteral("QUANTSOL")).setAsInteger(1);
        solicitados.post();

        db::DataSet& periodos = *d.Inter2;
        reabre(periodos);
        periodos.append();
        periodos.field(QStringLiteral("TRATAMENTO")).setValue(tratamento);
        periodos.post();
        if (!principal)
            continue;
        db::DataSet& honorarios = *d.Inter3;
        reabre(honorarios);
        itemOpcional(honorarios, [&] {
            honorarios.field(QStringLiteral("CODIGOAMB")).setAsString(codigo);
            honorarios.field(QStringLiteral("QUANTIDADE")).setAsInteger(1);
            honorarios.field(QStringLiteral("A_MEDICOS")).setValue(f.m_medicos.isEmpty() ? QVariant() : QVariant(f.m_medicos.toInt()));
        });
        const int marcacao = campo("MARCACAO").asInteger();
        if (marcacao <= 0)
            continue;
        db::DataSet& materiais = *d.Inter32;
        reabre(materiais);
        db::Statement q(*d.conexoes().Fatura, d.conexoes().TransFatura);
        q.setSql(QStringLiteral("SELECT CODIGOMM, QTDE FROM MARCACIROPME WHERE MARCACAO = :M ORDER BY INDICE"));
        q.param(QStringLiteral("M")).setValue(marcacao);
        q.execute();
        QList<std::pair<QVariant, QVariant>> especiais;
        while (q.next())
            especiais.append({q.value(0), q.value(1)});
        q.close();
        for (const auto& [codigomm, qtde] : especiais)
            itemOpcional(materiais, [&] {
                materiais.field(QStringLiteral("CODIGOMM")).setValue(codigomm);
                materiais.field(QStringLiteral("QUANTIDADE")).setValue(qtde);
            });
    }
}

// A8: the principal procedure becomes the account's first item; the item's insert rules
// fill it from the header and price it. A9: the kit of that item.
void itemPrincipal(const Gravacao& g)
{
    TDados& d = *Dados;
    if (g.principal.isEmpty() || campo("PRINCIPAL").isNull())
        return;
    db::DataSet& itens = *d.CPS2;
    if (!itens.active())
        itens.open();
    const bool lanca = g.tipo == QLatin1String("7")
                           ? agenda::Parametro(QStringLiteral("AIHCOBRANCA")) != QLatin1String("1")
                           : !internacao(g.tipo);
    if (lanca && itens.isEmpty()) {
        itens.append();
        itens.field(QStringLiteral("PRINCIPAL")).setAsString(QStringLiteral("S"));
        itens.post();
    }
    if (g.tipo.toInt() >= 3 || itens.isEmpty())
        return;
    itens.first();
    const QVariant kit = valor(QStringLiteral("SELECT KIT FROM SERVICOS WHERE CODIGOSERV = :S"),
                               {{QStringLiteral("S"), itens.field(QStringLiteral("CODIGOSERV")).value()}});
    if (!kit.isNull() && kit.toInt() > 0)
        d.InserirPacoteAmb(kit.toInt());
}

// B4: the clinical texts of the surgery request copied into a new admission.
void textosDaSolicitacao(const Gravacao& g)
{
    const int marcacao = campo("MARCACAO").asInteger();
    if (!g.inclui || marcacao <= 0 || (g.tipo != QLatin1String("3") && g.tipo != QLatin1String("9")))
        return;
    const TDados::Conexoes& c = Dados->conexoes();
    db::Statement q(*c.Fatura, c.TransFatura);
    q.setSql(QStringLiteral("SELECT FIRST 1 S.HISTORICO, S.PROVADIAG FROM SOLICITAGUIA S "
                            "JOIN SOLICITAGUIA2 S2 ON (S2.CODIGOCPS2 = S.NUMERO) WHERE S2.MARCACAO = :M "
                            "ORDER BY S.NUMERO"));
    q.param(QStringLiteral("M")).setValue(marcacao);
    q.execute();
    if (!q.next())
        return;
    const QVariant historico = q.value(0), provadiag = q.value(1);
    q.close();
    if (!historico.isNull())
        executa(QStringLiteral("UPDATE CPS1 SET ATENDIMENTO = :T WHERE CODIGOCPS = :C"),
                {{QStringLiteral("T"), historico}, {QStringLiteral("C"), g.chave}});
    if (!provadiag.isNull())
        executa(QStringLiteral("UPDATE CPS1 SET DIAGNOSTICO = :T WHERE CODIGOCPS = :C"),
                {{QStringLiteral("T"), provadiag}, {QStringLiteral("C"), g.chave}});
    Dados->CPS1->refresh();
}

}  // namespace

void EscreveAposPost(TCad_CPS& f, Gravacao& g)
{
    TDados& d = *Dados;
    // A1. A stop of the numbering has shown its message; the save goes on without it.
    if (g.inclui && internacao(g.tipo) && Ganchos_CadCPS().NumeraTiss) {
        try {
            Ganchos_CadCPS().NumeraTiss(f, 3);
        } catch (const db::Abort&) {
        }
    }
    if (g.desativaPaciente)
        executa(QStringLiteral("UPDATE PACIENTE SET ATIVO = 'N' WHERE CODIGOPAC = :PAC"),
                {{QStringLiteral("PAC"), campo("CODIGOPAC").value()}});
    if (g.inclui) {
        // A3.
        f.m_CodigoAmb = f.w_CodAtend->text();
        f.m_medicos = texto(campo("MEDRESP").value());
        // A4.
        if (g.tipo != QLatin1String("1") && g.tipo != QLatin1String("2"))
            semeiaContaInternamento(f, g);
        // A5. Every new attendance gets its free-text row.
        f.priv->CPSOBS->close();
        f.priv->CPSOBS->open();
        if (f.priv->CPSOBS->isEmpty()) {
            f.priv->CPSOBS->append();
            f.priv->CPSOBS->post();
        }
        f.priv->CPSOBS->close();
        // A7. The request items of the scheduling are closed with the attendance.
        if (OrigemAtendimento == QLatin1String("MARCACCIRURGICA"))
            executa(QStringLiteral("UPDATE SOLICITAGUIA2 SET STATUS = 5 WHERE MARCACAO = :M"),
                    {{QStringLiteral("M"), campo("MARCACAO").value()}});
        // A8, A9.
        itemPrincipal(g);
    }
    // B1 to B6.
    OcupaLeitoNaAdmissao(f, g);
    TratamentoDoLeito(f, g);
    AcompanhaLeitoNaAlteracao(f, g);
    textosDaSolicitacao(g);
    d.FixaPaciente(texto(campo("CODIGOPAC").value()));
    HistoricoLeitoEmergencia(f, g);
    // B7. Without the account pricing (a program built without it) there is nothing to total.
    if (campo("VALORTOTAL").asFloat() == 0 && RegrasDeTabelaPreco().calculaTotalCPS)
        d.CalculaTotalCPS();
}

void AposCommit(TCad_CPS& f, const Gravacao& g)
{
    TDados& d = *Dados;
    // A2: back on the key the post produced.
    d.PosicionaNaChave(*d.CPS1, g.chave);
    if (g.inclui && OrigemAtendimento == QLatin1String("MARCACCIRURGICA"))
        OrigemAtendimento = QStringLiteral("CPS");
    // A4: the periods to be entered by hand, each on a period appended after the commit.
    for (const QString& aviso : g.periodosManuais) {
        ui::Dialogs::warning(aviso);
        db::DataSet& periodos = *d.Inter2;
        if (!periodos.active())
            periodos.open();
        periodos.append();
        if (Ganchos_CadCPS().MostraInsInter2)
            Ganchos_CadCPS().MostraInsInter2(f, g.kind == 13);
        else
            periodos.cancel();
    }
    // B8: a discharged attendance not yet exported goes to the satisfaction survey.
    const db::Field& saida = campo("DATASAIDA");
    if (!saida.isNull() && saida.asDateTime().date() >= QDate(2021, 9, 3) && campo("SOLUCX").asLargeInt() == 0
        && agenda::Parametro(QStringLiteral("InstPesquisaSatisfacao")) == QLatin1String("S")
        && !agenda::Parametro(QStringLiteral("SOLUCX")).trimmed().isEmpty() && MostraFormWebService())
        MostraFormWebService()(&f);
}

}  // namespace gravacao
