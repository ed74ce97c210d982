/*
 * Prints a statement of the services of one attendance, optionally followed by its materials, with
 * a grand total. Preenche reads the rows from the database into `servicos` and `itens` as
 * ready-made texts and adds up `x_Total` along the way. The needData callback set in the
 * constructor then hands those rows out one detail band at a time, running no query itself. Both
 * loops in Preenche pass their amounts through ValorCobrado, so the value shown on a row and the
 * value added to the total come from one rule.
 */
#include "consultation/fichas/xFicha_CPSPulvera.h"

#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "data/xDados.h"

namespace {
namespace WS_UNIDADE {

// A null amount becomes zero, so it can be shown and summed like any other.
util::Currency moedaFicha(const QVariant& v)
{
    return v.isNull() ? util::Currency() : util::Currency::fromDouble(v.toDouble());
}

QString quantidadeFicha(const QVariant& v)
{
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 12).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace WS_UNIDADE
}  // namespace

QString ConselhoSolTipoFicha(const QString& soltipo)
{
    // Built once and kept between calls. The code is trimmed before the lookup, and one not in the
    // table, such as "06", gives an empty text, leaving the field blank.
    static const QMap<QString, QString> conselhos = {
        {"01", "CRM/BA"}, {"02", "CRO/BA"}, {"03", "CREFITO/BA"}, {"04", "CRP/BA"}, {"05", "CRF/BA"},
        {"07", "CFF/BA"}, {"08", "CFF/GO"}, {"10", "CFF/RJ"},     {"11", "CRB/BA"}, {"12", "CFF/PE"},
        {"13", "CRM/PE"}, {"16", "CRM/SE"}, {"17", "CRO/SE"},     {"21", "CFF/DF"}, {"25", "CRM/AM"},
        {"35", "CRP/SE"}, {"36", "CRN/BA"}};
    return conselhos.value(soltipo.trimmed());
}

ValorCobradoFicha ValorCobrado(const QVariant& valor, const QString& cobrar)
{
    // The total is the sum of what the sheet shows: every item not marked "N".
    const bool cobra = cobrar.trimmed() != QLatin1String("N");
    // Only "N", after trimming, stops the charge; an empty or null mark counts as charged. An item
    // of 50 marked "N" comes back as zero with the flag false, so its row still prints but adds
    // nothing.
    return {cobra ? WS_UNIDADE::moedaFicha(valor) : util::Currency(), cobra};
}

TFicha_CPSPulvera::TFicha_CPSPulvera()
{
    using report::px;
    title = QStringLiteral("COMPROVANTE DE PRESTAÇÃO DE SERVIÇOS (CPS)");
    page.setPaper(report::Paper::A4);
    const qreal w = page.contentWidth() / px(1);
    report::Band* cab = addBand(report::BandType::PageHeader, px(96));
    campos.campo(cab, 0, 0, 0, w, QString(), QStringLiteral("RAZAOSOCIAL"), true)->alignment = Qt::AlignHCenter;
    cab->addLabel(QRectF(0, px(16), px(w), px(16)), title)->alignment = Qt::AlignHCenter;
    // Header fields as data. The names are the keys Preenche writes to, so a key renamed here must
    // be renamed there too.
    const struct {
        qreal x, y, wl, wv;
        const char* legenda;
        const char* nome;
    } cabecalho[] = {
        {0, 34, 95, 80, "Nº do Documento", "CODIGOCPS"}, {200, 34, 35, 200, "Plano", "PLANO"},
        {0, 50, 100, 50, "Dados do Paciente", "CODIGOPAC"}, {160, 50, 0, 300, "", "A_NOME"},
        {480, 50, 25, 150, "NIP", "MATRICULA"},          {0, 66, 30, 70, "Sexo", "SEXO"},
        {110, 66, 65, 70, "Nascimento", "NASC"},          {260, 66, 30, 30, "Tipo", "CODIGOPLA"},
        {0, 80, 40, 250, "Titular", "TITULAR"},           {300, 80, 75, 120, "NIP TITULAR", "NIPTITULAR"},
        {500, 80, 25, 200, "OM", "OM"},
    };
    for (const auto& l : cabecalho)
        campos.campo(cab, l.x, l.y, l.wl, l.wv, QString::fromUtf8(l.legenda), QString::fromLatin1(l.nome),
                     QLatin1String(l.nome) == QLatin1String("CODIGOPLA"));
    report::Band* titulo = addBand(report::BandType::Title, px(62));
    titulo->addLabel(QRectF(0, 0, px(200), px(14)), QStringLiteral("Dados do Atendimento:"));
    const struct {
        qreal x, y, wl, wv;
        const char* legenda;
        const char* nome;
    } atendimento[] = {
        {0, 16, 70, 70, "Entrada Dia", "A_DATAFAT"},  {150, 16, 30, 50, "Hora", "A_HORA"},
        {250, 16, 60, 70, "Saida Dia", "DATASAIDA"},  {390, 16, 30, 50, "Hora", "HORASAIDA"},
        {0, 32, 190, 250, "Nome do Profissional Responsável", "MEDICO"},
        {450, 32, 35, 80, "Cons.", "CONSELHO"},       {570, 32, 40, 100, "C.R.M.", "CRM"},
        {0, 46, 150, 400, "Nome do Serviço Principal", "PRINCIPAL"},
    };
    for (const auto& l : atendimento)
        campos.campo(titulo, l.x, l.y, l.wl, l.wv, QString::fromUtf8(l.legenda), QString::fromLatin1(l.nome));
    report::Band* colunas = titulo->addChild(px(30));
    // Column headings with their left edges, the same positions the detail labels use below; move
    // both together. The first column is 390 px wide and the others 75, and the line breaks in the
    // captions need the two-line height.
    const std::pair<qreal, const char*> titulos[] = {{0, "Descrição do Serviço / Procedimento"}, {400, "Data de\nRealização"},
                                                     {480, "Código do\nServiço"}, {560, "Qtde\nExecut."}, {620, "Total dos\nItens"}};
    for (const auto& [x, t] : titulos) {
        report::Label* l = colunas->addLabel(QRectF(px(x), 0, px(x == 0 ? 390 : 75), px(28)), QString::fromUtf8(t));
        l->wordWrap = true;
        l->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
    }
    // One band a line: the services, then (when asked and there are any) the materials
    // under their heading, filled from what the preparation read.
    auto linha = std::make_shared<int>(0);
    // The row counter declared above is shared by pointer because the callback outlives this
    // constructor and holds its captures as constants: it can change the number pointed to, but
    // not a plain captured copy.
    report::Band* det = addBand(report::BandType::Detail, px(16));
    const auto coluna = [&](qreal x, qreal largura) {
        return det->addLabel(QRectF(px(x), px(1), px(largura), px(14)), QString());
    };
    report::Label *nome = coluna(0, 390), *data = coluna(400, 75), *codigo = coluna(480, 75), *qtde = coluna(560, 55),
                  *valor = coluna(620, 80);
    valor->alignment = Qt::AlignRight;
    // Lies over the name column and is enabled only on the row that separates services from
    // materials, where the name itself is empty.
    report::Label* cabecalhoMateriais = coluna(0, 300);
    cabecalhoMateriais->caption = QStringLiteral("Material / Medicamento");
    cabecalhoMateriais->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
    // Called for each detail row: it fills the labels and returns true, or returns false when the
    // rows are used up. The labels are captured by value as pointers because the constructor's
    // locals are gone by then.
    needData = [this, linha, nome, data, codigo, qtde, valor, cabecalhoMateriais](report::Report&) {
        // Starts again from the first row when the report is run anew, so a preview followed by a
        // print lists everything both times.
        if (detailNumber() == 0)
            *linha = 0;
        const int n = int(servicos.size());
        const bool comItens = materiais && !itens.isEmpty();
        // With 3 services and 2 materials the total is 3 + 1 + 2 = 6 rows: 0 to 2 are services, 3
        // is the heading, and 4 and 5 are materials 0 and 1 through i - n - 1. Without materials
        // the heading row is not counted either. This local hides the label member of the same
        // name.
        const int total = n + (comItens ? 1 + int(itens.size()) : 0);
        if (*linha >= total)
            return false;
        const int i = (*linha)++;
        const bool linhaDeCabecalho = comItens && i == n;
        cabecalhoMateriais->enabled = linhaDeCabecalho;
        // A named empty row, so the reference below can bind to it for the heading and stay valid
        // until the end of the call. Its empty texts also wipe the previous row's values from the
        // labels.
        const Linha vazia;
        const Linha& l = i < n ? servicos.at(i) : linhaDeCabecalho ? vazia : itens.at(i - n - 1);
        nome->caption = l.nome;
        data->caption = l.data;
        codigo->caption = l.codigo;
        qtde->caption = l.quantidade;
        valor->caption = l.valor;
        return true;
    };
    report::Band* soma = addBand(report::BandType::Summary, px(20));
    soma->addLabel(QRectF(px(500), px(2), px(80), px(14)), QStringLiteral("Total Geral:"))->font =
        report::font(QStringLiteral("Arial"), 9, report::Bold);
    // Left empty here, since the sum is known only once Preenche has read the rows.
    total = soma->addLabel(QRectF(px(580), px(2), px(120), px(14)), QString());
    total->alignment = Qt::AlignRight;
    total->name = QStringLiteral("TotalGeral");
    report::Band* rodape = addBand(report::BandType::PageFooter, px(40));
    campos.campo(rodape, 0, 4, 55, 300, QStringLiteral("Operador:"), QStringLiteral("OPERADOR"));
    rodape->addLabel(QRectF(px(w - 300), px(20), px(300), px(14)), QStringLiteral("Assinatura do Paciente ou Titular"))
        ->alignment = Qt::AlignHCenter;
}

void TFicha_CPSPulvera::Preenche(const DadosFicha& d)
{
    namespace x = WS_UNIDADE;
    // Several fields below are written only when their data is found, such as the holder, the plan
    // and the professional. Clearing first keeps the previous attendance's values from staying in
    // them.
    campos.limpa();
    // Reset here because both loops below add to it.
    x_Total = util::Currency();
    for (const char* c : {"CODIGOCPS", "CODIGOPAC", "MATRICULA", "CODIGOPLA", "A_DATAFAT", "A_HORA", "DATASAIDA", "HORASAIDA"})
        campos.poe(QString::fromLatin1(c), d.cps(c));
    campos.poe(QStringLiteral("RAZAOSOCIAL"), d.emp("RAZAOSOCIAL"));
    campos.poe(QStringLiteral("A_NOME"), d.cps("A_NOME"));
    campos.poe(QStringLiteral("SEXO"), d.pac("SEXO"));
    campos.poe(QStringLiteral("NASC"), d.pac("NASC"));
    campos.poe(QStringLiteral("NIPTITULAR"), d.pac("NIPTITULAR"));
    // The holder is found as a patient whose own MATRICULA equals this number. Without a number
    // the query is skipped and the field stays blank.
    if (!d.pac("NIPTITULAR").trimmed().isEmpty())
        campos.poe(QStringLiteral("TITULAR"), ValorFicha(LinhaFicha(QStringLiteral("SELECT FIRST 1 A_NOME FROM PACIENTE WHERE MATRICULA = :M"),
                                                                    {{QStringLiteral("M"), d.pac("NIPTITULAR")}})
                                                             .value(QStringLiteral("A_NOME"))));
    campos.poe(QStringLiteral("OM"), ValorFicha(LinhaFicha(QStringLiteral("SELECT NOME FROM OML WHERE CODIGO = :CODIGO"),
                                                           {{QStringLiteral("CODIGO"), d.pac("OML")}})
                                                    .value(QStringLiteral("NOME"))));
    // The trimmed text only decides whether to search; the query receives the stored value
    // untouched.
    if (!d.cps("PLANO").trimmed().isEmpty())
        campos.poe(QStringLiteral("PLANO"), ValorFicha(LinhaFicha(QStringLiteral("SELECT DESCRICAO FROM CONVPLANO WHERE CODIGO = :CODIGO"),
                                                                  {{QStringLiteral("CODIGO"), d.atendimento.value(QStringLiteral("PLANO"))}})
                                                           .value(QStringLiteral("DESCRICAO"))));
    const ProfissionalFicha p = LeProfissionalFicha(d.atendimento.value(QStringLiteral("MEDRESP")));
    if (p.encontrado) {
        campos.poe(QStringLiteral("MEDICO"), p.nome);
        // The suffix is added only when there is a registration, so a professional without one
        // leaves the field blank instead of showing a lone slash.
        campos.poe(QStringLiteral("CRM"), p.conselho.trimmed().isEmpty() ? QString() : p.conselho + QStringLiteral(" / ") + p.uf);
    }
    campos.poe(QStringLiteral("CONSELHO"), ConselhoSolTipoFicha(d.cps("SOLTIPO")));
    // The main service in the plan's fee table, else in its rate table.
    const QString principal = d.cps("PRINCIPAL").trimmed();
    // Tries the two price tables of the health plan in this order and stops at the first that has
    // the service, so a match in the fee table wins. If neither has it, the field stays blank.
    if (!principal.isEmpty())
        for (const char* tabela : {"TABHON", "TABTAXA"}) {
            const QVariantMap s = LinhaFicha(QStringLiteral("SELECT FIRST 1 A_NOME FROM SERVICOS WHERE A_CODAMB = :A_CODAMB AND TABELA = :TABELA"),
                                             {{QStringLiteral("A_CODAMB"), principal},
                                              {QStringLiteral("TABELA"), d.convenio.value(QString::fromLatin1(tabela))}});
            if (!s.isEmpty()) {
                campos.poe(QStringLiteral("PRINCIPAL"), ValorFicha(s.value(QStringLiteral("A_NOME"))));
                break;
            }
        }
    servicos.clear();
    // The filter names NULL explicitly because in SQL a comparison with NULL is not true, and
    // unmarked rows, which count as charged, would be dropped. The left join keeps a row whose
    // service is not registered, with an empty name. INDICE sets the order in which the rows
    // print.
    for (const QVariantMap& l : LinhasFicha(QStringLiteral("SELECT SERVICOS.A_NOME AS NOMEPROCEDIMENTO, CPS2.DATA, CPS2.CODIGOAMB, "
                                                           "CPS2.QUANTIDADE, CPS2.VALOR, CPS2.COBRAR FROM CPS2 "
                                                           "LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = CPS2.CODIGOSERV) "
                                                           "WHERE CPS2.CODIGOCPS2 = :CODIGOCPS") +
                                                (somenteCobrados ? QStringLiteral(" AND ((CPS2.COBRAR <> 'N') OR CPS2.COBRAR IS NULL)")
                                                                 : QString()) +
                                                QStringLiteral(" ORDER BY CPS2.INDICE"),
                                            {{QStringLiteral("CODIGOCPS"), codigocps}})) {
        const ValorCobradoFicha v = ValorCobrado(l.value(QStringLiteral("VALOR")), l.value(QStringLiteral("COBRAR")).toString());
        // Adds the very amount the row displays, so the total agrees with the printed column.
        if (v.soma)
            x_Total += v.mostrado;
        servicos.append({ValorFicha(l.value(QStringLiteral("NOMEPROCEDIMENTO"))), ValorFicha(l.value(QStringLiteral("DATA"))),
                         ValorFicha(l.value(QStringLiteral("CODIGOAMB"))), x::quantidadeFicha(l.value(QStringLiteral("QUANTIDADE"))),
                         v.mostrado.toBrazilian()});
    }
    // Cleared even when materials are not asked for, so none remain from an earlier filling.
    itens.clear();
    // The `somenteCobrados` filter is not applied here: a material marked "N" is still listed,
    // with a zero value. The inner join limits the list, and therefore the sum, to materials found
    // in MATMED.
    if (materiais)
        for (const QVariantMap& l : LinhasFicha(QStringLiteral("SELECT MATMED.A_NOME, CPS3.QUANTIDADE, CPS3.TOTAL, CPS3.COBRAR FROM CPS3 "
                                                               "INNER JOIN MATMED ON (MATMED.CODIGOMM = CPS3.CODIGOMM) "
                                                               "WHERE CPS3.CODIGOCPS = :CODIGOCPS "
                                                               "ORDER BY MATMED.A_CODAMB, MATMED.A_NOME, MATMED.CODIGOMM"),
                                                {{QStringLiteral("CODIGOCPS"), codigocps}})) {
            const ValorCobradoFicha v = ValorCobrado(l.value(QStringLiteral("TOTAL")), l.value(QStringLiteral("COBRAR")).toString());
            if (v.soma)
                x_Total += v.mostrado;
            // Date and code are left empty, so those two columns are blank on material rows.
            itens.append({ValorFicha(l.value(QStringLiteral("A_NOME"))), {}, {}, x::quantidadeFicha(l.value(QStringLiteral("QUANTIDADE"))),
                          v.mostrado.toBrazilian()});
        }
    // Has to follow both loops, as each adds its part to the sum.
    total->caption = x_Total.toBrazilian();
    // Falls back to a null value when there is no data module to ask for the logged-in user.
    campos.poe(QStringLiteral("OPERADOR"), UsuarioFicha(Dados ? QVariant(Dados->UsuarioLogado()) : QVariant()));
}
