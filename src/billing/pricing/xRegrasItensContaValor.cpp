// The value of a procedure item: the plan's scheme (consultation value, fixed price, fee
// table currency, procedure currency or CBHPM size), the route and after-hours factors,
// the film, the companion items it calls for, and the plan's later adjustments.
#include <QDate>
#include <QTime>
#include <array>

#include "billing/pricing/xRegrasItensConta.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "data/xLancamentosPendentes.h"
#include "platform/ui/Dialogs.h"
#include "core/xRotinasFatores.h"

namespace {

// Compares as text with both ends included. This matches numeric order only while the codes have
// the same width and leading zeros: "2800" sorts before "28000000" and falls outside that range.
bool entre(const QString& codigo, const char* de, const char* ate)
{
    return codigo >= QLatin1String(de) && codigo <= QLatin1String(ate);
}

bool umDe(const QString& codigo, std::initializer_list<const char*> codigos)
{
    for (const char* c : codigos)
        if (codigo == QLatin1String(c))
            return true;
    return false;
}

// These codes keep anotaPendentes from touching PortePendente and ValorPorte.
bool ehAuxiliar(const QString& codigo)
{
    return umDe(codigo, {"17120012", "17120020", "17120030", "17120039"});
}

// Products of formula 1 that keep their prices uncorrected.
bool produtoSemCorrecao(int produto)
{
    // The size must equal the number of entries. A larger one would pad the array with zeros, and
    // a blank or non-numeric product, which toInt() turns into 0, would then count as uncorrected.
    static const std::array<int, 41> lista{101, 102, 103, 132, 133, 152, 153, 182, 183, 192, 193, 301, 302, 303,
                                           312, 313, 314, 315, 318, 322, 325, 342, 345, 612, 613, 622, 625, 642,
                                           645, 830, 831, 832, 833, 834, 836, 837, 838, 839, 840, 841, 842};
    return std::find(lista.begin(), lista.end(), produto) != lista.end();
}

// The correction factor of the formula plans by product, date and code.
double fatorFormula(int formula, const QString& produto, const QDate& data, const QString& codigo)
{
    // These codes lie outside all the ranges tested below, so a consultation factor is not
    // overwritten by a range factor.
    const bool consulta = umDe(codigo, {"01010014", "00010014", "00010022"});
    const auto faixas = [&](std::initializer_list<std::pair<const char*, const char*>> lista) {
        for (const auto& [de, ate] : lista)
            if (entre(codigo, de, ate))
                return true;
        return false;
    };
    double t = 1;
    // The date test is strict: an item of 30 June 2003 still gets 1, and one of 1 July gets the
    // factor. A blank product gets no correction under formulas 8 and 9.
    if (formula == 8 && !produto.trimmed().isEmpty() && data > QDate(2003, 6, 30)) {
        if (consulta)
            t = 1.1905;
        if (faixas({{"00020000", "00049999"}, {"15010000", "17019999"}, {"39010000", "56149999"},
                    {"19000000", "24999999"}, {"26000000", "27999999"}, {"29000000", "32999999"},
                    {"35000000", "35999999"}}))
            t = 1.0714;
    } else if (formula == 9 && !produto.trimmed().isEmpty() && data > QDate(2003, 7, 31)) {
        if (consulta)
            t = 1.1905;
        if (faixas({{"00020000", "00049999"}, {"15010000", "17019999"}, {"39010000", "56149999"},
                    {"19000000", "24999999"}, {"26000000", "27999999"}, {"29000000", "32000000"},
                    {"35000000", "35000000"}}))
            t = 1.0714;
    } else if (formula == 1 && !produtoSemCorrecao(produto.trimmed().toInt()) && data > QDate(2003, 7, 31)) {
        if (consulta)
            t = 1.235;
        if (faixas({{"00020000", "00049999"}, {"15010000", "17019999"}, {"39010000", "56149999"}}))
            t = 1.1111;
        if (faixas({{"19000000", "36019999"}}))
            t = 1.07407;
        // Replaces the 1.235 set above and is not multiplied by it, so it must come after it. A
        // consultation of 31 January 2004 gets 1.235, and one of 1 February gets 1.0322.
        if (consulta && data > QDate(2004, 1, 31))
            t = 1.0322;
    }
    return t;
}

}  // namespace

// Works from the strongest rule to the weakest for the early returns, then lets later tests
// overwrite the choice. The professional's own currency ends the search, so neither the fee table
// nor the mixed table can change it.
int TRegrasItensConta::moedaDoItem(const QString& codigo, const Busca& b)
{
    db::DataSet& convenio = *d.Convenio;
    if (convenio.field(QStringLiteral("FROMCONVENIO")).asInteger() == 10)
        return 1;
    const auto moeda = [&](const char* campo) { return convenio.field(QString::fromLatin1(campo)).asInteger(); };
    const QString tipoServico = b.servico.texto("A_TIPO");
    const int tipo = tipoAtendimento();

    // The professional's own currency for the plan, valid on the item's date.
    const QDate data = d.CPS2->field(QStringLiteral("DATA")).asDate();
    // An empty INICIO or FIM leaves that side of the period open, and both limits are inclusive.
    // Emergency attendances (type 2) need a row marked EME, and every other type needs one marked
    // AMB.
    const TLinha propria = sql_.linha(
        QStringLiteral("SELECT FIRST 1 MOEDA FROM DEFPROF4 WHERE A_MEDICOS = :M AND CONVENIO = :CONV "
                       "AND MOEDA IS NOT NULL AND (INICIO IS NULL OR INICIO <= :D) AND (FIM IS NULL OR FIM >= :D) "
                       "AND ((:EMERG = 1 AND EME = 'S') OR (:EMERG = 0 AND AMB = 'S'))"),
        {{"M", d.CPS2->field(QStringLiteral("A_MEDICOS")).asInteger()},
         {"CONV", convenio.field(QStringLiteral("CONVENIO")).asInteger()},
         {"D", data},
         {"EMERG", tipo == 2 ? 1 : 0}});
    // Services of type T ignore the professional's currency and go on to the plan's columns.
    if (propria.existe() && tipoServico != QLatin1String("T"))
        return propria.inteiro("MOEDA");

    int m;
    // The order of this chain decides between service type and code range. Code 32010010 takes
    // MOETABHON when its type is H, MOEDATABTOM when it is Q, and MOETABRX when the type is blank,
    // because the 32 and 33 ranges are tested only after those types.
    if (tipoServico == QLatin1String("S"))
        m = moeda("MOETABFISIO") != 0 ? moeda("MOETABFISIO") : moeda("MOETABHON");
    else if (umDe(tipoServico, {"H", "V", "N", "C"}))
        m = moeda("MOETABHON");
    else if (entre(codigo, "28000000", "28999999") || entre(codigo, "31000000", "31999999")
             || entre(codigo, "20010010", "22010130"))
        m = moeda("MOETABEXAME");
    else if (umDe(tipoServico, {"E", "P", "U", "O"}))
        m = moeda("MOETABEXAME");
    else if (tipoServico == QLatin1String("Q"))
        m = moeda("MOEDATABTOM");
    else if (entre(codigo, "32000000", "32999999") || entre(codigo, "33000000", "33999999"))
        m = moeda("MOETABRX");
    else if (tipoServico == QLatin1String("R"))
        m = moeda("MOETABRX");
    else
        m = moeda("MOETABHON");

    const bool mista = convenio.field(QStringLiteral("TABELAMISTA")).asString() == QLatin1String("S");
    // A fee-table item overrides the type and range choice only on plans without a mixed table.
    if (!mista && b.tipo == TipoTabela::Taxa)
        m = moeda("MOETABTAXA");
    if (mista) {
        // The mixed table has a currency for attendance types 1 and 2 only. For other types, or
        // when the column is empty, the currency chosen above stands.
        const char* coluna = tipo == 1 ? "MOEDAAMB" : tipo == 2 ? "MOEDAEME" : nullptr;
        if (coluna && !b.mista.vazio(coluna))
            m = b.mista.inteiro(coluna);
    }
    return m;
}

// Returns a percentage from 0 to 100, which calculaValor divides by 100 and ajustaValor uses again
// for the professional's price. The CalculoViaAcessoCbhpm parameter swaps routes 1 and 2: route 1
// gives 70 normally and 50 with the parameter on. SUS plans ignore the parameter.
double TRegrasItensConta::percentualVia()
{
    db::DataSet& convenio = *d.Convenio;
    const QString via = d.CPS2->field(QStringLiteral("VIA")).asString().trimmed();
    const bool sus = convenio.field(QStringLiteral("A_NOME")).asString().trimmed() == QLatin1String("SUS")
                     || convenio.field(QStringLiteral("FROMCONVENIO")).asInteger() == 10;
    const bool cbhpm = !sus && ValorParametro("CalculoViaAcessoCbhpm") == QLatin1String("S");
    if (via.isEmpty() || via == QLatin1String("0"))
        return 100;
    if (via == QLatin1String("1"))
        return cbhpm ? 50 : 70;
    if (via == QLatin1String("2"))
        return cbhpm ? 70 : 50;
    if (via == QLatin1String("3"))
        return 85;
    if (via == QLatin1String("4"))
        return 80;
    // An unlisted route gives 0, which zeroes every amount multiplied by the percentage; film
    // added afterwards remains.
    return 0;
}

double TRegrasItensConta::fatorUrgencia(int tabela)
{
    db::DataSet& cps2 = *d.CPS2;
    MomentoItem item;
    item.data = cps2.field(QStringLiteral("DATA")).asDate();
    item.hora = cps2.field(QStringLiteral("HORA")).asTime();
    item.codigoAmb = cps2.field(QStringLiteral("CODIGOAMB")).asString();
    // The cast drops any time of day stored in A_DATA, so the holiday matches on the date alone.
    const bool feriado =
        sql_.linha(QStringLiteral("SELECT FIRST 1 1 AS X FROM FERIADO WHERE CAST(A_DATA AS DATE) = :D"), {{"D", item.data}})
            .existe();
    return FatorUrgencia(tabela, item, HorarioConvenio::de(*d.Convenio), feriado);
}

util::Currency TRegrasItensConta::valorFilme(const QString& codigo)
{
    return ValorFilme(codigo, FilmeConvenio::de(*d.Convenio));
}

// The flag existe tells a currency with no price on the date from one priced at zero. Callers must
// check it before using the value.
util::Exact TRegrasItensConta::valorMoeda(int moeda, const QDate& data, bool& existe)
{
    // Both limits are compared at midnight of the item's date, so a period ending that day at
    // 00:00 still covers it.
    const TLinha linha = sql_.linha(QStringLiteral("SELECT FIRST 1 A_VALOR FROM MOEDASTAB WHERE MOEDAS = :M "
                                                   "AND A_INICIO <= :D AND A_FIM >= :D1"),
                                    {{"M", moeda}, {"D", QDateTime(data, QTime(0, 0))}, {"D1", QDateTime(data, QTime(0, 0))}});
    existe = linha.existe();
    return linha.exato("A_VALOR");
}

// The row with the highest INDICE wins. The existence of a row is what counts, so an agreed price
// of zero is still a fixed price. Pass null for quantia when only the existence matters.
bool TRegrasItensConta::temPreco(const QString& codigo, util::Exact* quantia)
{
    const TLinha preco = sql_.linha(QStringLiteral("SELECT FIRST 1 A_QUANTIDA FROM PRECOS WHERE CONVENIO = :CONV "
                                                   "AND A_CODIGOAMB = :C ORDER BY INDICE DESC"),
                                    {{"CONV", d.Convenio->field(QStringLiteral("CONVENIO")).asInteger()}, {"C", codigo}});
    if (quantia)
        *quantia = preco.exato("A_QUANTIDA");
    return preco.existe();
}

// Records in the shared LancamentosPendentes the companion items that the procedure calls for,
// with their values as shares of the procedure's. With a value of 1000 and three assistants, they
// get 300, 200 and 200. The assistant flags are only raised here, not lowered.
void TRegrasItensConta::anotaPendentes(const QString& codigo, const TLinha& servico, const util::Exact& valor, bool porte)
{
    TLancamentosPendentes& p = LancamentosPendentes;
    p.CodigoOrigem = codigo;
    const int auxiliares = servico.inteiro("A_AUXILIO");
    const double portes = servico.numero("A_PORTE");
    if (auxiliares >= 1) {
        p.Aux1Pendente = 1;
        p.ValorAux1 = valor * util::Exact(30) / 100;
    }
    if (auxiliares >= 2) {
        p.Aux2Pendente = 1;
        p.ValorAux2 = valor * util::Exact(20) / 100;
    }
    if (auxiliares >= 3) {
        p.Aux3Pendente = 1;
        p.ValorAux3 = valor * util::Exact(20) / 100;
    }
    // The test is strict: a size of 3 calls for no instrumentator, while 4 does, at 10% of the
    // value.
    if (portes > 3) {
        p.InstrumentadorPendente = 1;
        p.ValorInstrumentador = valor * util::Exact(10) / 100;
    }
    // Formula plans pass false and stop here, leaving the PortePendente fields as they were and
    // skipping the type-7 rule.
    if (!porte)
        return;
    if (!ehAuxiliar(codigo)) {
        if (portes > 0) {
            // The conversion drops the fraction, so a size of 2.5 is recorded as 2.
            p.PortePendente = short(portes);
            p.ValorPorte = valor;
        } else {
            p.PortePendente = 0;
        }
    }
    // Must follow the 10% rule, because it overwrites that value on type-7 attendances. Here any
    // size above zero is enough, and the value depends on CH alone: a CH of 2 gives 6000.
    if (tipoAtendimento() == 7 && portes > 0) {
        p.InstrumentadorPendente = 1;
        p.ValorInstrumentador = servico.exato("CH") * 3000;
    }
}

// What one value computation reads of the plan, the item and the catalogue row.
struct TRegrasItensConta::Calculo {
    // These three are references, and s points into b, so a Calculo must not outlive the arguments
    // of calculaValor. They are filled by position when it is created, so their order matters.
    const QString& codigo;
    const Busca& b;
    const TLinha& s;
    int tipo = 0;              // of the attendance
    int tipoConvenio = 0;      // FROMCONVENIO
    bool cbhpmPlano = false;   // the plan's fee table is CBHPM
    int tabelaFator = 0;       // the table whose after-hours factor applies
    util::Exact consulta, consulta1;   // the plan's consultation values (elective, emergency)
    int formula = 0;
    // This is the type stored on the item. The currency choice in moedaDoItem uses the catalogue
    // row's A_TIPO instead.
    QString tipoItem;
    QDate data;
    int quantidade = 0;
    // The after-hours factor multiplies ch but not co.
    util::Exact ch, co;
    bool dheLivre = true;      // the procedure admits the after-hours factor
    QString bradesco;          // the plan rule "Bradesco30_DHE"
    util::Exact p = 1;         // the route percentage as a fraction
    util::Exact quantia;       // the agreed price, when the code has one
    bool taxa = false;         // priced by the fee table: never an after-hours item
};

// Gathers the inputs, hands them to one pricing scheme and reads the stored result back. The
// schemes use moeda_, so it must be set beforehand. The fator_, percentual_ and precoFixo_ left
// here are read by ajustaValor, which therefore has to run afterwards for the same item.
void TRegrasItensConta::calculaValor(const QString& codigo, const Busca& b)
{
    Calculo c{codigo, b, b.servico};
    c.tipo = tipoAtendimento();
    c.tipoConvenio = campoPlano("FROMCONVENIO").asInteger();
    c.cbhpmPlano = campoPlano("TABCBHPM").asInteger() != 0;
    // A CBHPM plan uses factor table 3, whatever its TABHON says.
    c.tabelaFator = c.cbhpmPlano ? 3 : campoPlano("TABHON").asInteger();
    c.consulta = campoPlano("CONSULTA").asFloat();
    c.consulta1 = campoPlano("CONSULTA1").asFloat();
    c.formula = campoPlano("FORMULA").asInteger();
    c.tipoItem = campoItem("A_TIPO").asString();
    c.data = campoItem("DATA").asDate();
    // Must be read before any scheme runs, because fixaItem overwrites the field with 1.
    c.quantidade = campoItem("QUANTIDADE").asInteger();
    c.ch = c.s.exato("CH");
    c.co = c.s.exato("CO");
    // Only an explicit N bars the factor; a blank DHE admits it.
    c.dheLivre = c.s.texto("DHE") != QLatin1String("N");
    c.bradesco = ValorParametro("Bradesco30_DHE");

    percentual_ = percentualVia();
    c.p = util::Exact(percentual_) / 100;
    // Zero means that no factor was worked out. Fee-table pricing leaves it so, and ajustaValor
    // treats it as 1.
    fator_ = 0;
    // Set whenever an agreed price exists, even if a formula or consultation scheme prices the
    // item. It also keeps ajustaValor from applying the table correction.
    precoFixo_ = temPreco(codigo, &c.quantia);

    // The order sets the precedence. On a plan without a formula, code 10101012 with both an
    // agreed price and a consultation value is priced as a consultation, unless the professional's
    // table applies. Fee-table items of FROMCONVENIO 10 fall through to currency pricing.
    if (c.formula == 1 || c.formula == 8 || c.formula == 9)
        valorPlanoFormula(c);
    else if ((!c.consulta.isZero() || !c.consulta1.isZero()) && !b.tabelaProfissional
             && umDe(codigo, {"00010014", "01010014", "00010022", "10101012"}))
        valorConsultaDoPlano(c);
    else if (precoFixo_)
        valorPrecoFixo(c);
    else if (b.tipo == TipoTabela::Taxa && c.tipoConvenio != 10)
        valorTabelaTaxa(c);
    else
        valorPorMoeda(c);

    // The schemes return nothing, so the value is taken from the field that fixaItem wrote. The
    // quantity read below is therefore 1.
    const util::Exact valor = campoItem("VALOR").asFloat();
    d.rw_Valor = valor;
    d.w_ValorAnt = valor;
    d.w_QuantAnt = campoItem("QUANTIDADE").asInteger();
    // A factor of exactly 1, or the 0 left by fee-table pricing, marks the item N.
    campoItem("DHE").setAsString(!c.taxa && fator_ > 1 ? QStringLiteral("S") : QStringLiteral("N"));
    if (!c.s.vazio("CODIGOSERV"))
        d.PosicionaNaChave(*d.Servicos, c.s.inteiro("CODIGOSERV"));
}

// Plans priced by a formula (1, 8, 9): every scheme carries the formula's factor.
void TRegrasItensConta::valorPlanoFormula(Calculo& c)
{
    // This factor enters the consultation, agreed-price and non-CBHPM unit calculations. The
    // fee-table and CBHPM branches below do not use it.
    const util::Exact t = fatorFormula(c.formula, d.CPS1->field(QStringLiteral("PRODUTO")).asString(), c.data, c.codigo);
    if ((!c.consulta.isZero() || !c.consulta1.isZero()) && umDe(c.codigo, {"01010014", "00010014", "00010022"})) {
        fator_ = campoPlano("ADCAMB").asString() != QLatin1String("N") ? fatorUrgencia(c.tabelaFator) : 1;
        const util::Exact base = c.tipo == 1 ? c.consulta : c.consulta1;
        fixaItem(base * c.quantidade * fator_ * t * c.p, 1, util::Currency::cents(base * fator_ * t * c.p));
    } else if (precoFixo_) {
        fator_ = fatorUrgencia(c.tabelaFator);
        fixaItem(c.quantia, 1, util::Currency::cents(c.quantia * fator_ * t * c.p));
    } else if (c.b.tipo == TipoTabela::Taxa) {
        // Formula plans take the fee currency straight from the plan rather than from moeda_. No
        // after-hours factor is computed, so fator_ stays 0.
        const int moedaTaxa = campoPlano("MOETABTAXA").asInteger();
        const util::Exact valorMoeda = valorMoedaOuRecusa(moedaTaxa, c.data, QStringLiteral("Moeda do Preço sem Valor"));
        fixaItem(c.ch + c.co, moedaTaxa, util::Currency::cents((c.ch + c.co) * valorMoeda * c.p));
        c.taxa = true;
    } else {
        // A price for the currency is required even when the CBHPM branch below, which does not
        // use it, sets the value.
        const util::Exact valorMoeda = valorMoedaOuRecusa(moeda_, c.data, QStringLiteral("Moeda do Preço sem Valor"));
        fator_ = c.dheLivre ? fatorUrgencia(c.tabelaFator) : 1;
        const util::Exact filme = c.tipoConvenio != 10 ? filmeDoItem(c) : util::Exact();
        util::Currency valor;
        if (!c.cbhpmPlano) {
            valor = util::Currency::cents((c.ch * fator_ + c.co) * t * valorMoeda * c.p + filme);
        } else {
            if (c.s.vazio("CHB"))
                recusaCBHPMSemPorte("CBH");
            valor = util::Currency::cents(CalcValorCBH(c.codigo, c.s) * fator_ * c.p + filme);
        }
        fixaItem(c.ch + c.co, campoPlano("MOETABHON").asInteger(), valor);
        anotaPendentes(c.codigo, c.s, valor, false);
    }
}

// The consultation codes of a plan with consultation values: the product's own value
// first, else the plan's, elective or emergency.
void TRegrasItensConta::valorConsultaDoPlano(Calculo& c)
{
    fator_ = 1;
    // On plans with FROMCONVENIO 2 or 18, the parameter must be exactly S to remove the factor
    // here. A blank one does not, unlike in valorPorMoeda.
    const bool bradescoSemDHE = (c.tipoConvenio == 2 || c.tipoConvenio == 18) && c.bradesco == QLatin1String("S");
    // Only emergency attendances (type 2) can get the factor. Codes 01010014 and 00010022 reach
    // this method too, but need item type B to qualify.
    if (c.dheLivre && c.tipo == 2 && !bradescoSemDHE
        && (umDe(c.codigo, {"00010014", "10101012"}) || c.tipoItem == QLatin1String("B"))
        && campoPlano("ADCAMB").asString() != QLatin1String("N"))
        fator_ = fatorUrgencia(c.tabelaFator);
    util::Exact base;
    const int produto = d.CPS1->field(QStringLiteral("PLANO")).asInteger();
    if (produto != 0) {
        const TLinha linha = sql_.linha(
            QStringLiteral("SELECT AMBULATORIO, EMERGENCIA FROM CONVPLANO WHERE CODIGO = :P"), {{"P", produto}});
        // Type 1 reads the outpatient column, and every other attendance type reads the emergency
        // one.
        base = linha.exato(c.tipo == 1 ? "AMBULATORIO" : "EMERGENCIA");
    }
    // A product value of zero counts as not agreed, so the plan's own consultation value takes
    // over.
    if (base.isZero())
        base = c.tipo == 1 ? c.consulta : c.consulta1;
    fixaItem(base * c.quantidade * fator_ * c.p, 1, util::Currency::cents(base * fator_ * c.p));
}

// A price agreed for the code.
void TRegrasItensConta::valorPrecoFixo(Calculo& c)
{
    fator_ = 1;
    // Plans with FROMCONVENIO 10 keep the factor at 1 here, as in valorPorMoeda.
    if (c.tipoConvenio != 10 && c.dheLivre)
        fator_ = fatorUrgencia(c.tabelaFator);
    fixaItem(c.quantia, 1, util::Currency::cents(c.quantia * fator_ * c.p));
}

// The fee table: its units in the item's currency, never an after-hours factor.
void TRegrasItensConta::valorTabelaTaxa(Calculo& c)
{
    const util::Exact valorMoeda = valorMoedaOuRecusa(moeda_, c.data, QStringLiteral("Moeda do Preço sem Valor"));
    // The route percentage still applies. Since fator_ is not set, it keeps the 0 from
    // calculaValor.
    fixaItem(c.ch + c.co, moeda_, util::Currency::cents((c.ch + c.co) * valorMoeda * c.p));
    c.taxa = true;
}

// The procedure's units (or its CBHPM size) in the item's currency, with the film.
void TRegrasItensConta::valorPorMoeda(Calculo& c)
{
    const util::Exact valorMoeda =
        valorMoedaOuRecusa(moeda_, c.data, QStringLiteral("Moeda Inexistente ou s/ preço para data Selecionada"));
    fator_ = 1;
    util::Exact filme;
    // FROMCONVENIO 10 gets neither the after-hours factor nor film.
    if (c.tipoConvenio != 10) {
        if (c.dheLivre)
            fator_ = fatorUrgencia(c.tabelaFator);
        filme = filmeDoItem(c);
    }
    util::Currency valor;
    if (c.tipo == 7) {
        // Type-7 attendances are priced by the currency, whatever the plan's table.
        valor = util::Currency::cents((c.ch * fator_ + c.co) * valorMoeda * c.p + filme);
        LancamentosPendentes.ValorContaTipo7 = valor;
    } else if (c.cbhpmPlano || c.b.cbhpmMista) {
        // Checked before the row goes to CalcValorCBH, since the CBHPM value needs this column
        // filled in. A mixed table can lead here even when the plan's own table is not CBHPM.
        if (c.s.vazio("CHB"))
            recusaCBHPMSemPorte("CHB");
        // With cbhpmcalc70 set to S, the route percentage is left out of this product.
        const util::Exact via = ValorParametro("cbhpmcalc70") == QLatin1String("S") ? util::Exact(1) : c.p;
        valor = util::Currency::cents(CalcValorCBH(c.codigo, c.s) * fator_ * via + filme);
    } else {
        const util::Exact moeda4 = valorMoeda.toCurrency();
        // With CH 100, CO 20, factor 1.3, a currency of 0.50, a route of 70% and film of 10, the
        // value is (130 + 20) × 0.50 × 0.70 + 10 = 62.50. Film stays outside the factor and the
        // percentage.
        valor = util::Currency::cents((c.ch * fator_ + c.co) * moeda4 * c.p + filme);
        const bool consultaBradesco = umDe(c.codigo, {"00010014", "10101012"}) || c.tipoItem == QLatin1String("B")
                                      || c.tipoItem.isEmpty();
        // Recomputes the value without the factor for emergency consultations on these plans; a
        // blank parameter counts as S here. fator_ itself stays above 1, so calculaValor still
        // marks DHE as S.
        if (fator_ > 1 && (c.tipoConvenio == 2 || c.tipoConvenio == 18) && c.tipo == 2 && consultaBradesco
            && (c.bradesco == QLatin1String("S") || c.bradesco.isEmpty()))
            valor = util::Currency::cents((c.ch + c.co) * moeda4 * c.p + filme);
    }
    // Clears the amount of an earlier type-7 item so that it is not taken for this one's.
    if (c.tipo != 7)
        LancamentosPendentes.ValorContaTipo7 = 0;
    fixaItem(c.ch + c.co, moeda_, valor);
    // Comes last because the companion shares are percentages of the final value, film included.
    anotaPendentes(c.codigo, c.s, valor, true);
}

db::Field& TRegrasItensConta::campoPlano(const char* campo)
{
    return d.Convenio->field(QString::fromLatin1(campo));
}

db::Field& TRegrasItensConta::campoItem(const char* campo)
{
    return d.CPS2->field(QString::fromLatin1(campo));
}

// Every scheme ends here. QUANTIDADE becomes 1, so code that needs the entered quantity must use
// the copy in Calculo.
void TRegrasItensConta::fixaItem(const util::Exact& aQuantida, int aCodMoe, util::Currency valor)
{
    campoItem("A_QUANTIDA").setAsFloat(aQuantida.toDouble());
    campoItem("A_CODMOE").setAsInteger(aCodMoe);
    campoItem("QUANTIDADE").setAsInteger(1);
    campoItem("VALOR").setAsFloat(valor.toDouble());
}

// An empty film column yields zero, and the film price is then not looked up.
util::Exact TRegrasItensConta::filmeDoItem(const Calculo& c)
{
    return c.s.vazio("A_FILME") ? util::Exact() : c.s.exato("A_FILME") * valorFilme(c.codigo);
}

// Refuses only when no price row covers the date; a row with a zero value is accepted and prices
// the item at zero.
util::Exact TRegrasItensConta::valorMoedaOuRecusa(int moeda, const QDate& data, const QString& mensagem)
{
    bool existe = false;
    const util::Exact valor = valorMoeda(moeda, data, existe);
    if (!existe) {
        ui::Dialogs::warning(mensagem);
        recusa();
    }
    return valor;
}

void TRegrasItensConta::recusaCBHPMSemPorte(const char* coluna)
{
    ui::Dialogs::error(QStringLiteral("Atenção! Na Tabela do convenio de honorarios que é do Tipo CBHPM\r"
                                      "o procedimento esta com a coluna ")
                       + QString::fromLatin1(coluna)
                       + QStringLiteral(" está vazia\rFavor preencher o campo para continar a cobrança"));
    recusa();
}

// Applies up to three adjustments in order: the table correction, the product's percentage, and
// the professional's own price, which replaces the result of the other two. It needs the VALOR,
// fator_, percentual_ and precoFixo_ that calculaValor left for this item.
void TRegrasItensConta::ajustaValor(const QString& codigo, const Busca&)
{
    db::DataSet& cps2 = *d.CPS2;
    db::DataSet& convenio = *d.Convenio;
    db::Field& campoValor = cps2.field(QStringLiteral("VALOR"));
    // The adjustments follow one another on the exact value; the item stores it once, to the cent.
    util::Exact valor = campoValor.asFloat();
    bool ajustado = false;
    const util::Exact filme = cps2.field(QStringLiteral("A_FILME")).asFloat();
    const int plano = convenio.field(QStringLiteral("CONVENIO")).asInteger();
    const bool sus = convenio.field(QStringLiteral("A_NOME")).asString().trimmed() == QLatin1String("SUS")
                     || convenio.field(QStringLiteral("FROMCONVENIO")).asInteger() == 10;

    // Correction of the plan's AMB tables by code range.
    if (!sus && convenio.field(QStringLiteral("TABCBHPM")).asInteger() == 0 && !precoFixo_) {
        // Both ends of the code range are inclusive.
        const TLinha correcao = sql_.linha(QStringLiteral("SELECT FIRST 1 INFLACAO FROM CONVENIOINFLACAO WHERE "
                                                          "CONVENIO = :CONV AND A_CODAMB1 <= :C AND A_CODAMB2 >= :C"),
                                           {{"CONV", plano}, {"C", codigo}});
        if (correcao.existe()) {
            // Film is taken out before the percentage and put back after it. A value of 110 with
            // film of 10 and a correction of 5 becomes 100 × 1.05 + 10 = 115.
            valor = (valor - filme) * (1 + correcao.exato("INFLACAO") / 100) + filme;
            ajustado = true;
        }
    }

    // The plan product's percentage, on every plan.
    const int produto = d.CPS1->field(QStringLiteral("PLANO")).asInteger();
    if (produto != 0) {
        const TLinha linha =
            sql_.linha(QStringLiteral("SELECT PERCENTUALPLANO FROM CONVPLANO WHERE CODIGO = :P"), {{"P", produto}});
        if (linha.existe() && !linha.exato("PERCENTUALPLANO").isZero()) {
            // Compounds with the table correction. The 115 above, with a product percentage of 10,
            // becomes 105 × 1.10 + 10 = 125.50. A negative percentage lowers the value.
            valor = (valor - filme) * (1 + linha.exato("PERCENTUALPLANO") / 100) + filme;
            ajustado = true;
        }
    }

    // The professional's own price for the code in this plan.
    if (!sus) {
        // The lower limit leaves out empty and zero prices, which would otherwise wipe out the
        // computed value.
        const TLinha preco = sql_.linha(QStringLiteral("SELECT FIRST 1 VALOR FROM PRECOMEDICOCONV WHERE CONVENIO = :CONV "
                                                       "AND A_MEDICOS = :M AND CODIGOAMB = :C AND VALOR >= 0.01"),
                                        {{"CONV", plano}, {"M", cps2.field(QStringLiteral("A_MEDICOS")).asInteger()}, {"C", codigo}});
        if (preco.existe()) {
            // Without this, an item priced by the fee table, whose factor is 0, would come out at
            // zero.
            if (fator_ == 0)
                fator_ = 1;
            // Starts afresh from the professional's price and adds no film. A price of 200 with
            // factor 1.3 and a route of 70% gives 182.
            valor = preco.exato("VALOR") * fator_ * percentual_ / 100;
            ajustado = true;
        }
    }
    // Without an adjustment the field keeps what calculaValor stored.
    if (ajustado)
        campoValor.setAsFloat(util::Currency::cents(valor).toDouble());
    // Refreshes the previous value that calculaValor recorded, so that it matches the adjusted
    // item.
    d.w_ValorAnt = campoValor.asFloat();
}
