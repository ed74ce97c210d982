// Pricing of an inpatient procedure or fee item when its code is set: the catalogue row
// of the period's plan, the patient's checks, and the value by fixed price, tax or fee,
// with the plan's correction, the after-hours factor, the access route and the
// apartment doubling; then the percentage selector and the quantity rescale.
#include <QDate>
#include <QTime>
#include <array>

#include "billing/pricing/xRegrasInternacao.h"
#include "billing/pricing/xRegrasItensConta.h"
#include "core/globalpac.h"
#include "core/xRotinasFatores.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "data/xLancamentosPendentes.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// procuraServico accepts the fee row of these codes even when CHB is empty and CH, CO and the film
// are all zero; another code with such a row would go on to the tax table.
bool ehCompanheiro(const QString& codigo)
{
    return codigo == QLatin1String("17120012") || codigo == QLatin1String("17120020")
           || codigo == QLatin1String("17120030") || codigo == QLatin1String("17120039");
}

// These formulas matter in two places besides fatorFormula: precificaFixo multiplies by the
// period's TIPOGUIA for them whatever the service's type, and anotaCompanheiros passes their
// negation on with the companions.
bool ehFormulaCorrigida(int formula)
{
    return formula == 1 || formula == 8 || formula == 9;
}

// Both ends belong to the range. They are compared as text, so a code must have the same eight
// digits with leading zeros: a shorter "2" would sort after "15010000".
struct Faixa {
    const char* de;
    const char* ate;
    double fator;
};

// Products of formula 1 whose prices stay uncorrected.
bool produtoSemCorrecao(int produto)
{
    static const std::array<int, 41> lista{101, 102, 103, 132, 133, 152, 153, 182, 183, 192, 193, 301, 302, 303,
                                           312, 313, 314, 315, 318, 322, 325, 342, 345, 612, 613, 622, 625, 642,
                                           645, 830, 831, 832, 833, 834, 836, 837, 838, 839, 840, 841, 842};
    return std::find(lista.begin(), lista.end(), produto) != lista.end();
}

// The rule's factor for the code: the last range that holds it wins.
double fatorDasFaixas(const QString& codigo, std::initializer_list<Faixa> faixas)
{
    // Starting at 1 leaves a code outside every range uncorrected. In the formula 1 table 15020030
    // lies between 15010000 and 17019999 and gives 1.1111, so a price of 100.00 becomes 111.11.
    double f = 1;
    for (const Faixa& faixa : faixas)
        if (codigo >= QLatin1String(faixa.de) && codigo <= QLatin1String(faixa.ate))
            f = faixa.fator;
    return f;
}

// The catalogue row of a code in a table, whole: the rows are handed on to the item's
// checks and its companions, and a column left out of a narrower list would read as
// empty there instead of failing.
const QString kServico = QStringLiteral("SELECT FIRST 1 * FROM SERVICOS WHERE TABELA = :T AND A_CODAMB = :C");

constexpr double kConsulta8 = 1.1905;
constexpr double kGeral8 = 1.0714;

}  // namespace WS_UNIDADE
}  // namespace

// The plan's correction factor of the item by product, date and code.
double TRegrasInternacao::fatorFormula(const QString& codigo)
{
    const int formula = d.Convenio->field(QStringLiteral("FORMULA")).asInteger();
    const QString produto = d.CPS1->field(QStringLiteral("PRODUTO")).asString().trimmed();
    const QDate data = d.Inter3->field(QStringLiteral("A_DATA")).asDate();
    // The comparison is strict, so the correction starts on 1 August 2003. An empty or non-numeric
    // product converts to 0, which is not on the list, and is therefore corrected.
    if (formula == 1 && !WS_UNIDADE::produtoSemCorrecao(produto.toInt()) && data > QDate(2003, 7, 31))
        return WS_UNIDADE::fatorDasFaixas(codigo, {{"00010014", "00010014", 1.235},
                                       {"00010022", "00010022", 1.235},
                                       {"00020000", "00049999", 1.1111},
                                       {"15010000", "17019999", 1.1111},
                                       {"39010000", "56149999", 1.1111},
                                       {"19000000", "36019999", 1.07407}});
    // Formulas 8 and 9 differ only in their start and in how far the last two ranges reach.
    const bool oito = formula == 8 && data > QDate(2003, 6, 30);
    // Formula 8 starts on 1 July 2003 and formula 9 on 1 August. Unlike formula 1, both need a
    // product on the attendance; without one the factor is 1. Code 32010010 shows the other
    // difference: formula 8 gives 1.0714, while formula 9 ends that range at 32000000 and gives 1.
    const bool nove = formula == 9 && data > QDate(2003, 7, 31);
    if ((oito || nove) && !produto.isEmpty()) {
        const double consulta = WS_UNIDADE::kConsulta8, geral = WS_UNIDADE::kGeral8;
        return WS_UNIDADE::fatorDasFaixas(codigo, {{"00010014", "00010014", consulta},
                                                   {"00010022", "00010022", consulta},
                                                   {"00020000", "00049999", geral},
                                                   {"15010000", "17019999", geral},
                                                   {"39010000", "56149999", geral},
                                                   {"19000000", "24999999", geral},
                                                   {"26000000", "27999999", geral},
                                                   {"29000000", oito ? "32999999" : "32000000", geral},
                                                   {"35000000", oito ? "35999999" : "35000000", geral}});
    }
    return 1;
}

int TRegrasInternacao::tabelaHonorario()
{
    // A CBHPM table set on the plan takes precedence over TABHON; 0 means that none is set.
    const int cbhpm = d.Convenio->field(QStringLiteral("TABCBHPM")).asInteger();
    return cbhpm != 0 ? cbhpm : d.Convenio->field(QStringLiteral("TABHON")).asInteger();
}

bool TRegrasInternacao::pacoteLiberado()
{
    return usuarioMestre() || TemAcesso(QStringLiteral("Lançar Pacote na Conta"), 0, 0, 0, QStringLiteral("P"));
}

// Reads a service row, reusing the one held for a companion when table and code agree and the
// filter would let it through. The test in memory has to mirror the SQL: an empty ATIVO passes and
// "N" does not. With InativosEPacotes the held row is not used, because "P" depends on the user's
// right and the query decides that.
TLinha TRegrasInternacao::servicoDaTabela(int tabela, const QString& codigo, FiltroAtivo filtro)
{
    if (const auto& lido = servicoDoCompanheiro_; lido && lido->tabela == tabela && lido->codigo == codigo) {
        const QVariant ativo = lido->linha.valor("ATIVO");
        if (filtro == FiltroAtivo::Nenhum
            || (filtro == FiltroAtivo::Inativos && (ativo.isNull() || ativo.toString() != QLatin1String("N"))))
            return lido->linha;
    }
    if (filtro == FiltroAtivo::Nenhum)
        return sql_.linha(WS_UNIDADE::kServico, {{"T", tabela}, {"C", codigo}});
    if (filtro == FiltroAtivo::Inativos)
        return sql_.linha(WS_UNIDADE::kServico + QStringLiteral(" AND (ATIVO IS NULL OR ATIVO <> 'N')"),
                          {{"T", tabela}, {"C", codigo}});
    return sql_.linha(WS_UNIDADE::kServico
                          + QStringLiteral(" AND (ATIVO IS NULL OR (ATIVO <> 'N' AND (ATIVO <> 'P' OR :PACOTE = 1)))"),
                      {{"T", tabela}, {"C", codigo}, {"PACOTE", pacoteLiberado() ? 1 : 0}});
}

// Steps 3 to 5: the fee table of the item's professional and plan, else the tax table,
// else the fee table again without the active filter. `taxa` tells which one priced it.
// Package rows ("P") are left out only for an item with a professional.
TLinha TRegrasInternacao::procuraServico(const QString& codigo, bool& taxa)
{
    // The order of the searches decides the price: a fee row with something to charge wins, then
    // the tax table, then the unfiltered fee table. The caller reads `taxa` to choose the
    // calculation.
    db::DataSet& item = *d.Inter3;
    int tabela = tabelaHonorario();
    const db::Field& medico = item.field(QStringLiteral("A_MEDICOS"));
    const FiltroAtivo filtro = medico.isNull() ? FiltroAtivo::Inativos : FiltroAtivo::InativosEPacotes;
    if (!medico.isNull()) {
        const TLinha propria = sql_.linha(
            QStringLiteral("SELECT FIRST 1 INTER, TABELA FROM DEFPROF4 WHERE A_MEDICOS = :M AND CONVENIO = :C "
                           "AND TABELA IS NOT NULL ORDER BY INDICE"),
            {{"M", medico.asInteger()}, {"C", d.Inter2->field(QStringLiteral("CONVENIO")).asInteger()}});
        // Only the first row by INDICE counts. If its INTER is not "S", or the attendance is not
        // of type 3, the plan's table stays, even if a later row would qualify.
        if (propria.existe() && tipoAtendimento() == 3 && propria.texto("INTER") == QLatin1String("S"))
            tabela = propria.inteiro("TABELA");
    }
    taxa = false;
    const TLinha honorario = servicoDaTabela(tabela, codigo, filtro);
    // An empty column counts as different from zero, so only explicit zeros in CH, CO and A_FILME,
    // together with an empty CHB, send a row on to the tax table. With CH 0, CO 0 and an empty
    // film the fee row is kept.
    const auto diferenteDeZero = [&honorario](const char* coluna) {
        return honorario.vazio(coluna) || honorario.numero(coluna) != 0;
    };
    if (honorario.existe()
        && (!honorario.vazio("CHB") || diferenteDeZero("CH") || diferenteDeZero("CO") || diferenteDeZero("A_FILME")
            || WS_UNIDADE::ehCompanheiro(codigo)))
        return honorario;

    // No active filter is used from here on, so that an inactive service is found and named in the
    // message below instead of being reported as not registered.
    TLinha s = servicoDaTabela(d.Convenio->field(QStringLiteral("TABTAXA")).asInteger(), codigo, FiltroAtivo::Nenhum);
    taxa = s.existe();
    // Reached when the tax table lacks the code. `taxa` stays false, so a row found here is priced
    // as a fee, and it comes from the plan's table rather than the professional's own.
    if (!taxa)
        s = servicoDaTabela(tabelaHonorario(), codigo, FiltroAtivo::Nenhum);
    if (!s.existe()) {
        ui::Dialogs::warning(QStringLiteral("Procedimento/Taxa não Cadastrado!"));
        recusa();
    }
    // Stricter than the filtered search: rows from these last two lookups need ATIVO exactly "S",
    // so an empty one is refused here although the first search accepts it.
    if (s.texto("ATIVO") != QLatin1String("S")) {
        ui::Dialogs::warning(QStringLiteral("Procedimento/Taxa: \r") + s.texto("A_NOME") + QStringLiteral("\r")
                             + QStringLiteral("não esta Ativado para cobrança!") + QStringLiteral("\r")
                             + QStringLiteral("Duvidas entre em contato com o faturamento."));
        recusa();
    }
    return s;
}

// An empty lower age bound is 0; an empty upper one sets no limit.
void TRegrasInternacao::verificaPaciente(const TLinha& s)
{
    const TLinha paciente = linhasDoItem_.linha(QStringLiteral("SELECT SEXO, NASC FROM PACIENTE WHERE CODIGOPAC = :P"),
                                       {{"P", d.CPS1->field(QStringLiteral("CODIGOPAC")).asLargeInt()}});
    // A patient whose SEXO is neither "F" nor "M" is refused for services restricted to either
    // sex.
    const QString sexo = paciente.texto("SEXO");
    if (s.texto("A_SEXO") == QLatin1String("F") && sexo != QLatin1String("F")) {
        ui::Dialogs::warning(QStringLiteral("Imcopatibilidade Procedimento x Sexo do Paciente\r"
                                            "Procedimento indicado apenas p/ o Sexo Feminino"));
        recusa();
    }
    if (s.texto("A_SEXO") == QLatin1String("M") && sexo != QLatin1String("M")) {
        ui::Dialogs::warning(QStringLiteral("Imcopatibilidade Procedimento x Sexo do Paciente\r"
                                            "Procedimento indicado apenas p/ o Sexo Masculino"));
        recusa();
    }
    // The age is taken at the attendance's A_DATAFAT, not at the item's date, so items of a long
    // stay are judged by the same age. Both limits are inclusive: with 18 and 60, ages 18 and 60
    // pass while 17 and 61 are refused.
    const int idade = globalpac::IdadeAnos(d.CPS1->field(QStringLiteral("A_DATAFAT")).asDate(),
                                           paciente.valor("NASC").toDate());
    const int minimo = s.inteiro("A_MINIMO");
    const bool semMaximo = s.vazio("A_MAXIMO");
    if (idade < minimo || (!semMaximo && idade > s.inteiro("A_MAXIMO"))) {
        ui::Dialogs::warning(QStringLiteral("Imcopatibilidade Procedimento x Idade do Paciente\r"
                                            "Procedimento indicado apenas p/ idade >= ")
                             + QString::number(minimo) + QStringLiteral(" e <= ") + s.texto("A_MAXIMO")
                             + QStringLiteral("\r") + QStringLiteral("A Idade do Paciente na data do Atendimento é de ")
                             + QString::number(idade));
        recusa();
    }
}

// The after-hours factor follows the item's own date and hour, not the period's. A plan with a
// CBHPM table passes 3, whatever number TABCBHPM holds. The cast in the holiday query drops the
// time, so a holiday stored with an hour still matches.
double TRegrasInternacao::fatorUrgencia()
{
    db::DataSet& item = *d.Inter3;
    const int cbhpm = d.Convenio->field(QStringLiteral("TABCBHPM")).asInteger();
    const int tabela = cbhpm != 0 ? 3 : d.Convenio->field(QStringLiteral("TABHON")).asInteger();
    const QDate data = item.field(QStringLiteral("A_DATA")).asDate();
    const bool feriado =
        linhasDoItem_.linha(QStringLiteral("SELECT FIRST 1 1 AS X FROM FERIADO WHERE CAST(A_DATA AS DATE) = :D"), {{"D", data}})
            .existe();
    return FatorUrgenciaInternacao(tabela, data, item.field(QStringLiteral("A_HORA")).asTime(), feriado);
}

// The day is compared at midnight, so both the first and the last day of a currency's validity
// count. A missing value refuses the item, since going on would price it at zero.
util::Exact TRegrasInternacao::valorMoedaOuRecusa(int moeda, const QDate& data)
{
    const QDateTime dia(data, QTime(0, 0));
    const TLinha linha = linhasDoItem_.linha(QStringLiteral("SELECT FIRST 1 A_VALOR FROM MOEDASTAB WHERE MOEDAS = :M "
                                                   "AND A_INICIO <= :D AND A_FIM >= :D1"),
                                    {{"M", moeda}, {"D", dia}, {"D1", dia}});
    if (!linha.existe()) {
        ui::Dialogs::warning(QStringLiteral("Moeda do Preço sem Valor"));
        recusa();
    }
    return linha.exato("A_VALOR");
}

// Prices from the plan's fixed price. A_QUANTIDADE keeps price times correction, while VALOR also
// takes the after-hours factor and the multiplier from TIPOGUIA. A price of 100.00 with correction
// 1.0714, no after-hours addition and multiplier 2 stores 107.14 and 214.28.
void TRegrasInternacao::precificaFixo(const TLinha& s, const util::Exact& preco, double fator)
{
    db::DataSet& item = *d.Inter3;
    db::DataSet& convenio = *d.Convenio;
    const int formula = convenio.field(QStringLiteral("FORMULA")).asInteger();
    // Either "N", on the service or on the plan, switches the after-hours addition off; an empty
    // field leaves it on.
    const bool comUrgencia = s.texto("DHE") != QLatin1String("N")
                             && convenio.field(QStringLiteral("ADCAMB")).asString() != QLatin1String("N");
    const double y = comUrgencia ? fatorUrgencia() : 1;

    const QString guia = d.Inter2->field(QStringLiteral("TIPOGUIA")).asString().trimmed();
    double m = 1;
    // "+" is not a number and keeps the multiplier at 1. Any other text that is not a whole
    // number, an empty one included, refuses the item, even where the multiplier would not be
    // used.
    if (guia != QLatin1String("+")) {
        bool numero = false;
        const int valor = guia.toInt(&numero);
        if (!numero) {
            ui::Dialogs::error(QStringLiteral("'") + guia + QStringLiteral("' não é um valor inteiro válido"));
            recusa();
        }
        if (WS_UNIDADE::ehFormulaCorrigida(formula) || s.texto("A_TIPO") == QLatin1String("H"))
            m = valor;
    }
    item.field(QStringLiteral("A_QUANTIDADE")).setAsFloat((preco * fator).toDouble());
    item.field(QStringLiteral("A_CODMOE")).setAsInteger(1);
    // The quantity is set before VALOR, so that if its own handler rescales the value from older
    // figures, the fresh price on the next line still has the last word.
    item.field(QStringLiteral("QUANTIDADE")).setAsInteger(1);
    item.field(QStringLiteral("VALOR")).setAsFloat(util::Currency::cents(preco * 1 * y * m * fator).toDouble());
    item.field(QStringLiteral("DHE")).setAsString(y > 1 ? QStringLiteral("S") : QStringLiteral("N"));
    // The item's film value stays, so that a change of quantity scales it with the rest.
}

// Prices from the tax table: CH plus CO in units, times the plan's tax currency on the item's
// date. Neither the plan's correction nor the after-hours factor enters.
void TRegrasInternacao::precificaTaxa(const TLinha& s)
{
    db::DataSet& item = *d.Inter3;
    const int moeda = d.Convenio->field(QStringLiteral("MOETABTAXA")).asInteger();
    const util::Exact valorMoeda = valorMoedaOuRecusa(moeda, item.field(QStringLiteral("A_DATA")).asDate());
    const QString nome = s.texto("A_NOME");
    const QString via = d.Inter2->field(QStringLiteral("A_VIA")).asString();
    // The reduced taxes are recognised by the start of the catalogue name, so renaming such a
    // service changes its price.
    const bool taxaReduzida =
        nome.startsWith(QLatin1String("TAXA DE SALA PORTE")) || nome.startsWith(QLatin1String("TAXA INSTRUMENTAL CIRURGICO"));
    // With 80 plus 20 units, a currency of 1.50 and access route "1", a reduced tax stores 50
    // units and 75.00; other taxes store 100 units and 150.00.
    const int p = taxaReduzida && (via == QLatin1String("1") || via == QLatin1String("2")) ? 50 : 100;
    const util::Exact unidades = s.exato("CH") + s.exato("CO");
    item.field(QStringLiteral("A_QUANTIDADE")).setAsFloat((unidades * p / 100).toDouble());
    item.field(QStringLiteral("A_CODMOE")).setAsInteger(moeda);
    item.field(QStringLiteral("QUANTIDADE")).setAsInteger(1);
    item.field(QStringLiteral("VALOR")).setAsFloat(util::Currency::cents(unidades * valorMoeda * 1 * p / 100).toDouble());
}

// Prices from the fee table, either by currency or by CBHPM. Film is added after the after-hours
// factor, so that factor does not raise it, but the access route and the apartment doubling do
// apply to it.
void TRegrasInternacao::precificaHonorario(const QString& codigo, const TLinha& s, double fator)
{
    db::DataSet& item = *d.Inter3;
    db::DataSet& convenio = *d.Convenio;
    const auto moedaDe = [&convenio](const QString& coluna) { return convenio.field(coluna).asInteger(); };
    const QString amb = s.texto("A_CODAMB");
    const auto entre = [&amb](const char* de, const char* ate) {
        return amb >= QLatin1String(de) && amb <= QLatin1String(ate);
    };
    int moeda = moedaDe(QStringLiteral("MOETABHON"));
    // The leading digits pick the currency: 28, 31 and 36 use the plan's examination currency, 32,
    // 33 and 34 its X-ray currency, and other codes its fee currency. The text comparison again
    // relies on codes of eight digits.
    if (entre("28000000", "28999999") || entre("31000000", "31999999") || entre("36000000", "36999999"))
        moeda = moedaDe(QStringLiteral("MOETABEXAME"));
    else if (entre("32000000", "32999999") || entre("33000000", "33999999") || entre("34000000", "34999999"))
        moeda = moedaDe(QStringLiteral("MOETABRX"));
    const util::Exact valorMoeda = valorMoedaOuRecusa(moeda, item.field(QStringLiteral("A_DATA")).asDate());

    const util::Exact ch = s.exato("CH"), co = s.exato("CO");
    item.field(QStringLiteral("A_QUANTIDADE")).setAsFloat((ch + co * fator).toDouble());
    item.field(QStringLiteral("A_CODMOE")).setAsInteger(moedaDe(QStringLiteral("MOETABHON")));
    item.field(QStringLiteral("QUANTIDADE")).setAsInteger(1);
    // Here the service's DHE alone decides; the plan's ADCAMB is consulted for fixed prices.
    const double y = s.texto("DHE") != QLatin1String("N") ? fatorUrgencia() : 1;
    const util::Exact filme = s.vazio("A_FILME") ? util::Exact() : s.exato("A_FILME") * ValorFilme(codigo, FilmeConvenio::de(convenio));
    const QString via = d.Inter2->field(QStringLiteral("A_VIA")).asString();
    // The first access route pays 70 percent and the second 50; other values, the default "0"
    // among them, pay in full.
    const int p = via == QLatin1String("1") ? 70 : via == QLatin1String("2") ? 50 : 100;
    const int dobra = s.texto("A_TIPO") == QLatin1String("H")
                              && d.Inter2->field(QStringLiteral("TIPOGUIA")).asString() == QLatin1String("2")
                          ? 2
                          : 1;
    util::Currency valor;
    if (convenio.field(QStringLiteral("TABCBHPM")).asInteger() == 0) {
        // With CH 100, CO 50, a currency of 0.50, no after-hours addition and film of 10.00, the
        // base is 85.00. Access route "1" makes it 59.50, the apartment doubles it to 119.00, and
        // a correction of 1.1111 gives 132.22. Rounding happens once, at the end.
        valor = util::Currency::cents(((ch + co) * valorMoeda * 1 * y + filme) * p / 100 * dobra * fator);
    } else {
        TRegrasItensConta* regras = RegrasItensConta(d);
        const util::Exact cbh = regras ? regras->CalcValorCBH(codigo, s) : util::Exact();
        // The plan's correction factor does not enter the CBHPM price.
        valor = util::Currency::cents((cbh * 1 * y + filme) * p / 100 * dobra);
    }
    item.field(QStringLiteral("VALOR")).setAsFloat(valor.toDouble());
    item.field(QStringLiteral("DHE")).setAsString(y > 1 ? QStringLiteral("S") : QStringLiteral("N"));
    // The companions are noted with the finished value, so this has to follow the calculation.
    // Items priced by fixed price or tax do not come through here.
    anotaCompanheiros(codigo, s, valor);
}

void TRegrasInternacao::anotaCompanheiros(const QString& codigo, const TLinha& s, const util::Exact& valor)
{
    // The last argument is true when the plan's formula is not 1, 8 or 9. Without a rules object
    // no companion is noted.
    const int formula = d.Convenio->field(QStringLiteral("FORMULA")).asInteger();
    if (TRegrasItensConta* regras = RegrasItensConta(d))
        regras->anotaPendentes(codigo, s, valor, !WS_UNIDADE::ehFormulaCorrigida(formula));
}

// Finds the service, checks the patient, then fills and prices the item. The search and the
// patient's checks precede the first write, so a refusal there leaves the item's fields as they
// were.
void TRegrasInternacao::Inter3CODIGOAMBValidate(db::Field& f)
{
    const QString codigo = f.asString().trimmed();
    if (codigo.isEmpty())
        recusa();
    db::DataSet& item = *d.Inter3;
    // The search below takes its tables from the current plan, so the period's plan has to be in
    // place first.
    posicionaConvenioDoPeriodo();

    bool taxa = false;
    const TLinha s = procuraServico(codigo, taxa);
    verificaPaciente(s);

    // The item keeps at most 40 characters of the catalogue name.
    item.field(QStringLiteral("A_NOME")).setValue(s.texto("A_NOME").left(40));
    item.field(QStringLiteral("CODIGOSERV")).setValue(s.valor("CODIGOSERV"));
    for (const char* coluna : {"A_TIPO", "PACOTE1", "COR"})
        if (db::Field* juntado = item.findField(QString::fromLatin1(coluna)))
            juntado->setValue(s.valor(coluna));
    const util::Exact filme =
        s.vazio("A_FILME") ? util::Exact() : s.exato("A_FILME") * ValorFilme(codigo, FilmeConvenio::de(*d.Convenio));
    // The film is stored in money: the service's film quantity times the plan's film value, to the
    // cent. Both members keep this amount for one unit, from which Inter3QUANTIDADEValidate scales
    // it.
    item.field(QStringLiteral("A_FILME")).setAsFloat(util::Currency::cents(filme).toDouble());
    d.w_FilmeAnt1 = item.field(QStringLiteral("A_FILME")).asFloat();
    d.ry_Filme = d.w_FilmeAnt1;

    const double fator = fatorFormula(codigo);
    const TLinha preco = sql_.linha(QStringLiteral("SELECT FIRST 1 A_QUANTIDA FROM PRECOS WHERE CONVENIO = :CONV "
                                                   "AND A_CODIGOAMB = :C ORDER BY INDICE DESC"),
                                    {{"CONV", d.Convenio->field(QStringLiteral("CONVENIO")).asInteger()}, {"C", codigo}});
    // A fixed price of the plan wins over both tables, even for a service found in the tax table.
    // Where several exist, the one with the highest INDICE applies.
    if (preco.existe())
        precificaFixo(s, preco.exato("A_QUANTIDA"), fator);
    else if (taxa)
        precificaTaxa(s);
    else
        precificaHonorario(codigo, s, fator);

    // Each calculation has set the quantity to 1, so this is the unit value that
    // Inter3QUANTIDADEValidate multiplies for a new item.
    d.ry_Valor = item.field(QStringLiteral("VALOR")).asFloat();
    servicoItem_ = s;

    // The default professional is looked up for new items only, so correcting the code of a stored
    // item keeps its professional. The first range by INDICE that holds the code wins, and no
    // match leaves the field alone.
    if (item.state() == db::State::Insert) {
        const QVariant medico = sql_.valor(
            QStringLiteral("SELECT FIRST 1 A_MEDICOS FROM DEFPROF3 WHERE A_CODAMB1 <= :C AND A_CODAMB2 >= :C "
                           "AND TIPO IN ('3', '0') ORDER BY INDICE"),
            {{"C", codigo}});
        if (!medico.isNull())
            item.field(QStringLiteral("A_MEDICOS")).setValue(medico);
    }
}

void TRegrasInternacao::Inter3PORTEValidate(db::Field& f)
{
    db::DataSet& item = *d.Inter3;
    if (item.state() != db::State::Insert)
        return;
    static const std::array<std::pair<const char*, int>, 6> percentuais{
        {{"50%", 50}, {"70%", 70}, {"30%", 30}, {"15%", 15}, {"+50%", 150}, {"Apto", 200}}};
    const QString porte = f.asString();
    for (const auto& [texto, percentual] : percentuais)
        if (porte == QLatin1String(texto)) {
            db::Field& valor = item.field(QStringLiteral("VALOR"));
            valor.setAsFloat(util::Currency::cents(util::Exact(valor.asFloat()) * percentual / 100).toDouble());
            return;
        }
}

// Rescales value and film to the new quantity. An earlier quantity above zero is the basis when
// there is one, otherwise the unit figures of the item being inserted. An item in edit without an
// earlier quantity keeps its amounts.
void TRegrasInternacao::Inter3QUANTIDADEValidate(db::Field& f)
{
    db::DataSet& item = *d.Inter3;
    const util::Exact quantidade = f.asFloat();
    db::Field& valor = item.field(QStringLiteral("VALOR"));
    db::Field& filme = item.field(QStringLiteral("A_FILME"));
    if (d.w_QuantAnt1 > 0) {
        // Multiplying before dividing rounds once: 3 units worth 10.00 changed to 6 give 20.00,
        // where a unit price rounded first to 3.33 would give 19.98.
        valor.setAsFloat(util::Currency::cents(quantidade * d.w_ValorAnt1 / d.w_QuantAnt1).toDouble());
        // The film is not divided by the earlier quantity, because w_FilmeAnt1 holds the amount of
        // one unit: 4.00 for 3 units gives 12.00.
        filme.setAsFloat(util::Currency::cents(quantidade * d.w_FilmeAnt1).toDouble());
    } else if (item.state() == db::State::Insert) {
        valor.setAsFloat(util::Currency::cents(quantidade * d.ry_Valor).toDouble());
        filme.setAsFloat(util::Currency::cents(quantidade * d.ry_Filme).toDouble());
    }
}
