// What the grouped summary guide computes while it prints: the queries of its two
// procedures, box 2, the codes of boxes 49 and 59, the section's columns and captions
// and the footer of each sheet.
#include "billing/tiss_guides/xGuiaResumoInternacao.h"

#include <QStringList>

#include "billing/tiss_guides/xLeituraGuia.h"
#include "billing/tiss_guides/xSaidaGuiaTiss.h"

#include "core/xParametros.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "platform/util/BrFormat.h"

using report::px;

namespace {
namespace WS_UNIDADE {

// A column's value as the guide prints it.
QString mostra(db::DataSet& ds, const char* nome)
{
    // A column the procedure does not return and a null value both print as blank, so a box can
    // name a column without checking that it exists.
    db::Field* f = ds.findField(QString::fromLatin1(nome));
    if (!f || f->isNull())
        return {};
    const QString n = QString::fromLatin1(nome);
    const QVariant v = f->value();
    // The column name picks the date format, and names not listed fall through to the plain date.
    // For 5 March 2024 at 14:07 the procedure date prints 05/03/2024, a PROCHORA column 14:07, and
    // a DATAINICIO or DATASAIDA column 05/03/2024 14:07.
    if (v.metaType().id() == QMetaType::QDateTime || v.metaType().id() == QMetaType::QDate) {
        const QDateTime dt = v.toDateTime();
        if (n == QLatin1String("PROCDATA_45"))
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        if (n.startsWith(QLatin1String("PROCHORA")))
            return dt.time().toString(QStringLiteral("hh:mm"));
        if (n.startsWith(QLatin1String("DATAINICIO")) || n.startsWith(QLatin1String("DATASAIDA")))
            return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
        return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
    }
    // Static, so the list is built on the first call and reused for the columns printed after it.
    // TOTAL columns are matched by prefix below instead of being listed here.
    static const QStringList dinheiro{QStringLiteral("PROCUNITARIO_55"), QStringLiteral("PROCTOTAL_56"),
                                      QStringLiteral("OPMUNITARIO_70"), QStringLiteral("OPMTOTAL_71")};
    if (dinheiro.contains(n) || n.startsWith(QLatin1String("TOTAL")))
        return util::formatFloat(QStringLiteral("#,##0.00"), f->asFloat());
    if (n == QLatin1String("PROCREDACR_54"))
        return util::formatFloat(QStringLiteral("0.00"), f->asFloat());
    // The key is read as a floating value, and the cast to a 64-bit integer keeps it from printing
    // with decimals or an exponent.
    if (n == QLatin1String("CODIGOCPS"))
        return QString::number(qint64(f->asFloat()));
    return f->asString();
}

// The section of a heading: 0 procedures, 1 team, 2 special materials, -1 none known.
int secaoDe(const QString& tipo)
{
    // The match is on the exact text, accents included, so the wording must agree with what the
    // procedure returns in TIPO. A continuation heading shares the section of the first, which
    // keeps the same columns on.
    if (tipo == QStringLiteral("Procedimentos e Exames Realizados")
        || tipo == QStringLiteral("Procedimentos e Exames Realizados (Continuação)"))
        return 0;
    if (tipo == QStringLiteral("Identificação da Equipe") || tipo == QStringLiteral("Identificação da Equipe (Continuação)"))
        return 1;
    if (tipo == QStringLiteral("OPM Utilizados"))
        return 2;
    return -1;
}

}  // namespace WS_UNIDADE
}  // namespace

// Writes both queries, binds the same selection to the two of them and opens them. It closes the
// sets before touching their SQL, so it may be called again on the same guide.
void TGuiaResumoInternacao::Abre()
{
    Tiss_internacao->close();
    Tiss_internacao_item->close();
    // Both procedures take these eight arguments by position, so the order of this text has to
    // follow their declarations. The item procedure adds two more after them.
    const QString argumentos = QStringLiteral(":CODIGOCPS, :TRATAMENTOS, :EMPRESA, :FLAG, :FILTRO, :TIPOS, :INICIO, :FIM");
    Tiss_internacao->sql().setLines({QStringLiteral("SELECT * FROM TISS_INTERNACAO(") + argumentos + QStringLiteral(")")});
    Tiss_internacao_item->sql().setLines({
        QStringLiteral("SELECT * FROM TISS_INTERNACAO_ITEM(") + argumentos + QStringLiteral(", :CONDENSA, :PROFISSIONAL)"),
        QStringLiteral("ORDER BY PAGINA, TIPOORDEM, QTDEPROC"),
    });
    // The treatments travel as one comma-separated text, so 12 and 15 become "12,15" and an empty
    // list becomes an empty text.
    QStringList tratamentos;
    for (int t : argumentos_.tratamentos)
        tratamentos << QString::number(t);
    QDateTime fim = argumentos_.fim;
    // The end time is stretched to second 59 so that its whole minute falls inside the window:
    // 18:30:00 becomes 18:30:59.
    if (fim.isValid())
        fim.setTime(QTime(fim.time().hour(), fim.time().minute(), 59));
    // The period counts only with both ends valid; with one end missing, both parameters go as
    // null rather than as a half-open window.
    const bool janela = argumentos_.inicio.isValid() && fim.isValid();
    for (db::DataSet* ds : {Tiss_internacao.get(), Tiss_internacao_item.get()}) {
        ds->param(QStringLiteral("CODIGOCPS")).setValue(argumentos_.codigocps);
        ds->param(QStringLiteral("TRATAMENTOS")).setValue(tratamentos.join(QLatin1Char(',')));
        ds->param(QStringLiteral("EMPRESA")).setValue(argumentos_.empresa);
        ds->param(QStringLiteral("FLAG")).setValue(argumentos_.flag);
        ds->param(QStringLiteral("FILTRO")).setValue(argumentos_.filtro);
        ds->param(QStringLiteral("TIPOS")).setValue(argumentos_.tiposExcluidos);
        ds->param(QStringLiteral("INICIO")).setValue(janela ? QVariant(argumentos_.inicio) : QVariant());
        ds->param(QStringLiteral("FIM")).setValue(janela ? QVariant(fim) : QVariant());
    }
    Tiss_internacao_item->param(QStringLiteral("CONDENSA")).setValue(argumentos_.condensa ? QStringLiteral("S") : QStringLiteral("N"));
    Tiss_internacao_item->param(QStringLiteral("PROFISSIONAL"))
        .setValue(argumentos_.profissional ? QStringLiteral("S") : QStringLiteral("N"));
    // The header opens first because its calculated fields put d_.Convenio on the guide's plan,
    // and box 59 of the items depends on the kind of that plan.
    Tiss_internacao->open();
    Tiss_internacao_item->open();
}

void TGuiaResumoInternacao::QuickRepBeforePrint()
{
    // The lines are one text high (the band is built so); every pass starts on sheet 1.
    QRGPAGINA->forceNewPage = false;
    // Matches none of the three sections, so no column belongs to the current section until
    // QRGroup2BeforePrint reads a heading.
    secao_ = -1;
}

void TGuiaResumoInternacao::TitleBand1BeforePrint()
{
    for (const CaixaCabecalho& c : caixas_)
        c.valor->caption = WS_UNIDADE::mostra(*Tiss_internacao, c.campo);
}

// Moves the shared plan dataset to the plan of this guide and works out nomeconvenio and campo02
// from it. The move outlives this call, which is why devolvePlano has to run after the print.
void TGuiaResumoInternacao::Tiss_internacaoCalcFields(db::DataSet& ds)
{
    using namespace WS_UNIDADE;
    db::DataSet& planos = *d_.Convenio;
    // The plan of the guide: its logo, aliases and kind follow it (put back after the print).
    const int convenio = ds.field(QStringLiteral("CONVENIO")).asInteger();
    // The starting plan is saved once, before the first move. Here -1 means not saved yet and 0
    // means the plan dataset was empty, so there is nothing to go back to.
    if (convenioOriginal_ < 0 && planos.active())
        convenioOriginal_ = planos.isEmpty() ? 0 : planos.field(QStringLiteral("CONVENIO")).asInteger();
    // The search is skipped when the plan is already current. If the plan cannot be found, the
    // name is blank and the kind is 0, which matches none of the number rules below.
    bool achou = planos.active() && !planos.isEmpty() && planos.field(QStringLiteral("CONVENIO")).asInteger() == convenio;
    if (!achou && planos.active())
        achou = planos.locate(QStringLiteral("CONVENIO"), convenio);
    ds.field(QStringLiteral("nomeconvenio")).setValue(achou ? planos.field(QStringLiteral("A_NOME")).asString() : QString());
    const int tipo = achou ? planos.field(QStringLiteral("FROMCONVENIO")).asInteger() : 0;

    const db::Field& guia = ds.field(QStringLiteral("A_GUIA"));
    const QString chave = QString::number(qint64(ds.field(QStringLiteral("CODIGOCPS")).asFloat()));
    const QString parcela = TextoDaGuia(ds, "PARCELA");
    const QString aGuia = guia.asString().trimmed();
    QString numero = guia.isNull() ? chave : guia.asString();
    bool okUnimed = false;
    // A blank parameter fails the conversion and leaves okUnimed false, so the kind 3 rule needs
    // an explicit 0 and not merely an absent value.
    const int unimed = ValorParametro("NumeraGuiaIntUnimed").trimmed().toInt(&okUnimed);
    if (tipo == 3 && okUnimed && unimed == 0) {
        bool okGuia = false;
        // Under this rule a blank A_GUIA gives the attendance key, a numeric one is joined to the
        // plan's CODCRED, and one with letters keeps its own text.
        const qint64 n = aGuia.toLongLong(&okGuia);
        if (aGuia.isEmpty())
            numero = chave;
        else if (okGuia)
            numero = CompletaDireita(TextoDaGuia(planos, "CODCRED"), 11) + FormataNumeroZeros(8, double(n));
    } else if (ValorParametro("ImprimiParcela").trimmed() == QStringLiteral("S")) {
        // With guide 500 and parcela 2, kind 9 prints 500/2 and kinds 2 and 18 print 5002. Without
        // a guide number, kinds 2 and 18 append the parcela to the attendance key, while kind 9
        // keeps the bare key.
        if (tipo == 9 && !guia.isNull())
            numero = guia.asString() + QStringLiteral("/") + parcela;
        else if ((tipo == 2 || tipo == 18) && !guia.isNull())
            numero = guia.asString() + parcela;
        else if (tipo == 2 || tipo == 18)
            numero = chave + parcela;
    }
    ds.field(QStringLiteral("campo02")).setValue(numero);
}

// Fills CAMPO49 with the plan's alias of the procedure code, and CPF with what box 59 prints,
// which may be an operator code instead of a CPF.
void TGuiaResumoInternacao::Tiss_internacao_itemCalcFields(db::DataSet& ds)
{
    using namespace WS_UNIDADE;
    const QString codigo = TextoDaGuia(ds, "PROCCODIGOPROC_49");
    ds.field(QStringLiteral("CAMPO49"))
        .setValue(codigo.isEmpty() ? QString()
                                   : apelidos_.ApelidoProc(d_, codigo));
    const QString cpf = TextoDaGuia(ds, "EQUIPCPF_64");
    const QString operadora = ds.field(QStringLiteral("EQUIPCODOPER_59")).asString();
    QString caixa59 = operadora;
    if (!cpf.isEmpty()) {
        db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
        q.setSql(QStringLiteral("SELECT FIRST 1 A_CPF, CREMEB2, UFCREMEB, UNIMED FROM MEDICOS WHERE A_CPF = :CPF"));
        q.param(QStringLiteral("CPF")).setValue(cpf);
        q.execute();
        if (q.next()) {
            // The value is copied out before the statement closes, since the row is gone
            // afterwards.
            const QString codigoUnimed = q.value(3).toString().trimmed();
            q.close();
            const int tipo = d_.Convenio->active() && !d_.Convenio->isEmpty()
                                 ? d_.Convenio->field(QStringLiteral("FROMCONVENIO")).asInteger()
                                 : 0;
            // Kinds 3 and 19 take the professional's UNIMED even when it is blank. Kind 27 takes
            // it only when filled, and otherwise keeps EQUIPCODOPER_59 like the remaining kinds.
            if (tipo == 3 || tipo == 19 || (tipo == 27 && !codigoUnimed.isEmpty()))
                caixa59 = codigoUnimed;
        }
    }
    ds.field(QStringLiteral("CPF")).setValue(caixa59);
}

// Prints the heading of a section and switches the captions to it, then leaves the section in
// secao_ for DetailBand1BeforePrint to choose its columns.
void TGuiaResumoInternacao::QRGroup2BeforePrint()
{
    const QString tipo = Tiss_internacao_item->field(QStringLiteral("TIPO")).asString();
    w_Secao->caption = tipo;
    const int secao = WS_UNIDADE::secaoDe(tipo);
    // An unknown section keeps the captions of the one before it and prints no column.
    if (secao >= 0)
        for (int s = 0; s < 3; ++s)
            for (report::Label* l : legendas_[s])
                l->enabled = s == secao;
    secao_ = secao;
}

void TGuiaResumoInternacao::DetailBand1BeforePrint()
{
    for (const Coluna& c : colunas_) {
        // Columns of the three sections share the detail band, so those of the other sections are
        // disabled and emptied before each line.
        c.texto->enabled = c.secao == secao_;
        c.texto->caption = c.texto->enabled ? WS_UNIDADE::mostra(*Tiss_internacao_item, c.campo) : QString();
    }
}

void TGuiaResumoInternacao::PageFooterBand1BeforePrint()
{
    using namespace WS_UNIDADE;
    // The first sheet shows no observation box, and its total carries number 80 instead of 72.
    const bool primeira = pageNumber() == 1;
    quadroObs->enabled = !primeira;
    LBobservacao->enabled = !primeira;
    const QString tipo = TextoDaGuia(*Tiss_internacao, "TIPOFAT_73");
    w_TipoFat->caption = tipo;
    // One label serves both options and is moved under the right one. Another value leaves it at
    // its last position.
    if (tipo == QStringLiteral("T"))
        w_TipoFat->geometry.moveLeft(px(8));
    else if (tipo == QStringLiteral("P"))
        w_TipoFat->geometry.moveLeft(px(55));
    QRLabel43->caption = primeira ? QStringLiteral("80-Tota Geral R$") : QStringLiteral("72-Tota Geral R$");
    for (const auto& [label, campo] : totais_)
        label->caption = mostra(*Tiss_internacao, campo);
    // The control is looked up by name and skipped when the band does not have it. The cast is
    // unchecked, so a control of this name must be a Label.
    if (auto* cid = static_cast<report::Label*>(PageFooterBand1->control(QStringLiteral("CIDOBITO_43"))))
        cid->caption = mostra(*Tiss_internacao, "CIDOBITO_43");
}

// Puts the plan dataset back on the plan saved by Tiss_internacaoCalcFields, then returns to the
// unsaved state so that the next print saves its own starting point.
void TGuiaResumoInternacao::devolvePlano()
{
    if (convenioOriginal_ > 0 && d_.Convenio->active()
        && d_.Convenio->field(QStringLiteral("CONVENIO")).asInteger() != convenioOriginal_)
        d_.Convenio->locate(QStringLiteral("CONVENIO"), convenioOriginal_);
    convenioOriginal_ = -1;
}

void ImprimeGuiaResumoInternacao(TDados& d, const ArgumentosProcedimentosResumo& argumentos)
{
    // Abre has to run before the output, since the bands read the two open datasets while
    // printing.
    TGuiaResumoInternacao guia(d, argumentos);
    guia.Abre();
    // Never straight to the printer.
    SaidaGuiaTiss()(guia, false);
}
