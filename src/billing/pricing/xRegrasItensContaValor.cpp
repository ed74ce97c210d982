// The value of a procedure item: the plan's scheme (consultation value, fixed price, fee
// table currency, procedure currency or CBHPM size), the route and after-hours factors,
// the film, the companion items it calls for, and the plan's later adjustments.
#include <QDate>
#include <QTime>
#include <array>

#include "billing/pricing/xArredondaConta.h"
#include "billing/pricing/xRegrasItensConta.h"
#include "data/xDados.h"
#include "data/xLancamentosPendentes.h"
#include "platform/ui/Dialogs.h"
#include "core/xRotinasFatores.h"

namespace {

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

bool ehAuxiliar(const QString& codigo)
{
    return umDe(codigo, {"17120012", "17120020", "17120030", "17120039"});
}

// Products of formula 1 that keep their prices uncorrected.
bool produtoSemCorrecao(int produto)
{
    static const std::array<int, 41> lista{101, 102, 103, 132, 133, 152, 153, 182, 183, 192, 193, 301, 302, 303,
                                           312, 313, 314, 315, 318, 322, 325, 342, 345, 612, 613, 622, 625, 642,
                                           645, 830, 831, 832, 833, 834, 836, 837, 838, 839, 840, 841, 842};
    return std::find(lista.begin(), lista.end(), produto) != lista.end();
}

// The correction factor of the formula plans by product, date and code.
double fatorFormula(int formula, const QString& produto, const QDate& data, const QString& codigo)
{
    const bool consulta = umDe(codigo, {"01010014", "00010014", "00010022"});
    const auto faixas = [&](std::initializer_list<std::pair<const char*, const char*>> lista) {
        for (const auto& [de, ate] : lista)
            if (entre(codigo, de, ate))
                return true;
        return false;
    };
    double t = 1;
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
        if (consulta && data > QDate(2004, 1, 31))
            t = 1.0322;
    }
    return t;
}

}  // namespace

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
    const TLinha propria = sql_.linha(
        QStringLiteral("SELECT FIRST 1 MOEDA FROM DEFPROF4 WHERE A_MEDICOS = :M AND CONVENIO = :CONV "
                       "AND MOEDA IS NOT NULL AND (INICIO IS NULL OR INICIO <= :D) AND (FIM IS NULL OR FIM >= :D) "
                       "AND ((:EMERG = 1 AND EME = 'S') OR (:EMERG = 0 AND AMB = 'S'))"),
        {{"M", d.CPS2->field(QStringLiteral("A_MEDICOS")).asInteger()},
         {"CONV", convenio.field(QStringLiteral("CONVENIO")).asInteger()},
         {"D", data},
         {"EMERG", tipo == 2 ? 1 : 0}});
    if (propria.existe() && tipoServico != QLatin1String("T"))
        return propria.inteiro("MOEDA");

    int m;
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
    if (!mista && b.tipo == TipoTabela::Taxa)
        m = moeda("MOETABTAXA");
    if (mista) {
        const char* coluna = tipo == 1 ? "MOEDAAMB" : tipo == 2 ? "MOEDAEME" : nullptr;
        if (coluna && !b.mista.vazio(coluna))
            m = b.mista.inteiro(coluna);
    }
    return m;
}

double TRegrasItensConta::percentualVia()
{
    db::DataSet& convenio = *d.Convenio;
    const QString via = d.CPS2->field(QStringLiteral("VIA")).asString().trimmed();
    const bool sus = convenio.field(QStringLiteral("A_NOME")).asString().trimmed() == QLatin1String("SUS")
                     || convenio.field(QStringLiteral("FROMCONVENIO")).asInteger() == 10;
    const bool cbhpm = !sus && parametro("CalculoViaAcessoCbhpm") == QLatin1String("S");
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
    return 0;
}

double TRegrasItensConta::fatorUrgencia(int tabela)
{
    db::DataSet& cps2 = *d.CPS2;
    MomentoItem item;
    item.data = cps2.field(QStringLiteral("DATA")).asDate();
    item.hora = cps2.field(QStringLiteral("HORA")).asTime();
    item.codigoAmb = cps2.field(QStringLiteral("CODIGOAMB")).asString();
    const bool feriado =
        sql_.linha(QStringLiteral("SELECT FIRST 1 1 AS X FROM FERIADO WHERE CAST(A_DATA AS DATE) = :D"), {{"D", item.data}})
            .existe();
    return FatorUrgencia(tabela, item, HorarioConvenio::de(*d.Convenio), feriado);
}

double TRegrasItensConta::valorFilme(const QString& codigo)
{
    return ValorFilme(codigo, FilmeConvenio::de(*d.Convenio)).toDouble();
}

double TRegrasItensConta::valorMoeda(int moeda, const QDate& data, bool& existe)
{
    const TLinha linha = sql_.linha(QStringLiteral("SELECT FIRST 1 A_VALOR FROM MOEDASTAB WHERE MOEDAS = :M "
                                                   "AND A_INICIO <= :D AND A_FIM >= :D1"),
                                    {{"M", moeda}, {"D", QDateTime(data, QTime(0, 0))}, {"D1", QDateTime(data, QTime(0, 0))}});
    existe = linha.existe();
    return linha.numero("A_VALOR");
}

bool TRegrasItensConta::temPreco(const QString& codigo, double* quantia)
{
    const TLinha preco = sql_.linha(QStringLiteral("SELECT FIRST 1 A_QUANTIDA FROM PRECOS WHERE CONVENIO = :CONV "
                                                   "AND A_CODIGOAMB = :C ORDER BY INDICE DESC"),
                                    {{"CONV", d.Convenio->field(QStringLiteral("CONVENIO")).asInteger()}, {"C", codigo}});
    if (quantia)
        *quantia = preco.numero("A_QUANTIDA");
    return preco.existe();
}

void TRegrasItensConta::anotaPendentes(const QString& codigo, const TLinha& servico, double valor, bool porte)
{
    TLancamentosPendentes& p = LancamentosPendentes;
    p.CodigoOrigem = codigo;
    const int auxiliares = servico.inteiro("A_AUXILIO");
    const double portes = servico.numero("A_PORTE");
    if (auxiliares >= 1) {
        p.Aux1Pendente = 1;
        p.ValorAux1 = valor * 0.30;
    }
    if (auxiliares >= 2) {
        p.Aux2Pendente = 1;
        p.ValorAux2 = valor * 0.20;
    }
    if (auxiliares >= 3) {
        p.Aux3Pendente = 1;
        p.ValorAux3 = valor * 0.20;
    }
    if (portes > 3) {
        p.InstrumentadorPendente = 1;
        p.ValorInstrumentador = valor * 0.10;
    }
    if (!porte)
        return;
    if (!ehAuxiliar(codigo)) {
        if (portes > 0) {
            p.PortePendente = short(portes);
            p.ValorPorte = valor;
        } else {
            p.PortePendente = 0;
        }
    }
    if (tipoAtendimento() == 7 && portes > 0) {
        p.InstrumentadorPendente = 1;
        p.ValorInstrumentador = servico.numero("CH") * 3000;
    }
}

void TRegrasItensConta::calculaValor(const QString& codigo, const Busca& b)
{
    db::DataSet& cps1 = *d.CPS1;
    db::DataSet& cps2 = *d.CPS2;
    db::DataSet& convenio = *d.Convenio;
    const TLinha& s = b.servico;
    const auto plano = [&](const char* campo) { return convenio.field(QString::fromLatin1(campo)); };
    const auto item = [&](const char* campo) -> db::Field& { return cps2.field(QString::fromLatin1(campo)); };

    const int tipo = tipoAtendimento();
    const int tipoConvenio = plano("FROMCONVENIO").asInteger();
    const bool cbhpmPlano = plano("TABCBHPM").asInteger() != 0;
    const int tabelaFator = cbhpmPlano ? 3 : plano("TABHON").asInteger();
    const double consulta = plano("CONSULTA").asFloat();
    const double consulta1 = plano("CONSULTA1").asFloat();
    const int formula = plano("FORMULA").asInteger();
    const QString tipoItem = item("A_TIPO").asString();
    const QDate data = item("DATA").asDate();
    const int quantidade = item("QUANTIDADE").asInteger();
    const double ch = s.numero("CH");
    const double co = s.numero("CO");
    const bool dheLivre = s.texto("DHE") != QLatin1String("N");
    const QString bradesco = parametro("Bradesco30_DHE");

    percentual_ = percentualVia();
    const double p = percentual_ / 100;
    fator_ = 0;
    double filme = 0;
    bool taxa = false;
    double quantia = 0;
    precoFixo_ = temPreco(codigo, &quantia);

    const auto semMoeda = [this](const QString& texto) {
        ui::Dialogs::warning(texto);
        recusa();
    };
    const auto fixaItem = [&](double aQuantida, int aCodMoe, double valor) {
        item("A_QUANTIDA").setAsFloat(aQuantida);
        item("A_CODMOE").setAsInteger(aCodMoe);
        item("QUANTIDADE").setAsInteger(1);
        item("VALOR").setAsFloat(valor);
    };
    const auto filmeDoItem = [&] {
        return s.vazio("A_FILME") ? 0.0 : s.numero("A_FILME") * valorFilme(codigo);
    };
    const auto cbhpmSemPorte = [&](const char* coluna) {
        ui::Dialogs::error(QStringLiteral("Atenção! Na Tabela do convenio de honorarios que é do Tipo CBHPM\r"
                                          "o procedimento esta com a coluna ")
                           + QString::fromLatin1(coluna)
                           + QStringLiteral(" está vazia\rFavor preencher o campo para continar a cobrança"));
        recusa();
    };

    if (formula == 1 || formula == 8 || formula == 9) {
        const double t = fatorFormula(formula, cps1.field(QStringLiteral("PRODUTO")).asString(), data, codigo);
        if ((consulta != 0 || consulta1 != 0) && umDe(codigo, {"01010014", "00010014", "00010022"})) {
            fator_ = plano("ADCAMB").asString() != QLatin1String("N") ? fatorUrgencia(tabelaFator) : 1;
            const double base = tipo == 1 ? consulta : consulta1;
            fixaItem(base * quantidade * fator_ * t * p, 1, conta::Arredonda2(base * fator_ * t * p));
        } else if (precoFixo_) {
            fator_ = fatorUrgencia(tabelaFator);
            fixaItem(quantia, 1, conta::Arredonda2(quantia * fator_ * t * p));
        } else if (b.tipo == TipoTabela::Taxa) {
            bool existe = false;
            const double valorMoeda = this->valorMoeda(plano("MOETABTAXA").asInteger(), data, existe);
            if (!existe)
                semMoeda(QStringLiteral("Moeda do Preço sem Valor"));
            fixaItem(ch + co, plano("MOETABTAXA").asInteger(), conta::Arredonda2((ch + co) * valorMoeda * p));
            taxa = true;
        } else {
            bool existe = false;
            const double valorMoeda = this->valorMoeda(moeda_, data, existe);
            if (!existe)
                semMoeda(QStringLiteral("Moeda do Preço sem Valor"));
            fator_ = dheLivre ? fatorUrgencia(tabelaFator) : 1;
            if (tipoConvenio != 10)
                filme = filmeDoItem();
            double valor;
            if (!cbhpmPlano) {
                valor = conta::Arredonda2((ch * fator_ + co) * t * valorMoeda * p + filme);
            } else {
                if (s.vazio("CHB"))
                    cbhpmSemPorte("CBH");
                valor = conta::Arredonda2(CalcValorCBH(codigo, s) * fator_ * p + filme);
            }
            fixaItem(ch + co, plano("MOETABHON").asInteger(), valor);
            anotaPendentes(codigo, s, valor, false);
        }
    } else if ((consulta != 0 || consulta1 != 0) && !b.tabelaProfissional
               && umDe(codigo, {"00010014", "01010014", "00010022", "10101012"})) {
        fator_ = 1;
        const bool bradescoSemDHE = (tipoConvenio == 2 || tipoConvenio == 18) && bradesco == QLatin1String("S");
        if (dheLivre && tipo == 2 && !bradescoSemDHE
            && (umDe(codigo, {"00010014", "10101012"}) || tipoItem == QLatin1String("B"))
            && plano("ADCAMB").asString() != QLatin1String("N"))
            fator_ = fatorUrgencia(tabelaFator);
        double base = 0;
        const int produto = cps1.field(QStringLiteral("PLANO")).asInteger();
        if (produto != 0) {
            const TLinha linha = sql_.linha(
                QStringLiteral("SELECT AMBULATORIO, EMERGENCIA FROM CONVPLANO WHERE CODIGO = :P"), {{"P", produto}});
            base = linha.numero(tipo == 1 ? "AMBULATORIO" : "EMERGENCIA");
        }
        if (base == 0)
            base = tipo == 1 ? consulta : consulta1;
        fixaItem(base * quantidade * fator_ * p, 1, conta::Arredonda2(base * fator_ * p));
    } else if (precoFixo_) {
        fator_ = 1;
        if (tipoConvenio != 10 && dheLivre)
            fator_ = fatorUrgencia(tabelaFator);
        fixaItem(quantia, 1, conta::Arredonda2(quantia * fator_ * p));
    } else if (b.tipo == TipoTabela::Taxa && tipoConvenio != 10) {
        bool existe = false;
        const double valorMoeda = this->valorMoeda(moeda_, data, existe);
        if (!existe)
            semMoeda(QStringLiteral("Moeda do Preço sem Valor"));
        fixaItem(ch + co, moeda_, conta::Arredonda2((ch + co) * valorMoeda * p));
        taxa = true;
    } else {
        bool existe = false;
        const double valorMoeda = this->valorMoeda(moeda_, data, existe);
        if (!existe)
            semMoeda(QStringLiteral("Moeda Inexistente ou s/ preço para data Selecionada"));
        fator_ = 1;
        if (tipoConvenio != 10) {
            if (dheLivre)
                fator_ = fatorUrgencia(tabelaFator);
            filme = filmeDoItem();
        }
        double valor;
        if (tipo == 7) {
            // Type-7 attendances are priced by the currency, whatever the plan's table.
            valor = conta::Arredonda2((ch * fator_ + co) * valorMoeda * p + filme);
            LancamentosPendentes.ValorContaTipo7 = valor;
        } else if (cbhpmPlano || b.cbhpmMista) {
            if (s.vazio("CHB"))
                cbhpmSemPorte("CHB");
            const double via = parametro("cbhpmcalc70") == QLatin1String("S") ? 1 : p;
            valor = conta::Arredonda2(CalcValorCBH(codigo, s) * fator_ * via + filme);
        } else {
            const double moeda4 = conta::Arredonda4(valorMoeda);
            valor = conta::Arredonda2((ch * fator_ + co) * moeda4 * p + filme);
            const bool consultaBradesco = umDe(codigo, {"00010014", "10101012"}) || tipoItem == QLatin1String("B")
                                          || tipoItem.isEmpty();
            if (fator_ > 1 && (tipoConvenio == 2 || tipoConvenio == 18) && tipo == 2 && consultaBradesco
                && (bradesco == QLatin1String("S") || bradesco.isEmpty()))
                valor = conta::Arredonda2((ch + co) * moeda4 * p + filme);
        }
        if (tipo != 7)
            LancamentosPendentes.ValorContaTipo7 = 0;
        fixaItem(ch + co, moeda_, valor);
        anotaPendentes(codigo, s, valor, true);
    }

    const double valor = item("VALOR").asFloat();
    d.rw_Valor = valor;
    d.w_ValorAnt = valor;
    d.w_QuantAnt = item("QUANTIDADE").asInteger();
    item("DHE").setAsString(!taxa && fator_ > 1 ? QStringLiteral("S") : QStringLiteral("N"));
    if (!s.vazio("CODIGOSERV"))
        d.PosicionaNaChave(*d.Servicos, s.inteiro("CODIGOSERV"));
}

void TRegrasItensConta::ajustaValor(const QString& codigo, const Busca&)
{
    db::DataSet& cps2 = *d.CPS2;
    db::DataSet& convenio = *d.Convenio;
    db::Field& valor = cps2.field(QStringLiteral("VALOR"));
    const double filme = cps2.field(QStringLiteral("A_FILME")).asFloat();
    const int plano = convenio.field(QStringLiteral("CONVENIO")).asInteger();
    const bool sus = convenio.field(QStringLiteral("A_NOME")).asString().trimmed() == QLatin1String("SUS")
                     || convenio.field(QStringLiteral("FROMCONVENIO")).asInteger() == 10;

    // Correction of the plan's AMB tables by code range.
    if (!sus && convenio.field(QStringLiteral("TABCBHPM")).asInteger() == 0 && !precoFixo_) {
        const TLinha correcao = sql_.linha(QStringLiteral("SELECT FIRST 1 INFLACAO FROM CONVENIOINFLACAO WHERE "
                                                          "CONVENIO = :CONV AND A_CODAMB1 <= :C AND A_CODAMB2 >= :C"),
                                           {{"CONV", plano}, {"C", codigo}});
        if (correcao.existe())
            valor.setAsFloat((valor.asFloat() - filme) * (1 + correcao.numero("INFLACAO") / 100) + filme);
    }

    // The plan product's percentage, on every plan.
    const int produto = d.CPS1->field(QStringLiteral("PLANO")).asInteger();
    if (produto != 0) {
        const TLinha linha =
            sql_.linha(QStringLiteral("SELECT PERCENTUALPLANO FROM CONVPLANO WHERE CODIGO = :P"), {{"P", produto}});
        if (linha.existe() && linha.numero("PERCENTUALPLANO") != 0)
            valor.setAsFloat((valor.asFloat() - filme) * (1 + linha.numero("PERCENTUALPLANO") / 100) + filme);
    }

    // The professional's own price for the code in this plan.
    if (!sus) {
        const TLinha preco = sql_.linha(QStringLiteral("SELECT FIRST 1 VALOR FROM PRECOMEDICOCONV WHERE CONVENIO = :CONV "
                                                       "AND A_MEDICOS = :M AND CODIGOAMB = :C AND VALOR >= 0.01"),
                                        {{"CONV", plano}, {"M", cps2.field(QStringLiteral("A_MEDICOS")).asInteger()}, {"C", codigo}});
        if (preco.existe()) {
            if (fator_ == 0)
                fator_ = 1;
            valor.setAsFloat(preco.numero("VALOR") * fator_ * percentual_ / 100);
        }
    }
    d.w_ValorAnt = valor.asFloat();
}
