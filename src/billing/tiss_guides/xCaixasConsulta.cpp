/*
 * Works out what goes into a consultation guide's boxes from the datasets shared through TDados.
 * The current rows of the attendance, its items and the plan decide each value, and queries on the
 * billing connection fill in what those rows lack. The procedure code may move the item dataset,
 * and the table code is read from whichever item is current, so the order of those two calls
 * matters. The remaining helpers draw a box and gather the inputs of the guide number.
 */
#include "billing/tiss_guides/xCaixasConsulta.h"

#include <QDate>

#include "billing/tiss_guides/xFichaTissConsulta_03_00_01.h"
#include "billing/tiss_guides/xNumeroGuiaImpresso.h"
#include "core/xParametros.h"
#include "data/xCodigosConsulta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"

QString TextoConsulta(db::DataSet& ds, const char* campo)
{
    if (!ds.active() || ds.isEmpty())
        return {};
    db::Field* f = ds.findField(QString::fromLatin1(campo));
    return f ? f->asString() : QString();
}

report::Label* CaixaConsulta(report::Band& b, const QRectF& r, const QString& legenda)
{
    auto* cap = b.addLabel({r.x(), r.y(), r.width(), 3.5}, legenda);
    cap->font = report::font(QStringLiteral("Arial"), 6);
    // Caption and value each leave out the side where they meet, so the two labels read as one
    // box.
    cap->frame.left = cap->frame.top = cap->frame.right = true;
    auto* v = b.addLabel({r.x(), r.y() + 3.5, r.width(), r.height() - 3.5}, {});
    v->font = report::font(QStringLiteral("Arial"), 9);
    v->frame.left = v->frame.bottom = v->frame.right = true;
    return v;
}

ContratadoConsulta ContratadoDaConsulta(TDados& d)
{
    ContratadoConsulta c;
    db::DataSet& plano = *d.Convenio;
    const QString convenio = TextoConsulta(plano, "CONVENIO").trimmed();
    // The parameter's section is the word CONVENIO followed by the plan's code, so plan 12 is
    // looked up under CONVENIO12. Any answer but exactly "S" keeps the plan's own contracted code.
    if (BuscaParametroSistema(QStringLiteral("CONVENIO") + convenio, QStringLiteral("ConsultaContratoSolicitante"))
        != QStringLiteral("S")) {
        const QString codcred = TextoConsulta(plano, "CODCRED");
        // Trimming only decides whether the code counts as blank; a code that is present is
        // printed as stored, spaces included.
        c.campo9 = codcred.trimmed().isEmpty() ? PontuaCNPJ(TextoConsulta(*d.Empresas, "CNPJ").trimmed()) : codcred;
        return c;
    }
    const QString solcnpj = TextoConsulta(*d.CPS1, "SOLCNPJ").trimmed();
    // Set before either search, so box 9 still shows the requester's number when neither table
    // knows it; cobre then stays false.
    c.campo9 = TextoConsulta(*d.CPS1, "SOLCNPJ");
    db::Statement q(*d.conexoes().Fatura, d.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT NOME, CNES FROM SOLICITANTE WHERE CNPJ = :CNPJ"));
    q.param(QStringLiteral("CNPJ")).setValue(solcnpj);
    q.execute();
    bool achou = false;
    // With several rows for one CNPJ the name comes from the last one read, and the CNES from the
    // last one whose CNES is not blank.
    while (q.next()) {
        achou = true;
        c.cobre = true;
        c.nome = q.value(0).toString();
        if (!q.value(1).toString().trimmed().isEmpty())
            c.cnes = q.value(1).toString();
    }
    if (achou)
        return c;
    db::Statement m(*d.conexoes().Fatura, d.conexoes().TransFatura);
    m.setSql(QStringLiteral("SELECT FIRST 1 NOME FROM MEDICOSOLICITANTE WHERE CPF = :CPF"));
    m.param(QStringLiteral("CPF")).setValue(solcnpj);
    m.execute();
    // Reached only when no contractor matched: the same number is now tried as a professional's
    // CPF. A match has no CNES to offer, so that field is left empty while cobre is set.
    if (m.next()) {
        c.campo9 = solcnpj;
        c.cobre = true;
        c.nome = m.value(0).toString();
        c.cnes.clear();
        m.close();
    }
    return c;
}

QString ProcedimentoDaConsulta(TDados& d)
{
    db::DataSet& cps = *d.CPS1;
    db::DataSet& itens = *d.CPS2;
    const QString principal = TextoConsulta(cps, "PRINCIPAL").trimmed();
    const QDate data = cps.field(QStringLiteral("A_DATAFAT")).asDateTime().date();
    const QString emerg = TextoConsulta(*d.Convenio, "CODEMERG").trimmed();
    // Turns a code into the plan's own for the billing date, then masks it. Codes already taken
    // from CODIGOAMB1 or CODEMERG skip this translation and are only masked.
    const auto doPlano = [&](const QString& codigo) { return d.MascaraCodAmb(d.ApelidoProc(codigo, {}, {}, data)); };
    // This branch reads the item row as it stands and returns before the locate below, so d.CPS2
    // is not moved here.
    if (CodigoDeConsulta(principal) && cps.field(QStringLiteral("CODIGOPLA")).asInteger() == 2) {
        const QString alternativo = TextoConsulta(itens, "CODIGOAMB1").trimmed();
        if (!alternativo.isEmpty())
            return MascaraProcedimento(alternativo);
        if (!emerg.isEmpty())
            return MascaraProcedimento(emerg);
        return doPlano(principal);
    }
    if (itens.active() && !itens.isEmpty())
        itens.locate(QStringLiteral("CODIGOAMB"), principal);
    // Read after the locate, so it belongs to the principal item when that was found. An
    // alternative equal to the principal is no alternative and falls through to the plan's code.
    const QString alternativo = TextoConsulta(itens, "CODIGOAMB1").trimmed();
    if (!alternativo.isEmpty() && alternativo != principal)
        return MascaraProcedimento(alternativo);
    // When the current item is not of type B, the code of an item that is takes the principal's
    // place; without such an item the principal stands.
    if (itens.active() && !itens.isEmpty() && TextoConsulta(itens, "A_TIPO").trimmed() != QStringLiteral("B")) {
        const QVariant consulta = itens.lookup(QStringLiteral("A_TIPO"), QStringLiteral("B"), QStringLiteral("CODIGOAMB"));
        if (!consulta.isNull() && !consulta.toString().trimmed().isEmpty())
            return doPlano(consulta.toString().trimmed());
    }
    return doPlano(principal);
}

QString TabelaTissDoItem(TDados& d)
{
    // A fee table without its TISS code is billed under the plan's TISS procedure table.
    const QString doPlano = d.Convenio ? TextoConsulta(*d.Convenio, "TABPROCTISS").trimmed() : QString();
    db::DataSet& itens = *d.CPS2;
    if (!itens.active() || itens.isEmpty() || itens.field(QStringLiteral("CODIGOSERV")).isNull())
        return doPlano;
    db::Statement q(*d.conexoes().Fatura, d.conexoes().TransFatura);
    // The inner joins give no row when the service has no fee table or that table's PADRAOTISS is
    // not in TISS15; the plan's code is then used, as it is for a blank code.
    q.setSql(QStringLiteral("SELECT FIRST 1 T.CODIGO FROM SERVICOS S JOIN TABELAHON H ON H.NUMERO = S.TABELA\n"
                            "JOIN TISS15 T ON T.CODIGO = H.PADRAOTISS WHERE S.CODIGOSERV = :SERV"));
    q.param(QStringLiteral("SERV")).setValue(itens.field(QStringLiteral("CODIGOSERV")).value());
    q.execute();
    if (!q.next())
        return doPlano;
    const QString codigo = q.value(0).toString().trimmed();
    q.close();
    return codigo.isEmpty() ? doPlano : codigo;
}

DadosNumeroGuia DadosNumeroConsulta(TDados& d)
{
    DadosNumeroGuia n;
    n.tipoConvenio = d.Convenio->field(QStringLiteral("FROMCONVENIO")).asInteger();
    n.aGuia = TextoConsulta(*d.CPS1, "A_GUIA");
    n.codigocps = d.CPS1->field(QStringLiteral("CODIGOCPS")).asInteger();
    n.codcred = TextoConsulta(*d.Convenio, "CODCRED");
    BuscaParametro(QStringLiteral("NumeraGuiaUnimed"), n.numeraGuiaUnimed);
    BuscaParametro(QStringLiteral("NumeraGuiaTissConab"), n.numeraGuiaConab);
    return n;
}
