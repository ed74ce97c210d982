// The CBHPM value of one unit of a procedure: the plan's value of the procedure's size
// times its multiplier, plus the plan's operational-cost unit times the procedure's
// units, each with the plan's correction for the code's range.
#include "billing/pricing/xRegrasItensConta.h"
#include "data/xDados.h"
#include "data/xLancamentosPendentes.h"

util::Exact TRegrasItensConta::CalcValorCBH()
{
    // Type 3 prices the current Inter3 item with the service row in PesquisaGeral; other types use
    // the CPS2 item and the row already held in busca_.
    if (tipoAtendimento() == 3) {
        // Field names go in upper case because TLinha looks columns up by exact name. With the
        // search closed or empty the row has no columns, and its amounts read as zero.
        TLinha servico;
        db::DataSet& pesquisa = *d.PesquisaGeral;
        if (pesquisa.active() && !pesquisa.isEmpty())
            for (const auto& f : pesquisa.fields())
                servico.define(f->fieldName().toUpper(), f->value());
        return CalcValorCBH(d.Inter3->field(QStringLiteral("CODIGOAMB")).asString(), servico);
    }
    return CalcValorCBH(d.CPS2->field(QStringLiteral("CODIGOAMB")).asString(), busca_.servico);
}

util::Exact TRegrasItensConta::CalcValorCBH(const QString& codigo, const TLinha& servico)
{
    // 17120012 stops here with zero, while 17120040 goes on. The early return leaves
    // d.CustoOperacional and the pending entries as they were.
    if (codigo.startsWith(QLatin1String("171200")) && !codigo.startsWith(QLatin1String("1712004")))
        return {};
    const int plano = d.Convenio->field(QStringLiteral("CONVENIO")).asInteger();
    const QString porte = servico.texto("CHB").trimmed();

    // The size may be stored with or without a leading zero: "3A" finds PORTE "3A" or "03A".
    // Without a match this part is worth zero.
    const TLinha tamanho = sql_.linha(QStringLiteral("SELECT FIRST 1 VALOR FROM CONVPORTE WHERE CONVENIO = :CONV "
                                                     "AND (PORTE = :P OR PORTE = :P0)"),
                                      {{"CONV", plano}, {"P", porte}, {"P0", QStringLiteral("0") + porte}});
    const util::Exact valorPorte = tamanho.existe() ? tamanho.exato("VALOR") * servico.exato("CH") : util::Exact();

    const TLinha uco = sql_.linha(QStringLiteral("SELECT FIRST 1 VALOR FROM CONVPORTE WHERE CONVENIO = :CONV "
                                                 "AND PORTE = 'UCO'"),
                                  {{"CONV", plano}});
    const util::Exact custo = uco.existe() ? uco.exato("VALOR") * servico.exato("CO") : util::Exact();
    // Kept before the correction, so this shared field can differ from the cost contained in the
    // result.
    d.CustoOperacional = custo;

    // A row with a blank TIPO serves both parts, so a blank 10 raises size and cost alike by 10%.
    const auto correcao = [&](const char* tipo) {
        return sql_.linha(QStringLiteral("SELECT FIRST 1 INFLACAO FROM CONVENIOINFLACAO WHERE CONVENIO = :CONV "
                                         "AND A_CODAMB1 <= :C AND A_CODAMB2 >= :C "
                                         "AND (TIPO IS NULL OR TRIM(TIPO) = '' OR TIPO = :T)"),
                          {{"CONV", plano}, {"C", codigo}, {"T", QString::fromLatin1(tipo)}});
    };
    const TLinha doPorte = correcao("P");
    // A size value of 100 with CH 2 gives 200, and an INFLACAO of 10 makes it 220. A cost of 20
    // with INFLACAO 5 adds 21, for a total of 241.
    const util::Exact partePorte =
        doPorte.existe() ? valorPorte * (1 + doPorte.exato("INFLACAO") / 100) : valorPorte;
    const TLinha doCusto = correcao("U");
    const util::Exact resultado =
        doCusto.existe() ? partePorte + custo * (1 + doCusto.exato("INFLACAO") / 100) : partePorte + custo;

    // The amount handed on is the VALOR now in Inter3, not the result computed above.
    if (tipoAtendimento() == 3) {
        // The inpatient item notes its staff companions from its current value.
        anotaPendentes(codigo, servico, d.Inter3->field(QStringLiteral("VALOR")).asFloat(), false);
        if (codigo != QLatin1String("17120012") && codigo != QLatin1String("17120020")
            && codigo != QLatin1String("17120030") && codigo != QLatin1String("17120039"))
            LancamentosPendentes.PortePendente = servico.inteiro("ANEST") > 0 ? short(servico.inteiro("ANEST")) : 0;
    }
    return resultado;
}
